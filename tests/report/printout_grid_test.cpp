// Printing a list of 2,000 people in 14 columns over a real dataset: read back from the
// PDF with poppler's word boxes, every code and voter key stands whole inside its column,
// no caption word is split, and a name outside the Windows Latin letters reads as
// typed. The pages are made off the window's thread with the strip's count: the window's
// timers keep firing, and "Cancelar" shows nothing.
#include "data/dataset.h"
#include "data/dbconnection.h"
#include "datatest.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/grid/gridview.h"
#include "platform/progress/progressstrip.h"
#include "platform/report/imprimirgrid.h"
#include "platform/report/pdfwriter.h"
#include "platform/report/reportpresenter.h"
#include "platform/report/reporttemplate.h"
#include "reporttestkit.h"

#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orva::platform;
using namespace orva::platform::report;
using orva::data::Dataset;
using orva::data::DbConnection;

namespace {

// The suite's own database, built once in `SetUpTestSuite`.
const std::string dbName = "t_report_printout_grid";
constexpr int kPeople = 2000;
// Matches the UPDATE on IdPersonal 7 in the fixture, which puts letters outside the Windows Latin
// set into one name.
const QString kOddName = QStringLiteral("Ł 中文 ✓");

// The first recursive query makes 2000 people. For i = 7 the code is "PER0000007" (10 characters)
// and the voter key is "PRGRJN000007H00700": six digits of i, H for odd, i % 1000 in three digits,
// then "00". The second table repeats all 2000 twenty times (j = 0..19) with ids shifted by
// 2000*j, giving 40000 rows. The session limit is raised above both recursion depths.
const char* kFixture = R"sql(
DROP TABLE IF EXISTS personas_lista;
CREATE TABLE personas_lista (
  IdPersonal INT NOT NULL PRIMARY KEY,
  SCodigo VARCHAR(10) NOT NULL,
  SNombre VARCHAR(60) NOT NULL,
  SAPaterno VARCHAR(40) NOT NULL,
  SAMaterno VARCHAR(40) NOT NULL,
  SClaveElector VARCHAR(18) NOT NULL,
  SGenero VARCHAR(10) NOT NULL,
  SSeccion VARCHAR(4) NOT NULL,
  SMunicipio VARCHAR(40) NOT NULL,
  SColonia VARCHAR(60) NOT NULL,
  STelefono VARCHAR(15) NOT NULL,
  DNacimiento DATE NOT NULL,
  IVigencia INT NOT NULL,
  SCorreo VARCHAR(60) NOT NULL,
  SEstructura VARCHAR(60) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
SET SESSION max_recursive_iterations = 100000;
INSERT INTO personas_lista
  WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)
  SELECT i, CONCAT('PER', LPAD(i, 7, '0')),
         ELT(1 + i % 6, 'JOSÉ', 'MARÍA GUADALUPE', 'FRANCISCO JAVIER', 'ANA', 'LUIS', 'ROSA'),
         ELT(1 + i % 5, 'HERNÁNDEZ', 'GARCÍA', 'MARTÍNEZ', 'LÓPEZ', 'GONZÁLEZ'),
         ELT(1 + i % 4, 'PÉREZ', 'RODRÍGUEZ', 'SÁNCHEZ', 'RAMÍREZ'),
         CONCAT('PRGRJN', LPAD(i, 6, '0'), IF(i % 2, 'H', 'M'), LPAD(i % 1000, 3, '0'), '00'),
         IF(i % 2, 'HOMBRE', 'MUJER'), LPAD(1000 + i % 900, 4, '0'),
         ELT(1 + i % 3, 'GUADALAJARA', 'TLAQUEPAQUE', 'ZAPOPAN'),
         ELT(1 + i % 3, 'LAS AMÉRICAS', 'CENTRO', 'JARDINES DEL BOSQUE'),
         CONCAT('33-', LPAD(i, 4, '0'), '-5678'), DATE_ADD('1950-01-01', INTERVAL i * 7 DAY),
         2030, CONCAT('persona', i, '@correo.mx'), ELT(1 + i % 2, 'ESTRUCTURA NORTE', 'SUR')
  FROM n;
UPDATE personas_lista SET SNombre = 'Ł 中文 ✓' WHERE IdPersonal = 7;
DROP TABLE IF EXISTS personas_muchas;
CREATE TABLE personas_muchas LIKE personas_lista;
INSERT INTO personas_muchas
  WITH RECURSIVE k(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM k WHERE j < 19)
  SELECT IdPersonal + 2000 * j, SCodigo, SNombre, SAPaterno, SAMaterno, SClaveElector, SGenero,
         SSeccion, SMunicipio, SColonia, STelefono, DNacimiento, IVigencia, SCorreo, SEstructura
  FROM personas_lista, k;
)sql";

