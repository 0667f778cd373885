// Printouts a person can read, without a database: the lines of the preview's page
// pictures and of the PDF are the same lines; names outside the Windows Latin letters
// print as typed with the fonts embedded; columns are fitted to the page with type
// scaled down to a floor and never narrower than their widest word; the user's sort
// comes first; a write that stops leaves the file that was there.
#include "platform/progress/backgroundwork.h"
#include "platform/progress/progressstrip.h"
#include "platform/report/gridreport.h"
#include "platform/report/longwork.h"
#include "platform/report/pdfwriter.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reportpainter.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reporttemplate.h"
#include "platform/report/tablesource.h"
#include "platform/report/textmetrics.h"
#include "reporttestkit.h"

#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using namespace orva::platform;
using namespace orva::platform::report;
using orva::test::Column;

namespace {

Report GeneralTemplate() {
    orva::test::UseSourceTemplates();
    return ReadTemplate(TemplatePath(kGridTemplate), {kTitleObject, kRuleObject});
}

/// Prepares the grid report of `columns` over `source`, fitted to its widest words.
PreparedReport Prepare(const TableSource& source, const QList<GridColumnInfo>& columns) {
    auto report = std::make_shared<Report>(GeneralTemplate());
    BuildGridReport(*report, columns, {}, QStringLiteral("Lista"), WidestWords(source, columns));
    return PrepareReport(report, {&source}, QStringLiteral("Lista"));
}

/// Ink rows of a picture inside `area`: each run of rows with dark pixels is one line of
/// text, given as the box of its dark pixels.
std::vector<QRect> InkLines(const QImage& image, const QRect& area) {
    std::vector<QRect> lines;
    QRect current;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int left = -1, right = -1;
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 140) {
                if (left < 0)
                    left = x;
                right = x;
            }
        if (left >= 0) {
            current = current.isNull() ? QRect(left, y, right - left + 1, 1)
                                       : current.united(QRect(left, y, right - left + 1, 1));
        } else if (!current.isNull()) {
            lines.push_back(current);
            current = QRect();
        }
    }
    if (!current.isNull())
        lines.push_back(current);
    return lines;
}

const QString kNotes[] = {
    QStringLiteral("Entrega de despensa en el domicilio de la colonia centro"),
    QStringLiteral("Apoyo para transporte escolar de sus tres hijos menores"),
    QStringLiteral("Sin observaciones"),
    QStringLiteral("Revisión pendiente de la credencial para votar con fotografía"),
};

TEST(Printout, PreviewPicturesAndPdfBreakTheSameLines) {
    TableSource source(kGridSourceName, {"SCodigo", "SNotas"});
    for (int i = 0; i < 4; ++i)
        source.addRow({QStringLiteral("A%1").arg(i), kNotes[i]});
    const PreparedReport prepared =
        Prepare(source, {Column("SCodigo", "Código", 60), Column("SNotas", "Notas", 130)});
    QTemporaryDir dir;
    const QString pdf = dir.filePath("lineas.pdf");
    WritePdf(prepared, pdf);
    const std::vector<orva::test::PdfWord> pdfLines = orva::test::PdfLines(pdf);
    // The preview draws the page as this picture does (one painting for both).
    const QImage picture = PageImage(prepared.pages.front(), 96);

    int wrapped = 0;
    for (const PreparedBand& band : prepared.pages.front().bands) {
        if (band.kind != BandKind::MasterData)
            continue;
        const PreparedItem& notes = band.items.back();
        ASSERT_EQ(notes.object->dataField, "SNotas");
        wrapped += notes.lines.size() > 1 ? 1 : 0;
        // The PDF's lines inside the cell, top to bottom.
        std::vector<orva::test::PdfWord> inCell;
        for (const auto& line : pdfLines) {
            const QRectF units(line.box.topLeft() * 96 / 72, line.box.bottomRight() * 96 / 72);
            if (line.page == 1 && notes.rect.adjusted(-1, -1, 1, 1).contains(units.center()))
                inCell.push_back({line.text, units, 1});
        }
        ASSERT_EQ(inCell.size(), notes.lines.size()) << notes.text.toStdString();
        const std::vector<QRect> ink =
            InkLines(picture, notes.rect.toRect().adjusted(1, 1, -1, -3));
        ASSERT_EQ(ink.size(), notes.lines.size()) << notes.text.toStdString();
        for (std::size_t i = 0; i < inCell.size(); ++i) {
            EXPECT_EQ(inCell[i].text, notes.lines[i].text);
            // Same words on the line: the same right end, give or take a pixel of ink.
            EXPECT_NEAR(ink[i].right() + 1, inCell[i].box.right(), 2.5)
                << notes.lines[i].text.toStdString();
            EXPECT_NEAR(ink[i].left(), inCell[i].box.left(), 2.5);
        }
    }
    EXPECT_EQ(wrapped, 3); // every note but the short one takes more than one line
}

