#pragma once
// The roles window: the catalog pattern on admin_roles, plus "Asignar Permisos", which
// opens the rights of the selected role.
#include "catalogs/ventanacatalogo.h"

class QPushButton;

namespace orva::shell {

class TfrmRoles : public catalogs::TfrmCatalogo {
    Q_OBJECT
public:
    static constexpr const char* Forma = "frmRoles";
    explicit TfrmRoles(QWidget* parent = nullptr);

    QPushButton* btnAsignarPermisos;

public slots:
    /// Opens the rights editor of the current role, modally.
    void btnAsignarPermisosClick();
};

/// The roles' row of the catalog pattern.
const catalogs::DefCatalogo& DefinicionRoles();

} // namespace orva::shell
