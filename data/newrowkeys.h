#pragma once
// The key and the code of a row being added. They are the largest plus one and the next
// folio, read from the table; two workstations reading at the same moment would take the
// same ones. So they are taken under a server lock named after the table, held until the
// row is saved or given up: the next workstation waits for it and reads after the save.
#include "data/rowlock.h"

#include <QString>

namespace orva::data {

class Dataset;
class DatabaseError;
class DbConnection;

class NewRowKeys {
public:
    /// `keyField` empty: the server gives the key (AUTO_INCREMENT); `codeField` empty: the
    /// table has no folio.
    NewRowKeys(QString table, QString keyField, QString codeField = {});

    /// Takes the table's lock on the dataset's link (waiting a few seconds for another
    /// workstation's save) and writes the next key and code into the dataset's new row.
    /// Throws a Spanish Exception when the lock does not come.
    void assign(Dataset& dataset);
    /// Whether a duplicate-key refusal is about the key or code taken here (another
    /// program wrote them meanwhile): taking them again is the cure.
    bool collides(const DatabaseError& error) const;
    /// Lets the next workstation take its key.
    void release() noexcept { lock_.release(); }

    const QString& table() const { return table_; }

private:
    QString table_;
    QString keyField_;
    QString codeField_;
    QString keyTaken_;
    QString codeTaken_;
    RowLock lock_;
};

} // namespace orva::data
