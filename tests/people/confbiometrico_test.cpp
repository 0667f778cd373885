// The fingerprint window on libfprint's virtual readers, reached as the user reaches it:
// enrolment from the collaborator window's "Huella", verification, the search from
// "Validar Huella" that selects the person found, and the failures the user is told of.
#include "data/connection.h"
#include "people/confbiometrico.h"
#include "people/registro.h"
#include "platform/fingerprint/fingerprintengine.h"
#include "platform/grid/gridview.h"
#include "platform/progress/progressstrip.h"
#include "shell/ventanas.h"
#include "support/testdb.h"
#include "ventanaprueba.h"
#include "virtualreader.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <atomic>
#include <chrono>
#include <map>
#include <thread>

using namespace orva;
using people::TFrmConfBiometrico;
using platform::DialogKind;

namespace {

// Name of the collaborator database that every helper here receives: it is created once for the
// suite, then connected to, logged into and changed by each test.
const std::string kBase = "people_confbiometrico";
// Limit in milliseconds for every qWaitFor in this suite: 10000 ms, so a reader that never answers
// fails a step after ten seconds instead of hanging.
constexpr int kEspera = 10000;

// Each test chooses a virtual reader with conLector, builds the rows it needs with enrolar and
// guardarHuella, drives the collaborator window `w` or a window made directly, and then checks the
// status label, the rows and the dialogs recorded by `guion`.
class ConfBiometrico : public test::VentanaColaboradores {
protected:
    // The database is built only once for the suite, so SetUp must clear whatever the previous
    // test stored in SRUL_Huella.
    static void SetUpTestSuite() { test::CrearBaseColaboradores(kBase); }
    void SetUp() override {
        // On Linux, QStandardPaths takes AppDataLocation from XDG_DATA_HOME, so fingerprint.tpl is
        // written under the temporary `datos` folder and not under the user's home.
        qputenv("XDG_DATA_HOME", datos.filePath("datos").toUtf8());
        test::Conectar(kBase);
        test::Entrar(1, QStringLiteral("admin"), kBase);
        // Every row starts with a NULL template, so a test only sees the templates it stores
        // itself.
        test::runSql(kBase, "UPDATE master_personal SET SRUL_Huella = NULL");
    }
    // The steps run in this order: close the fingerprint windows, destroy them, drop the reader,
    // and only then tear down the collaborator window and the environment.
    void TearDown() override {
        for (QWidget* ventana : QApplication::topLevelWidgets())
            if (qobject_cast<TFrmConfBiometrico*>(ventana))
                ventana->close();
        // A window closed with deleteLater is destroyed only when its deferred delete runs, so the
        // delete is flushed here to make sure no window still uses the reader when it is reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        lector.reset();
        test::VentanaColaboradores::TearDown();
        qunsetenv("XDG_DATA_HOME");
    }

    /// A virtual reader: FP_VIRTUAL_DEVICE verifies only, FP_VIRTUAL_DEVICE_STORAGE also
    /// identifies.
    void conLector(const char* variable) {
        // Replaces any earlier reader. The variable name passed in chooses whether the device can
        // only verify or can also identify.
        lector = std::make_unique<orva::testing::VirtualReader>(variable);
    }

