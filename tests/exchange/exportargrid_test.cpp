// Exporting a grid over a real dataset: the save dialog and the question answered by the
// scripted dialogs, the file read back (FreeXL and a record scan for .xls, libzip for
// .xlsx) with captions, values, cell types and formats, group rows and every record.
#include "data/dataset.h"
#include "data/dbconnection.h"
#include "data/errors.h"
#include "datatest.h"
#include "exchange/exportargrid.h"
#include "exchange/gridexport_xls.h"
#include "exchange/gridexport_xlsx.h"
#include "freexlreader.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dialogs/scripteddialogs.h"
#include "platform/grid/gridview.h"
#include "platform/progress/backgroundwork.h"
#include "recordscan.h"
#include "xlsxread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <freexl.h>
#include <gtest/gtest.h>

using namespace orva::platform;
using orva::data::Dataset;
using orva::data::DbConnection;
using orva::exchange::ExportarGridExcel;
using orva::xls::test::FreeXlBook;
using orva::xls::test::RecordScan;

namespace {

// An unreadable or missing file gives an empty array, so it compares as empty content rather than
// failing.
QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const std::string dbName = "t_exchange_exportargrid";
// The question about opening the document is asked after each successful write.
const QString question = QStringLiteral("¿Desea abrir el documento de excel exportado?");

// Five rows in key order. Row 4 has NULL in every nullable column. The three states give three
// groups, and the amounts cover the money, thousands and integer formats.
const char* fixture = R"sql(
DROP TABLE IF EXISTS export_prueba;
CREATE TABLE export_prueba (
  IdPersona INT NOT NULL PRIMARY KEY,
  SNombre VARCHAR(60) NOT NULL,
  SEstado VARCHAR(40) NOT NULL,
  DNacimiento DATE NULL,
  NApoyo DECIMAL(12,2) NULL,
  NCuota DECIMAL(12,2) NULL,
  IVigencia INT NULL
) ENGINE=InnoDB;
INSERT INTO export_prueba VALUES
  (1, 'JOSÉ PÉREZ', 'JALISCO', '1980-05-01', 1500.50, 10.25, 2030),
  (2, 'MARÍA NÚÑEZ', 'JALISCO', '1990-12-25', 200, 0.5, 2028),
  (3, 'JUAN PEÑA', 'COLIMA', '1975-03-05', 50.25, 1234.5, 2031),
  (4, 'ANA GARCÍA', 'NAYARIT', NULL, NULL, NULL, NULL),
  (5, 'JOSEFA RUIZ', 'COLIMA', '1985-07-15', 1000000, 3, 2030);
)sql";

/// Caption row, then the records in key order, as FreeXL reads the names.
const QStringList captions{"Nombre", "Estado", "Nacimiento", "Apoyo", "Cuota", "Vigencia"};
// These are the record names in key order, as FreeXL reads them back.
const QStringList names{"JOSÉ PÉREZ", "MARÍA NÚÑEZ", "JUAN PEÑA", "ANA GARCÍA", "JOSEFA RUIZ"};

// Each test rebuilds the table, reconnects, reopens the grid and installs scripted dialogs whose
// answers are queued by the test. TearDown puts the previous dialogs back.
class ExportarGridTest : public testing::Test {
protected:
    // The database is created once for the suite; the table inside it is rebuilt per test.
    static void SetUpTestSuite() { orva::test::createDatabase(dbName); }

    void SetUp() override {
        // The table is dropped and refilled before every test, so changes made by one test never
        // reach the next.
        orva::test::runSql(dbName, fixture);
        orva::test::configure(link, dbName);
        link.connect();
        open(QStringLiteral("select * from export_prueba order by IdPersona"));
        // The raw pointer is taken before ownership moves into installDialogs; it stays usable
        // while these dialogs are installed.
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        previous = installDialogs(std::move(scripted));
    }
    // The dialogs that were replaced in SetUp are restored, so other suites see them again.
    void TearDown() override { installDialogs(std::move(previous)); }

