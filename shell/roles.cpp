/*
 * Defines the roles catalogue and adds an "Asignar Permisos" button that opens the rights dialog
 * modally for the current row. The dialog gets the role's id and name from the catalogue's dataset
 * before it is shown.
 */
#include "shell/roles.h"

#include "data/dataset.h"
#include "platform/dialogs/dialogs.h"
#include "shell/barrasuperior.h"
#include "shell/permisosroles.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace orva::shell {

// Built on the first call, after which every TfrmRoles shares the same definition object.
const catalogs::DefCatalogo& DefinicionRoles() {
    static const catalogs::DefCatalogo roles{
        .forma = QLatin1String(TfrmRoles::Forma),
        .titulo = "Roles",
        .etiqueta = "CATALOGO DE ROLES",
        .tabla = "admin_roles",
        .carga = catalogs::Carga::Consulta,
        .filtro = "IdRol",
        .llave = "IdRol",
        .codigo = "SCodigo",
        .nombre = "SDescripcion",
        .tituloNombre = "Rol",
        .editores = {{"SDescripcion", "Rol", catalogs::TipoEditor::Texto},
                     {"EActivo", "Activo", catalogs::TipoEditor::Activo}},
        .bitacora = " Rol - Código: ",
        .valorBitacora = "SCodigo",
        .avisoEliminar = "No se puede eliminar el elemento seleccionado porque está relacionado "
                         "con otros registros.",
        .tituloImpresion = "Catálogo de Roles",
        .enter = catalogs::TeclaEnter::Editores,
        // This window decides the rights: none limits it, and only deletes are logged.
        .aplicaPermisos = false,
        .bitacoraAlGuardar = false,
    };
    return roles;
}

TfrmRoles::TfrmRoles(QWidget* parent) : catalogs::TfrmCatalogo(DefinicionRoles(), parent) {
    btnAsignarPermisos = new QPushButton(QStringLiteral("Asignar Permisos"));
    btnAsignarPermisos->setObjectName(QStringLiteral("btnAsignarPermisos"));
    // Beside the toolbar, in the title row.
    if (auto* fila = qobject_cast<QBoxLayout*>(lblTitulo->parentWidget()->layout()))
        fila->insertWidget(fila->indexOf(FrmBarraSuperior1), btnAsignarPermisos);
    connect(btnAsignarPermisos, &QPushButton::clicked, this, &TfrmRoles::btnAsignarPermisosClick);
}

void TfrmRoles::btnAsignarPermisosClick() {
    // A closed or empty dataset means no role is selected, so no dialog opens.
    if (!uDatos->isActive() || uDatos->isEmpty())
        return;
    // The dialog lives on the stack with the top-level window as parent. Its role id and caption
    // must be set before exec, which blocks until the dialog closes.
    TfrmPermisosRoles permisos(window());
    permisos.setIdRol(static_cast<int>(uDatos->fieldByName(QStringLiteral("IdRol")).asInteger()));
    permisos.cxRol->setText(uDatos->fieldByName(QStringLiteral("SDescripcion")).asString());
    permisos.exec();
}

} // namespace orva::shell