    /// The template of three presses of `dedo`, enrolled on the reader as another
    /// workstation would have done it.
    std::string enrolar(const std::string& dedo) {
        // Uses an engine of its own, not the window's, so the template comes from the reader just
        // as another workstation would produce it. The bool passed to `enrolled` is ignored; only
        // the text is kept.
        auto motor = platform::createLibfprintEngine();
        std::string plantilla;
        platform::FingerprintEvents eventos;
        eventos.enrolled = [&](bool, const std::string& texto) { plantilla = texto; };
        motor->setEvents(eventos);
        EXPECT_EQ(motor->start(), platform::FingerprintStarted);
        // The commands are queued before beginEnroll: with three stages set, three presses of the
        // same finger complete one enrolment.
        lector->send({"SET_ENROLL_STAGES 3", "SCAN " + dedo, "SCAN " + dedo, "SCAN " + dedo});
        motor->beginEnroll();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !plantilla.empty(); }, kEspera));
        // Waits until the reader has taken all four commands, so stop() never cuts off a scan that
        // is still pending.
        entregado();
        motor->stop();
        return plantilla;
    }
    /// Runs the window's loop until the reader took every command sent.
    void entregado() {
        // qWaitFor keeps the event loop turning, so the engine under test goes on handling reader
        // events while the queue drains. wait() then blocks until the reader has finished with the
        // last command.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !lector->sending(); }, kEspera));
        lector->wait();
    }
    void guardarHuella(int idPersonal, const std::string& plantilla) {
        // The text is placed into the row exactly as given. For example, guardarHuella(2, "VIEJA")
        // leaves the literal VIEJA in person 2's row.
        test::runSql(kBase, "UPDATE master_personal SET SRUL_Huella = '" + plantilla +
                                "' WHERE IdPersonal = " + std::to_string(idPersonal));
    }
    QString huellaGuardada(int idPersonal) {
        // A NULL column comes back as a null QVariant, and toString turns it into an empty
        // QString.
        return test::Valor(QStringLiteral("SELECT SRUL_Huella FROM master_personal WHERE "
                                          "IdPersonal = %1")
                               .arg(idPersonal))
            .toString();
    }

    /// The collaborator window with `idPersonal` selected.
    void seleccionar(int idPersonal) {
        // The collaborator window is opened lazily on the first selection, so tests that never
        // select a person do not open it.
        if (!w)
            abrir();
        // Moves the dataset cursor to the person. If that IdPersonal is not in the list, the test
        // fails here and the helper returns at once.
        ASSERT_TRUE(w->uColaboradores.locate(QStringLiteral("IdPersonal"), idPersonal));
        // Puts the grid on the dataset's current row, so the grid and the dataset agree on which
        // person the fingerprint window will load.
        w->cxGridViewColaboradores->setCurrentSourceRow(w->uColaboradores.currentRow());
    }
    int seleccionado() {
        // The search tests read the IdPersonal of the dataset's current record to see which person
        // a match moved the list to.
        return static_cast<int>(
            w->uColaboradores.fieldByName(QStringLiteral("IdPersonal")).asInteger());
    }

    /// The fingerprint window the program refers to now.
    TFrmConfBiometrico* huella() { return people::frmConfBiometrico(); }
    // Becomes true only when the label equals `texto` exactly. If the window closes first, it
    // keeps returning false until the wait runs out.
    bool esperarEstado(const QString& texto) {
        return QTest::qWaitFor([&] { return huella() && huella()->lblEstado->text() == texto; },
                               kEspera);
    }
    // Waits until the program no longer refers to any fingerprint window. A window that closes
    // itself after a match or a saved enrolment makes this true.
    bool esperarCierre() {
        return QTest::qWaitFor([&] { return !huella(); }, kEspera);
    }
    /// Keeps a picture of the window when ORVA_CAPTURAS names a folder; the status text
    /// must be shown whole either way.
    void captura(const char* nombre) {
        ASSERT_NE(huella(), nullptr);
        QLabel* etiqueta = huella()->lblEstado;
        // With word wrap, heightForWidth gives the height the text needs at the current width. If
        // that is more than the label's height, part of the message is cut off.
        EXPECT_LE(etiqueta->heightForWidth(etiqueta->width()), etiqueta->height())
            << estado().toStdString();
        // For example, captura("enlinea") saves the image as confbiometrico_enlinea.png inside
        // that folder.
        if (const QString carpeta = qEnvironmentVariable("ORVA_CAPTURAS"); !carpeta.isEmpty())
            huella()->grab().save(QDir(carpeta).filePath(
                QStringLiteral("confbiometrico_%1.png").arg(QLatin1String(nombre))));
    }
    QString estado() { return huella() ? huella()->lblEstado->text() : QString(); }
    // The scripted dialogs record what would have been shown without blocking the test;
    // texts(kind) gives the messages of a single kind.
    platform::ScriptedDialogs& d() { return guion.dialogos(); }

    // The folder and everything written under it are removed when the fixture is destroyed.
    QTemporaryDir datos;
    std::unique_ptr<orva::testing::VirtualReader> lector;
};

} // namespace

