/*
 * Builds the modal preview window around a prepared report: a tool bar for printing, exporting,
 * page moves and zoom, a scroll area holding a PageView that draws one page, and a progress strip
 * at the foot. Every page move and zoom change goes through showPage. showPage clamps the page,
 * hands the page and the zoom to the view, then refreshes the page box and zoom box through
 * updateStatus. Exports and printing run through runInBackground with the strip; a cancel ends
 * them quietly and other errors are shown through the dialogs service. ExportReport maps each
 * export format to its writer.
 */
#include "platform/report/reportpreview.h"

#include "data/errors.h"
#include "platform/dialogs/dialogs.h"
#include "platform/progress/backgroundwork.h"
#include "platform/progress/progressstrip.h"
#include "platform/report/pdfwriter.h"
#include "platform/report/reportexport.h"
#include "platform/report/reportpainter.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

namespace orva::platform::report {

/// The page shown, drawn at the preview's zoom on a grey surround.
class PageView : public QWidget {
public:
    // The dark background role, painted because auto-fill is on, gives the grey surround around
    // the white sheet.
    explicit PageView(QWidget* parent) : QWidget(parent) {
        setBackgroundRole(QPalette::Dark);
        setAutoFillBackground(true);
    }

    // Sizes the widget to the page at the zoom plus kMargin on each side, so the scroll area can
    // scroll over it; with no page it takes a 100×100 area. Example: a page 816 units wide at zoom
    // 1.25 on a 96 dpi screen is qCeil(1020) = 1020 pixels, and the widget is 1052 wide.
    void setPage(const PreparedPage* page, double zoom) {
        page_ = page;
        zoom_ = zoom;
        const QSizeF size = page ? page->size() * scale() : QSizeF(100, 100);
        setFixedSize(qCeil(size.width()) + 2 * kMargin, qCeil(size.height()) + 2 * kMargin);
        update();
    }

protected:
    // Draws a dark rectangle 3 pixels down and right as a shadow, the white sheet over it, then
    // moves and scales the painter so that PaintPage draws in report units inside the sheet.
    void paintEvent(QPaintEvent*) override {
        if (!page_)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QRectF paper(kMargin, kMargin, page_->size().width() * scale(),
                           page_->size().height() * scale());
        painter.fillRect(paper.translated(3, 3), QColor(60, 60, 60));
        painter.fillRect(paper, Qt::white);
        painter.translate(kMargin, kMargin);
        painter.scale(scale(), scale());
        PaintPage(painter, *page_);
    }

private:
    static constexpr int kMargin = 16;
    // Report units are 96 per inch, so the pixels per unit are the zoom times the screen's logical
    // dpi over 96: at 144 dpi and zoom 1, one unit is 1.5 pixels.
    double scale() const { return zoom_ * logicalDpiX() / 96.0; }

