/*
 * Hands out successive keys and folio codes for one table. The first request of each kind reads
 * the next value from the server, and later requests count up locally. Both kinds first take the
 * table's named lock and then keep it held, so rows numbered elsewhere cannot interleave with this
 * count.
 */
#include "importar/secuencia.h"

#include "data/dataset.h"
#include "data/dbconnection.h"
#include "data/errors.h"
#include "data/records.h"

namespace orva::importar {

namespace {
/// Seconds to wait for another workstation's save of the same table (as a window does).
constexpr int kEsperaCandado = 15;
} // namespace

SecuenciaClaves::SecuenciaClaves(data::DbConnection& enlace, QString tabla, QString campoClave,
                                 QString campoFolio)
    : enlace_(enlace), tabla_(std::move(tabla)), campoClave_(std::move(campoClave)),
      campoFolio_(std::move(campoFolio)) {}

void SecuenciaClaves::tomarCandado() {
    // The lock is taken once; every later call finds it held and returns without another server
    // round trip.
    if (candado_.held())
        return;
    // The same name data::NewRowKeys takes, so windows saving into the table wait.
    if (!candado_.acquire(enlace_, QStringLiteral("claves:") + enlace_.database() + u'.' + tabla_,
                          kEsperaCandado))
        throw data::Exception(QStringLiteral("Otra estación de trabajo está guardando en esta "
                                             "tabla desde hace varios segundos. Intente de "
                                             "nuevo."));
}

qlonglong SecuenciaClaves::siguienteClave() {
    tomarCandado();
    // Only the first call asks the server: if it answers 41, the next calls give 42, 43 and so on
    // without reading the table.
    clave_ = clave_ ? *clave_ + 1 : data::SiguienteId(tabla_, campoClave_, &enlace_);
    return *clave_;
}

QString SecuenciaClaves::siguienteFolio() {
    tomarCandado();
    if (!folioLeido_) {
        const QString primero = data::GenerarFolio(tabla_, campoFolio_, &enlace_);
        folioLeido_ = true;
        // An empty first folio means no folio applies to this field. That answer is remembered, so
        // every later call returns empty without asking again.
        hayFolio_ = !primero.isEmpty();
        if (!hayFolio_)
            return {};
        data::Dataset config(&enlace_);
        config.setSql(QStringLiteral("Select Prefijo, NumDig, complemento from master_cnf_folios "
                                     "where Tabla=:Tabla and Campo=:Campo"));
        config.setParam(QStringLiteral("Tabla"), tabla_);
        config.setParam(QStringLiteral("Campo"), campoFolio_);
        config.open();
        prefijo_ = config.fieldByName(QStringLiteral("Prefijo")).asString();
        digitos_ = static_cast<int>(config.fieldByName(QStringLiteral("NumDig")).asInteger());
        complemento_ = config.fieldByName(QStringLiteral("complemento")).asString();
        // The counter is the text between prefix and complement: with prefix "CP", an empty
        // complement and a first folio of "CP00041", it reads 41.
        numero_ =
            primero.mid(prefijo_.size(), primero.size() - prefijo_.size() - complemento_.size())
                .toLongLong();
        return primero;
    }
    if (!hayFolio_)
        return {};
    ++numero_;
    // The number is padded to NumDig digits with zeros, so 42 with 5 digits gives 00042. Without a
    // digit count, the plain number is used.
    const QString numero = digitos_ > 0
                               ? QStringLiteral("%1").arg(numero_, digitos_, 10, QChar(u'0'))
                               : QString::number(numero_);
    return prefijo_ + numero + complemento_;
}

} // namespace orva::importar
