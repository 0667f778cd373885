#pragma once
// The activism reports: an option per report the user may see, a grid with the chosen
// report's rows and columns, its export, and the printing of exactly the rows the grid
// shows through the report's template.
#include "data/dataset.h"

#include <QList>
#include <QWidget>

class QDateEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace orva::platform {
class DatasetModel;
class GridView;
} // namespace orva::platform

namespace orva::reports {

struct DefReporte;

class TFrmReporteEntregaApoyo : public QWidget {
    Q_OBJECT
public:
    explicit TFrmReporteEntregaApoyo(QWidget* parent = nullptr);
    ~TFrmReporteEntregaApoyo() override;

    static constexpr const char* Forma = "FrmReporteEntregaApoyo";

    /// The chosen report; nullptr before the first choice.
    const DefReporte* reporteElegido() const { return elegido_; }

    QGroupBox* grpReportes;
    QList<QRadioButton*> opciones; ///< one per report, in the order of Reportes()
    QDateEdit* cxFechaInicio;
    QDateEdit* cxFechaFinal;
    QPushButton* cxFiltro;  ///< "Filtrar"
    QPushButton* cxButton1; ///< "Exportar"
    QPushButton* cxImprime; ///< "Generar Reporte"
    platform::GridView* cxGridViewReportes;

    data::Dataset zReportes;
    data::Dataset zReporteFiltro;
    data::Dataset zPermisos;

public slots:
    void FormShow();
    /// Loads the report of option `indice` into the grid.
    void ElegirReporte(int indice);
    void cxFiltroClick();
    void cxButton1Click();
    void cxImprimeClick();
    /// Hides every grid column.
    void VisibleFalseColumnas();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void aplicarPermisos();
    void cargar(const DefReporte& def);

    platform::DatasetModel* modelo_ = nullptr;
    QList<QWidget*> rangoVisible_; ///< the range's labels, editors and "Filtrar"
    const DefReporte* elegido_ = nullptr;
    bool mostrada_ = false;
};

} // namespace orva::reports
