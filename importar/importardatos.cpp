/*
 * The import window holds a button, a read-only grid of the template's first sheet, a memo and a
 * progress strip. cxImportarClick picks a file, loads the workbook, reads its values, checks the
 * cells and, when nothing is marked, imports the rows. Each slow step goes through EnSegundoPlano,
 * which runs it on a worker while a 100 ms timer hands the mailbox's memo lines and marks to the
 * window and keeps the grid on the current row. When cells are marked, GuardarMarcas colours them
 * in the workbook and saves it. Errors end in ReportarError, and the import object and workbook
 * are released whatever happened.
 */
#include "importar/importardatos.h"

#include "data/connection.h"
#include "data/errors.h"
#include "data/records.h"
#include "importar/modelohoja.h"
#include "importar/plantilla.h"
#include "platform/dialogs/dialogs.h"
#include "platform/progress/backgroundwork.h"
#include "platform/progress/progressstrip.h"
#include "platform/workbook/workbook.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace orva::importar {

namespace workbook = platform::workbook;

namespace {

const QString kCancelado = QStringLiteral("Proceso Cancelado por el Usuario.");

/// The strip's bar as the record helpers drive it: its position and maximum are the
/// worker's count, which the strip shows ("120 de 10000") from the window's thread.
class BarraTrabajo : public data::ProgressBar {
public:
    explicit BarraTrabajo(platform::WorkControl& control) : control_(control) {}
    int position() const override { return control_.done(); }
    void setPosition(int position) override { control_.setDone(position); }
    void setMaximum(int maximum) override { control_.setTotal(maximum); }
    void setVisible(bool) override {} // the strip is shown while the work runs
    void repaint() override {}

private:
    platform::WorkControl& control_;
};

// Label calls are ignored, because the strip shows the count itself.
class EtiquetaTrabajo : public data::ProgressLabel {
public:
    void setVisible(bool) override {}
    void repaint() override {}
};

} // namespace

TfrmImportarDatos_Roziradad::TfrmImportarDatos_Roziradad(QWidget* parent)
    : QWidget(parent), cxImportar(new QPushButton(QStringLiteral("Importar"), this)),
      tsArchivo(new QLineEdit(this)), cxGridHoja(new QTableView(this)),
      cxMemoDatos(new QPlainTextEdit(this)), pnlProgreso(new platform::ProgressStrip(this)),
      modelo_(new ModeloHoja(this)), entrega_(new QTimer(this)) {
    setObjectName(QLatin1String(Forma));
    setWindowTitle(QStringLiteral("Importación de Datos Dazoduvav"));
    cxImportar->setObjectName(QStringLiteral("cxImportar"));
    tsArchivo->setObjectName(QStringLiteral("tsArchivo"));
    // The hidden box keeps the last chosen path, so a cancelled file dialog reuses it.
    tsArchivo->setVisible(false);
    cxGridHoja->setObjectName(QStringLiteral("cxGridHoja"));
    cxMemoDatos->setObjectName(QStringLiteral("cxMemoDatos"));
    pnlProgreso->setObjectName(QStringLiteral("pnlProgreso"));

    cxGridHoja->setModel(modelo_);
    cxGridHoja->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridHoja->setWordWrap(false);
    // Fixed row heights let the view lay out thousands of rows without measuring each one.
    cxGridHoja->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    cxGridHoja->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    cxGridHoja->horizontalHeader()->setDefaultSectionSize(110);
    // Column widths from the first rows: a template of thousands opens at once.
    cxGridHoja->horizontalHeader()->setResizeContentsPrecision(200);
    cxMemoDatos->setReadOnly(true);
    cxMemoDatos->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* botones = new QHBoxLayout;
    botones->addWidget(cxImportar);
    botones->addStretch(1);
    auto* partes = new QSplitter(Qt::Vertical, this);
    partes->addWidget(cxGridHoja);
    partes->addWidget(cxMemoDatos);
    partes->setStretchFactor(0, 3);
    partes->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(botones);
    layout->addWidget(partes, 1);
    layout->addWidget(pnlProgreso);
    pnlProgreso->show(false);

    // Every 100 ms while a step runs, Entregar moves the mailbox's memo lines and marks into the
    // window.
    entrega_->setInterval(100);
    connect(entrega_, &QTimer::timeout, this, &TfrmImportarDatos_Roziradad::Entregar);
    connect(cxImportar, &QPushButton::clicked, this, &TfrmImportarDatos_Roziradad::cxImportarClick);
}

