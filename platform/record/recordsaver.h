#pragma once
// The one editing sequence of every record window:
//   edit → validate → take key and code → post → apply → log → back to browsing.
// Written once so that what it guarantees holds in every window:
// - a failed save (server gone, row lock lost, refused by the server) leaves the window
//   editing with every value as typed, and "Aceptar" works once the cause is gone;
// - keys and codes of new rows never collide between workstations;
// - the action log records only what the server kept (same transaction);
// - a delete takes the row lock and a refused delete keeps the row selected;
// - after a save only the saved row is read again, with the cursor on it.
// The window keeps what is its own: its panel, its checks, its texts.
#include "data/newrowkeys.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace orva::data {
class Dataset;
class DatabaseError;
} // namespace orva::data

namespace orva::platform {

class RecordBinder;

class RecordSaver {
public:
    /// What a window adds to the sequence; empty steps are skipped.
    struct Steps {
        /// The window's checks; it shows its own message and returns false to stop.
        std::function<bool()> validate;
        /// After the key and code were taken, before the row is written (a photo
        /// upload goes here). May throw to stop the save.
        std::function<void()> beforeWrite;
        /// The action-log text, read once the row holds its key and code.
        std::function<QString()> logText;
        /// Inside the save's transaction, after the row and its log entry were written:
        /// the rows that belong with it (a user's password and role link). Throwing undoes
        /// the whole save.
        std::function<void()> withinSave;
        /// The message for a duplicate-key refusal that is the user's (a voter key taken
        /// meanwhile); empty for the general one.
        std::function<QString(const data::DatabaseError&)> duplicateMessage;
        /// Fields that must hold a value (lists the server would take empty); an empty one
        /// stops the save with its box's caption and the focus on it.
        QStringList required;
        /// An edited row takes a new key too (tables of movements, where every save is
        /// a movement of its own).
        bool newKeyOnEdit = false;
        /// With newKeyOnEdit: the row as it was before the edit is written back under its
        /// old key, in the same transaction, so that the movement replaced stays as
        /// history.
        bool keepReplacedRow = false;
    };

    /// A new row takes its key `keyField` and code `codeField` from `table` (none when
    /// the table is empty: windows that add nothing).
    /// Saves and deletes switch the dataset to cached updates: the row and its log entry
    /// are written in one transaction.
    RecordSaver(data::Dataset& dataset, const RecordBinder* binder, const QString& table = {},
                const QString& keyField = {}, const QString& codeField = {});

    /// Stores the editors into the row and runs the sequence. True when the server kept
    /// the row; false when a check stopped it. Throws the Spanish error of a refusal,
    /// with the dataset still editing as typed; a refusal about one field names it by
    /// the caption of its box.
    bool save(const Steps& steps);

    /// Deletes the current row and writes `logText` with it; a refusal puts the row back,
    /// keeps it selected and throws (the server's refusal as a DatabaseError).
    void remove(const QString& logText);

    /// Drops the edit or the new row.
    void cancel();

private:
    bool runSteps(const Steps& steps);
    /// The caption the user reads for `field`: its box's, else the field's name.
    QString captionOf(const QString& field) const;

    data::Dataset& dataset_;
    const RecordBinder* binder_;
    std::optional<data::NewRowKeys> keys_;
};

} // namespace orva::platform
