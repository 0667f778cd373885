#pragma once
// The mass assignment: the position holders of the user's structures on the left, grouped
// by position; on the right every current assignment that points to the holder focused
// there. The user selects some of them and hands them, through the leader-change dialog,
// to another holder of the same kind or to another structure.
#include "assignments/cambiarlideres_escritura.h"
#include "data/dataset.h"

#include <QString>
#include <QVariant>
#include <QWidget>

class QLabel;
class QPushButton;
class QSplitter;

namespace orva::platform {
class DatasetModel;
class GridView;
class ProgressStrip;
} // namespace orva::platform

namespace orva::shell {
class TFrmBarraSuperior;
}

namespace orva::assignments {

enum class ModoCambio;
class TfrmCambiar_Lideres;

class TfrmAsignacion_masiva : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAsignacion_masiva(QWidget* parent = nullptr);
    ~TfrmAsignacion_masiva() override;

    static constexpr const char* Forma = "frmAsignacion_masiva";

    const QString& accion() const { return sAccion; }
    /// " (IdEstructura = a) or (IdEstructura = b)…", fixed when the window opens; empty
    /// when the user has no structures.
    const QString& filtroEstructuras() const { return filtroEstructuras_; }

    /// The focused holder's IdCargo; 0 when the left list has none.
    int cargoEnfocado();
    /// The field of the right grid shown highlighted ("Lider", "Coordinador", "Activista";
    /// empty when none).
    const QString& columnaResaltada() const { return resaltada_; }
    /// The column of the right list's rows that names the focused holder ("IdLider" …;
    /// empty when none).
    QString columnaTitular() const { return parametros_.section(u',', 0, 0).trimmed(); }
    /// The rows selected on the right, in the grid's order.
    QList<FilaAsignada> filasSeleccionadas() const;
    /// Gives `copia` the right list's statement and binding, not opened: the rows are
    /// written through a dataset of their own while the grid goes on showing this one.
    void CopiarLista(data::Dataset& copia) const;
    /// Reads the right list again and clears its selection.
    void ReleerAsignaciones();

    shell::TFrmBarraSuperior* FrmBarraSuperior1;
    QLabel* cxLblEstructuras;
    QPushButton* cxAsignarLider;
    QPushButton* cxAsignarCoordinador;
    QPushButton* cxAsignarActivista;
    QPushButton* cxAsignarEstructura;
    platform::ProgressStrip* panelProgreso;
    QSplitter* cxSplitListas;
    platform::GridView* cxGridViewCargos;
    platform::GridView* cxGridViewAsignaciones;

    data::Dataset zUsuariosEstructuras;
    data::Dataset uCargos;
    data::Dataset uAsignaciones;

public slots:
    void FormShow();
    void DetalleColaboradores();
    void cxAsignarLiderClick();
    void cxAsignarCoordinadorClick();
    void cxAsignarActivistaClick();
    void cxAsignarEstructuraClick();
    void btnAddClick();
    void btnEditClick();
    void btnRefreshClick();
    void btnExportaClick();
    void btnPrinterClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* crearBarraFiltro();
    void crearListas();
    void conectar();
    /// Creates and shows a new leader-change dialog in `modo` for the focused holder.
    TfrmCambiar_Lideres* abrirDialogo(ModoCambio modo);

    QString sAccion;
    QString filtroEstructuras_;
    QString resaltada_;
    int columnaResaltada_ = -1; ///< grid column of resaltada_
    QString parametros_;        ///< the right list's parameter list as bound
    QVariantList valores_;      ///< and its values
    platform::DatasetModel* modeloCargos_ = nullptr;
    platform::DatasetModel* modeloAsignaciones_ = nullptr;
    bool abierta_ = false;
    bool cargando_ = false; ///< the holders being opened: the focus moves are not the user's
};

} // namespace orva::assignments
