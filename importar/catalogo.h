#pragma once
// One table the import searches by a name and adds to when the name is missing: its
// dataset from the statement catalogue, an index of the searched field (the datasets
// stay open for the whole import, so names added by an earlier row are found too), and
// the keys and codes of new rows.
#include "data/dataset.h"
#include "importar/secuencia.h"

#include <QHash>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

namespace orva::importar {

/// How the import uses a table.
struct DefCatalogo {
    const char* consulta;   ///< catalogued statement (type "UPDATE"); also the table's name
    const char* parametros; ///< its parameter list, every one bound to -1
    const char* busqueda;   ///< field compared with the cell: exact, whole value, case counts
    const char* clave;      ///< key of a new row; "" when the server numbers the rows
    const char* folio;      ///< code of a new row from its folio; "" when none
    /// Voter keys are compared as the database's unique index does (trimmed, upper case).
    bool claveElector = false;
};

using Campos = std::vector<std::pair<const char*, QVariant>>;

class CatalogoImportado {
public:
    explicit CatalogoImportado(const DefCatalogo& def);

    /// Gives the dataset its statement and binds its parameters (the statement catalogue
    /// is read on the window's thread).
    void preparar();
    /// Opens the dataset on the import's link, each post applied at once on that link.
    void abrir(data::DbConnection& enlace);

    /// Row of the first entry whose searched field equals `valor`; -1 when none.
    int buscar(const QString& valor) const;
    /// A field of a row found or added.
    QVariant valor(int fila, const char* campo) const;
    /// Adds a row with a new key and code, `valor` in the searched field and the other
    /// fields given; posts it and returns its row.
    int agregar(const QString& valor, const Campos& otros = {});

    data::Dataset& dataset() { return dataset_; }

private:
    QString llave(const QString& valor) const;

    DefCatalogo def_;
    data::Dataset dataset_;
    QHash<QString, int> indice_;
    std::unique_ptr<SecuenciaClaves> secuencia_;
};

} // namespace orva::importar