    // The hidden key column comes first, so the exported columns start at Nombre and there are six
    // of them. Tag 8 on Apoyo turns into the "$#,##0.00" format, and Cuota's display format is
    // carried into the file.
    void open(const QString& sql) {
        ds.setSql(sql);
        ds.open();
        grid.setModel(&model);
        GridColumn money = column("NApoyo", "Apoyo");
        money.tag = 8;
        GridColumn amount = column("NCuota", "Cuota");
        amount.displayFormat = "#,##0.00";
        GridColumn hidden = column("IdPersona", "Clave");
        hidden.visible = false;
        grid.setColumns({hidden, column("SNombre", "Nombre"), column("SEstado", "Estado"),
                         column("DNacimiento", "Nacimiento"), money, amount,
                         column("IVigencia", "Vigencia")});
        // The grid is shown at a fixed size; the xlsx width check shows exported widths follow the
        // content instead.
        grid.resize(900, 400);
        grid.show();
    }

    static GridColumn column(const QString& field, const QString& caption) {
        GridColumn c;
        c.fieldName = field;
        c.caption = caption;
        return c;
    }

    /// Exports with the save dialog answered `typed` and the question answered Yes or No.
    void exportAs(const QString& typed, bool open = false) {
        // The answers are consumed in order: the file name for the save dialog, then Yes or No for
        // the open question. No pending answers afterwards means exactly those two were asked.
        dialogs->answerFile(typed);
        if (open)
            dialogs->answerYes();
        else
            dialogs->answerNo();
        ExportarGridExcel(grid);
        EXPECT_EQ(dialogs->pendingAnswers(), 0);
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Folders are listed too, so a stray directory left by an export would also show up.
    QStringList files() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    /// Column A of the first sheet, as text.
    static QStringList firstColumn(FreeXlBook& book) {
        // Row 0 is the caption row, so the list starts with "Nombre".
        QStringList out;
        for (unsigned r = 0; r < book.rows(); ++r)
            out << book.cell(r, 0).text;
        return out;
    }

    // Members are built in declaration order: ds needs link, model needs ds and the grid takes
    // model, so this order must be kept.
    DbConnection link;
    Dataset ds{&link};
    DatasetModel model{&ds};
    GridView grid;
    ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<Dialogs> previous;
    // The temporary folder and every file written into it are removed when the fixture ends.
    QTemporaryDir dir;
};

// A name typed without an extension under the default type becomes lista.xls. That gives six rows
// (captions plus five records) and six columns without the hidden key.
TEST_F(ExportarGridTest, WritesCaptionsValuesAndTypesOfTheVisibleColumns) {
    grid.setCurrentSourceRow(2); // one record focused and selected: all are exported
    exportAs(path("lista"));

    ASSERT_EQ(dialogs->shown().size(), 2);
    EXPECT_EQ(dialogs->shown()[0].kind, DialogKind::SaveFile);
    EXPECT_TRUE(dialogs->shown()[0].text.contains("Libro de Excel 97-2003|*.xls"));
    EXPECT_TRUE(dialogs->shown()[0].text.contains("Libro de Excel|*.xlsx"));
    EXPECT_EQ(dialogs->shown()[1].kind, DialogKind::Confirm);
    EXPECT_EQ(dialogs->shown()[1].text, question);
    EXPECT_TRUE(dialogs->texts(DialogKind::OpenDocument).isEmpty()); // "No": written, unopened

    FreeXlBook book(path("lista.xls"));
    book.select(0);
    ASSERT_EQ(book.rows(), 6u);
    ASSERT_EQ(book.columns(), 6u);
    for (int c = 0; c < captions.size(); ++c)
        EXPECT_EQ(book.cell(0, c).text, captions[c]);
    EXPECT_EQ(firstColumn(book).mid(1), names);
    EXPECT_EQ(book.cell(1, 1).text, "JALISCO");
    // Nacimiento is written as a date cell, not as text.
    EXPECT_EQ(book.cell(1, 2).type, FREEXL_CELL_DATE);
    EXPECT_EQ(book.cell(1, 2).text, "1980-05-01");
    EXPECT_DOUBLE_EQ(book.cell(1, 3).number, 1500.5);
    EXPECT_DOUBLE_EQ(book.cell(5, 3).number, 1000000);
    EXPECT_DOUBLE_EQ(book.cell(3, 4).number, 1234.5);
    // Vigencia, an INT column, comes back as an integer cell.
    EXPECT_EQ(book.cell(1, 5).type, FREEXL_CELL_INT);
    EXPECT_EQ(book.cell(1, 5).number, 2030);
    for (int c = 2; c < 6; ++c) // NULL values leave the cells empty
        EXPECT_EQ(book.cell(4, c).type, FREEXL_CELL_NULL) << c;

    // RecordScan reads the raw records for fonts, formats and widths, which FreeXL does not give;
    // its arguments are sheet, row and column.
    RecordScan scan(path("lista.xls"));
    EXPECT_EQ(scan.sheetNames(), QStringList{"Hoja1"});
    for (int c = 0; c < 6; ++c)
        EXPECT_TRUE(scan.isBold(0, 0, c)) << c;
    EXPECT_FALSE(scan.isBold(0, 1, 0));
    EXPECT_EQ(scan.formatOf(0, 1, 0), "General");
    EXPECT_EQ(scan.formatOf(0, 1, 2), "dd/mm/yyyy");
    EXPECT_EQ(scan.formatOf(0, 1, 3), "$#,##0.00"); // tag 8: money
    EXPECT_EQ(scan.formatOf(0, 1, 4), "#,##0.00");
    EXPECT_EQ(scan.formatOf(0, 1, 5), "General");
    EXPECT_GE(scan.columnWidth(0, 0), 6);
}

// Collapsing groups on screen does not drop records from the file. Groups follow the state values
// (COLIMA, JALISCO, NAYARIT), and records keep key order within each group, so JUAN PEÑA (3) comes
// before JOSEFA RUIZ (5).
TEST_F(ExportarGridTest, GroupRowsComeBeforeTheirRecordsEvenWhenCollapsed) {
    grid.setGroupColumns({grid.column("SEstado")});
    grid.collapseAll();
    exportAs(path("grupos.xls"));

    FreeXlBook book(path("grupos.xls"));
    book.select(0);
    EXPECT_EQ(firstColumn(book), (QStringList{"Nombre", "Estado: COLIMA", "JUAN PEÑA",
                                              "JOSEFA RUIZ", "Estado: JALISCO", "JOSÉ PÉREZ",
                                              "MARÍA NÚÑEZ", "Estado: NAYARIT", "ANA GARCÍA"}));
    // The grouped Estado column is still exported in each record row.
    EXPECT_EQ(book.cell(2, 1).text, "COLIMA");
    EXPECT_EQ(book.cell(1, 1).type, FREEXL_CELL_NULL); // a group row fills its first cell only
    RecordScan scan(path("grupos.xls"));
    EXPECT_TRUE(scan.isBold(0, 1, 0));
    EXPECT_FALSE(scan.isBold(0, 2, 0));
}

// The find text "jos" keeps only the rows the grid shows, the two JOS… names, and the export
// writes just those.
TEST_F(ExportarGridTest, TheFindPanelAndFilterRowStillApply) {
    grid.setFindText("jos");
    exportAs(path("filtro.xls"));
    FreeXlBook book(path("filtro.xls"));
    book.select(0);
    EXPECT_EQ(firstColumn(book), (QStringList{"Nombre", "JOSÉ PÉREZ", "JOSEFA RUIZ"}));
}

// The first bytes tell the formats apart: "PK" starts the zip of .xlsx, and the other signature
// starts .xls. A typed .xls or .xlsx in any case is kept as typed; any other extension gets ".xls"
// appended.
TEST_F(ExportarGridTest, TheExtensionIsAddedOnlyWhenTheNameLacksOne) {
    struct Case {
        QString typed;
        QString written;
        QByteArray magic;
    } cases[] = {
        {"lista", "lista.xls", QByteArray::fromHex("D0CF11E0")},
        {"lista.xls", "lista.xls", QByteArray::fromHex("D0CF11E0")},
        {"LISTA.XLS", "LISTA.XLS", QByteArray::fromHex("D0CF11E0")},
        {"lista.xlsx", "lista.xlsx", "PK"},
        {"Lista.XLSX", "Lista.XLSX", "PK"},
        {"lista.txt", "lista.txt.xls", QByteArray::fromHex("D0CF11E0")},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        // answerFile returns the dialogs, so the No to the open question is queued in the same
        // statement.
        dialogs->answerFile(folder.filePath(c.typed)).answerNo();
        ExportarGridExcel(grid);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{c.written})
            << c.typed.toStdString();
        QFile f(folder.filePath(c.written));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.written.toStdString();
        EXPECT_TRUE(f.read(4).startsWith(c.magic)) << c.written.toStdString();
    }
}

