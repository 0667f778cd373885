/*
 * Carries out a record window's save and delete against its dataset. save turns refusals into
 * Spanish messages that name a field by its box's caption. runSteps stores the editors, checks the
 * required fields, takes keys, writes the row with its log entry in one cached transaction and
 * reads the row again. The keys reserved in keys_ are released on each way out of the write loop,
 * and remove and cancel drop pending cached updates so that a refusal leaves the dataset as it
 * was.
 */
#include "platform/record/recordsaver.h"

#include "data/dataset.h"
#include "data/errors.h"
#include "data/records.h"
#include "data/servertexts.h"
#include "platform/dataset/datasetrecord.h"
#include "platform/editors/recordbinder.h"

#include <QWidget>

namespace orva::platform {

namespace {
/// New keys taken again after a duplicate-key refusal by a writer that does not take the
/// table's lock; beyond that the refusal is shown.
constexpr int kKeyAttempts = 5;
} // namespace

RecordSaver::RecordSaver(data::Dataset& dataset, const RecordBinder* binder, const QString& table,
                         const QString& keyField, const QString& codeField)
    : dataset_(dataset), binder_(binder) {
    // With no table there is no NewRowKeys, so every key step below is skipped.
    if (!table.isEmpty())
        keys_.emplace(table, keyField, codeField);
}

namespace {
/// The row and its log entry go to the server in one transaction, which the cache gives.
void writeThroughCache(data::Dataset& dataset) {
    // Cached updates are switched on only when they are off and no changes are pending.
    if (!dataset.cachedUpdates() && !dataset.updatesPending())
        dataset.setCachedUpdates(true);
}
} // namespace

QString RecordSaver::captionOf(const QString& field) const {
    const BoundEditor* editor = binder_ ? binder_->editor(field) : nullptr;
    return editor ? editor->caption() : field;
}

bool RecordSaver::save(const Steps& steps) {
    try {
        return runSteps(steps);
    } catch (const data::MissingValueError& error) {
        // The empty field's box gets the focus before the message is thrown, so the user lands on
        // it.
        if (BoundEditor* editor = binder_ ? binder_->editor(error.field()) : nullptr)
            editor->widget()->setFocus(Qt::OtherFocusReason);
        throw data::Exception(
            QStringLiteral("El campo %1 debe tener un valor.").arg(captionOf(error.field())));
    } catch (const data::DatabaseError& error) {
        // "El valor del campo dMonto …": the clerk knows the box as "Monto".
        const QString column = data::columnOfServerText(data::rawErrorText(error));
        // Without a recognised column bound to an editor, the server's error passes on unchanged.
        if (column.isEmpty() || !binder_ || !binder_->editor(column))
            throw;
        throw data::Exception(data::errorText(error).replace(column, captionOf(column)));
    }
}

bool RecordSaver::runSteps(const Steps& steps) {
    using State = data::Dataset::State;
    const State state = dataset_.state();
    // Only a row being edited or inserted can be saved. Browsing returns false, as a stopped check
    // does.
    if (state != State::Edit && state != State::Insert)
        return false;
    if (binder_) {
        DatasetRecord record(dataset_);
        binder_->store(record);
    }
    for (const QString& field : steps.required)
        if (dataset_.value(field).toString().trimmed().isEmpty())
            throw data::MissingValueError(field);
    if (steps.validate && !steps.validate())
        return false;
    writeThroughCache(dataset_);
    const bool adding = state == State::Insert;
    const bool newKey = adding || steps.newKeyOnEdit;
    // The row's stored values are captured before any new key is assigned, so the old row can be
    // inserted again under its old key.
    const std::optional<data::RowValues> replaced =
        !adding && steps.newKeyOnEdit && steps.keepReplacedRow
            ? std::optional<data::RowValues>(dataset_.storedValues())
            : std::nullopt;
    // Up to kKeyAttempts tries: a key collision on attempts 1 to 4 takes a new key and tries
    // again, and on the fifth the refusal is thrown.
    for (int attempt = 1;; ++attempt) {
        try {
            if (newKey && keys_)
                keys_->assign(dataset_);
            if (steps.beforeWrite)
                steps.beforeWrite();
            // Read after beforeWrite, once the row holds its key and code.
            const QString log = steps.logText ? steps.logText() : QString();
            data::DbConnection* link = dataset_.connection();
            // The callback runs inside saveRow, so the old row, the log entry and withinSave's
            // rows go into the same transaction as the row.
            dataset_.saveRow([&] {
                if (replaced)
                    dataset_.insertValues(*replaced);
                if (!log.isEmpty())
                    data::RegistrarBitacora(log, link);
                if (steps.withinSave)
                    steps.withinSave();
            });
        } catch (const data::DatabaseError& error) {
            if (newKey && keys_ && keys_->collides(error) && attempt < kKeyAttempts)
                continue; // another program wrote that key meanwhile: take the next one
            // The reserved key is given back before rethrowing, whatever the refusal was.
            if (keys_)
                keys_->release();
            if (error.isDuplicateKey() && steps.duplicateMessage) {
                const QString message = steps.duplicateMessage(error);
                if (!message.isEmpty())
                    throw data::Exception(message);
            }
            throw;
        } catch (...) {
            if (keys_)
                keys_->release();
            throw;
        }
        break;
    }
    if (keys_)
        keys_->release();
    // A failed reread is swallowed: the row is already saved, so the result stays true.
    try {
        dataset_.refreshCurrentRow();
    } catch (const std::exception&) {
        // The row is saved; the list catches up with Refrescar.
    }
    return true;
}

void RecordSaver::remove(const QString& logText) {
    if (!dataset_.isActive() || dataset_.isEmpty())
        return;
    writeThroughCache(dataset_);
    // The bookmark is taken before deleteRecord moves the cursor, so a refused delete can return
    // to the same row.
    const data::Bookmark refused = dataset_.bookmark();
    dataset_.deleteRecord(); // takes the row lock; refused while another holds it
    try {
        data::DbConnection* link = dataset_.connection();
        dataset_.applyUpdates([&] {
            if (!logText.isEmpty())
                data::RegistrarBitacora(logText, link);
        });
    } catch (...) {
        // Cancelling the cached updates puts the deleted row back before the cursor returns to it.
        dataset_.cancelUpdates();
        dataset_.gotoBookmark(refused);
        throw;
    }
}

void RecordSaver::cancel() {
    dataset_.cancel();
    // Cached changes that are still pending are dropped too, so nothing from this edit is applied
    // later.
    if (dataset_.updatesPending())
        dataset_.cancelUpdates();
}

} // namespace orva::platform
