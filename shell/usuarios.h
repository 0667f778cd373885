#pragma once
// The users window: who may log in, with which password and role. The list of users, the
// data panel of the one being added or edited, the record toolbars and "Asignar
// Estructuras", which opens the structures of the users. Saving writes the user, the
// password (stored the way the login reads it) and the user's role link in one
// transaction.
#include "data/dataset.h"
#include "platform/editors/recordbinder.h"
#include "platform/record/recordsaver.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;

namespace orva::platform {
class DbEdit;
class DbLookup;
class DbMaskEdit;
class DbSwitch;
class GridView;
} // namespace orva::platform

namespace orva::shell {

class TFrmBarraInferior;
class TFrmBarraSuperior;

class TfrmUsuario : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* Forma = "frmUsuario";
    explicit TfrmUsuario(QWidget* parent = nullptr);
    ~TfrmUsuario() override;

    bool editando() const;
    /// "Agregar" while adding, "Edit" while editing, "Elimina" during a delete; it stays
    /// after a save until the next add or edit.
    const QString& operacion() const { return sOperacion; }

    QLabel* lblTitulo;
    TFrmBarraSuperior* FrmBarraSuperior1;
    QPushButton* btnAsignarEstructuras;
    platform::GridView* cxGrid;
    QSplitter* cxSplitDatos;
    QWidget* PanelDatos;
    platform::DbEdit* cxUsuario;
    platform::DbEdit* cxCorreo;
    platform::DbEdit* cxNombre;
    platform::DbMaskEdit* cxTelefono;
    platform::DbSwitch* cxActivo;
    QLineEdit* cxPassword;
    platform::DbLookup* cxRol;
    TFrmBarraInferior* FrmBarraInferior1;

    data::Dataset uUsuarios;
    data::Dataset uEstructuras;
    data::Dataset uRolesUsuarios;
    data::Dataset uRoles;

public slots:
    void FormShow();
    void btnAddClick();
    void btnEditClick();
    void btnPostClick();
    void btnCancelClick();
    void btnDeleteClick();
    void btnRefreshClick();
    void btnExportaClick();
    void btnPrinterClick();
    void btnAsignarEstructurasClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* crearPanelDatos();
    void declararColumnas();
    void cargar();
    void mostrarPanel(bool visible);
    /// Grid off, panel shown, toolbar editing; `preparar` readies the rows. A failure
    /// goes back to browsing and is shown.
    void editar(const std::function<void()>& preparar, const QString& operacion);
    void volverANavegar();
    /// Inside the save's transaction: the password and the role link.
    void guardarPasswordYRol();

    QString sOperacion;
    platform::RecordBinder binder_;
    platform::RecordBinder binderRol_;
    platform::RecordSaver guardado_{uUsuarios, &binder_, QStringLiteral("master_usuarios"),
                                    QStringLiteral("IdUsuario")};
    bool mostrada_ = false;
};

} // namespace orva::shell