// The "Huella" button opens a window without modality for the selected person, with the reader
// already started and both actions offered.
TEST_F(ConfBiometrico, HuellaLoadsTheSelectedPersonForEnrolmentAndVerification) {
    conLector("FP_VIRTUAL_DEVICE");
    seleccionar(2);
    w->cxHuella->click();
    ASSERT_NE(huella(), nullptr);
    EXPECT_EQ(huella()->windowTitle(), "Buscar Colaborador po Huella");
    EXPECT_EQ(huella()->objectName(), "frmConfBiometrico");
    EXPECT_TRUE(huella()->isVisible());
    EXPECT_EQ(huella()->windowModality(), Qt::NonModal);
    EXPECT_TRUE(huella()->lectorIniciado());
    EXPECT_FALSE(huella()->busquedaGlobal());
    EXPECT_EQ(huella()->idPersonal(), 2);
    EXPECT_EQ(estado(), "Enlinea");
    EXPECT_TRUE(huella()->cxRegistrar->isVisible());
    EXPECT_TRUE(huella()->cxValidar->isVisible());
    EXPECT_EQ(huella()->cxRegistrar->text(), "Registrar");
    EXPECT_EQ(huella()->cxValidar->text(), "Validar");
    EXPECT_TRUE(huella()->cxImageIndicadora->isVisible());
    // A successful start shows no dialog at all; the status label alone says the reader is online.
    EXPECT_TRUE(d().shown().isEmpty());
    captura("enlinea");
    // Within 1024x768.
    EXPECT_LE(huella()->width(), 1024);
    EXPECT_LE(huella()->height(), 768);
}

