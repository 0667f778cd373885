// The movement kardex against a real database: it opens on this month up to today without
// the user pressing "Filtrar", the range narrows the entries, and the find panel searches.
#include "reportesprueba.h"

#include "data/connection.h"
#include "data/records.h"
#include "datatest.h"
#include "platform/grid/gridview.h"
#include "reports/kardex.h"
#include "reports/registro.h"
#include "shell/ventanas.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace orva;

namespace {

// The name of this suite's database. SetUpTestSuite creates it once, and every test of the suite
// shares it.
const std::string kBase = "reports_kardex";

class Kardex : public testing::Test {
protected:
    static void SetUpTestSuite() { test::CrearBaseReportes(kBase); }
    // Each test connects, logs in as user 1 "admin" and builds a new kardex window. The login
    // comes first, so the window opens with that session.
    void SetUp() override {
        test::Conectar(kBase);
        test::Entrar(1, QStringLiteral("admin"), kBase);
        w = std::make_unique<reports::TfrmKardex>();
        w->resize(1024, 768);
        w->show();
    }
    void TearDown() override {
        // The window is destroyed before the user dataset is closed and the module disconnected,
        // while the connection it opened on still exists.
        w.reset();
        data::connection().uUsuario.close();
        test::disconnectModule();
    }
    // The sDescripcion of every row of zKardex, in the dataset's order.
    QStringList movimientos() {
        QStringList textos;
        for (const QVariant& v : test::Columna(w->zKardex, QStringLiteral("sDescripcion")))
            textos << v.toString();
        return textos;
    }

    // `guion.dialogos()` records the dialogs shown during the test. The checks of
    // `shown().isEmpty()` require that no dialog appeared.
    test::Guion guion;
    std::unique_ptr<reports::TfrmKardex> w;
};

TEST_F(Kardex, OpensOnTheCurrentMonthWithoutPressingFiltrar) {
    EXPECT_EQ(w->objectName(), "frmKardex");
    EXPECT_EQ(w->windowTitle(), "Kardex de Movimientos");
    EXPECT_EQ(w->cxFechaInicio->date(), data::PrimerDiaMes());
    EXPECT_EQ(w->cxFechaFinal->date(), QDate::currentDate());
    // Opening alone loads the entries from the first of the month to today, in the dataset's
    // order.
    EXPECT_EQ(movimientos(), QStringList({"Edita Colaborador PRIMERO", "Agrega Colaborador HOY"}));
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
    const QSize minimo = w->minimumSizeHint();
    // The window must fit within 800×560.
    EXPECT_LE(minimo.width(), 800);
    EXPECT_LE(minimo.height(), 560);
    test::Capturar(w.get(), QStringLiteral("kardex"));
}

TEST_F(Kardex, ShowsItsColumnsAndTheFindPanelHint) {
    EXPECT_EQ(w->gridKardex->findEdit()->placeholderText(), "Buscar movimiento...");
    QStringList captions;
    for (const platform::GridColumnInfo& c : w->gridKardex->visibleColumns())
        captions << c.caption;
    EXPECT_EQ(captions, QStringList({"Usuario", "Fecha", "Hora", "Movimiento", "Nombre Usuario"}));
    // Finds the widest visible column. With equal widths, the first one wins.
    int mayor = 0;
    QString masAncha;
    for (const platform::GridColumnInfo& c : w->gridKardex->visibleColumns())
        if (c.width > mayor) {
            mayor = c.width;
            masAncha = c.caption;
        }
    EXPECT_EQ(masAncha, "Movimiento");
    EXPECT_GE(mayor, 498);
    const int usuario = w->gridKardex->column(QStringLiteral("sUsuario"));
    w->zKardex.first();
    // The grid's displayed text for the first row's user column, not the raw field.
    EXPECT_EQ(w->gridKardex->displayText(w->zKardex.currentRow(), usuario), "capturista");
}

TEST_F(Kardex, TheRangeAndTheFindPanelNarrowTheEntries) {
    // Moving the start back one month brings in the previous month's entry, which makes three.
    w->cxFechaInicio->setDate(data::PrimerDiaMes().addMonths(-1));
    w->cxFiltrar->click();
    EXPECT_EQ(movimientos().size(), 3);
    w->gridKardex->setFindText(QStringLiteral("anterior"));
    // The find text narrows only what the grid shows, so the count is taken from the grid, not
    // from zKardex.
    EXPECT_EQ(w->gridKardex->recordCount(), 1);
    // Cleared so the find text does not hide rows from the next check.
    w->gridKardex->setFindText(QString());
    // An end date on the last day of the previous month leaves only that month's entry.
    w->cxFechaFinal->setDate(data::PrimerDiaMes().addDays(-1));
    w->cxFiltrar->click();
    EXPECT_EQ(movimientos(), QStringList({"Elimina Apoyo ANTERIOR"}));
}

TEST_F(Kardex, OpenedByItsCommandItIsBorderlessAndMaximised) {
    // The fixture's window is dropped. This test opens the kardex through the shell instead.
    w.reset();
    QMdiArea area;
    area.resize(1024, 700);
    area.show();
    shell::RegistrarAreaVentanas(&area);
    reports::RegistrarReportes();
    auto* k = qobject_cast<reports::TfrmKardex*>(
        shell::AbrirVentana(QStringLiteral("frmKardex"), QStringLiteral("frmKardex")));
    ASSERT_NE(k, nullptr);
    auto* marco = qobject_cast<QMdiSubWindow*>(k->parentWidget());
    ASSERT_NE(marco, nullptr);
    EXPECT_TRUE(marco->isMaximized());
    EXPECT_TRUE(marco->windowFlags().testFlag(Qt::FramelessWindowHint));
    // The window opened by command loads the same two current-month entries without a click on
    // Filtrar.
    EXPECT_EQ(k->zKardex.recordCount(), 2);
    // The reports window opens by its form name too.
    QWidget* reportes = shell::AbrirVentana(QStringLiteral("FrmReporteEntregaApoyo"));
    ASSERT_NE(reportes, nullptr);
    EXPECT_EQ(reportes->windowTitle(), "Reporte de Apoyos Entregados");
    EXPECT_EQ(shell::VentanasAbiertas(), 2);
    area.closeAllSubWindows();
    // Runs the deferred deletions that closing the subwindows posted, before the stack-allocated
    // area is destroyed. The area is then unregistered, so the shell no longer refers to it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    shell::RegistrarAreaVentanas(nullptr);
}

} // namespace