GridColumn Col(const QString& field, const QString& caption, int width) {
    GridColumn c;
    c.fieldName = field;
    c.caption = caption;
    c.width = width;
    return c;
}

/// The collaborator list's fourteen columns, at widths a grid shows them (some narrower
/// than their content, as a user may leave them).
const QList<GridColumn> kColumns = {Col("SCodigo", "Código", 60),
                                    Col("SNombre", "Nombre", 110),
                                    Col("SAPaterno", "Apellido Paterno", 100),
                                    Col("SAMaterno", "Apellido Materno", 100),
                                    Col("SClaveElector", "Clave de Elector", 110),
                                    Col("SGenero", "Género", 45),
                                    Col("SSeccion", "Sección", 50),
                                    Col("SMunicipio", "Municipio", 100),
                                    Col("SColonia", "Colonia", 120),
                                    Col("STelefono", "Teléfono", 90),
                                    Col("DNacimiento", "Fecha de Nacimiento", 80),
                                    Col("IVigencia", "Vigencia", 55),
                                    Col("SCorreo", "Correo Electrónico", 140),
                                    Col("SEstructura", "Estructura", 110)};

class PrintoutGridTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        orva::test::createDatabase(dbName);
        orva::test::runSql(dbName, kFixture);
    }

    // The grid and the strip sit in a shown window, so the strip's cancel button can become
    // visible and timers run while printing.
    void SetUp() override {
        orva::test::UseSourceTemplates();
        orva::test::configure(link, dbName);
        link.connect();
        ds.setSql("select * from personas_lista order by IdPersonal");
        ds.open();
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&grid);
        layout->addWidget(&strip);
        grid.setModel(&model);
        grid.setColumns(kColumns);
        grid.setAutoColumnWidths(false);
        window.resize(1000, 700);
        window.show();
        previous = SetPresenter([this](const PreparedReport& report) {
            ++presented;
            if (onShow)
                onShow(report);
        });
    }
    void TearDown() override {
        SetPresenter(previous);
        SetReportsFolder({});
        // The layout made `window` the parent of `grid` and `strip`. `window` is declared after
        // them and so is destroyed first, and it would delete both members. Unparenting them here
        // prevents that.
        grid.setParent(nullptr);
        strip.setParent(nullptr);
    }

    QTemporaryDir dir;
    DbConnection link;
    Dataset ds{&link};
    DatasetModel model{&ds};
    GridView grid;
    ProgressStrip strip;
    QWidget window;
    int presented = 0;
    std::function<void(const PreparedReport&)> onShow;
    Presenter previous;
};

