// Printing a grid over a real dataset: the report as a PDF read back with poppler's
// tools, the page orientation, the order given to the dataset, the template's faults,
// and the preview's exports.
#include "data/dataset.h"
#include "data/dbconnection.h"
#include "data/errors.h"
#include "datatest.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dialogs/scripteddialogs.h"
#include "platform/grid/gridview.h"
#include "platform/report/imprimirgrid.h"
#include "platform/report/pdfwriter.h"
#include "platform/report/reportpresenter.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reporttemplate.h"
#include "reporttestkit.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

using namespace orva::platform;
using namespace orva::platform::report;
using orva::data::Dataset;
using orva::data::DbConnection;
using orva::test::Count;

namespace {

// The suite's own database, built once in `SetUpTestSuite`.
const std::string dbName = "t_report_imprimirgrid";
constexpr int kRows = 40;
const QString kTitle = QStringLiteral("Reporte de Apoyos");

/// Forty deliveries: odd keys in GUADALAJARA, even ones in ZAPOPAN; amount key*1000+234.50.
std::string Fixture() {
    // For i = 7 the loop adds "(7, 'A007', 'PERSONA 7', 'GUADALAJARA', 7234.50, 'nota 7'),". The
    // amount is i followed by "234.50", which equals i*1000+234.50. The last row ends with ";"
    // instead of ",".
    std::string sql = R"sql(
DROP TABLE IF EXISTS apoyos_reporte;
CREATE TABLE apoyos_reporte (
  IdApoyo INT NOT NULL PRIMARY KEY,
  SCodigo VARCHAR(10) NOT NULL,
  SNombre VARCHAR(60) NOT NULL,
  SMunicipio VARCHAR(40) NOT NULL,
  NMonto DECIMAL(12,2) NULL,
  SNotas VARCHAR(200) NULL
) ENGINE=InnoDB;
INSERT INTO apoyos_reporte VALUES
)sql";
    for (int i = 1; i <= kRows; ++i) {
        char row[200];
        std::snprintf(row, sizeof row, "(%d, 'A%03d', 'PERSONA %d', '%s', %d234.50, 'nota %d')%s\n",
                      i, i, i, i % 2 ? "GUADALAJARA" : "ZAPOPAN", i, i, i < kRows ? "," : ";");
        sql += row;
    }
    return sql;
}

GridColumn Col(const QString& field, const QString& caption, int width, int tag = 0) {
    GridColumn c;
    c.fieldName = field;
    c.caption = caption;
    c.width = width;
    c.tag = tag;
    return c;
}

class ImprimirGridTest : public testing::Test {
protected:
    // gtest runs this once per suite, and the derived suites (Orientation, TemplateFaults,
    // PreviewTest) each run it again, dropping and rebuilding the table.
    static void SetUpTestSuite() {
        orva::test::createDatabase(dbName);
        orva::test::runSql(dbName, Fixture());
    }

    // The dataset is opened in key order before the grid gets its model, so every test starts from
    // the same rows and an empty `orderBy`.
    void SetUp() override {
        orva::test::UseSourceTemplates();
        orva::test::configure(link, dbName);
        link.connect();
        ds.setSql("select * from apoyos_reporte order by IdApoyo");
        ds.open();
        grid.setModel(&model);
        grid.setAutoColumnWidths(false);
        // Replaces the global presenter for the test. Each shown report is counted and kept in
        // `shown`, then handed to `onShow` if a test set one. `TearDown` puts the previous
        // presenter back.
        previous = SetPresenter([this](const PreparedReport& report) {
            ++presented;
            shown = report;
            if (onShow)
                onShow(report);
        });
        // `installDialogs` takes ownership of `scripted`. The raw pointer is kept only to script
        // answers and must not be deleted.
        previousDialogs = installDialogs(std::unique_ptr<Dialogs>(scripted));
    }

    void TearDown() override {
        SetPresenter(previous);
        installDialogs(std::move(previousDialogs));
        // Clears the reports folder that TemplateFaults points at its temporary directory, so
        // later tests use the usual templates.
        SetReportsFolder({});
    }

    void Columns(const QList<GridColumn>& columns) {
        grid.setColumns(columns);
        grid.setAutoColumnWidths(false);
    }

    /// The usual list: code, name, municipality, money.
    void DeliveryColumns() {
        Columns({Col("SCodigo", "Código", 80), Col("SNombre", "Nombre", 220),
                 Col("SMunicipio", "Municipio", 150), Col("NMonto", "Monto", 120, 8)});
    }