// The chosen type only decides when no .xls or .xlsx is typed. A typed one wins over the filter,
// and "lista.txt" under type 1 becomes "lista.txt.xlsx".
TEST_F(ExportarGridTest, TheChosenTypeDecidesTheFormatWhenNoExtensionIsTyped) {
    struct Case {
        QString typed;
        int filter; ///< 0 "Libro de Excel 97-2003", 1 "Libro de Excel"
        QString written;
        QByteArray magic;
    } cases[] = {
        {"colab_full", 1, "colab_full.xlsx", "PK"},
        {"colab_full", 0, "colab_full.xls", QByteArray::fromHex("D0CF11E0")},
        {"lista.xls", 1, "lista.xls", QByteArray::fromHex("D0CF11E0")},
        {"lista.XLSX", 0, "lista.XLSX", "PK"},
        {"lista.txt", 1, "lista.txt.xlsx", "PK"},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        dialogs->answerFile(folder.filePath(c.typed), c.filter).answerNo();
        ExportarGridExcel(grid);
        // Hidden entries are listed too, so a temporary file left next to the result would fail
        // the check.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{c.written})
            << c.typed.toStdString();
        QFile f(folder.filePath(c.written));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.written.toStdString();
        EXPECT_TRUE(f.read(4).startsWith(c.magic)) << c.written.toStdString();
        if (c.written == "colab_full.xlsx") {
            // Read back by a reader no one here wrote, with widths fitted to the content.
            QProcess lector;
            // The script prints A1, A2 and the row count, then the widths of columns A to C
            // rounded to whole numbers.
            lector.start("/usr/bin/python3",
                         {"-c",
                          "import sys, openpyxl\n"
                          "h = openpyxl.load_workbook(sys.argv[1]).active\n"
                          "print(h['A1'].value, h['A2'].value, h.max_row)\n"
                          "print(' '.join('%.0f' % h.column_dimensions[c].width for c in 'ABC'))\n",
                          folder.filePath(c.written)});
            // The external reader gets up to 60 seconds; its error output is shown when it exits
            // nonzero.
            ASSERT_TRUE(lector.waitForFinished(60000));
            EXPECT_EQ(lector.exitCode(), 0) << lector.readAllStandardError().toStdString();
            const QStringList out = QString::fromUtf8(lector.readAllStandardOutput()).split('\n');
            EXPECT_EQ(out.value(0), "Nombre JOSÉ PÉREZ 6");
            // "MARÍA NÚÑEZ" (11), "JALISCO" under "Estado", "dd/mm/yyyy" dates (10):
            // each column as wide as its content and two more (the file stores the
            // characters plus the cell's padding), not the screen's widths.
            EXPECT_EQ(out.value(1), "14 10 13");
        }
    }
}