TfrmImportarDatos_Roziradad::~TfrmImportarDatos_Roziradad() = default;

void TfrmImportarDatos_Roziradad::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show sets up the frame and clears the memo. Later shows only run QWidget's
    // handler.
    if (mostrada_)
        return;
    mostrada_ = true;
    // A borderless child filling the main window's area.
    if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget()))
        QTimer::singleShot(0, marco, [marco] {
            marco->setWindowFlags(Qt::FramelessWindowHint);
            marco->showMaximized();
        });
    FormShow();
}

void TfrmImportarDatos_Roziradad::FormShow() {
    cxMemoDatos->clear();
}

void TfrmImportarDatos_Roziradad::cxImportarClick() {
    const QString elegido = platform::dialogs().openFileName(
        QStringLiteral("Seleccione Plantilla de MS Excel"),
        QStringLiteral("Archivo de Microsoft Excel 2010|*.XLSX|Archivo de Microsoft Excel "
                       "2003|*.XLS"));
    // A cancelled dialog leaves the previous path, so a second click can import the same file
    // again.
    if (!elegido.isEmpty())
        tsArchivo->setText(elegido);
    const QString archivo = tsArchivo->text();
    if (archivo.isEmpty() || !QFileInfo(archivo).isFile()) {
        platform::dialogs().warning(QStringLiteral(
            "El archivo seleccionado es incorrecto, verifique esto e intente de nuevo."));
        return;
    }

    // This local context covers the steps before the import object exists. After that, the
    // import's own context is reported.
    ContextoError contexto;
    std::unique_ptr<workbook::Workbook> libro;
    std::shared_ptr<HojaDatos> hoja;
    std::unique_ptr<ImportacionDatos> importacion;
    // True only while ImportarFilas runs, so the catch knows the memo may list rows the
    // transaction did not keep.
    bool escribiendo = false;
    cxImportar->setEnabled(false);
    try {
        contexto.poner(
            QStringLiteral("Al generar ambiente de EXCEL para levantamiento de información"),
            QStringLiteral("Al intentar modificar atributos de EXCEL"));
        // Opening the workbook can be slow, so it also runs off the window's thread.
        EnSegundoPlano([&](Progreso&) { libro = std::make_unique<workbook::Workbook>(archivo); });
        // Any answer but Yes becomes the cancellation exception and leaves through the same catch
        // as a failure.
        if (platform::dialogs().yesNoCancel(QStringLiteral(
                "¿Desea Importar las partidas del Archivo de Excel?")) != platform::Answer::Yes)
            throw data::Exception(kCancelado);
        EnSegundoPlano([&](Progreso&) {
            hoja =
                std::make_shared<HojaDatos>(HojaDatos::Leer(libro->sheet(0), kColumnasPlantilla));
        });
        contexto.limpiar();
        pnlProgreso->show(false);
        // The grid shares the sheet values through the shared pointer, so it keeps showing them
        // after the import object is released.
        modelo_->ponerHoja(hoja);
        cxGridHoja->resizeColumnsToContents();
        cxGridHoja->scrollTo(modelo_->index(0, 0));

        importacion = std::make_unique<ImportacionDatos>(*hoja, buzon_.avisos());
        importacion->CrearConsultas();
        // Revisar opens the datasets and checks the cells. False means cells were marked, so
        // nothing is written and the marks are saved instead.
        if (!Revisar(*importacion)) {
            GuardarMarcas(*libro);
        } else {
            escribiendo = true;
            EnSegundoPlano([&](Progreso& progreso) { importacion->ImportarFilas(progreso); });
            escribiendo = false;
            platform::dialogs().information(QStringLiteral("Proceso Terminado con exito..."));
        }
    } catch (const std::exception& error) {
        // Memo lines and marks posted before the failure appear before the error message.
        buzon_.entregar(*cxMemoDatos, *modelo_);
        if (escribiendo) // the memo listed rows the transaction has just undone
            cxMemoDatos->appendPlainText(
                QStringLiteral("No se guardó ninguna fila: la importación se deshizo."));
        ReportarError(error, importacion ? importacion->contexto : contexto);
    }
    // Always: the import's link, its key locks and the workbook go; the strip hides.
    importacion.reset();
    libro.reset();
    pnlProgreso->show(false);
    cxImportar->setEnabled(true);
}

