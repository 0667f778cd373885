#pragma once
// New keys and codes of one table for the length of an import. Asking the server for the
// largest key and the last folio at every row would read the whole table each time (the
// folio search scans every code); the import instead takes the table's key lock — the
// one every window's save takes, so no other workstation numbers rows of that table
// meanwhile — asks once, and counts on from there until the import ends.
#include "data/rowlock.h"

#include <QString>
#include <optional>

namespace orva::data {
class DbConnection;
}

namespace orva::importar {

class SecuenciaClaves {
public:
    /// `campoClave` empty: the server numbers the rows; `campoFolio` empty: no code.
    SecuenciaClaves(data::DbConnection& enlace, QString tabla, QString campoClave,
                    QString campoFolio);

    /// The next key (the largest in the table plus one, then one more each time).
    qlonglong siguienteClave();
    /// The next code from the table's folio settings; empty when no folio applies.
    QString siguienteFolio();

    const QString& campoClave() const { return campoClave_; }
    const QString& campoFolio() const { return campoFolio_; }

private:
    void tomarCandado();

    data::DbConnection& enlace_;
    QString tabla_;
    QString campoClave_;
    QString campoFolio_;
    data::RowLock candado_;
    std::optional<qlonglong> clave_;
    // The folio: prefix, number of NumDig digits, complement (records.h, GenerarFolio).
    bool folioLeido_ = false;
    bool hayFolio_ = false;
    QString prefijo_;
    QString complemento_;
    int digitos_ = 0;
    qlonglong numero_ = 0;
};

} // namespace orva::importar