// Answering No to replacing leaves the old content and skips the open question. Answering Yes
// writes an .xls, and then the open question follows. The path in the question uses native
// separators.
TEST_F(ExportarGridTest, AnExistingFileIsReplacedOnlyAfterTheQuestion) {
    const QString file = path("lista.xls");
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("anterior");
    }
    const QString asked = QStringLiteral("El archivo «%1» ya existe. ¿Desea reemplazarlo?")
                              .arg(QDir::toNativeSeparators(file));
    dialogs->answerFile(path("lista")).answerNo();
    ExportarGridExcel(grid);
    EXPECT_EQ(dialogs->texts(DialogKind::Confirm), QStringList{asked});
    EXPECT_EQ(contentOf(file), "anterior");

    dialogs->clearShown();
    dialogs->answerFile(path("lista")).answerYes().answerNo();
    ExportarGridExcel(grid);
    EXPECT_EQ(dialogs->texts(DialogKind::Confirm), (QStringList{asked, question}));
    EXPECT_TRUE(contentOf(file).startsWith(QByteArray::fromHex("D0CF11E0")));
}

// The export still succeeds; the failure to open it is reported as a single warning naming the
// written abrir.xls.
TEST_F(ExportarGridTest, NoProgramToOpenTheFileIsSaid) {
    dialogs->setOpenSucceeds(false);
    exportAs(path("abrir"), true);
    ASSERT_EQ(dialogs->texts(DialogKind::Warning).size(), 1);
    EXPECT_TRUE(dialogs->texts(DialogKind::Warning)
                    .front()
                    .startsWith(QStringLiteral("No hay un programa que abra el archivo «%1»")
                                    .arg(QDir::toNativeSeparators(path("abrir.xls")))));
}