    /// Prints the grid and gives the PDF of what the preview would have shown.
    QString PrintToPdf(const QString& name) {
        // The report reaches the test only through the presenter, so the PDF is written inside the
        // callback. `onShow` is cleared afterwards so later prints in the same test don't
        // overwrite it.
        const QString path = dir.filePath(name + ".pdf");
        onShow = [path](const PreparedReport& report) { WritePdf(report, path); };
        ImprimirGrid(grid, kTitle);
        onShow = nullptr;
        return path;
    }

    QTemporaryDir dir;
    DbConnection link;
    Dataset ds{&link};
    DatasetModel model{&ds};
    GridView grid;
    int presented = 0;
    std::optional<PreparedReport> shown;
    std::function<void(const PreparedReport&)> onShow;
    Presenter previous;
    ScriptedDialogs* scripted = new ScriptedDialogs;
    std::unique_ptr<Dialogs> previousDialogs;
};

TEST_F(ImprimirGridTest, GroupedListWithMoneyAsPdf) {
    DeliveryColumns();
    grid.setGroupColumns({grid.column("SMunicipio")});
    const QString pdf = PrintToPdf("agrupado");
    // Exactly one report reached the presenter for one print.
    ASSERT_EQ(presented, 1);

    const QString text = orva::test::PdfText(pdf);
    const int pages = orva::test::PdfPages(pdf);
    ASSERT_GE(pages, 2) << text.toStdString();
    // The PDF has one page per prepared page.
    EXPECT_EQ(pages, static_cast<int>(shown->pages.size()));
    EXPECT_EQ(Count(text, kTitle), 1) << text.toStdString(); // the title band, first page only
    // The captions on every page ("Municipio" also heads the two groups).
    for (const char* caption : {"Código", "Nombre", "Monto"})
        EXPECT_EQ(Count(text, QString::fromUtf8(caption)), pages) << caption;
    // "Municipio" appears once per page as a caption, plus once in each of the two group headers.
    EXPECT_EQ(Count(text, "Municipio"), pages + 2);
    EXPECT_EQ(Count(text, "Municipio: GUADALAJARA"), 1);
    EXPECT_EQ(Count(text, "Municipio: ZAPOPAN"), 1);
    // Key 1: 1*1000+234.50 = 1234.50, printed as money with a sign and thousands separator. Key 40
    // gives 40,234.50.
    EXPECT_TRUE(text.contains("$1,234.50"));
    EXPECT_TRUE(text.contains("$40,234.50"));
    // The footer carries "Pag. p de N" exactly once on each page.
    for (int p = 1; p <= pages; ++p)
        EXPECT_EQ(Count(text, QStringLiteral("Pag. %1 de %2").arg(p).arg(pages)), 1) << p;

    // Groups in ascending order, rows inside them by code descending.
    const auto at = [&](const char* s) { return text.indexOf(QString::fromUtf8(s)); };
    // GUADALAJARA holds the odd keys, printed by code descending from A039 down to A001. ZAPOPAN
    // follows with A040 first.
    EXPECT_LT(at("Municipio: GUADALAJARA"), at("A039"));
    EXPECT_LT(at("A039"), at("A037"));
    EXPECT_LT(at("A001"), at("Municipio: ZAPOPAN"));
    EXPECT_LT(at("Municipio: ZAPOPAN"), at("A040"));
    // The grouped column, then the sorted one (grouping sorts it), then the others.
    EXPECT_EQ(ds.orderBy(),
              "SMunicipio asc, SMunicipio asc, SCodigo desc, SNombre desc, NMonto desc");
}

// One orientation case: how many of the six fields to show, each at `width`, and whether the page
// should come out landscape.
struct PageCase {
    const char* name;
    int columns;
    int width;
    bool landscape;
};

class Orientation : public ImprimirGridTest, public testing::WithParamInterface<PageCase> {};

// Three columns at 100 make 300 and stay portrait. Six at 160 make 960 and turn landscape.
TEST_P(Orientation, FollowsTheGridsWidth) {
    const char* fields[] = {"IdApoyo", "SCodigo", "SNombre", "SMunicipio", "NMonto", "SNotas"};
    QList<GridColumn> columns;
    for (int i = 0; i < GetParam().columns; ++i)
        columns << Col(fields[i], fields[i], GetParam().width);
    Columns(columns);
    const QSizeF size = orva::test::PdfPageSize(PrintToPdf(GetParam().name));
    ASSERT_TRUE(size.isValid());
    EXPECT_EQ(size.width() > size.height(), GetParam().landscape)
        << size.width() << " x " << size.height();
    // Letter's long side is 11 in at 72 points per inch, which is 792.
    EXPECT_NEAR(std::max(size.width(), size.height()), 792, 1); // letter
}