TEST_F(PrintoutGridTest, EveryCodeAndVoterKeyStandsWholeInItsColumn) {
    const QString pdf = dir.filePath("colaboradores.pdf");
    onShow = [&](const PreparedReport& report) { WritePdf(report, pdf); };
    ImprimirGrid(grid, QStringLiteral("Colaboradores"));
    ASSERT_EQ(presented, 1);
    // Fourteen columns print landscape.
    EXPECT_GT(orva::test::PdfPageSize(pdf).width(), orva::test::PdfPageSize(pdf).height());

    const std::vector<orva::test::PdfWord> words = orva::test::PdfWords(pdf);
    // Where each column starts on the page: the first word of its caption.
    const auto captionLeft = [&](const QString& first) {
        for (const auto& w : words)
            if (w.page == 1 && w.text == first)
                return w.box.left();
        ADD_FAILURE() << "sin el encabezado " << first.toStdString();
        return 0.0;
    };
    // Codes must end before the "Nombre" column starts. Voter keys must lie between the left of
    // "Clave" and the left of "Género".
    const double codeEnd = captionLeft("Nombre");
    const double keyStart = captionLeft("Clave");
    const double keyEnd = captionLeft("Género");

    QSet<QString> codes, keys;
    for (const auto& w : words) {
        // Only 10-character words starting with "PER" count as codes, so a code broken into pieces
        // adds nothing to `codes`.
        if (w.text.startsWith("PER") && w.text.size() == 10) {
            codes << w.text;
            EXPECT_LE(w.box.right(), codeEnd) << w.text.toStdString();
        } else if (w.text.startsWith("PRGRJN")) {
            keys << w.text;
            // One point of slack on the left edge.
            EXPECT_GE(w.box.left(), keyStart - 1) << w.text.toStdString();
            EXPECT_LE(w.box.right(), keyEnd) << w.text.toStdString();
        }
    }
    for (int i = 1; i <= kPeople; ++i) {
        // i = 7 gives "000007", so the code is "PER0" + "000007" = "PER0000007", and the key
        // repeats the fixture's pattern.
        const QString number = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        EXPECT_TRUE(codes.contains(QStringLiteral("PER0") + number)) << i;
        const QString key = QStringLiteral("PRGRJN") + number + (i % 2 ? "H" : "M") +
                            QStringLiteral("%1").arg(i % 1000, 3, 10, QLatin1Char('0')) + "00";
        EXPECT_TRUE(keys.contains(key)) << key.toStdString();
    }
    // Exactly 2000 distinct codes and keys: each row printed once, whole.
    EXPECT_EQ(codes.size(), kPeople);
    EXPECT_EQ(keys.size(), kPeople);

    // Caption words whole, each on the first page.
    QSet<QString> firstPage;
    for (const auto& w : words)
        if (w.page == 1)
            firstPage << w.text;
    // A caption such as "Fecha de Nacimiento" must appear on page 1 as its three separate words,
    // none split.
    for (const GridColumn& column : kColumns)
        for (const QString& word : column.caption.split(' '))
            EXPECT_TRUE(firstPage.contains(word)) << word.toStdString();
    for (const char* value : {"HOMBRE", "MUJER", "GUADALAJARA", "JARDINES", "BOSQUE"})
        EXPECT_TRUE(firstPage.contains(value)) << value;

    // The odd name must read back from the PDF text as it was stored.
    EXPECT_TRUE(orva::test::PdfText(pdf).contains(kOddName));
}

TEST_F(PrintoutGridTest, PagesAreMadeWithTheStripWhileTheWindowRuns) {
    int ticks = 0;
    bool working = false; // the strip showed the work with its cancel button
    QTimer timer;
    // A 1 ms timer counts ticks, which happen only if the event loop keeps running during
    // printing. It also notes whether the cancel button was ever shown.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        working = working || strip.cancelButton()->isVisible();
    });
    timer.start(1);
    ImprimirGrid(grid, QStringLiteral("Colaboradores"));
    timer.stop();
    EXPECT_EQ(presented, 1);
    EXPECT_GT(ticks, 0);
    EXPECT_TRUE(working);
    // Once printing ends the strip hides its cancel button again.
    EXPECT_FALSE(strip.cancelButton()->isVisibleTo(&strip));
}

TEST_F(PrintoutGridTest, CancelShowsNothing) {
    // Forty thousand people: the pages take long enough for "Cancelar" to reach them.
    ds.close();
    ds.setSql("select * from personas_muchas order by IdPersonal");
    ds.open();
    ASSERT_EQ(ds.recordCount(), 40000);
    QTimer press;
    // A 0 ms timer clicks "Cancelar" as soon as it becomes visible. A cancelled print must never
    // reach the presenter.
    QObject::connect(&press, &QTimer::timeout, [&] {
        if (strip.cancelButton()->isVisible())
            strip.cancelButton()->click();
    });
    press.start(0);
    ImprimirGrid(grid, QStringLiteral("Colaboradores"));
    EXPECT_EQ(presented, 0);
}

TEST_F(PrintoutGridTest, TheUsersSortIsPrinted) {
    grid.sortBy(grid.column("SAPaterno"), SortState::Ascending);
    QStringList order;
    onShow = [&](const PreparedReport& report) {
        // Reads the first page's data bands. Item 2 is the third column, "Apellido Paterno".
        for (const PreparedBand& band : report.pages.front().bands)
            if (band.kind == BandKind::MasterData)
                order << band.items.at(2).text;
    };
    ImprimirGrid(grid, QStringLiteral("Colaboradores"));
    ASSERT_FALSE(order.isEmpty());
    QStringList sorted = order;
    // Checked against a locale-aware sort, so accented surnames such as "GONZÁLEZ" fall where a
    // reader expects.
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    EXPECT_EQ(order, sorted);
    // Of the five surnames in the fixture (HERNÁNDEZ, GARCÍA, MARTÍNEZ, LÓPEZ, GONZÁLEZ), GARCÍA
    // sorts first.
    EXPECT_EQ(order.front(), QStringLiteral("GARCÍA"));
}

} // namespace