// The writers are called directly with work cancelled before they start. Both throw WorkCanceled,
// leave the old content in place and leave no other file, hidden or not, beside it.
TEST_F(ExportarGridTest, AStoppedExportLeavesTheFileThatWasThere) {
    for (const bool xlsx : {false, true}) {
        QTemporaryDir folder;
        const QString file = folder.filePath(xlsx ? "lista.xlsx" : "lista.xls");
        {
            QFile old(file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("anterior");
        }
        WorkControl work;
        work.cancel();
        EXPECT_THROW(xlsx ? orva::exchange::writeGridXlsx(grid, file, &work)
                          : orva::exchange::writeGridXls(grid, file, &work),
                     WorkCanceled);
        EXPECT_EQ(contentOf(file), "anterior");
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QFileInfo(file).fileName()});
    }
}

// Yes passes the full written path, with its added extension, to the OpenDocument dialog.
TEST_F(ExportarGridTest, YesHandsTheFileToTheDefaultProgram) {
    exportAs(path("abrir"), true);
    EXPECT_EQ(dialogs->texts(DialogKind::OpenDocument), QStringList{path("abrir.xls")});
    EXPECT_TRUE(QFile::exists(path("abrir.xls")));
}

// Cancelling the save dialog writes no file and asks nothing else.
TEST_F(ExportarGridTest, CancellingTheDialogWritesNothing) {
    dialogs->answerCancel();
    ExportarGridExcel(grid);
    EXPECT_TRUE(files().isEmpty());
    ASSERT_EQ(dialogs->shown().size(), 1);
    EXPECT_EQ(dialogs->shown()[0].kind, DialogKind::SaveFile);
}