// Enrolment keeps the old text until the last press. After that the row holds base64, and the file
// holds the same decoded bytes, readable by the owner only.
TEST_F(ConfBiometrico, EnrolmentReplacesTheOldTemplateAndWritesTheFile) {
    conLector("FP_VIRTUAL_DEVICE");
    guardarHuella(2, "VIEJA");
    seleccionar(2);
    w->cxHuella->click();
    ASSERT_NE(huella(), nullptr);
    huella()->cxRegistrar->click();
    EXPECT_EQ(estado(), "Coloque su Huella");
    // The indicator image is hidden while presses are being captured.
    EXPECT_FALSE(huella()->cxImageIndicadora->isVisible());

    // Each press tells how many are still needed and how good it was.
    struct Paso {
        const char* orden;
        const char* texto;
    };
    // Worked count with three stages: the first good scan leaves 2, and "RETRY 0" is a bad press
    // that does not count, so 2 are still left. The second good scan leaves 1, and the SCAN sent
    // after the loop completes the enrolment.
    const Paso pasos[] = {
        {"SCAN beto",
         "Estado de registro: todavía presione el dedo 2 Veces! Calidad de la huella buena, "
         "calidad="},
        {"RETRY 0", "Estado de registro: todavía presione el dedo 2 Veces! Calidad de la huella "
                    "no es buena, calidad"},
        {"SCAN beto",
         "Estado de registro: todavía presione el dedo 1 Veces! Calidad de la huella buena, "
         "calidad="},
    };
    // The stage count is sent and taken before the loop, so the first press is already judged
    // against three stages.
    lector->send({"SET_ENROLL_STAGES 3"});
    entregado();
    for (const Paso& paso : pasos) {
        lector->send({paso.orden});
        EXPECT_TRUE(esperarEstado(QString::fromUtf8(paso.texto)))
            << paso.orden << estado().toStdString();
        // Each command is taken before the next is sent, so every intermediate status can be
        // observed.
        entregado();
        captura("registro");
    }
    EXPECT_EQ(huellaGuardada(2), "VIEJA") << "nothing is stored before the last press";
    lector->send({"SCAN beto"});
    // On the completing press the window stores the template and closes itself, which is why the
    // test waits for it to close.
    ASSERT_TRUE(esperarCierre()) << estado().toStdString();

    const QString nueva = huellaGuardada(2);
    EXPECT_NE(nueva, "VIEJA");
    // The stored text is decoded as base64, and a real template decodes to more than 16 bytes.
    const QByteArray bytes = QByteArray::fromBase64(nueva.toLatin1());
    EXPECT_GT(bytes.size(), 16);
    EXPECT_EQ(QByteArray::fromBase64(bytes.toBase64()), bytes);
    // Only that person's row changed.
    EXPECT_EQ(
        test::Valor("SELECT COUNT(*) FROM master_personal WHERE SRUL_Huella IS NOT NULL").toInt(),
        1);
    // This resolves under `datos` because of the XDG_DATA_HOME set in SetUp. The file holds the
    // raw decoded bytes, not the base64 text.
    QFile archivo(QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                      .filePath("fingerprint.tpl"));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(archivo.readAll(), bytes);
    // Neither the group nor other users may read the template file.
    EXPECT_EQ(archivo.permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    EXPECT_TRUE(d().texts(DialogKind::Error).isEmpty());
    EXPECT_TRUE(d().texts(DialogKind::Warning).isEmpty());
}

TEST_F(ConfBiometrico, VerificationMatchesTheSameFingerAndKeepsCapturingAfterAnother) {
    conLector("FP_VIRTUAL_DEVICE");
    // The template is enrolled separately and stored for person 1, so the window only has to
    // verify against it.
    guardarHuella(1, enrolar("ana"));
    seleccionar(1);
    w->cxHuella->click();
    ASSERT_NE(huella(), nullptr);
    huella()->cxValidar->click();
    EXPECT_EQ(estado(), "Colocar dedo en sensor");
    EXPECT_FALSE(huella()->cxRegistrar->isVisible());
    EXPECT_EQ(huella()->tipoCaptura(), 1);

    // A different finger sets the failure status but leaves the window open and still capturing.
    lector->send({"SCAN beto"});
    ASSERT_TRUE(esperarEstado("Verificación fallida"));
    entregado();
    EXPECT_NE(huella(), nullptr);
    // The capture goes on: another wrong finger, then the right one.
    lector->send({"SCAN carlos", "SCAN ana"});
    ASSERT_TRUE(esperarCierre()) << estado().toStdString();
    EXPECT_EQ(d().texts(DialogKind::Information),
              QStringList({"Huella verificada correctamente."}));
    EXPECT_TRUE(d().texts(DialogKind::Error).isEmpty());
}

// NULL, empty and blank texts all count as "no template" and start no capture. Non-blank text that
// is not a template is rejected straight after the click, with no press needed.
TEST_F(ConfBiometrico, VerificationWithoutAUsableTemplateCapturesNothing) {
    conLector("FP_VIRTUAL_DEVICE");
    struct Caso {
        const char* guardada; // nullptr: NULL in the row
        const char* estado;
    };
    const Caso casos[] = {
        {nullptr, "El colaborador no tiene huella registrada en la base de datos."},
        {"", "El colaborador no tiene huella registrada en la base de datos."},
        {"    ", "El colaborador no tiene huella registrada en la base de datos."},
        {"no es una huella", "Verificación fallida"},
    };
    seleccionar(4);
    for (const Caso& caso : casos) {
        // The NULL case needs a separate statement, because a null pointer cannot be appended to
        // the SQL text.
        test::runSql(kBase, caso.guardada ? std::string("UPDATE master_personal SET SRUL_Huella "
                                                        "= '") +
                                                caso.guardada + "' WHERE IdPersonal = 4"
                                          : "UPDATE master_personal SET SRUL_Huella = NULL");
        // The window was closed at the end of the previous pass, so each pass opens a new one and
        // reads the row as just changed.
        w->cxHuella->click();
        ASSERT_NE(huella(), nullptr);
        huella()->cxValidar->click();
        EXPECT_EQ(estado(), QString::fromUtf8(caso.estado)) << (caso.guardada ? caso.guardada : "");
        // The reader stays started even when nothing is captured.
        EXPECT_TRUE(huella()->lectorIniciado());
        huella()->close();
        EXPECT_EQ(huella(), nullptr);
    }
    EXPECT_TRUE(d().shown().isEmpty());
}

TEST_F(ConfBiometrico, SearchFindsTheRightPersonAndSelectsThemInTheList) {
    conLector("FP_VIRTUAL_DEVICE_STORAGE");
    // Three people are enrolled; person 5's blank text counts as not enrolled.
    const std::map<int, std::string> dedos = {{1, "ana"}, {2, "beto"}, {4, "dani"}};
    for (const auto& [id, dedo] : dedos)
        guardarHuella(id, enrolar(dedo));
    guardarHuella(5, "   "); // blanks: not enrolled
    seleccionar(1);
    w->cxBuscarHuella->click();
    ASSERT_NE(huella(), nullptr);
    // "Validar Huella" opens the window in application-modal global search, with Registrar hidden.
    EXPECT_EQ(huella()->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(huella()->busquedaGlobal());
    EXPECT_FALSE(huella()->cxRegistrar->isVisible());
    EXPECT_TRUE(huella()->cxValidar->isVisible());
    EXPECT_EQ(estado(), "Coloque el dedo para búsqueda rápida...");

    // The reader of this run holds the prints enrolled on another workstation.
    lector->send({"INSERT ana", "INSERT beto", "INSERT dani", "SCAN nadie"});
    // An unknown finger only changes the status; the list keeps person 1 selected and the window
    // stays open.
    ASSERT_TRUE(esperarEstado("Colaborador no Encontrado."));
    entregado();
    EXPECT_EQ(seleccionado(), 1);
    lector->send({"SCAN beto"});
    // A match moves the list to person 2, and the modal search window then closes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return seleccionado() == 2; }, kEspera));
    EXPECT_TRUE(esperarCierre());
    // The grid follows the dataset to the person that was found.
    EXPECT_EQ(w->cxGridViewColaboradores->currentSourceRow(), w->uColaboradores.currentRow());
    EXPECT_TRUE(d().shown().isEmpty());
}

TEST_F(ConfBiometrico, SearchTellsWhoWasFoundWithoutAnInventedScore) {
    conLector("FP_VIRTUAL_DEVICE_STORAGE");
    guardarHuella(6, enrolar("fidel"));
    auto* ventana = people::NuevaConfBiometrico();
    ventana->ConfigurarModoBusquedaGlobal();
    ventana->show(); // not modal: it stays open after a match
    EXPECT_EQ(estado(), "Coloque el dedo para búsqueda rápida...");
    QList<int> encontrados;
    // The callback is set before any press. It gets the window itself and the IdPersonal that was
    // found, exactly once for one match.
    ventana->FOnPersonaEncontrada = [&](TFrmConfBiometrico* sender, int id) {
        EXPECT_EQ(sender, ventana);
        encontrados << id;
    };
    lector->send({"INSERT fidel", "SCAN fidel"});
    // The status gives the person's name and their ID in parentheses.
    ASSERT_TRUE(esperarEstado("Huella registrada: ORO MAR FIDEL (ID=6)")) << estado().toStdString();
    EXPECT_EQ(encontrados, QList<int>({6}));
    captura("encontrado");
    EXPECT_TRUE(ventana->isVisible());
}

TEST_F(ConfBiometrico, PersonFilteredOutOfTheListIsFoundButNotSelected) {
    conLector("FP_VIRTUAL_DEVICE_STORAGE");
    // The reader recognises this person, but the user's list does not contain them.
    guardarHuella(3, enrolar("caro")); // structure C: not the user's
    guardarHuella(2, enrolar("beto"));
    seleccionar(2);
    w->cxBuscarHuella->click();
    ASSERT_EQ(estado(), "Coloque el dedo para búsqueda rápida...");
    lector->send({"INSERT caro", "INSERT beto", "SCAN caro"});
    // The window still closes after the match, but the selection cannot move to a person who is
    // not in the list, so it stays on person 2.
    ASSERT_TRUE(esperarCierre());
    EXPECT_EQ(seleccionado(), 2);
    EXPECT_EQ(w->cxGridViewColaboradores->currentSourceRow(), w->uColaboradores.currentRow());
}

// Reading everybody's template takes seconds on a large database: the window goes on
// working with the progress strip shown meanwhile, and may be closed before it ends.
TEST_F(ConfBiometrico, SearchReadsTheTemplatesWhileTheWindowKeepsWorking) {
    conLector("FP_VIRTUAL_DEVICE_STORAGE");
    guardarHuella(6, enrolar("fidel"));
    struct Caso {
        const char* nombre;
        bool cerrar; ///< the window is closed while the templates are read
    };
    const Caso casos[] = {{"waits", false}, {"closed meanwhile", true}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Another workstation holds the people's table: reading it waits until it lets go,
        // at the latest after a few seconds.
        const data::DbConnection& principal = data::connection().Uconnection;
        // A second connection made with the same credentials, so that its table lock blocks the
        // window's own connection.
        data::DbConnection otra(QStringLiteral("otra"));
        otra.setServer(principal.server());
        otra.setPort(principal.port());
        otra.setUsername(principal.username());
        otra.setPassword(principal.password());
        otra.setDatabase(principal.database());
        otra.connect();
        // A WRITE lock makes every read of master_personal from other connections wait until
        // UNLOCK TABLES.
        otra.execute("LOCK TABLES master_personal WRITE");
        std::atomic<bool> soltar{false};
        // Releases the lock once `soltar` is set or after five seconds, whichever comes first, so
        // the window's read always ends even if the watcher never fires.
        std::thread liberador([&] {
            const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!soltar && std::chrono::steady_clock::now() < limite)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            otra.execute("UNLOCK TABLES");
        });

        auto* ventana = people::NuevaConfBiometrico();
        ventana->ConfigurarModoBusquedaGlobal();
        bool visto = false;
        QTimer vigia;
        // Every 50 ms, once templates are being loaded and the progress strip is visible, it
        // records whether the status shows the loading text, optionally closes the window, and
        // releases the lock. Once `visto` is true, later ticks do nothing.
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            auto* tira = ventana->findChild<platform::ProgressStrip*>();
            if (visto || !ventana->cargandoHuellas() || !tira || !tira->isVisible())
                return;
            visto = ventana->lblEstado->text() == "Cargando huellas registradas...";
            captura("cargando");
            if (caso.cerrar)
                ventana->reject();
            // The lock is released only after the strip has been seen, which keeps the read
            // blocked long enough for the check to happen.
            soltar = true;
        });
        vigia.start(50);
        // show() does not return until the templates have been read. The watcher fires inside it,
        // which shows that the event loop keeps running during the read.
        ventana->show();
        vigia.stop();
        // Set again in case the watcher never reached its release, so the thread stops right away.
        soltar = true;
        // The thread uses `otra` and `soltar` by reference, so it must be joined before they go
        // out of scope.
        liberador.join();
        EXPECT_TRUE(visto) << "the strip was never seen while the templates were read";
        if (caso.cerrar) {
            EXPECT_TRUE(esperarCierre());
            // A new window can start the reader, so the window closed during the read has released
            // it.
            auto* siguiente = people::NuevaConfBiometrico(); // the reader is free again
            siguiente->show();
            EXPECT_TRUE(siguiente->lectorIniciado());
            siguiente->close();
        } else {
            EXPECT_EQ(estado(), "Coloque el dedo para búsqueda rápida...");
            lector->send({"INSERT fidel", "SCAN fidel"});
            EXPECT_TRUE(esperarEstado("Huella registrada: ORO MAR FIDEL (ID=6)"))
                << estado().toStdString();
            ventana->close();
            EXPECT_TRUE(esperarCierre());
        }
    }
    EXPECT_TRUE(d().shown().isEmpty());
}