INSTANTIATE_TEST_SUITE_P(Cases, Orientation,
                         testing::Values(PageCase{"angosta", 3, 100, false},
                                         PageCase{"ancha", 6, 160, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImprimirGridTest, UnsortedGridPrintsByEveryVisibleColumnDescending) {
    Columns({Col("SMunicipio", "Municipio", 150), Col("SCodigo", "Código", 80)});
    const QString text = orva::test::PdfText(PrintToPdf("sin_orden"));
    // With no sort on the grid, each visible column is added descending, in column order.
    EXPECT_EQ(ds.orderBy(), "SMunicipio desc, SCodigo desc");
    // ZAPOPAN before GUADALAJARA, codes descending inside each.
    EXPECT_LT(text.indexOf("A040"), text.indexOf("A038"));
    // A002 is in ZAPOPAN and A039 in GUADALAJARA, so ZAPOPAN's rows come first.
    EXPECT_LT(text.indexOf("A002"), text.indexOf("A039"));
    EXPECT_LT(text.indexOf("A039"), text.indexOf("A001"));
    // The dataset keeps the order after printing, and the rows follow it.
    ds.first();
    EXPECT_EQ(ds.value("SCodigo").toString(), "A040");
    // The order is applied to the dataset only. The grid's column keeps showing no sort.
    EXPECT_EQ(grid.visibleColumns()[0].sort, SortState::None);
}

TEST_F(ImprimirGridTest, SortedColumnPrintsAscending) {
    DeliveryColumns();
    grid.sortBy(grid.column("NMonto"), SortState::Ascending);
    PrintToPdf("ordenado");
    // The user's sort first, so the printout is in the order on screen.
    EXPECT_EQ(ds.orderBy(), "NMonto asc, SCodigo desc, SNombre desc, SMunicipio desc");
    ASSERT_TRUE(shown);
    // On the first page, the third band is the first data row.
    EXPECT_EQ(shown->pages[0].bands[2].kind, BandKind::MasterData);
    EXPECT_EQ(shown->pages[0].bands[2].items[0].text, "A001");
    EXPECT_EQ(shown->pages[0].bands[3].items[0].text, "A002");
}

TEST_F(ImprimirGridTest, PrintsOnlyTheRowsTheGridShows) {
    DeliveryColumns();
    grid.setFindText("PERSONA 1");
    ASSERT_GT(grid.recordCount(), 0);
    ASSERT_LT(grid.recordCount(), kRows);
    PrintToPdf("filtrado");
    int rows = 0;
    for (const PreparedPage& page : shown->pages)
        for (const PreparedBand& band : page.bands)
            rows += band.kind == BandKind::MasterData;
    // Every data band across all pages is counted, and the total must match the rows the filtered
    // grid shows.
    EXPECT_EQ(rows, grid.recordCount());
}

struct TemplateFault {
    const char* name;
    // A description's text, if present, is written as the template file and must make printing
    // fail.
    const char* json; ///< nullptr: no template file
    // A piece of the expected error text, matched with `contains`.
    const char* message;
};

class TemplateFaults : public ImprimirGridTest,
                       public testing::WithParamInterface<TemplateFault> {};

TEST_P(TemplateFaults, RaiseAndShowNothing) {
    DeliveryColumns();
    QTemporaryDir folder;
    if (GetParam().json) {
        QFile file(folder.filePath("ReporteGeneral.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().json);
    }
    // Points template lookup at a folder that holds either nothing or the faulty template.
    SetReportsFolder(folder.path());
    try {
        ImprimirGrid(grid, kTitle);
        FAIL() << "no error";
    } catch (const orva::data::Exception& e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(GetParam().message)))
            << e.message().toStdString();
    }
    EXPECT_EQ(presented, 0);
    // The template is checked before the dataset is touched: nothing is presented and no order is
    // set.
    EXPECT_TRUE(ds.orderBy().isEmpty()); // nothing happened to the dataset either
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateFaults,
    testing::Values(
        TemplateFault{"sin_archivo", nullptr, "No se encontró la plantilla de reporte"},
        TemplateFault{"ilegible", "\x01\x02 basura", "no es válida"},
        TemplateFault{"sin_titulo",
                      "{\"formato\":\"orva-reporte\",\"paginas\":[{\"bandas\":[{\"tipo\":"
                      "\"titulo\",\"alto\":40,\"objetos\":[{\"tipo\":\"linea\",\"nombre\":"
                      "\"lineainferior\"}]}]}]}",
                      "no tiene el objeto «rTitulo»"},
        TemplateFault{"sin_linea",
                      "{\"formato\":\"orva-reporte\",\"paginas\":[{\"bandas\":[{\"tipo\":"
                      "\"titulo\",\"alto\":40,\"objetos\":[{\"tipo\":\"texto\",\"nombre\":"
                      "\"rTitulo\"}]}]}]}",
                      "no tiene el objeto «lineainferior»"}),
    [](const auto& info) { return std::string(info.param.name); });

// A grid never given a model has no dataset to print, and printing throws before anything is
// presented.
TEST_F(ImprimirGridTest, GridWithoutDatasetIsAnError) {
    GridView other;
    EXPECT_THROW(ImprimirGrid(other, kTitle), orva::data::Exception);
    EXPECT_EQ(presented, 0);
}

// ------------------------------------------------------------------ the preview

class PreviewTest : public ImprimirGridTest {
protected:
    /// Prints the grouped list and runs `check` on its preview window.
    void WithPreview(const std::function<void(ReportPreview&)>& check) {
        DeliveryColumns();
        grid.setGroupColumns({grid.column("SMunicipio")});
        // `check` is captured by reference. That works because `ImprimirGrid` calls the presenter
        // before returning, while `check` and `report` are still alive.
        onShow = [&](const PreparedReport& report) {
            ReportPreview preview(report);
            check(preview);
        };
        ImprimirGrid(grid, kTitle);
        onShow = nullptr;
        ASSERT_EQ(presented, 1);
    }

    QString Export(ReportPreview& preview, ExportFormat format, const QString& name) {
        const QString path = dir.filePath(name);
        // The scripted file dialog answers with `path`. `exportTo` returns true only when the file
        // was written.
        scripted->answerFile(path);
        EXPECT_TRUE(preview.exportTo(format)) << name.toStdString();
        return path;
    }
};

TEST_F(PreviewTest, OpensModalAtItsZoomAndTurnsPages) {
    WithPreview([](ReportPreview& preview) {
        EXPECT_TRUE(preview.isModal());
        EXPECT_DOUBLE_EQ(preview.zoom(), 1.25);
        ASSERT_GE(preview.pageCount(), 2);
        EXPECT_EQ(preview.currentPage(), 1);
        preview.showPage(2);
        EXPECT_EQ(preview.currentPage(), 2);
        // Out-of-range page numbers clamp, so page 99 lands on the last page.
        preview.showPage(99);
        EXPECT_EQ(preview.currentPage(), preview.pageCount());
        // The page is drawn on the window: paper with dark text on it.
        QWidget* page = preview.findChild<QScrollArea*>()->widget();
        const QImage paper = page->grab().toImage();
        // Letter width is 8.5 in * 96 dpi = 816 px. At zoom 1.25 the page is about 1020 px wide.
        EXPECT_GT(paper.width(), 816); // letter width at 96 dpi, zoomed 1.25
        int dark = 0;
        // Every third pixel is sampled, skipping 24 px at each edge. More than 100 dark samples
        // means text was drawn.
        for (int y = 24; y < paper.height() - 24; y += 3) // inside the paper's edges
            for (int x = 24; x < paper.width() - 24; x += 3)
                dark += qGray(paper.pixel(x, y)) < 100;
        EXPECT_GT(dark, 100);
        // Ctrl+ zooms in.
        QTest::keyClick(&preview, Qt::Key_Plus, Qt::ControlModifier);
        // Each Ctrl+ multiplies the zoom by 1.25: 1.25 * 1.25 = 1.5625.
        EXPECT_DOUBLE_EQ(preview.zoom(), 1.25 * 1.25);
        EXPECT_GT(page->width(), paper.width());
    });
}

TEST_F(PreviewTest, CsvWithSemicolons) {
    WithPreview([&](ReportPreview& preview) {
        const QByteArray csv =
            orva::test::ReadBytes(Export(preview, ExportFormat::Csv, "lista.csv"));
        ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF")); // UTF-8 byte-order mark
        // The three BOM bytes are skipped before decoding, and lines are split on CRLF.
        const QStringList lines = QString::fromUtf8(csv.mid(3)).split("\r\n", Qt::SkipEmptyParts);
        ASSERT_GE(lines.size(), 4);
        EXPECT_TRUE(lines[0].startsWith(kTitle + ";Impreso el ")) << lines[0].toStdString();
        EXPECT_EQ(lines[1], "Código;Nombre;Municipio;Monto");
        EXPECT_EQ(lines.count("Código;Nombre;Municipio;Monto"), 1); // once, not per page
        EXPECT_EQ(lines[2], "Municipio: GUADALAJARA");
        EXPECT_EQ(lines[3], "A039;PERSONA 39;GUADALAJARA;$39,234.50");
        EXPECT_TRUE(lines.contains("Municipio: ZAPOPAN"));
        EXPECT_TRUE(lines.contains("A002;PERSONA 2;ZAPOPAN;$2,234.50"));
        // Title line + caption line + two group lines + one line per row = 2 + 2 + 40 = 44.
        EXPECT_EQ(lines.size(), 2 + 2 + kRows);
    });
}

TEST_F(PreviewTest, HtmlAndPlainText) {
    WithPreview([&](ReportPreview& preview) {
        const QString html =
            orva::test::ReadText(Export(preview, ExportFormat::Html, "lista.html"));
        EXPECT_TRUE(html.contains("<title>Reporte de Apoyos</title>"));
        // Each page becomes one element with class "pagina".
        EXPECT_EQ(Count(html, "class=\"pagina\""), preview.pageCount());
        EXPECT_TRUE(html.contains(">Municipio: ZAPOPAN</div>"));
        EXPECT_TRUE(html.contains(">$1,234.50</div>"));
        EXPECT_TRUE(html.contains("background:#e0e0e0")); // the group's grey

        // No extension typed: the format's own is added.
        scripted->answerFile(dir.filePath("lista"));
        ASSERT_TRUE(preview.exportTo(ExportFormat::Text));
        const QString text = orva::test::ReadText(dir.filePath("lista.txt"));
        // Text pages are separated by form feeds, so there is one fewer than the page count.
        EXPECT_EQ(Count(text, "\f"), preview.pageCount() - 1);
        EXPECT_TRUE(text.contains(QStringLiteral("Pag. 1 de %1").arg(preview.pageCount())));
        const QStringList lines = text.split('\n');
        const auto row = std::find_if(lines.begin(), lines.end(),
                                      [](const QString& l) { return l.startsWith("A039"); });
        ASSERT_NE(row, lines.end());
        EXPECT_TRUE(row->contains("PERSONA 39"));
        EXPECT_TRUE(row->endsWith("$39,234.50"));
    });
}

TEST_F(PreviewTest, PdfPicturesAndWorkbook) {
    WithPreview([&](ReportPreview& preview) {
        const QString pdf = Export(preview, ExportFormat::Pdf, "lista.pdf");
        EXPECT_EQ(orva::test::PdfPages(pdf), preview.pageCount());

        const QString png = Export(preview, ExportFormat::Png, "lista.png");
        // The first page goes to the typed name. Later pages get a "_2", "_3"… suffix.
        QImage first(png), second(dir.filePath("lista_2.png"));
        // 8.5 in * 150 = 1275 px and 11 in * 150 = 1650 px.
        EXPECT_EQ(first.size(), QSize(1275, 1650)); // letter at 150 dpi
        EXPECT_FALSE(second.isNull());
        EXPECT_FALSE(QImage(Export(preview, ExportFormat::Jpeg, "lista.jpg")).isNull());

        const QByteArray xls =
            orva::test::ReadBytes(Export(preview, ExportFormat::Xls, "lista.xls"));
        EXPECT_TRUE(xls.startsWith("\xD0\xCF\x11\xE0")) << "not a compound file";
    });
}

TEST_F(PreviewTest, CancelledOrFailedExport) {
    WithPreview([&](ReportPreview& preview) {
        scripted->answerCancel();
        EXPECT_FALSE(preview.exportTo(ExportFormat::Csv));
        // A folder that does not exist, so writing fails.
        scripted->answerFile("/no/existe/carpeta/lista.csv");
        EXPECT_FALSE(preview.exportTo(ExportFormat::Csv));
        // Exactly one error dialog across both attempts: the cancel shows none, and the failed
        // write shows one.
        ASSERT_EQ(scripted->texts(DialogKind::Error).size(), 1);
        EXPECT_TRUE(scripted->texts(DialogKind::Error)[0].startsWith(
            "No se puede escribir el archivo «/no/existe/carpeta/lista.csv»"));
    });
}

} // namespace
