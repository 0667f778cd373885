#pragma once
// The movement kardex: the action-log entries of a date range, from the first day of the
// month up to now when it opens, with a find panel over every column.
#include "data/dataset.h"

#include <QWidget>

class QDateEdit;
class QPushButton;

namespace orva::platform {
class DatasetModel;
class GridView;
} // namespace orva::platform

namespace orva::reports {

class TfrmKardex : public QWidget {
    Q_OBJECT
public:
    explicit TfrmKardex(QWidget* parent = nullptr);
    ~TfrmKardex() override;

    static constexpr const char* Forma = "frmKardex";

    QDateEdit* cxFechaInicio;
    QDateEdit* cxFechaFinal;
    QPushButton* cxFiltrar; ///< "Filtrar"
    platform::GridView* gridKardex;

    data::Dataset zKardex;

public slots:
    void FormShow();
    /// Lists the entries from "Fecha Inicio" to "Fecha Fin", both days included.
    void cxFiltrarClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    platform::DatasetModel* modelo_ = nullptr;
    bool mostrada_ = false;
};

} // namespace orva::reports