TEST_F(ConfBiometrico, SearchWithNobodyEnrolledCapturesNothing) {
    conLector("FP_VIRTUAL_DEVICE_STORAGE");
    struct Caso {
        const char* nombre;
        const char* sql;
    };
    // Inside the C++ literal, `\\t` becomes `\t` in the SQL, which MySQL reads as a tab; it counts
    // as blank like the spaces.
    const Caso casos[] = {
        {"nobody", "UPDATE master_personal SET SRUL_Huella = NULL"},
        {"empty texts", "UPDATE master_personal SET SRUL_Huella = ''"},
        {"blanks", "UPDATE master_personal SET SRUL_Huella = '  \\t '"},
    };
    // The list is opened once; each pass opens the search anew after the row update.
    abrir();
    for (const Caso& caso : casos) {
        test::runSql(kBase, caso.sql);
        w->cxBuscarHuella->click();
        ASSERT_NE(huella(), nullptr);
        EXPECT_EQ(estado(), "No hay huellas registradas en la base de datos.") << caso.nombre;
        huella()->close();
    }
    EXPECT_TRUE(d().shown().isEmpty());
}

TEST_F(ConfBiometrico, NoReaderTellsTheFailedStartWithItsCode) {
    // With neither variable set there is no virtual device, so starting the reader fails and
    // reports code 1.
    unsetenv("FP_VIRTUAL_DEVICE");
    unsetenv("FP_VIRTUAL_DEVICE_STORAGE");
    people::RegistrarPersonas();
    QWidget* primera =
        shell::AbrirVentana(QStringLiteral("frmConfBiometrico"), QStringLiteral("btnConfBiom"));
    QWidget* segunda =
        shell::AbrirVentana(QStringLiteral("frmConfBiometrico"), QStringLiteral("btnConfBiom"));
    ASSERT_NE(primera, nullptr);
    // Two openings give two windows and two error dialogs; closing the first leaves the reference
    // on the second.
    EXPECT_NE(primera, segunda) << "each opening makes a new window";
    EXPECT_EQ(huella(), segunda) << "the reference follows the newest";
    primera->close();
    EXPECT_EQ(huella(), segunda);
    EXPECT_EQ(d().texts(DialogKind::Error),
              QStringList({"Inicio Fallido! 1", "Inicio Fallido! 1"}));
    d().clearShown();
    EXPECT_FALSE(huella()->lectorIniciado());
    EXPECT_EQ(estado(), "Inicializando lector biométrico...");
    // Nothing further: enrolment does not start, verification tries the reader again.
    huella()->cxRegistrar->click();
    EXPECT_EQ(estado(), "Inicializando lector biométrico...");
    huella()->cxValidar->click();
    EXPECT_EQ(d().texts(DialogKind::Error), QStringList({"Inicio Fallido! 1"}));
    EXPECT_EQ(estado(), "Inicializando lector biométrico...");

    // The search window tells it once.
    huella()->close();
    d().clearShown();
    // The search shows one error of its own and keeps its own initialisation text.
    abrir();
    w->cxBuscarHuella->click();
    EXPECT_EQ(d().texts(DialogKind::Error), QStringList({"Inicio Fallido! 1"}));
    EXPECT_EQ(estado(), "Inicializando búsqueda global...");
}

