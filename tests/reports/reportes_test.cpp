// The activism reports against a real database: the options a user's rights show, the
// columns each report shows, the grid's filter carried into the printout (read back from
// the PDF), the empty grid, and every printed text fitting its cell.
#include "reportesprueba.h"

#include "data/connection.h"
#include "datatest.h"
#include "platform/grid/filterheader.h"
#include "platform/grid/gridmodel.h"
#include "platform/grid/gridview.h"
#include "platform/report/reporttemplate.h"
#include "platform/report/textmetrics.h"
#include "reports/definiciones.h"
#include "reports/reporteentregaapoyo.h"
#include "support/testdb.h"
#include "support/userinput.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using namespace orva;
using reports::Reportes;

namespace {

// The database is created once per suite. SQL changes made by one test persist for the later tests
// unless that test undoes them.
const std::string kBase = "reports_reportes";

// The values index `w->opciones`, so their order must match the window's radio buttons, from
// "Apoyos Entregados" to "Vigencias Vencidas". The values also appear as plain integers in failure
// messages and capture names.
enum Opcion { Apoyos, Arbol, Cumple, Movimientos, Promovidos, Vigencias };

class Reportes_ : public testing::Test {
protected:
    static void SetUpTestSuite() { test::CrearBaseReportes(kBase); }
    // No window is built here. Each test calls `abrir` with its own user, because the options
    // shown depend on that user's rights.
    void SetUp() override { test::Conectar(kBase); }
    void TearDown() override {
        w.reset();
        data::connection().uUsuario.close();
        // The report window also opens uContrato, the report header row, so TearDown closes it as
        // well.
        data::connection().uContrato.close();
        test::disconnectModule();
    }
    // Logs in, then builds a new window. Tests that call it repeatedly reset `w` first, so the old
    // window is gone before the next one opens.
    void abrir(int id, const QString& usuario) {
        test::Entrar(id, usuario, kBase);
        w = std::make_unique<reports::TFrmReporteEntregaApoyo>();
        w->resize(1024, 768);
        w->show();
    }
    void elegir(Opcion opcion) { w->opciones[opcion]->click(); }
    /// Types `texto` into the filter row under the column of `campo`, as a user would.
    void teclearFiltro(reports::Columna columna, const QString& texto) {
        // An ASSERT in this void helper returns only from the helper, and the calling test goes
        // on.
        QLineEdit* edit = w->cxGridViewReportes->filterHeader()->filterEdit(columna);
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        // Typed key by key, as a user would. The 50 ms wait lets queued events run before the
        // caller reads the grid.
        QTest::keyClicks(edit, texto);
        QTest::qWait(50);
    }
    QStringList opcionesVisibles() const {
        QStringList visibles;
        // Uses isHidden, which reflects only an explicit hide, so the result does not depend on
        // whether the window is on screen.
        for (QRadioButton* o : w->opciones)
            if (!o->isHidden())
                visibles << o->text();
        return visibles;
    }
    QStringList columnasVisibles() const {
        QStringList captions;
        for (const platform::GridColumnInfo& c : w->cxGridViewReportes->visibleColumns())
            captions << c.caption;
        return captions;
    }
    platform::ScriptedDialogs& d() { return guion.dialogos(); }

