/*
 * Wraps one catalogued table for the import. preparar binds its statement on the window's thread.
 * abrir opens it on the import's own link and builds a hash from the searched field to row
 * numbers. buscar and agregar then find a name or append a row, and agregar keeps that hash
 * current. Both sides go through llave, so voter keys are compared in one form. New rows take
 * their key and code from a SecuenciaClaves that abrir creates, so preparar and abrir must both
 * run before agregar.
 */
#include "importar/catalogo.h"

#include "data/binding.h"
#include "data/catalog.h"
#include "data/errors.h"
#include "importar/plantilla.h"

namespace orva::importar {

CatalogoImportado::CatalogoImportado(const DefCatalogo& def) : def_(def) {}

void CatalogoImportado::preparar() {
    const QString consulta = QString::fromLatin1(def_.consulta);
    // A false result means the statement name is not in the catalogue, and nothing can be opened,
    // so this throws with that name.
    if (!data::AsignarConsulta(&dataset_, consulta, QStringLiteral("UPDATE"), true))
        throw data::Exception(
            QStringLiteral("No se encuentra la consulta %1 en el catálogo de consultas SQL.")
                .arg(consulta));
    // Every parameter is bound to the text "-1". An empty list, as for the postal-code table,
    // skips the filter.
    const QStringList nombres = data::separarNombres(QString::fromLatin1(def_.parametros));
    if (!nombres.isEmpty())
        data::FiltrarConsulta(dataset_, QString::fromLatin1(def_.parametros),
                              QVariantList(nombres.size(), QStringLiteral("-1")));
}

void CatalogoImportado::abrir(data::DbConnection& enlace) {
    // The catalogue's hooks ping the shared links of the window's thread; this dataset
    // lives on the import's own link and only needs each post applied there.
    dataset_.setConnection(&enlace);
    dataset_.hooks.beforeOpen = nullptr;
    dataset_.hooks.beforeRefresh = nullptr;
    // Calling applyUpdates after each post sends every new row at once on this dataset's link,
    // inside whatever transaction that link has open.
    dataset_.hooks.afterPost = [](data::Dataset& d) { d.applyUpdates(); };
    dataset_.open();
    indice_.clear();
    // The index maps llave(name) to its row. If rows 3 and 7 share a name, 7 is inserted first and
    // 3 then replaces it, so buscar answers 3.
    const int campo = dataset_.fieldByName(QString::fromLatin1(def_.busqueda)).index();
    // From the end, so that the first row of a repeated name is the one found.
    for (int fila = dataset_.recordCount() - 1; fila >= 0; --fila)
        indice_.insert(llave(dataset_.valueAt(fila, campo).toString()), fila);
    // Built on the same link. A table whose key and code names are both empty still gets one but
    // never calls it.
    secuencia_ = std::make_unique<SecuenciaClaves>(enlace, QString::fromLatin1(def_.consulta),
                                                   QString::fromLatin1(def_.clave),
                                                   QString::fromLatin1(def_.folio));
}

QString CatalogoImportado::llave(const QString& valor) const {
    // With claveElector set, stored names and searched ones both pass through ClaveElector, so
    // they meet however the cell was typed. Other tables compare the raw text.
    return def_.claveElector ? ClaveElector(valor) : valor;
}

int CatalogoImportado::buscar(const QString& valor) const {
    return indice_.value(llave(valor), -1);
}

QVariant CatalogoImportado::valor(int fila, const char* campo) const {
    return dataset_.valueAt(fila, dataset_.fieldIndex(QString::fromLatin1(campo)));
}

int CatalogoImportado::agregar(const QString& valor, const Campos& otros) {
    dataset_.append();
    // An empty key or code name (first character zero) means the server fills that field, or
    // nothing does.
    if (*def_.clave)
        dataset_.setValue(QString::fromLatin1(def_.clave), secuencia_->siguienteClave());
    if (*def_.folio)
        dataset_.setValue(QString::fromLatin1(def_.folio), secuencia_->siguienteFolio());
    dataset_.setValue(QString::fromLatin1(def_.busqueda), valor);
    for (const auto& [campo, dato] : otros)
        dataset_.setValue(QString::fromLatin1(campo), dato);
    dataset_.post();
    // The row is read after the post and indexed at once, so a later spreadsheet row naming the
    // same value finds this row instead of adding it again.
    const int fila = dataset_.currentRow();
    indice_.insert(llave(valor), fila);
    return fila;
}

} // namespace orva::importar