    // Points into the report the dialog holds by reference; the view does not own it and draws
    // nothing while it is null.
    const PreparedPage* page_ = nullptr;
    double zoom_ = 1;
};

// Built once, on the first call. The order here is the order of the export menu, and exportTo adds
// the extension to a chosen file name that has none.
const QList<ExportKind>& ExportKinds() {
    static const QList<ExportKind> kinds = {
        {ExportFormat::Pdf, QStringLiteral("Documento PDF"), QStringLiteral("Documento PDF|*.pdf"),
         QStringLiteral("pdf")},
        {ExportFormat::Png, QStringLiteral("Imagen PNG"), QStringLiteral("Imagen PNG|*.png"),
         QStringLiteral("png")},
        {ExportFormat::Jpeg, QStringLiteral("Imagen JPEG"),
         QStringLiteral("Imagen JPEG|*.jpg;*.jpeg"), QStringLiteral("jpg")},
        {ExportFormat::Tiff, QStringLiteral("Imagen TIFF"),
         QStringLiteral("Imagen TIFF|*.tif;*.tiff"), QStringLiteral("tif")},
        {ExportFormat::Csv, QStringLiteral("Texto separado por punto y coma (CSV)"),
         QStringLiteral("Archivo CSV|*.csv"), QStringLiteral("csv")},
        {ExportFormat::Html, QStringLiteral("Página web (HTML)"),
         QStringLiteral("Página web|*.html;*.htm"), QStringLiteral("html")},
        {ExportFormat::Text, QStringLiteral("Texto sin formato"),
         QStringLiteral("Archivo de texto|*.txt"), QStringLiteral("txt")},
        {ExportFormat::Xls, QStringLiteral("Libro de Excel 97-2003 (XLS)"),
         QStringLiteral("Libro de Excel 97-2003|*.xls"), QStringLiteral("xls")},
    };
    return kinds;
}

// Images are written at 150 dpi. Only the PDF and image writers get the work control, so CSV,
// HTML, text and XLS exports neither count pages nor stop on a cancel.
void ExportReport(const PreparedReport& report, ExportFormat format, const QString& path,
                  WorkControl* work) {
    switch (format) {
    case ExportFormat::Pdf:
        WritePdf(report, path, work);
        break;
    case ExportFormat::Png:
        WriteImages(report, path, "PNG", 150, work);
        break;
    case ExportFormat::Jpeg:
        WriteImages(report, path, "JPEG", 150, work);
        break;
    case ExportFormat::Tiff:
        WriteImages(report, path, "TIFF", 150, work);
        break;
    case ExportFormat::Csv:
        WriteCsv(report, path);
        break;
    case ExportFormat::Html:
        WriteHtml(report, path);
        break;
    case ExportFormat::Text:
        WriteText(report, path);
        break;
    case ExportFormat::Xls:
        WriteXls(report, path);
        break;
    }
}

namespace {

// The buttons never take keyboard focus, so a click leaves the focus where it was.
QToolButton* toolButton(const QString& text, const QString& tip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// The bar is built left to right: print, the export menu, the four page moves with the page box
// and count label after the "previous" button, the zoom box, then close at the far right after a
// stretch.
ReportPreview::ReportPreview(const PreparedReport& report, QWidget* parent)
    : QDialog(parent), report_(report), view_(new PageView(this)), scroll_(new QScrollArea(this)),
      pageBox_(new QSpinBox(this)), pageCountLabel_(new QLabel(this)),
      zoomBox_(new QComboBox(this)), strip_(new ProgressStrip(this)) {
    setObjectName(QStringLiteral("frmVistaPrevia"));
    setWindowTitle(QStringLiteral("Vista previa - %1").arg(report.title));
    setModal(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* bar = new QHBoxLayout;
    QToolButton* printButton = toolButton(QStringLiteral("Imprimir"),
                                          QStringLiteral("Imprimir el reporte (Ctrl+P)"), this);
    printButton->setObjectName(QStringLiteral("btnImprimir"));
    connect(printButton, &QToolButton::clicked, this, &ReportPreview::print);
    bar->addWidget(printButton);

    QToolButton* exportButton = toolButton(
        QStringLiteral("Exportar"), QStringLiteral("Guardar el reporte en un archivo"), this);
    exportButton->setObjectName(QStringLiteral("btnExportar"));
    exportButton->setPopupMode(QToolButton::InstantPopup);
    auto* exportMenu = new QMenu(exportButton);
    for (const ExportKind& kind : ExportKinds()) {
        const ExportFormat format = kind.format;
        // Each menu entry captures its own format by value and passes it to exportTo when chosen.
        exportMenu->addAction(kind.name + QStringLiteral("…"), this,
                              [this, format] { exportTo(format); });
    }
    exportButton->setMenu(exportMenu);
    bar->addWidget(exportButton);
    bar->addSpacing(16);

    const struct {
        const char* text;
        const char* tip;
        int target; // -2 first, -1 previous, +1 next, +2 last
    } moves[] = {{"|◀", "Primera página (Ctrl+Inicio)", -2},
                 {"◀", "Página anterior (Re Pág)", -1},
                 {"▶", "Página siguiente (Av Pág)", 1},
                 {"▶|", "Última página (Ctrl+Fin)", 2}};
    // In the click handler, -2 gives page 1, 2 the last page, and -1 and 1 one page before or
    // after the current one. showPage clamps the result, so "previous" on page 1 stays on page 1.
    for (const auto& move : moves) {
        QToolButton* button =
            toolButton(QString::fromUtf8(move.text), QString::fromUtf8(move.tip), this);
        const int target = move.target;
        connect(button, &QToolButton::clicked, this, [this, target] {
            showPage(target == -2   ? 1
                     : target == 2  ? pageCount()
                     : target == -1 ? page_ - 1
                                    : page_ + 1);
        });
        bar->addWidget(button);
        // The page box goes right after the "previous" button, between the two inner arrows. Its
        // range is at least 1..1, so a report with no pages still shows 1.
        if (target == -1) {
            pageBox_->setRange(1, std::max(1, pageCount()));
            pageBox_->setObjectName(QStringLiteral("pagina"));
            pageBox_->setToolTip(QStringLiteral("Página mostrada"));
            // updateStatus blocks this box's signals, so only the user's edits reach showPage
            // here.
            connect(pageBox_, &QSpinBox::valueChanged, this, [this](int p) { showPage(p); });
            bar->addWidget(pageBox_);
            bar->addWidget(pageCountLabel_);
        }
    }
    bar->addSpacing(16);
    bar->addWidget(new QLabel(QStringLiteral("Zoom:"), this));
    // Each entry keeps its factor, 0.5 to 3.0, as item data; updateStatus finds the current zoom
    // by that data.
    for (int percent : {50, 75, 100, 125, 150, 200, 300})
        zoomBox_->addItem(QStringLiteral("%1 %").arg(percent), percent / 100.0);
    // Shows zooms reached with Ctrl+ and Ctrl- too, which are not in the list.
    zoomBox_->setEditable(true);
    zoomBox_->lineEdit()->setReadOnly(true);
    zoomBox_->setToolTip(QStringLiteral("Tamaño de la página (Ctrl+ y Ctrl-)"));
    // activated is sent only on the user's choice, so the index set by updateStatus does not call
    // setZoom again.
    connect(zoomBox_, &QComboBox::activated, this,
            [this](int index) { setZoom(zoomBox_->itemData(index).toDouble()); });
    bar->addWidget(zoomBox_);
    bar->addStretch(1);
    QToolButton* closeButton =
        toolButton(QStringLiteral("Cerrar"), QStringLiteral("Cerrar la vista previa (Esc)"), this);
    connect(closeButton, &QToolButton::clicked, this, &QDialog::accept);
    bar->addWidget(closeButton);

    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);
    strip_->setObjectName(QStringLiteral("progreso"));
    strip_->hide(); // shown while an export or the printing runs
    layout->addWidget(strip_);

    resize(1000, 760);
    // setZoom already shows page_ (still 1) at the default zoom; showPage(1) then lays out the
    // same page again and refreshes the status.
    setZoom(kDefaultZoom);
    showPage(1);
}

int ReportPreview::pageCount() const {
    return static_cast<int>(report_.pages.size());
}

void ReportPreview::showPage(int page) {
    // Clamped to 1..count, or to 1..1 when there are no pages, in which case the view gets a null
    // page and draws nothing. Example: 7 in a 5-page report shows page 5, and 0 shows page 1.
    page = std::clamp(page, 1, std::max(1, pageCount()));
    page_ = page;
    view_->setPage(pageCount() > 0 ? &report_.pages[static_cast<std::size_t>(page - 1)] : nullptr,
                   zoom_);
    updateStatus();
}

void ReportPreview::setZoom(double zoom) {
    // Limited to 25%..400%, so repeated Ctrl+ stops at 4.0; the current page is then laid out
    // again at the new zoom.
    zoom_ = std::clamp(zoom, 0.25, 4.0);
    showPage(page_);
}

void ReportPreview::updateStatus() {
    // Both widgets are set with their signals blocked, so setting their values does not call
    // showPage or setZoom back.
    const QSignalBlocker block(pageBox_);
    pageBox_->setValue(page_);
    pageCountLabel_->setText(QStringLiteral("de %1").arg(pageCount()));
    const QSignalBlocker blockZoom(zoomBox_);
    // findData compares the stored factors exactly. A zoom reached by Ctrl+ that is not in the
    // list, such as 1.25 × 1.25 = 1.5625, is shown as edit text instead, rounded to "156 %".
    const int index = zoomBox_->findData(zoom_);
    if (index >= 0) {
        zoomBox_->setCurrentIndex(index);
    } else {
        zoomBox_->setEditText(QStringLiteral("%1 %").arg(qRound(zoom_ * 100)));
    }
}

// Looks up the format's name, filter and extension, suggests the report title in the Documents
// folder, asks for the file, confirms a replacement, then writes the file in the background.
bool ReportPreview::exportTo(ExportFormat format) {
    const ExportKind* kind = nullptr;
    for (const ExportKind& k : ExportKinds())
        if (k.format == format)
            kind = &k;
    QString name = report_.title;
    // Characters that Windows forbids in file names become underscores: "Ventas 1/2" gives "Ventas
    // 1_2". An empty title is suggested as "Reporte".
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    const QString suggested =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath((name.isEmpty() ? QStringLiteral("Reporte") : name) + QLatin1Char('.') +
                      kind->extension);
    const std::optional<SaveChoice> chosen = dialogs().chooseSaveFile(
        QStringLiteral("Exportar a %1").arg(kind->name), kind->filter, suggested);
    if (!chosen)
        return false;
    QString path = chosen->path;
    // A name typed without an extension gets the format's one; a name with any extension keeps it,
    // even a different one.
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + kind->extension;
    if (QFileInfo::exists(path) &&
        !dialogs().confirm(QStringLiteral("El archivo «%1» ya existe. ¿Desea reemplazarlo?")
                               .arg(QDir::toNativeSeparators(path))))
        return false;
    try {
        // WorkCanceled is caught first, so a cancel returns false with no message; any other
        // exception is shown as an error and also gives false.
        runInBackground([&](WorkControl& work) { ExportReport(report_, format, path, &work); },
                        strip_, this, QStringLiteral("Exportando"));
        return true;
    } catch (const WorkCanceled&) {
        return false;
    } catch (const std::exception& e) {
        dialogs().error(data::errorText(e));
        return false;
    }
}

// The printer starts at high resolution, in the first page's orientation, with all pages as its
// range; the dialog limits the choice to 1..pageCount.
void ReportPreview::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report_.title);
    if (!report_.pages.empty())
        printer.setPageOrientation(report_.pages.front().landscape ? QPageLayout::Landscape
                                                                   : QPageLayout::Portrait);
    printer.setFromTo(1, pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    dialog.setMinMax(1, pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        // Only an explicit page range is passed on; any other choice is passed as 0..0, which
        // PrintPages takes as all pages.
        const bool range = printer.printRange() == QPrinter::PageRange;
        runInBackground(
            [&](WorkControl& work) {
                PrintPages(report_, printer, range ? printer.fromPage() : 0,
                           range ? printer.toPage() : 0, &work);
            },
            strip_, this, QStringLiteral("Imprimiendo"));
    } catch (const WorkCanceled&) {
        return;
    } catch (const std::exception& e) {
        dialogs().error(data::errorText(e));
    }
}

// Page Up and Page Down move one page; Ctrl+Home and Ctrl+End go to the first and last page; Ctrl
// with plus or equals zooms in by 25%, Ctrl+minus zooms out by the same factor, and Ctrl+P prints.
// Other keys, and these without Ctrl where Ctrl is needed, go on to QDialog.
void ReportPreview::keyPressEvent(QKeyEvent* event) {
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_PageDown:
        showPage(page_ + 1);
        return;
    case Qt::Key_PageUp:
        showPage(page_ - 1);
        return;
    case Qt::Key_Home:
        if (control) {
            showPage(1);
            return;
        }
        break;
    case Qt::Key_End:
        if (control) {
            showPage(pageCount());
            return;
        }
        break;
    case Qt::Key_Plus:
    // Equals is taken with plus, so Ctrl+= zooms in without Shift on keyboards where plus is the
    // shifted equals key.
    case Qt::Key_Equal:
        if (control) {
            setZoom(zoom_ * 1.25);
            return;
        }
        break;
    case Qt::Key_Minus:
        if (control) {
            // Dividing by the same factor undoes a Ctrl+ step exactly, unless the clamp in setZoom
            // cut the previous zoom.
            setZoom(zoom_ / 1.25);
            return;
        }
        break;
    case Qt::Key_P:
        if (control) {
            print();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

} // namespace orva::platform::report