// With no person loaded, idPersonal is 0. Enrolment completes on the reader, but saving fails with
// an error dialog, nothing is stored, and verification then finds no template.
TEST_F(ConfBiometrico, OpenedWithNoPersonLoaded) {
    conLector("FP_VIRTUAL_DEVICE");
    people::RegistrarPersonas();
    ASSERT_NE(shell::AbrirVentana(QStringLiteral("frmConfBiometrico")), nullptr);
    EXPECT_EQ(estado(), "Biometrico conectado");
    EXPECT_EQ(huella()->idPersonal(), 0);

    huella()->cxRegistrar->click();
    lector->send({"SET_ENROLL_STAGES 3", "SCAN ana", "SCAN ana", "SCAN ana"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d().texts(DialogKind::Error).isEmpty(); }, kEspera));
    entregado();
    EXPECT_EQ(d().texts(DialogKind::Error),
              QStringList({"Dataset uPersonal no está activo al guardar la huella."}));
    ASSERT_NE(huella(), nullptr) << "the window stays open";
    EXPECT_EQ(
        test::Valor("SELECT COUNT(*) FROM master_personal WHERE SRUL_Huella IS NOT NULL").toInt(),
        0);

    huella()->cxValidar->click();
    EXPECT_EQ(estado(), "El colaborador no tiene huella registrada en la base de datos.");
}

