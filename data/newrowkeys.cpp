/*
 * Assigns the key and folio code of a row being added while holding a server named lock for the
 * table, then recognises duplicate-key refusals caused by those same values. assign takes the
 * lock, fills the dataset through SiguienteId and GenerarFolio, and keeps the values as text.
 * collides checks a later DatabaseError against them; release frees the lock.
 */
#include "data/newrowkeys.h"

#include "data/dataset.h"
#include "data/dbconnection.h"
#include "data/errors.h"
#include "data/records.h"

#include <QRegularExpression>

namespace orva::data {

namespace {
/// Seconds a save waits for another workstation's save of the same table.
constexpr int kWaitSeconds = 15;
} // namespace

NewRowKeys::NewRowKeys(QString table, QString keyField, QString codeField)
    : table_(std::move(table)), keyField_(std::move(keyField)), codeField_(std::move(codeField)) {}

void NewRowKeys::assign(Dataset& dataset) {
    DbConnection* link = dataset.connection();
    if (!link)
        throw Exception(QStringLiteral("El conjunto de datos no tiene conexión asignada."));
    // The lock is kept between calls. It is taken again only when it is not held, or when the
    // link's session has changed and the server freed it.
    if (!lock_.held() || lock_.lost()) {
        if (!lock_.acquire(*link, QStringLiteral("claves:") + link->database() + u'.' + table_,
                           kWaitSeconds))
            throw Exception(QStringLiteral("Otra estación de trabajo está guardando en esta tabla "
                                           "desde hace varios segundos. Intente de nuevo."));
    }
    // Cleared first, so an empty field or a throw below leaves no value from an earlier assign for
    // collides to match.
    keyTaken_.clear();
    codeTaken_.clear();
    if (!keyField_.isEmpty()) {
        const qlonglong key = SiguienteId(table_, keyField_, link);
        dataset.setValue(keyField_, key);
        keyTaken_ = QString::number(key);
    }
    if (!codeField_.isEmpty()) {
        codeTaken_ = GenerarFolio(table_, codeField_, link);
        dataset.setValue(codeField_, codeTaken_);
    }
}

bool NewRowKeys::collides(const DatabaseError& error) const {
    if (!error.isDuplicateKey())
        return false;
    // "Duplicate entry '2002' for key 'PRIMARY'"
    static const QRegularExpression entry(QStringLiteral("Duplicate entry '(.*)' for key"));
    const QRegularExpressionMatch m = entry.match(error.message());
    if (!m.hasMatch())
        return false;
    const QString value = m.captured(1);
    // Example: taken key 2002 and "Duplicate entry '2002' for key 'PRIMARY'" give true. An empty
    // taken value never counts, even against an empty capture.
    return (!keyTaken_.isEmpty() && value == keyTaken_) ||
           (!codeTaken_.isEmpty() && value == codeTaken_);
}

} // namespace orva::data
