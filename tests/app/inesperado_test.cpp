// The program's net for errors no handler caught: an exception thrown from a button's
// handler is shown as "Error inesperado: …" through the dialogs service, recorded in the
// error catalogue, and the program goes on.
#include "app/aplicacion.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/errors.h"
#include "datatest.h"
#include "escenario.h"
#include "support/testdb.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace orva;
using platform::DialogKind;

namespace {

// The database this suite creates once and connects to for each test.
const std::string kBase = "app_inesperado";

// Counts catalogue rows of class 2 with that message and form name. The values are passed as query
// parameters.
int registrados(const QString& texto, const QString& formulario) {
    data::Dataset q(&data::connection().Uconnection);
    q.setSql(QStringLiteral("SELECT COUNT(*) AS n FROM catalogodeerrores WHERE sError = :error "
                            "AND sFormulario = :formulario AND iClase = 2"));
    q.setParam(QStringLiteral("error"), texto);
    q.setParam(QStringLiteral("formulario"), formulario);
    q.open();
    return static_cast<int>(q.fieldByName(QStringLiteral("n")).asInteger());
}

// The window named "frmPrueba" is the form name the catalogue record is checked against. The
// button has the window as parent, so it is deleted with it.
class ErrorInesperado : public testing::Test {
protected:
    static void SetUpTestSuite() { test::createDatabase(kBase); }
    void SetUp() override {
        test::Conectar(kBase);
        ventana.setObjectName(QStringLiteral("frmPrueba"));
        boton->setObjectName(QStringLiteral("btnFalla"));
        ventana.show();
        // The window must be exposed before the mouse click can reach the button.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    }
    void TearDown() override { test::disconnectModule(); }

    test::Guion guion;
    QWidget ventana;
    QPushButton* boton = new QPushButton(QStringLiteral("Falla"), &ventana);
};

TEST_F(ErrorInesperado, FromAButtonIsShownRecordedAndTheProgramGoesOn) {
    int pulsaciones = 0;
    // The handler throws out of the slot. The message, the record and the program carrying on are
    // all left to the application object made in main.
    QObject::connect(boton, &QPushButton::clicked, [&pulsaciones] {
        ++pulsaciones;
        throw data::Exception(QStringLiteral("el lector no responde"));
    });
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_EQ(guion.dialogos().texts(DialogKind::Error),
              QStringList({"Error inesperado: el lector no responde"}));
    EXPECT_EQ(registrados(QStringLiteral("el lector no responde"), QStringLiteral("frmPrueba")), 1);
    // The event loop still turns and the button still answers.
    bool disparado = false;
    // A zero-delay timer firing shows the event loop still runs after the throw.
    QTimer::singleShot(0, [&disparado] { disparado = true; });
    EXPECT_TRUE(QTest::qWaitFor([&disparado] { return disparado; }, 2000));
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_EQ(pulsaciones, 2);
    EXPECT_EQ(guion.dialogos().texts(DialogKind::Error).size(), 2);
}

TEST_F(ErrorInesperado, AnyKindOfErrorFromATimerIsCaughtToo) {
    struct Caso {
        std::function<void()> lanzar;
        const char* mensaje;
    };
    // A standard exception keeps its own text, a database error with code 1062 is shown as the
    // Spanish duplicate text, and a thrown int becomes "error desconocido".
    const Caso casos[] = {
        {[] { throw std::runtime_error("vector fuera de rango"); },
         "Error inesperado: vector fuera de rango"},
        {[] {
             throw data::DatabaseError(QStringLiteral("Duplicate entry '5' for key 'PRIMARY'"),
                                       1062);
         },
         // The user reads the Spanish; the catalogue keeps the server's words.
         "Error inesperado: Ya existe un registro con ese valor; no se permiten duplicados."},
        {[] { throw 42; }, "Error inesperado: error desconocido"},
        // Working beside other workstations is no unexpected error.
        {[] { throw data::RowLockedError(); },
         "Otro usuario está modificando este registro. Intente más tarde."},
        {[] { throw data::RowGoneError(); }, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje ? c.mensaje : "RowGoneError");
        guion.dialogos().clearShown();
        bool despues = false;
        // The throwing call runs from a timer with the window as context. A second timer 10 ms
        // later marks that the loop went past it.
        QTimer::singleShot(0, &ventana, c.lanzar);
        QTimer::singleShot(10, &ventana, [&despues] { despues = true; });
        EXPECT_TRUE(QTest::qWaitFor([&despues] { return despues; }, 2000));
        const QString esperado =
            c.mensaje ? QString::fromUtf8(c.mensaje) : data::errorText(data::RowGoneError());
        EXPECT_EQ(guion.dialogos().texts(DialogKind::Error), QStringList({esperado}));
    }
}

} // namespace

int main(int argc, char** argv) {
    // Uses the offscreen platform unless the environment already chooses one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's own application object, whose net is under test.
    orva::app::AplicacionOrva aplicacion(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
