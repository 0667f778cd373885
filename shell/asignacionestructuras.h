#pragma once
// Which structures' people each user works with: the users on the left, the selected
// user's structures on the right, a structure list with "Asignar" and "Eliminar".
#include "data/dataset.h"

#include <QWidget>

class QPushButton;

namespace orva::platform {
class DbLookup;
class GridView;
} // namespace orva::platform

namespace orva::shell {

class TfrmAsignacionEstructuras : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* Forma = "frmAsignacionEstructuras";
    explicit TfrmAsignacionEstructuras(QWidget* parent = nullptr);
    ~TfrmAsignacionEstructuras() override;

    /// The selected user, 0 when none.
    int FIdUsuarioSel = 0;

    platform::GridView* cxGridUsuarios;
    platform::GridView* cxGridAsignadas;
    platform::DbLookup* cxEstructura;
    QPushButton* btnAsignar;
    QPushButton* btnEliminar;

    data::Dataset uEstructuras;
    data::Dataset uUsuarios;
    data::Dataset uAsignadas;

public slots:
    void FormShow();
    void btnAsignarClick();
    void btnEliminarClick();
    /// Makes the users list's current row the selected user and lists its structures.
    void seleccionarUsuario();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void listarAsignadas();
    /// Runs one of the two statements of the window with the user and the structure.
    void ejecutar(const QString& sql, int idEstructura);

    bool mostrada_ = false;
};

} // namespace orva::shell