TEST(Printout, NamesOutsideWindowsLatinPrintAsTyped) {
    TableSource source(kGridSourceName, {"SCodigo", "SNombre"});
    const QString names[] = {QStringLiteral("Ł 中文 ✓"), QStringLiteral("ŐRSÉG Ñandú €"),
                             QStringLiteral("JOSÉ PÉREZ")};
    for (int i = 0; i < 3; ++i)
        source.addRow({QStringLiteral("PER%1").arg(i + 1, 7, 10, QLatin1Char('0')), names[i]});
    QTemporaryDir dir;
    const QString pdf = dir.filePath("nombres.pdf");
    WritePdf(Prepare(source, {Column("SCodigo", "Código", 90), Column("SNombre", "Nombre", 200)}),
             pdf);
    const QString text = orva::test::PdfText(pdf);
    for (const QString& name : names)
        EXPECT_TRUE(text.contains(name)) << name.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1Char('?')));

    // Every face is embedded, as a subset.
    QProcess fonts;
    fonts.start("pdffonts", {pdf});
    ASSERT_TRUE(fonts.waitForFinished(60000));
    const QStringList rows = QString::fromUtf8(fonts.readAllStandardOutput()).split('\n');
    int faces = 0;
    for (const QString& row : rows.mid(2)) {
        if (row.trimmed().isEmpty())
            continue;
        ++faces;
        const QStringList cells = row.simplified().split(' ');
        EXPECT_TRUE(row.contains("CID TrueType")) << row.toStdString();
        EXPECT_EQ(cells.value(cells.size() - 5), "yes") << "embedded: " << row.toStdString();
        EXPECT_EQ(cells.value(cells.size() - 4), "yes") << "subset: " << row.toStdString();
    }
    EXPECT_GE(faces, 3); // Liberation Sans, and the faces of 中文 and ✓
    EXPECT_TRUE(rows.join('\n').contains("LiberationSans"));
}

TEST(Printout, EveryPageOfALongListHoldsItsOwnRows) {
    // Pages are compressed by two threads from both ends of the list: each must still
    // land in its place.
    TableSource source(kGridSourceName, {"SCodigo", "SNombre"});
    for (int i = 1; i <= 1500; ++i)
        source.addRow({QStringLiteral("R%1").arg(i, 5, 10, QLatin1Char('0')),
                       QStringLiteral("PERSONA %1").arg(i)});
    const PreparedReport prepared =
        Prepare(source, {Column("SCodigo", "Código", 90), Column("SNombre", "Nombre", 200)});
    ASSERT_GE(prepared.pages.size(), 20u);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("larga.pdf");
    WritePdf(prepared, pdf);
    ASSERT_EQ(orva::test::PdfPages(pdf), static_cast<int>(prepared.pages.size()));

    std::map<QString, int> printedOn;
    for (const orva::test::PdfWord& word : orva::test::PdfWords(pdf))
        if (word.text.startsWith(QLatin1Char('R')) && word.text.size() == 6)
            printedOn[word.text] = word.page;
    int rows = 0;
    for (std::size_t p = 0; p < prepared.pages.size(); ++p)
        for (const PreparedBand& band : prepared.pages[p].bands)
            if (band.kind == BandKind::MasterData) {
                ++rows;
                const QString code = band.items.front().text;
                ASSERT_EQ(printedOn.count(code), 1u) << code.toStdString();
                EXPECT_EQ(printedOn[code], static_cast<int>(p) + 1) << code.toStdString();
            }
    EXPECT_EQ(rows, 1500);
    EXPECT_EQ(printedOn.size(), 1500u);
}