// While the Huella window is open, "Validar Huella" turns that same window into a global search
// instead of opening a second one.
TEST_F(ConfBiometrico, ValidarHuellaReusesTheWindowAlreadyOpen) {
    conLector("FP_VIRTUAL_DEVICE_STORAGE");
    guardarHuella(4, enrolar("dani"));
    seleccionar(1);
    w->cxHuella->click();
    TFrmConfBiometrico* abierta = huella();
    ASSERT_NE(abierta, nullptr);
    ASSERT_TRUE(abierta->cxRegistrar->isVisible());
    w->cxBuscarHuella->click();
    EXPECT_EQ(huella(), abierta) << "no second window while one is referred to";
    EXPECT_TRUE(abierta->busquedaGlobal());
    EXPECT_FALSE(abierta->cxRegistrar->isVisible());
    EXPECT_EQ(estado(), "Coloque el dedo para búsqueda rápida...");
    // Found from a window shown without modality: the list follows, the window stays.
    lector->send({"INSERT dani", "SCAN dani"});
    // The window shown without modality stays open after the match while the list moves to the
    // person found.
    ASSERT_TRUE(QTest::qWaitFor([&] { return seleccionado() == 4; }, kEspera));
    EXPECT_EQ(estado(), "Huella registrada: SOL REY DANI (ID=4)");
    EXPECT_EQ(huella(), abierta);
}

TEST_F(ConfBiometrico, ClosingTheListClosesItsSearchWindow) {
    conLector("FP_VIRTUAL_DEVICE_STORAGE");
    guardarHuella(1, enrolar("ana"));
    seleccionar(1);
    w->cxBuscarHuella->click();
    ASSERT_NE(huella(), nullptr);
    ASSERT_TRUE(huella()->lectorIniciado());
    // Destroying the collaborator window also destroys the search window it owns and stops its
    // reader, so the next window can start the reader with no error.
    w.reset(); // owns the search window: it goes, and the reader with it
    EXPECT_EQ(huella(), nullptr);
    // The reader is free again for the next window.
    auto* otra = people::NuevaConfBiometrico();
    otra->show();
    EXPECT_TRUE(otra->lectorIniciado());
    EXPECT_TRUE(d().texts(DialogKind::Error).isEmpty());
}
