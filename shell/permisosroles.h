#pragma once
// The rights editor of one role: every command of the main window becomes an option the
// first time it is seen, every option gets a right row for the role (fully granted), and
// the rows are shown grouped by module with a check box per right ("Si"/"No"). A row is
// written to the server when the user leaves it; "Aceptar" writes every row again.
#include "data/dataset.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace orva::platform {
class Ribbon;
}

namespace orva::shell {

class TFrmBarraInferior;

class TfrmPermisosRoles : public QDialog {
    Q_OBJECT
public:
    /// The commands are read from `ribbon`; nullptr: the main window's.
    explicit TfrmPermisosRoles(QWidget* parent = nullptr, platform::Ribbon* ribbon = nullptr);
    ~TfrmPermisosRoles() override;

    void setIdRol(int rol) { IdRol = rol; }

    /// A module of the main window (a ribbon tab).
    struct Pestana {
        int IdTab;
        QString Nombre;
        QString Descripcion;
    };

    int IdRol = 0;
    QLabel* lblTitulo;
    QLabel* cxRol; ///< the role's name, put there by the caller
    QLineEdit* cxFiltro;
    QTreeWidget* cxGrid;
    TFrmBarraInferior* FrmBarraInferior1;
    data::Dataset uOpciones;
    data::Dataset zProgramas;
    QList<Pestana> mTabs;

    /// The rights' fields in column order ("acceder" … "exportar").
    static const QStringList& Derechos();
    /// The row of an option, nullptr when it is not listed.
    QTreeWidgetItem* fila(int idOpcion) const;

public slots:
    void FormShow();
    void btnPostClick();
    void btnCancelClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void registrarOpciones();
    void completarDerechos();
    void llenarLista();
    void filtrar(const QString& texto);
    /// A box was ticked or cleared: the option's row takes it (the row left before is
    /// written first).
    void cambioDerecho(QTreeWidgetItem* item, int columna);
    /// Writes the row being edited, if any.
    void postearPendiente();

    platform::Ribbon* ribbon_;
    bool mostrada_ = false;
    bool llenando_ = false;
};

} // namespace orva::shell