    test::Guion guion;
    std::unique_ptr<reports::TFrmReporteEntregaApoyo> w;
};

TEST_F(Reportes_, TheWindowIsNamedAndEmptyAtFirst) {
    abrir(1, QStringLiteral("admin"));
    EXPECT_EQ(w->objectName(), "FrmReporteEntregaApoyo");
    EXPECT_EQ(w->windowTitle(), "Reporte de Apoyos Entregados");
    EXPECT_TRUE(columnasVisibles().isEmpty());
    EXPECT_TRUE(d().shown().isEmpty());
    // The window reads exactly one uContrato record when it opens, even with no report chosen.
    EXPECT_EQ(data::connection().uContrato.recordCount(), 1) << "the report header row";
}

TEST_F(Reportes_, FitsTheSmallestScreen) {
    abrir(1, QStringLiteral("admin"));
    elegir(Movimientos);
    const QSize minimo = w->minimumSizeHint();
    EXPECT_LE(minimo.width(), 800);
    EXPECT_LE(minimo.height(), 560);
    w->resize(800, 560);
    // Lets the resize lay out before the scroll bar is read.
    QCoreApplication::processEvents();
    // The report's first columns in sight, from the grid's left edge.
    EXPECT_EQ(w->cxGridViewReportes->treeView()->horizontalScrollBar()->value(), 0);
    test::Capturar(w.get(), QStringLiteral("reportes_800x600"));
}

TEST_F(Reportes_, AdminSeesEveryOptionWhateverTheRightsSay) {
    // Removes the admin role's report rights. User 1 must still see all six options.
    test::runSql(kBase, "DELETE FROM admin_permisos_roles WHERE IdRol = 1 AND IdOpcion IN "
                        "(SELECT IdOpcion FROM master_opciones WHERE SNombreForm_Programa "
                        "LIKE 'dxReporte%')");
    abrir(1, QStringLiteral("admin"));
    EXPECT_EQ(opcionesVisibles().size(), 6);
    EXPECT_EQ(opcionesVisibles().first(), "Apoyos Entregados");
    EXPECT_EQ(opcionesVisibles().last(), "Vigencias Vencidas");
}

TEST_F(Reportes_, EachRightShowsOnlyItsOption) {
    // Role 2 has only dxOptEstados; give it one report at a time.
    for (const reports::DefReporte& def : Reportes()) {
        const std::string permiso = def.permiso;
        test::runSql(kBase, "DELETE p FROM admin_permisos_roles p JOIN master_opciones o USING "
                            "(IdOpcion) WHERE p.IdRol = 2 AND o.SNombreForm_Programa LIKE "
                            "'dxReporte%';"
                            "INSERT INTO admin_permisos_roles (IdRol, IdOpcion, acceder, insertar,"
                            " editar, eliminar, imprimir, exportar) SELECT 2, IdOpcion, 'Si', 'No',"
                            " 'No', 'No', 'No', 'No' FROM master_opciones WHERE "
                            "SNombreForm_Programa = '" +
                                permiso + "'");
        abrir(2, QStringLiteral("capturista"));
        EXPECT_EQ(opcionesVisibles(), QStringList{QString::fromUtf8(def.opcion)}) << permiso;
        // The window is destroyed before the next iteration opens a new one.
        w.reset();
    }
    // Acceder other than exactly "Si" grants nothing.
    test::runSql(kBase, "UPDATE admin_permisos_roles SET acceder = 'si' WHERE IdRol = 2");
    abrir(2, QStringLiteral("capturista"));
    EXPECT_TRUE(opcionesVisibles().isEmpty());
    test::runSql(kBase, "DELETE p FROM admin_permisos_roles p JOIN master_opciones o USING "
                        "(IdOpcion) WHERE p.IdRol = 2 AND o.SNombreForm_Programa LIKE "
                        "'dxReporte%'");
}

TEST_F(Reportes_, AUserWithOnlyTheBirthdayRightSeesOneOption) {
    // Grants role 2 only the birthday report right. The same cleanup follows the check.
    test::runSql(kBase, "INSERT INTO admin_permisos_roles (IdRol, IdOpcion, acceder, insertar, "
                        "editar, eliminar, imprimir, exportar) SELECT 2, IdOpcion, 'Si', 'No', "
                        "'No', 'No', 'No', 'No' FROM master_opciones WHERE SNombreForm_Programa ="
                        " 'dxReporteCumpleaños'");
    abrir(2, QStringLiteral("capturista"));
    EXPECT_EQ(opcionesVisibles(), QStringList{QString::fromUtf8("Cumpleaños")});
    test::runSql(kBase, "DELETE p FROM admin_permisos_roles p JOIN master_opciones o USING "
                        "(IdOpcion) WHERE p.IdRol = 2 AND o.SNombreForm_Programa LIKE "
                        "'dxReporte%'");
}

// The captions each report must show, in order, and the rows it must load.
struct CasoColumnas {
    Opcion opcion;
    QStringList columnas;
    int filas;
};

TEST_F(Reportes_, EachReportShowsItsColumnsAndRows) {
    const CasoColumnas casos[] = {
        {Apoyos,
         {"INE", "Sección", "Vigencia", "Nombre Completo", "Teléfono", "Edad", "Estado Civil",
          "Grado Estudios", "Líder", "Coordinador", "Activista", "Fecha Solicitud",
          "Apoyo Solicitado"},
         3},
        {Arbol, {"Zona", "Cargo", "Nombre Completo", "Teléfono", "Total Promovidos"}, 8},
        {Cumple,
         {"Zona", "Cargo", "Nombre Completo", "Teléfono", "Cumpleaños", "Edad", "Coordinador"},
         8},
        {Movimientos,
         {"INE",
          "CURP",
          "Sección",
          "Vigencia",
          "Género",
          "Fecha de Nacimiento",
          "Teléfono",
          "Grado Estudios",
          "Estado Civil",
          "Nombre Completo",
          "Localidad",
          "Zona",
          "Tipo Movimiento",
          "Motivo",
          "Cargo",
          "Estructura",
          "Líder",
          "Coordinador",
          "Activista",
          "Captura",
          "Fecha de Captura"},
         8},
        {Promovidos,
         {"INE", "CURP", "Sección", "Vigencia", "Cargo", "Nombre Completo", "Género",
          "Fecha de Nacimiento", "Edad", "Grado Estudios", "Estado Civil", "Teléfono", "Localidad",
          "Zona", "Domicilio", "Líder", "Coordinador", "Activista", "Estructura"},
         7},
        {Vigencias,
         {"INE", "Sección", "Vigencia", "Cargo", "Nombre Completo", "Género", "Fecha de Nacimiento",
          "Edad", "Grado Estudios", "Estado Civil", "Teléfono", "Localidad", "Zona", "Domicilio",
          "Líder"},
         2},
    };
    // One window is used for all six reports, so each switch also tests the columns the previous
    // report left behind.
    abrir(1, QStringLiteral("admin"));
    for (const CasoColumnas& caso : casos) {
        elegir(caso.opcion);
        EXPECT_EQ(columnasVisibles(), caso.columnas) << caso.opcion;
        EXPECT_EQ(w->zReportes.recordCount(), caso.filas) << caso.opcion;
        // The filter button and the start date are shown only for Vigencias.
        EXPECT_EQ(!w->cxFiltro->isHidden(), caso.opcion == Vigencias);
        EXPECT_EQ(!w->cxFechaInicio->isHidden(), caso.opcion == Vigencias);
        // Captures are named by the option's integer value, so Vigencias gives "reportes_5".
        test::Capturar(w.get(), QStringLiteral("reportes_%1").arg(caso.opcion));
    }
    EXPECT_TRUE(d().shown().isEmpty());
}

TEST_F(Reportes_, ReportsSetTheirWidths) {
    abrir(1, QStringLiteral("admin"));
    elegir(Apoyos);
    const QList<platform::GridColumnInfo> columnas = w->cxGridViewReportes->visibleColumns();
    // Apoyos has 13 columns. The indexes below follow its caption order.
    ASSERT_EQ(columnas.size(), 13);
    EXPECT_GE(columnas[0].width, 100); // INE
    EXPECT_GE(columnas[3].width, 130); // Nombre Completo
    // Without the room shared out, a column keeps the report's width as its least and is
    // widened to its content: the 18-character voter key was cut at 100 pixels.
    w->cxGridViewReportes->setAutoColumnWidths(false);
    const QList<platform::GridColumnInfo> fijas = w->cxGridViewReportes->visibleColumns();
    EXPECT_GE(fijas[3].width, 130);
    EXPECT_GE(fijas[5].width, 70); // Edad
    const QFontMetrics letra(w->cxGridViewReportes->treeView()->font());
    // `clave` becomes the widest voter key rendered in the grid font. It must exceed 100 px, so
    // that the next check shows the column grew to its content.
    int clave = 0;
    for (const QVariant& v : test::Columna(w->zReportes, QStringLiteral("SINE")))
        clave = std::max(clave, letra.horizontalAdvance(v.toString()));
    ASSERT_GT(clave, 100);
    EXPECT_GT(fijas[0].width, clave);
}

TEST_F(Reportes_, SwitchingReportsLeavesOnlyTheNewColumns) {
    abrir(1, QStringLiteral("admin"));
    elegir(Movimientos);
    // Switching from Movimientos's 21 columns to Arbol must leave only Arbol's five.
    elegir(Arbol);
    EXPECT_EQ(columnasVisibles(),
              QStringList({"Zona", "Cargo", "Nombre Completo", "Teléfono", "Total Promovidos"}));
}

TEST_F(Reportes_, ExpiredCredentialsAreThoseEndedByTheEndDate) {
    abrir(1, QStringLiteral("admin"));
    elegir(Vigencias);
    QStringList nombres;
    for (const QVariant& v : test::Columna(w->zReportes, QStringLiteral("SNombreCompleto")))
        nombres << v.toString();
    // Sorted, so the check does not depend on the dataset's order.
    nombres.sort();
    EXPECT_EQ(nombres, QStringList({"AP8 AM8 P8", "AP9 AM9 P9"}));
    // At the end of 2020 those credentials were still valid.
    w->cxFechaFinal->setDate(QDate(2020, 12, 31));
    w->cxFiltro->click();
    EXPECT_EQ(w->zReportes.recordCount(), 0);
    // One day, from 2020-12-31 to 2021-01-01, moves the count from 0 to 2, which pins where the
    // end-date comparison falls.
    w->cxFechaFinal->setDate(QDate(2021, 1, 1));
    w->cxFiltro->click();
    EXPECT_EQ(w->zReportes.recordCount(), 2);
}

TEST_F(Reportes_, AnEmptyGridPrintsNothing) {
    // `captura` records every report that is prepared. `vistos()` counts them, so 0 proves nothing
    // reached the printer.
    test::CapturaReportes captura;
    abrir(1, QStringLiteral("admin"));
    // No report has been chosen yet, so the grid is empty and printing only shows the message.
    w->cxImprime->click();
    EXPECT_EQ(d().last().text, "No existen registros a imprimir.");
    elegir(Vigencias);
    w->cxFechaFinal->setDate(QDate(2020, 1, 1));
    w->cxFiltro->click();
    ASSERT_EQ(w->zReportes.recordCount(), 0);
    // Clears the first message, so the next check can only pass on a message from the second
    // click.
    d().clearShown();
    w->cxImprime->click();
    EXPECT_EQ(d().last().text, "No existen registros a imprimir.");
    EXPECT_EQ(captura.vistos(), 0);
}

TEST_F(Reportes_, AGridFilteredToNothingPrintsNothing) {
    test::CapturaReportes captura;
    abrir(1, QStringLiteral("admin"));
    elegir(Arbol);
    ASSERT_GT(w->zReportes.recordCount(), 0);
    // The dataset still has rows, but the grid shows none. Printing follows the grid, so nothing
    // prints.
    teclearFiltro(reports::ColNombreCompleto, QStringLiteral("NADIE SE LLAMA ASI"));
    d().clearShown();
    w->cxImprime->click();
    // Exactly one information dialog with this text, and no other.
    EXPECT_EQ(d().texts(platform::DialogKind::Information),
              QStringList("No existen registros a imprimir."));
    EXPECT_EQ(captura.vistos(), 0);
}

TEST_F(Reportes_, AnotherReportStartsWithoutThePreviousSortAndFilters) {
    abrir(1, QStringLiteral("admin"));
    // The window must be active for the simulated mouse clicks to reach it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    test::click(w->opciones[Arbol]);
    platform::GridView* grid = w->cxGridViewReportes;
    // The clerk sorts by a column with a click on its heading and filters another.
    QHeaderView* encabezado = grid->filterHeader();
    // Aims at the middle of the name column's heading, 5 px from its top, where a click sorts.
    const int x = encabezado->sectionViewportPosition(reports::ColNombreCompleto) +
                  encabezado->sectionSize(reports::ColNombreCompleto) / 2;
    test::click(encabezado->viewport(), QPoint(x, 5));
    ASSERT_GE(grid->gridModel()->sortColumn(), 0);
    teclearFiltro(reports::ColNombreCompleto, QStringLiteral("AP"));
    QScrollBar* lados = grid->treeView()->horizontalScrollBar();
    // Scrolls to the last columns before switching reports.
    lados->setValue(lados->maximum()); // the clerk looked at the last columns
    test::click(w->opciones[Movimientos]);
    // Lets the report switch settle before the grid is read.
    QTest::qWait(20);
    EXPECT_EQ(lados->value(), 0) << "the new report shows its first column";
    EXPECT_LT(grid->gridModel()->sortColumn(), 0) << "no hidden order";
    EXPECT_EQ(grid->gridModel()->columnFilter(reports::ColNombreCompleto), QString());
    // With no filter left, the grid shows every row of the dataset.
    EXPECT_EQ(grid->gridModel()->rowCount(), w->zReportes.recordCount());
}

// A report, a filter typed into one column, texts that must be printed, and texts that must not.
struct CasoFiltro {
    Opcion opcion;
    reports::Columna columna;
    QString filtro;
    QStringList impresos;
    QStringList fuera;
};

TEST_F(Reportes_, APrintoutHoldsOnlyTheRowsTheGridShows) {
    // The lower-case "ap7" is expected to match "AP7 AM7 P7". Each filter must leave some rows,
    // but not all of them.
    const CasoFiltro casos[] = {
        {Apoyos,
         reports::ColINE,
         QStringLiteral("PERSONA00000000007"),
         {"PERSONA00000000007", "DESPENSA BASICA"},
         {"PERSONA00000000009", "SILLA DE RUEDAS", "PERSONA00000000006"}},
        {Movimientos,
         reports::ColNombreCompleto,
         QStringLiteral("ap7"),
         {"AP7 AM7 P7", "PERSONA00000000007"},
         {"AP8", "AP9", "LUNA", "PERSONA00000000008"}},
        {Promovidos,
         reports::ColCargo,
         QStringLiteral("=ACTIVISTA"),
         {"AP7 AM7 P7", "AP9 AM9 P9", "AP10 AM10 P10"},
         {"AP8 AM8", "LUNA SOTO"}},
        {Cumple,
         reports::ColTelefono,
         QStringLiteral("7710000008"),
         {"AP8 AM8 P8"},
         {"AP7", "AP9", "LUNA"}},
    };
    for (const CasoFiltro& caso : casos) {
        // Each case gets its own capture and its own window, so counts and filters do not carry
        // over.
        test::CapturaReportes captura;
        abrir(1, QStringLiteral("admin"));
        elegir(caso.opcion);
        teclearFiltro(caso.columna, caso.filtro);
        const int mostradas = w->cxGridViewReportes->recordCount();
        ASSERT_GT(mostradas, 0) << caso.filtro.toStdString();
        // The filter must actually narrow the grid, or the comparison would prove nothing.
        ASSERT_LT(mostradas, w->zReportes.recordCount()) << caso.filtro.toStdString();
        int impresas = -1;
        // Counts the MasterData bands on every page, one per printed row. `impresas` stays at -1
        // if no report reached the callback.
        captura.alVer = [&](const platform::report::PreparedReport& r) {
            impresas = 0;
            for (const auto& pagina : r.pages)
                for (const auto& banda : pagina.bands)
                    impresas += banda.kind == platform::report::BandKind::MasterData ? 1 : 0;
        };
        w->cxImprime->click();
        ASSERT_EQ(captura.vistos(), 1) << caso.filtro.toStdString();
        EXPECT_EQ(impresas, mostradas) << caso.filtro.toStdString();
        const QString texto = captura.texto();
        for (const QString& s : caso.impresos)
            EXPECT_TRUE(texto.contains(s)) << s.toStdString() << "\n" << texto.toStdString();
        for (const QString& s : caso.fuera)
            EXPECT_FALSE(texto.contains(s)) << s.toStdString() << "\n" << texto.toStdString();
        EXPECT_TRUE(d().shown().isEmpty());
        // Destroys the window before the next case logs in again.
        w.reset();
    }
}

TEST_F(Reportes_, APrintoutFollowsTheGridsOrder) {
    test::CapturaReportes captura;
    abrir(1, QStringLiteral("admin"));
    elegir(Arbol);
    // Sorting is applied through the grid, not through the dataset's query.
    w->cxGridViewReportes->sortBy(reports::ColNombreCompleto, platform::SortState::Descending);
    w->cxImprime->click();
    ASSERT_EQ(captura.vistos(), 1);
    const QString texto = captura.texto();
    // Descending: PAZ, MORA and LUNA before the people 7 to 10 ("AP…"); the statement's
    // own order (by movement) would give LUNA first.
    const qsizetype luna = texto.indexOf(QStringLiteral("LUNA SOTO ANA"));
    const qsizetype mora = texto.indexOf(QStringLiteral("MORA RUIZ BETO"));
    const qsizetype paz = texto.indexOf(QStringLiteral("PAZ VEGA CARO"));
    const qsizetype ap9 = texto.indexOf(QStringLiteral("AP9 AM9 P9"));
    ASSERT_GE(luna, 0);
    EXPECT_LT(paz, mora);
    EXPECT_LT(mora, luna);
    EXPECT_LT(luna, ap9);
}

TEST_F(Reportes_, TheDeliveryReportHasItsHeadingsAndFooter) {
    test::CapturaReportes captura;
    abrir(1, QStringLiteral("admin"));
    elegir(Apoyos);
    w->cxImprime->click();
    ASSERT_EQ(captura.vistos(), 1);
    const QString texto = captura.texto();
    // The template's fixed texts and two rows' values. "Pag. 1 de 1" requires a single page.
    for (const char* s :
         {"Apoyos entregados:", "Datos capturados:", "REPORTE APOYOS ENTREGADOS",
          "Generado por:", "Generado el dia:", "Clave de Elector", "Vijencia", "Descripción de",
          "Software ORVA", "Pag. 1 de 1", "DESPENSA BASICA", "SILLA DE RUEDAS"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
}

/// Every text of every printed report inside its cell, and every cell on the paper.
QStringList Desbordes(const platform::report::PreparedReport& r) {
    // Collects one message per problem, with the report title. It checks cells past the paper by
    // more than 0.5 pt, fixed-height texts with more lines than their height holds, and lines
    // wider than the cell minus its padding on both sides. For example, a 100-pt cell allows lines
    // up to 100 − 2·kGapX, plus 0.01.
    QStringList problemas;
    for (const auto& pagina : r.pages) {
        const QSizeF papel = pagina.size();
        for (const auto& banda : pagina.bands)
            for (const auto& item : banda.items) {
                if (item.rect.right() > papel.width() + 0.5 ||
                    item.rect.bottom() > papel.height() + 0.5)
                    problemas << r.title + QStringLiteral(": fuera del papel ") + item.text;
                // Items that are not text are checked only against the paper.
                if (item.object->kind != platform::report::ObjectKind::Text)
                    continue;
                // A text that keeps its height shows only the lines that fit in it.
                if (item.object->stretch == platform::report::StretchMode::None &&
                    item.lines.size() > 1 &&
                    platform::report::TextMeasure(item.object->font).height(item.lines.size()) >
                        item.rect.height() + 0.5)
                    problemas << r.title + QStringLiteral(": cortado «") + item.text +
                                     QStringLiteral("»");
                for (std::size_t i = 0; i < item.lines.size(); ++i) {
                    if (item.lines[i].width >
                        item.rect.width() - 2 * platform::report::kGapX + 0.01)
                        problemas << r.title + QStringLiteral(": no cabe «") + item.lines[i].text +
                                         QStringLiteral("»");
                }
            }
    }
    return problemas;
}

TEST_F(Reportes_, EveryPrintedTextFitsItsCell) {
    test::CapturaReportes captura;
    QStringList problemas;
    // Every report printed during the test adds its problems to the same list.
    captura.alVer = [&](const platform::report::PreparedReport& r) { problemas << Desbordes(r); };
    abrir(1, QStringLiteral("admin"));
    // All six reports are printed from one window, in the enum's order.
    for (Opcion o : {Apoyos, Arbol, Cumple, Movimientos, Promovidos, Vigencias}) {
        elegir(o);
        w->cxImprime->click();
    }
    EXPECT_EQ(captura.vistos(), 6);
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join(QLatin1Char('\n')).toStdString();
}

// The demo organisation's names, voter keys, telephones and addresses: the widest words
// real rows bring.
TEST(ReportesDemo, EveryPrintedTextOfTheDemoDataFitsItsCell) {
    const std::string base = "reports_demo";
    test::createDatabase(base, 400);
    test::Conectar(base);
    test::Entrar(1, QStringLiteral("admin"), base);
    test::Guion guion;
    test::CapturaReportes captura;
    // Written as PDF only when they are to be looked at.
    captura.pdf = qEnvironmentVariableIsSet("ORVA_CAPTURAS");
    QStringList problemas;
    int paginas = 0;
    captura.alVer = [&](const platform::report::PreparedReport& r) {
        problemas << Desbordes(r);
        paginas += static_cast<int>(r.pages.size());
    };
    {
        reports::TFrmReporteEntregaApoyo w;
        w.resize(1024, 768);
        w.show();
        for (QRadioButton* opcion : w.opciones) {
            opcion->click();
            ASSERT_GT(w.zReportes.recordCount(), 0) << opcion->text().toStdString();
            w.cxImprime->click();
        }
    }
    EXPECT_EQ(captura.vistos(), 6);
    // More than six pages means at least one report runs over a page.
    EXPECT_GT(paginas, 6);
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
    data::connection().uUsuario.close();
    data::connection().uContrato.close();
    test::disconnectModule();
}

TEST_F(Reportes_, ExportWritesTheGridToASpreadsheet) {
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("apoyos.xls"));
    abrir(1, QStringLiteral("admin"));
    elegir(Apoyos);
    // Queues a file path and then a "No" for the export's dialogs. Zero pending answers afterwards
    // shows that both were asked.
    d().answerFile(ruta).answerNo();
    w->cxButton1->click();
    EXPECT_EQ(d().pendingAnswers(), 0);
    QFile libro(ruta);
    ASSERT_TRUE(libro.open(QIODevice::ReadOnly));
    // The written file contains a row value from the grid.
    EXPECT_TRUE(libro.readAll().contains(QByteArray("DESPENSA BASICA")));
}

TEST_F(Reportes_, AMissingTemplateIsReportedInSpanish) {
    test::CapturaReportes captura;
    // Points the engine at a folder that does not exist, so the template cannot be found.
    platform::report::SetReportsFolder(QStringLiteral("/nonexistent-folder"));
    abrir(1, QStringLiteral("admin"));
    elegir(Arbol);
    w->cxImprime->click();
    EXPECT_EQ(captura.vistos(), 0);
    ASSERT_FALSE(d().shown().isEmpty());
    // The message shown names the missing template.
    EXPECT_TRUE(d().last().text.contains(QStringLiteral("ROZIRADAD_ArbolRoziradad")))
        << d().last().text.toStdString();
}

} // namespace
