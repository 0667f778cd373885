#pragma once
// The support-delivery window: the deliveries of a date range, added, edited and deleted,
// printed and exported, and the documents of the selected one. Its jobs, one per file:
//   apoyo.cpp            layout
//   apoyo_abrir.cpp      opening, date filter, list commands
//   apoyo_guardar.cpp    add, edit, cancel and save
//   apoyo_eliminar.cpp   delete, with the delivery's folder in the storage
//   documentos.cpp       the documents window opened by "Detalle"
#include "data/dataset.h"
#include "platform/editors/recordbinder.h"
#include "platform/record/recordsaver.h"

#include <QWidget>
#include <functional>

class QDateEdit;
class QLabel;
class QPushButton;
class QSplitter;

namespace orva::platform {
class DbDateEdit;
class DbEdit;
class DbLookup;
class DbNumberEdit;
class DatasetModel;
class GridView;
class ProgressStrip;
} // namespace orva::platform

namespace orva::shell {
class TFrmBarraInferior;
class TFrmBarraSuperior;
} // namespace orva::shell

namespace orva::apoyos {

class TfrmApoyosDocumentos;

class TfrmApoyo : public QWidget {
    Q_OBJECT
public:
    explicit TfrmApoyo(QWidget* parent = nullptr);
    ~TfrmApoyo() override;

    static constexpr const char* Forma = "frmApoyo";

    /// Removes every object under the delivery's folder prefix, page by page; each key
    /// that cannot be removed is reported, and none of it undoes the delete.
    void EliminarCarpetaApoyo(qlonglong idApoyo);

    bool editando() const;
    const QString& accion() const { return sAccion; }

    /// Made for "Detalle" before it is shown modally; tests answer it through this hook.
    void setAlAbrirDocumentos(std::function<void(TfrmApoyosDocumentos&)> hook) {
        alAbrirDocumentos_ = std::move(hook);
    }

    QLabel* lblEncabezado;
    QDateEdit* cxFechaInicio;
    QDateEdit* cxFechaFinal;
    QPushButton* cxFiltro;
    shell::TFrmBarraSuperior* FrmBarraSuperior1;
    shell::TFrmBarraInferior* FrmBarraInferior1;
    platform::ProgressStrip* panelProgreso;
    platform::GridView* cxGridViewApoyo;
    QSplitter* cxSplitDatos;
    QWidget* PanelDatos;
    platform::DbDateEdit* cxFecha;
    platform::DbLookup* cxPersonal;
    platform::DbLookup* cxTipoApoyo;
    platform::DbNumberEdit* cxTotal;
    platform::DbEdit* cxApoyo;

    data::Dataset uApoyos;
    data::Dataset zTipoApoyos;
    data::Dataset uAsignaciones;

public slots:
    void FormShow();
    void cxFiltroClick();
    void btnAddClick();
    void btnEditClick();
    void btnPostClick();
    void btnCancelClick();
    void btnDeleteClick();
    void btnRefreshClick();
    void btnExportaClick();
    void btnPrinterClick();
    void btnDetalleClick();
    void cxPersonalPropertiesChange();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void crearFiltro();
    void crearLista();
    QWidget* crearPanelDatos();
    void conectar();

    void cargar();
    void abrirApoyos();
    void mostrarPanel(bool visible);
    /// Shows the row in the panel for adding or editing, under the action word.
    void mostrarEdicion(const QString& accion);
    void volverANavegar();
    /// The first required box left blank is named and focused; false then.
    bool validarAlGuardar();
    QString textoBitacora();

    QString sAccion;
    QString moduloActual_;
    platform::RecordBinder binder_;
    platform::RecordSaver guardado_{uApoyos, &binder_, QStringLiteral("activ_apoyos"),
                                    QStringLiteral("IdApoyo"), QStringLiteral("SCodigo")};
    platform::DatasetModel* modelo_ = nullptr;
    std::function<void(TfrmApoyosDocumentos&)> alAbrirDocumentos_;
    bool abierta_ = false;
};

} // namespace orva::apoyos