TEST(Printout, AWordNeverBreaksInsideALine) {
    const TextMeasure measure(QFont(QStringLiteral("Arial"), 9));
    struct Case {
        QString text;
        double width;
        QStringList lines;
    } cases[] = {
        {"uno dos tres", 1000, {"uno dos tres"}},
        {"HOMBRE", 10, {"HOMBRE"}}, // wider than the box: alone, whole
        {"Sección Electoral", 40, {"Sección", "Electoral"}},
        {"a\nb", 1000, {"a", "b"}},
        {"PER0000001 PER0000002", 80, {"PER0000001", "PER0000002"}},
    };
    for (const Case& c : cases) {
        QStringList got;
        const TextLines lines = measure.breakLines(c.text, c.width, true);
        for (std::size_t i = 0; i < lines.size(); ++i)
            got << lines[i].text;
        EXPECT_EQ(got, c.lines) << c.text.toStdString();
    }
}

// ------------------------------------------------------------- fitting to the page

struct FitCase {
    const char* what;
    int columns;
    int width;     ///< grid width of each column
    QString value; ///< the value of every cell
    bool landscape;
    double minPoints, maxPoints;
};

class Fit : public testing::TestWithParam<FitCase> {};

TEST_P(Fit, ScalesTypeAndWidthsTogetherAndKeepsWordsWhole) {
    const FitCase& c = GetParam();
    QStringList fields;
    QList<GridColumnInfo> columns;
    QVariantList row;
    for (int i = 0; i < c.columns; ++i) {
        fields << QStringLiteral("C%1").arg(i);
        columns << Column(fields.back(), QStringLiteral("Columna %1").arg(i), c.width);
        row << c.value;
    }
    TableSource source(kGridSourceName, fields);
    source.addRow(row);
    Report report = GeneralTemplate();
    BuildGridReport(report, columns, {}, "Lista", WidestWords(source, columns));
    EXPECT_EQ(report.pages.front().landscape, c.landscape) << c.what;
    Band* band = nullptr;
    ASSERT_NE(report.findObject("Dato1", &band), nullptr);
    double total = 0;
    for (const ReportObject& cell : band->objects) {
        EXPECT_GE(cell.font.pointSizeF(), c.minPoints) << c.what;
        EXPECT_LE(cell.font.pointSizeF(), c.maxPoints) << c.what;
        const TextMeasure m(cell.font);
        EXPECT_GE(cell.bounds.width(), m.width(c.value) + 2 * kGapX) << c.what;
        total += cell.bounds.width();
    }
    if (c.maxPoints > kGridFloorPoints) {
        EXPECT_LE(total, report.pages.back().printableWidth() + 0.5) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Fit,
    testing::Values(FitCase{"narrow grid columns widen to their words", 3, 30, "PRGRJN80010114H500",
                            false, 9, 9},
                    FitCase{"fits the portrait page", 5, 120, "ZAPOPAN", false, 9, 9},
                    FitCase{"fits the landscape page", 8, 120, "ZAPOPAN", true, 9, 9},
                    FitCase{"14 columns scaled down", 14, 100, "PER0000001", true, kGridFloorPoints,
                            8.99},
                    FitCase{"40 columns stop at the floor", 40, 100, "PRGRJN80010114H500", true,
                            kGridFloorPoints, kGridFloorPoints}),
    [](const auto& info) { return "caso" + std::to_string(info.index); });

TEST(Printout, TheUsersSortComesFirst) {
    const QList<GridColumnInfo> visible = {
        Column("SCodigo", "Código", 80), Column("SNombre", "Nombre", 100),
        Column("SAPaterno", "Apellido Paterno", 100, 0, SortState::Ascending),
        Column("SMunicipio", "Municipio", 100)};
    EXPECT_EQ(GridSortText(visible, {}), "SAPaterno asc,SCodigo desc,SNombre desc,SMunicipio desc");
    EXPECT_EQ(GridSortText(visible, {Column("SMunicipio", "Municipio", 100)}),
              "SMunicipio desc,SAPaterno asc,SCodigo desc,SNombre desc,SMunicipio desc");
    QList<GridColumnInfo> unsorted = visible;
    unsorted[2].sort = SortState::None;
    EXPECT_EQ(GridSortText(unsorted, {}),
              "SCodigo desc,SNombre desc,SAPaterno desc,SMunicipio desc");
}

// The strip long work shows: the one of the window the work starts from; for the child
// windows of the main window, the main window's.
TEST(Printout, WorkShowsTheStripOfItsWindow) {
    QMainWindow main;
    auto* strip = new ProgressStrip;
    main.statusBar()->addPermanentWidget(strip);
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    auto* list = new QWidget;
    area->addSubWindow(list);
    EXPECT_EQ(StripFor(list), strip);
    QWidget alone;
    auto* inside = new QWidget(&alone);
    EXPECT_EQ(StripFor(inside), nullptr);
    ProgressStrip own(&alone);
    EXPECT_EQ(StripFor(inside), &own);
}

// ------------------------------------------------------- files written whole or not

struct StopCase {
    ExportFormat format;
    const char* file;
};

class StoppedWrite : public testing::TestWithParam<StopCase> {};

TEST_P(StoppedWrite, LeavesTheFileThatWasThere) {
    TableSource source(kGridSourceName, {"SCodigo"});
    for (int i = 0; i < 300; ++i)
        source.addRow({QStringLiteral("A%1").arg(i)});
    const PreparedReport prepared = Prepare(source, {Column("SCodigo", "Código", 80)});
    ASSERT_GT(prepared.pages.size(), 2u);
    QTemporaryDir dir;
    const QString path = dir.filePath(GetParam().file);
    {
        QFile good(path);
        ASSERT_TRUE(good.open(QIODevice::WriteOnly));
        good.write("contenido bueno");
    }
    // The user cancelled: the writing stops before the file is whole.
    WorkControl work;
    try {
        work.cancel();
        ExportReport(prepared, GetParam().format, path, &work);
        ADD_FAILURE() << "no se detuvo";
    } catch (const WorkCanceled&) {
    }
    EXPECT_EQ(orva::test::ReadBytes(path), "contenido bueno");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{GetParam().file});

    // And written in full when nobody stops it.
    ExportReport(prepared, GetParam().format, path);
    EXPECT_NE(orva::test::ReadBytes(path), "contenido bueno");
}

INSTANTIATE_TEST_SUITE_P(Cases, StoppedWrite,
                         testing::Values(StopCase{ExportFormat::Pdf, "lista.pdf"},
                                         StopCase{ExportFormat::Png, "lista.png"}),
                         [](const auto& info) { return std::string(info.param.file).substr(6); });

TEST(Printout, AFailedWriteLeavesTheFileThatWasThere) {
    TableSource source(kGridSourceName, {"SCodigo"});
    source.addRow({QStringLiteral("A1")});
    const PreparedReport prepared = Prepare(source, {Column("SCodigo", "Código", 80)});
    QTemporaryDir dir;
    // The target cannot be replaced (a folder has its name): nothing is left beside it.
    for (const ExportFormat format : {ExportFormat::Pdf, ExportFormat::Csv, ExportFormat::Html,
                                      ExportFormat::Text, ExportFormat::Xls}) {
        const QString target = dir.filePath("destino");
        ASSERT_TRUE(QDir().mkpath(target));
        EXPECT_ANY_THROW(ExportReport(prepared, format, target));
        EXPECT_TRUE(QFileInfo(target).isDir());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    }
}

} // namespace