bool TfrmImportarDatos_Roziradad::Revisar(ImportacionDatos& importacion) {
    bool completo = false;
    EnSegundoPlano([&](Progreso& progreso) {
        // The connect and every table's opening run on the worker, using the settings of the
        // window's Uconnection.
        importacion.AbrirConsultas(data::connection().Uconnection);
        completo = importacion.RevisarCeldas(progreso);
    });
    return completo;
}

void TfrmImportarDatos_Roziradad::GuardarMarcas(workbook::Workbook& libro) {
    const std::vector<Marca> marcas = modelo_->listaMarcas();
    if (!marcas.empty()) // the user sees the first faulty cell without looking for it
        cxGridHoja->scrollTo(modelo_->index(marcas.front().fila - 1, marcas.front().columna));
    QString guardado;
    EnSegundoPlano([&](Progreso&) {
        workbook::Worksheet hoja = libro.sheet(0);
        for (const Marca& marca : marcas) {
            const QString celda = Celda(marca.columna, marca.fila);
            ColoresErrorExcel(hoja, celda, celda, marca.tipo, QStringLiteral("Linea"));
        }
        // save returns the path it wrote. For a legacy workbook this is a .xlsx copy, as the
        // notice below says.
        guardado = libro.save();
    });
    platform::dialogs().information(
        QStringLiteral("No se puede continuar con la importación, se contraron datos no "
                       "contenidos en la base de datos!"));
    const QString aviso =
        libro.isLegacy()
            ? QStringLiteral("Las celdas marcadas se guardaron en una copia del libro en "
                             "formato .xlsx: %1")
                  .arg(guardado)
            : QStringLiteral("Las celdas marcadas se guardaron en el libro: %1").arg(guardado);
    cxMemoDatos->appendPlainText(aviso);
    platform::dialogs().information(aviso);
}

void TfrmImportarDatos_Roziradad::ReportarError(const std::exception& error,
                                                const ContextoError& contexto) {
    // A plain program error (the user's cancellation among them) shows its class name;
    // any other is shown as its text, or handed to the error catalogue when the import
    // had said where it was.
    const QString clase = data::errorKind(error);
    if (clase == u"Exception")
        platform::dialogs().information(clase + QStringLiteral("   ") + data::errorText(error));
    else if (contexto.texto1.isEmpty())
        platform::dialogs().information(data::errorText(error));
    else
        data::ManejarError(error, contexto.texto1, contexto.texto2, 0);
}

void TfrmImportarDatos_Roziradad::Entregar() {
    buzon_.entregar(*cxMemoDatos, *modelo_);
    const platform::WorkControl* control = trabajo_.load();
    // There is nothing to follow when no step is running, no total has been set, or the grid is
    // empty.
    if (!control || control->total() <= 0 || modelo_->rowCount() == 0)
        return;
    // Data rows start at the sheet's row 2: the row being worked on follows those done.
    const int fila = std::min(control->done() + 1, modelo_->rowCount() - 1);
    // This keeps the leftmost visible column, or 0 when none is, so the grid only scrolls
    // vertically.
    const int columna = std::max(cxGridHoja->columnAt(0), 0);
    cxGridHoja->selectRow(fila);
    cxGridHoja->scrollTo(modelo_->index(fila, columna));
}

void TfrmImportarDatos_Roziradad::EnSegundoPlano(const std::function<void(Progreso&)>& trabajo) {
    // The timer runs for the whole step. The mailbox is emptied once more afterwards, on success
    // or failure, so no line is left behind.
    entrega_->start();
    try {
        platform::runInBackground(
            [this, &trabajo](platform::WorkControl& control) {
                // Set on the worker so that Entregar can read the count from the window's thread.
                // It is cleared on every exit path before the control goes away.
                trabajo_.store(&control);
                BarraTrabajo barra(control);
                EtiquetaTrabajo etiqueta;
                // cancelado reads the strip's cancel state, which the passes poll at every row.
                Progreso progreso{barra, etiqueta, [&control] { return control.canceled(); }};
                try {
                    trabajo(progreso);
                } catch (...) {
                    trabajo_.store(nullptr);
                    throw;
                }
                trabajo_.store(nullptr);
            },
            pnlProgreso, this);
    } catch (...) {
        entrega_->stop();
        buzon_.entregar(*cxMemoDatos, *modelo_);
        throw;
    }
    entrega_->stop();
    buzon_.entregar(*cxMemoDatos, *modelo_);
}

} // namespace orva::importar
