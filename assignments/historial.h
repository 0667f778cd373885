#pragma once
// The movement history: every movement of every structure, current and earlier. The
// user marks one movement as current or earlier, deletes movements, and may narrow the
// list to the movements in force on a chosen day.
#include "data/dataset.h"
#include "platform/record/recordsaver.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QMenu;

namespace orva::platform {
class DatasetModel;
class DbDateEdit;
class GridView;
} // namespace orva::platform

namespace orva::shell {
class TFrmBarraSuperior;
}

namespace orva::assignments {

class TfrmAsignaciones_historial : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAsignaciones_historial(QWidget* parent = nullptr);
    ~TfrmAsignaciones_historial() override;

    static constexpr const char* Forma = "frmAsignaciones_historial";

    const QString& accion() const { return sAccion; }

    shell::TFrmBarraSuperior* FrmBarraSuperior1;
    QCheckBox* chkVigentes;               ///< "Vigentes al:" narrows the list to one day
    platform::DbDateEdit* cxFechaVigente; ///< the day, typed or picked
    platform::GridView* cxGridViewAsignaciones;
    QMenu* PopupMenuOpciones;
    QAction* MovimientoActual1;
    QAction* MovimientoAnterior1;

    data::Dataset uAsignaciones;

public slots:
    void FormShow();
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnRefreshClick();
    void btnExportaClick();
    void btnPrinterClick();
    void MovimientoActual1Click();
    void MovimientoAnterior1Click();
    /// Opens the list again with the day filter as the boxes say.
    void cxVigentesChange();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void abrir();
    void marcar(const QString& estatus);

    QString sAccion;
    QVariant diaCargado_; ///< the day the list was last opened for (-1: every movement)
    platform::RecordSaver guardado_{uAsignaciones, nullptr};
    platform::DatasetModel* modelo_ = nullptr;
    bool abierta_ = false;
};

} // namespace orva::assignments