// "archivo" is a plain file, so a path under it cannot be created, and the third path names a
// folder that does not exist. Each attempt raises a data::Exception before either the replace or
// the open question is asked.
TEST_F(ExportarGridTest, AnUnwritableFolderRaisesAndAsksNothing) {
    QFile plain(path("archivo"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    for (const QString& typed :
         {path("archivo/lista"), path("archivo/lista.xlsx"), path("no existe/lista.xls")}) {
        dialogs->clearShown();
        dialogs->answerFile(typed);
        try {
            ExportarGridExcel(grid);
            ADD_FAILURE() << "se exportó a " << typed.toStdString();
        } catch (const orva::data::Exception& e) {
            EXPECT_TRUE(e.message().startsWith("No se pudo escribir el archivo: "))
                << e.message().toStdString();
        }
        EXPECT_TRUE(dialogs->texts(DialogKind::Confirm).isEmpty()) << typed.toStdString();
    }
    EXPECT_EQ(files(), QStringList{"archivo"});
}

// Groups here are left expanded. Rows run: 1 captions, 2 "Estado: COLIMA", 3 JUAN PEÑA, and so on,
// down to 9 ANA GARCÍA under NAYARIT. Dates are stored as numbers carrying a date format.
TEST_F(ExportarGridTest, XlsxKeepsCaptionsValuesTypesAndFormats) {
    grid.setGroupColumns({grid.column("SEstado")});
    exportAs(path("lista.xlsx"));
    const auto cells = orva::exchange::test::readXlsxSheet(path("lista.xlsx"));
    EXPECT_EQ(cells.value("A1").text, "Nombre");
    EXPECT_TRUE(cells.value("A1").bold);
    EXPECT_EQ(cells.value("F1").text, "Vigencia");
    EXPECT_EQ(cells.value("A2").text, "Estado: COLIMA");
    EXPECT_TRUE(cells.value("A2").bold);
    EXPECT_EQ(cells.value("A3").text, "JUAN PEÑA");
    EXPECT_FALSE(cells.value("A3").bold);
    EXPECT_TRUE(cells.value("C3").isNumber);
    EXPECT_EQ(cells.value("C3").number, 27458); // 5 March 1975
    EXPECT_EQ(cells.value("C3").format, "dd/mm/yyyy");
    EXPECT_EQ(cells.value("D3").number, 50.25);
    EXPECT_EQ(cells.value("D3").format, "$#,##0.00");
    EXPECT_EQ(cells.value("E3").number, 1234.5);
    EXPECT_EQ(cells.value("E3").format, "#,##0.00");
    EXPECT_EQ(cells.value("F3").number, 2031);
    EXPECT_EQ(cells.value("F3").format, "General");
    EXPECT_EQ(cells.value("A9").text, "ANA GARCÍA");
    // A NULL value writes no cell at all, rather than an empty one.
    EXPECT_FALSE(cells.contains("C9")); // NULL date: no cell

    // A spreadsheet reader no one here wrote opens it and sees the same.
    QProcess lector;
    // openpyxl reads C3 back as a datetime, which shows the stored number is recognised as a date
    // through its format.
    lector.start("/usr/bin/python3", {"-c",
                                      "import sys, openpyxl\n"
                                      "h = openpyxl.load_workbook(sys.argv[1]).active\n"
                                      "for c in ('A1', 'A3', 'C3', 'D3', 'E3'):\n"
                                      "    print(c, h[c].value, h[c].number_format)\n",
                                      path("lista.xlsx")});
    ASSERT_TRUE(lector.waitForFinished(60000));
    EXPECT_EQ(lector.exitCode(), 0) << lector.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(lector.readAllStandardOutput()),
              "A1 Nombre General\n"
              "A3 JUAN PEÑA General\n"
              "C3 1975-03-05 00:00:00 dd/mm/yyyy\n"
              "D3 50.25 $#,##0.00\n"
              "E3 1234.5 #,##0.00\n");
}

// An .xls sheet holds 65536 rows. The first sheet takes the caption row plus records 1 to 65535,
// and the second repeats the captions and takes the remaining 4465 records, 65536 to 70000.
TEST_F(ExportarGridTest, MoreRecordsThanASheetHoldsGoOnInTheNextSheet) {
    orva::test::runSql(dbName, R"sql(
DROP TABLE IF EXISTS export_grande;
CREATE TABLE export_grande (IdPersona INT NOT NULL PRIMARY KEY, SNombre VARCHAR(60),
  SEstado VARCHAR(40), DNacimiento DATE, NApoyo DECIMAL(12,2), NCuota DECIMAL(12,2),
  IVigencia INT) ENGINE=InnoDB;
SET SESSION max_recursive_iterations = 100000;
INSERT INTO export_grande
  WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 70000)
  SELECT i, CONCAT('PERSONA ', i), 'JALISCO', DATE_ADD('1950-01-01', INTERVAL i DAY),
         i / 4, i, 2030 FROM n;
)sql");
    // The dataset is closed before open() sets new SQL and rebuilds the grid columns over it.
    ds.close();
    open(QStringLiteral("select * from export_grande order by IdPersona"));
    exportAs(path("grande"));

    FreeXlBook book(path("grande.xls"));
    EXPECT_EQ(book.sheetNames(), (QStringList{"Hoja1", "Hoja2"}));
    book.select(0);
    EXPECT_EQ(book.rows(), 65536u);
    EXPECT_EQ(book.cell(65535, 0).text, "PERSONA 65535");
    book.select(1);
    EXPECT_EQ(book.rows(), 1u + 70000 - 65535);
    EXPECT_EQ(book.cell(0, 0).text, "Nombre");
    EXPECT_EQ(book.cell(1, 0).text, "PERSONA 65536");
    EXPECT_EQ(book.cell(4465, 0).text, "PERSONA 70000");
    // NApoyo is i / 4, so record 70000 holds 17500.
    EXPECT_DOUBLE_EQ(book.cell(4465, 3).number, 17500);
}

} // namespace
