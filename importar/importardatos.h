#pragma once
// The spreadsheet import window: the user picks a template, confirms, and watches its
// first worksheet in a grid while the rows are checked and imported; the memo lists
// the rows imported, and cells that stop the import are marked in the grid and saved
// marked into the workbook, where the user finds them in their spreadsheet program.
#include "importar/buzon.h"
#include "importar/importacion.h"

#include <QWidget>
#include <atomic>
#include <exception>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTimer;

namespace orva::platform {
class ProgressStrip;
class WorkControl;
} // namespace orva::platform

namespace orva::importar {

class ModeloHoja;

class TfrmImportarDatos_Roziradad : public QWidget {
    Q_OBJECT
public:
    explicit TfrmImportarDatos_Roziradad(QWidget* parent = nullptr);
    ~TfrmImportarDatos_Roziradad() override;

    static constexpr const char* Forma = "frmImportarDatos_Roziradad";

    QPushButton* cxImportar;
    QLineEdit* tsArchivo; ///< the template's path (hidden): what the import opens
    QTableView* cxGridHoja;
    QPlainTextEdit* cxMemoDatos;
    platform::ProgressStrip* pnlProgreso;

    ModeloHoja& hoja() { return *modelo_; }

public slots:
    void FormShow();
    void cxImportarClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    /// Runs the checking pass; true when no cell was marked.
    bool Revisar(ImportacionDatos& importacion);
    /// Writes the marks into the workbook, saves it and tells the user where.
    void GuardarMarcas(platform::workbook::Workbook& libro);
    /// Shows an error by its class (see the .cpp).
    void ReportarError(const std::exception& error, const ContextoError& contexto);
    /// Runs work on the worker thread with the strip, delivering the passes' notices.
    void EnSegundoPlano(const std::function<void(Progreso&)>& trabajo);
    /// Hands over the passes' notices and keeps the row being worked on in view.
    void Entregar();

    ModeloHoja* modelo_;
    QTimer* entrega_;
    BuzonAvisos buzon_;
    /// The running work's count (rows done in the pass), while work runs.
    std::atomic<platform::WorkControl*> trabajo_{nullptr};
    bool mostrada_ = false;
};

} // namespace orva::importar
