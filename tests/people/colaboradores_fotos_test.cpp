// Photos through the collaborator window, against a real database and the local
// S3-compatible server: picking, compressing, uploading at save under the person's key,
// downloading and showing, and what happens to the files on the way.
#include "exchange/aws_s3.h"
#include "imagenes.h"
#include "people/fotocarpetas.h"
#include "people/fotodescarga.h"
#include "people/frmmostrarfoto.h"
#include "platform/editors/dbedit.h"
#include "platform/grid/gridview.h"
#include "platform/progress/progressstrip.h"
#include "s3_test_support.h"
#include "shell/barrainferior.h"
#include "shell/barrasuperior.h"
#include "support/testdb.h"
#include "ventanaprueba.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <sys/stat.h>

using namespace orva;
using platform::DialogKind;

namespace {

const std::string kBase = "people_colaboradores_fotos";

/// The permission bits of a file or folder, as the system keeps them.
unsigned Modo(const QString& path) {
    // The struct starts zeroed, so if stat fails the EXPECT records the path and the function
    // returns 0 instead of stopping the test. Masking with 07777 drops the file-type bits and
    // keeps the permission, setuid, setgid and sticky bits: a regular file with mode 0100600 gives
    // 0600.
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

/// Limits of the storage transfers for one test; the defaults come back afterwards.
class LimitesCortos {
public:
    // Both the connect timeout and the low-speed window get `segundos`, and the transport is set
    // for the whole process. The object must be declared before the save or download it limits so
    // that it lives through it. The destructor puts back a default-constructed transport, so later
    // tests get the normal limits again.
    explicit LimitesCortos(long segundos) {
        exchange::S3HttpTransport limites;
        limites.connectTimeoutSeconds = segundos;
        limites.lowSpeedSeconds = segundos;
        exchange::SetS3HttpTransport(limites);
    }
    ~LimitesCortos() { exchange::SetS3HttpTransport({}); }
};

/// Counts the turns of a timer of the window's thread while it lives.
class Latido {
public:
    // The timer belongs to the thread that builds it, which is the window's thread here. It fires
    // every 50 ms only while that thread's event loop runs. A thread that blocked through a long
    // transfer would leave `vueltas` near 1, while a running one reaches about ms / 50.
    Latido() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { ++vueltas; });
        timer_.start(50);
    }
    int vueltas = 0;

private:
    QTimer timer_;
};

// A single database and a single local storage server serve the whole suite. Each test gets its
// own `hogar` and `fotos` folders, so pending and downloaded files never carry over from one test
// to the next. Rows do carry over, which is why the tests count against `antes`.
class FotosColaborador : public test::VentanaColaboradores {
protected:
    static void SetUpTestSuite() {
        test::CrearBaseColaboradores(kBase);
        // It is a raw static pointer: it is created once per suite and deleted in
        // TearDownTestSuite, and every test reads its credentials through `creds()`.
        servidor_ = new test::LocalS3Server(test::LocalS3Server::Options{});
    }
    static void TearDownTestSuite() {
        delete servidor_;
        servidor_ = nullptr;
    }

    void SetUp() override {
        // The credential search and the downloads look under the user's folders: both
        // point into a folder of this test, and no AWS variables mix in.
        for (const char* nombre :
             {"AWS_ACCESS_KEY_ID", "AWS_SECRET_ACCESS_KEY", "AWS_REGION", "AWS_BUCKET"})
            unsetenv(nombre);
        // The environment is set before aws.ini is written and before the window opens, so the
        // window reads this test's configuration and folders. Because `hogar` is new for each
        // test, the Recursos and pending folders start out missing or empty.
        qputenv("HOME", hogar.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", hogar.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", hogar.filePath("datos").toUtf8());
        // By default the ini carries the keys, so uploads work unless a test rewrites it.
        escribirAwsIni(true);
        test::Conectar(kBase);
        test::Entrar(1, QStringLiteral("admin"), kBase);
        abrir();
    }

    // The file starts from the local server's credentials. A non-empty `direccion` replaces only
    // the endpoint, which is how tests point at a silent server. With `conLlaves` false the access
    // and secret key lines are left out, so the file has a region, bucket and endpoint but no
    // keys. mkpath creates the Salida folder on the first write, and later writes replace the
    // file; the retry tests rely on the next Aceptar reading the new content.
    void escribirAwsIni(bool conLlaves, const std::string& direccion = {}) {
        exchange::TAwsCreds c = servidor_->creds();
        if (!direccion.empty())
            c.Endpoint = direccion;
        std::string texto = "[aws]\n";
        if (conLlaves)
            texto += "access_key=" + c.AccessKey + "\nsecret_key=" + c.SecretKey + "\n";
        texto += "region=" + c.Region + "\nbucket=" + c.Bucket + "\nendpoint=" + c.Endpoint + "\n";
        QDir().mkpath(hogar.filePath("config/Salida"));
        test::writeFile(hogar.filePath("config/Salida/aws.ini").toStdString(), texto);
    }

    /// Picks `archivo` with "Cargar Foto" while adding a valid new person.
    void agregarConFoto(const QString& ine, const QString& archivo) {
        llenarNuevo(ine);
        // The answer has to be queued before the click, because the click opens the file dialog
        // and that dialog consumes the scripted answer.
        guion.dialogos().answerFile(archivo);
        w->btnCargar->click();
    }

    // This takes the row with the highest IdPersonal, which is the person the test has just saved.
    QString ultimaFoto() {
        return test::Valor("SELECT SURL_Foto FROM master_personal ORDER BY IdPersonal DESC "
                           "LIMIT 1")
            .toString();
    }

    platform::ScriptedDialogs& d() { return guion.dialogos(); }

    QTemporaryDir hogar;
    QTemporaryDir fotos;
    static test::LocalS3Server* servidor_;
};

test::LocalS3Server* FotosColaborador::servidor_ = nullptr;

// The pattern is anchored at the end of the stored address. Group 1 is the person's code, PER plus
// seven digits. Group 2 is the 17-digit timestamp (4+2+2+2+2+2+3 digits for yyyyMMddhhmmsszzz).
// Group 3 is the extension, which is only jpg or png.
const QRegularExpression kLlave(
    QStringLiteral("/assets/imagenes/colaboradores/(PER\\d{7})/perfil_(\\d{17})\\.(jpg|png)$"));

} // namespace

TEST_F(FotosColaborador, BigJpegIsCompressedUploadedAtSaveThenDownloadedAndShown) {
    const QString grande = fotos.filePath("retrato.jpg");
    // The 4000×3000 noise image must weigh more than 2800 KiB, so the compression path is the one
    // being tested.
    ASSERT_GT(test::GuardarImagen(test::ImagenRuido(4000, 3000), grande), 2800 * 1024);
    agregarConFoto(QStringLiteral("FOTOGRANDE00000001"), grande);
    EXPECT_EQ(d().texts(DialogKind::Information),
              QStringList({"Imagen lista para subir al guardar."}));
    EXPECT_EQ(d().last().kind, DialogKind::Information);
    // This path is the compressed copy and not the user's file; the name is timestamp, 16 hex
    // digits, then .jpg.
    const QString preparado = w->fotoPendiente().FPendingTmpPath;
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^colab_tmp_\\d{17}_[0-9a-f]{16}\\.jpg$"))
                    .match(QFileInfo(preparado).fileName())
                    .hasMatch())
        << preparado.toStdString();
    // In the user's own folder, not in the shared temporary one, and for the user alone.
    EXPECT_EQ(QFileInfo(preparado).absolutePath(),
              QFileInfo(people::CarpetaPendientes()).absoluteFilePath());
    // The path falls under XDG_DATA_HOME, which SetUp pointed at `hogar`/datos.
    EXPECT_TRUE(preparado.startsWith(hogar.filePath("datos") + "/")) << preparado.toStdString();
    // 0600 is read and write for the owner only, and 0700 on the folder keeps other users out of
    // it.
    EXPECT_EQ(Modo(preparado), 0600u);
    EXPECT_EQ(Modo(people::CarpetaPendientes()), 0700u);
    EXPECT_FALSE(w->bImagen->pixmap().isNull());
    // The open-file dialog: title and filter.
    EXPECT_EQ(d().shown().at(0).title, "Selecciona imagen del colaborador");
    EXPECT_EQ(d().shown().at(0).text,
              "Imágenes|*.jpg;*.jpeg;*.png;*.bmp;*.gif;*.tif;*.tiff;*.webp");

    // Nothing is uploaded before the save.
    const exchange::TAwsCreds creds = servidor_->creds();
    // `siguiente` receives the continuation token of the listing; it is not read here.
    std::string siguiente;
    EXPECT_TRUE(exchange::S3ListObjects(creds, "assets/", "", siguiente).empty());

    // Clearing the dialogs first means an empty list after Aceptar proves that the save showed no
    // message.
    d().clearShown();
    aceptar();
    ASSERT_TRUE(d().shown().isEmpty()) << d().last().text.toStdString();
    const QString direccion = ultimaFoto();
    const QRegularExpressionMatch partes = kLlave.match(direccion);
    ASSERT_TRUE(partes.hasMatch()) << direccion.toStdString();
    // The key is filed under the code of the person just saved.
    EXPECT_EQ(partes.captured(1), w->uColaboradores.value("SCodigo").toString());
    EXPECT_EQ(partes.captured(3), "jpg");
    // The key's timestamp is the local time of the save, to the millisecond.
    const QDateTime marca =
        QDateTime::fromString(partes.captured(2), QStringLiteral("yyyyMMddhhmmsszzz"));
    ASSERT_TRUE(marca.isValid()) << partes.captured(2).toStdString();
    // A two-minute tolerance allows for a slow run while still catching a wrong clock or time
    // zone.
    EXPECT_LE(std::abs(marca.secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_TRUE(direccion.startsWith(QString::fromStdString(creds.Endpoint)));
    const std::vector<std::string> llaves =
        exchange::S3ListObjects(creds, "assets/", "", siguiente);
    ASSERT_EQ(llaves.size(), 1u);
    // The bucket key must equal the tail of the stored address starting at "assets/imagenes/".
    EXPECT_EQ(QString::fromStdString(llaves[0]),
              direccion.mid(direccion.indexOf("assets/imagenes/")));
    // The save does not forget the pending photo; the next add does.
    EXPECT_TRUE(QFileInfo::exists(preparado));

    // "Ver Foto" in the panel downloads it into Recursos under the user's data folder.
    w->btnVer->click();
    // The local copy is named after the last part of the key and placed in the Recursos folder.
    const QString recursos =
        QDir(people::CarpetaRecursos()).filePath(QFileInfo(llaves[0].c_str()).fileName());
    EXPECT_TRUE(recursos.startsWith(hogar.filePath("datos") + "/")) << recursos.toStdString();
    EXPECT_TRUE(recursos.contains("/Recursos/"));
    ASSERT_TRUE(QFileInfo::exists(recursos)) << recursos.toStdString();
    // The 4000×3000 original arrives as 1280×960, which keeps the 4:3 ratio, and the file is at
    // most 350 KiB. This shows that the compressed file, and not the original, is what went up.
    EXPECT_LE(QFileInfo(recursos).size(), 350 * 1024);
    EXPECT_EQ(QImageReader(recursos).size(), QSize(1280, 960));
    EXPECT_EQ(Modo(recursos), 0600u);
    EXPECT_EQ(Modo(people::CarpetaRecursos()), 0700u);
    EXPECT_FALSE(w->bImagen->pixmap().isNull());

    // The viewer window, shown modally, downloads (off the window's thread) and shows it.
    QPixmap vista;
    // The click on cxButton2 blocks in the viewer's modal loop, and the 20 ms timer keeps firing
    // inside that loop. The timer takes the pixmap once it has loaded, or after 20 s, and accepts
    // the viewer; that returns the click and ends the loop. The timer is stopped once the click
    // returns.
    QElapsedTimer espera;
    espera.start();
    QTimer sondeo;
    QObject::connect(&sondeo, &QTimer::timeout, [&] {
        auto* visor = qobject_cast<people::TfrmMostrarFoto*>(QApplication::activeModalWidget());
        if (visor && (!visor->bImagen->pixmap().isNull() || espera.elapsed() > 20000)) {
            vista = visor->bImagen->pixmap();
            visor->accept();
        }
    });
    sondeo.start(20);
    w->cxButton2->click();
    sondeo.stop();
    EXPECT_FALSE(vista.isNull());
    EXPECT_TRUE(d().shown().isEmpty()) << d().last().text.toStdString();

    // Starting a new add discards the pending photo. The compressed copy is deleted, but the
    // user's original is left alone.
    w->FrmBarraSuperior1->btnAdd->click();
    EXPECT_FALSE(QFileInfo::exists(preparado));
    EXPECT_TRUE(QFileInfo::exists(grande));
}

TEST_F(FotosColaborador, SmallPngIsUploadedAsItIs) {
    const QString png = fotos.filePath("pequena.png");
    const qint64 bytes = test::GuardarImagen(test::ImagenRuido(420, 300), png);
    // The PNG is over 150 KiB and is still kept as it is: the pending path is the user's own file,
    // with no copy made.
    ASSERT_GT(bytes, 150 * 1024);
    agregarConFoto(QStringLiteral("FOTOPNG00000000001"), png);
    EXPECT_EQ(w->fotoPendiente().FPendingTmpPath, png);
    EXPECT_EQ(w->fotoPendiente().FPendingExt, ".png");
    aceptar();
    const QString direccion = ultimaFoto();
    const QRegularExpressionMatch partes = kLlave.match(direccion);
    ASSERT_TRUE(partes.hasMatch()) << direccion.toStdString();
    EXPECT_EQ(partes.captured(3), "png");
    const std::string copia = fotos.filePath("copia.png").toStdString();
    // The download goes by the key, which is the part of the address from "assets/", and the copy
    // must match the original byte for byte.
    ASSERT_TRUE(exchange::S3GetFile(
        servidor_->creds(), direccion.mid(direccion.indexOf("assets/")).toStdString(), copia));
    EXPECT_EQ(test::readFile(copia), test::readFile(png.toStdString()));
    // Starting the next add forgets it without touching the user's file.
    w->FrmBarraSuperior1->btnAdd->click();
    EXPECT_TRUE(QFileInfo::exists(png));
}

TEST_F(FotosColaborador, CancellingDeletesOurCompressedFileButNeverTheUsers) {
    const QString grande = fotos.filePath("otro.jpeg");
    test::GuardarImagen(test::ImagenRuido(4000, 3000), grande);
    agregarConFoto(QStringLiteral("FOTOCANCELA0000001"), grande);
    const QString preparado = w->fotoPendiente().FPendingTmpPath;
    ASSERT_TRUE(QFileInfo::exists(preparado));
    // Cancelling removes only the file the window made, and then the pending photo is empty.
    w->FrmBarraInferior1->btnCancel->click();
    EXPECT_FALSE(QFileInfo::exists(preparado));
    EXPECT_TRUE(QFileInfo::exists(grande));
    EXPECT_TRUE(w->fotoPendiente().vacia());
}

TEST_F(FotosColaborador, RefusedPicksChangeNothing) {
    llenarNuevo(QStringLiteral("FOTONOPERMIT000001"));
    const QString png = fotos.filePath("elegida.png");
    test::GuardarImagen(test::ImagenRuido(64, 64), png);
    d().answerFile(png);
    w->btnCargar->click();
    // The first pick is accepted and becomes the pending photo that the two later picks must leave
    // untouched.
    ASSERT_EQ(w->fotoPendiente().FPendingTmpPath, png);
    ASSERT_FALSE(w->bImagen->pixmap().isNull());
    d().clearShown();

    const QString texto = fotos.filePath("notas.txt");
    test::writeFile(texto.toStdString(), "hola");
    d().answerFile(texto);
    w->btnCargar->click();
    EXPECT_EQ(d().texts(DialogKind::Warning), QStringList({"Solo se permiten imágenes."}));
    // The box was emptied before the dialog and shows its empty text again.
    EXPECT_TRUE(w->bImagen->pixmap().isNull());
    EXPECT_EQ(w->bImagen->text(), "Agregue una foto..");
    d().answerCancel();
    w->btnCargar->click();
    // Neither a refused file nor a cancelled dialog replaces the pending photo, even though the
    // box was emptied.
    EXPECT_EQ(w->fotoPendiente().FPendingTmpPath, png);
    EXPECT_EQ(w->fotoPendiente().FPendingExt, ".png");
    // Three dialogs have been shown since the clear: the file dialog for notas.txt, the warning,
    // and the cancelled file dialog.
    EXPECT_EQ(d().shown().size(), 3);
}

TEST_F(FotosColaborador, MissingCredentialsSaveNothing) {
    // This rewrites the ini without the access and secret keys before the person is filled in.
    escribirAwsIni(false);
    const int antes = test::Valor("SELECT COUNT(*) FROM master_personal").toInt();
    const QString png = fotos.filePath("sin_llaves.png");
    test::GuardarImagen(test::ImagenRuido(64, 64), png);
    agregarConFoto(QStringLiteral("FOTOSINLLAVES00001"), png);
    d().clearShown();
    aceptar();
    EXPECT_EQ(d().texts(DialogKind::Error),
              QStringList({"Faltan credenciales AWS (revisa aws.ini)."}));
    EXPECT_EQ(test::Valor("SELECT COUNT(*) FROM master_personal").toInt(), antes);
    // A failed upload leaves the add open and shows the panel, so the typed data and the pending
    // photo survive for a retry.
    EXPECT_TRUE(w->editando());
    EXPECT_TRUE(w->PanelDatos->isVisible());

    // With the keys back the same "Aceptar" saves it.
    escribirAwsIni(true);
    d().clearShown();
    aceptar();
    EXPECT_TRUE(d().shown().isEmpty()) << d().last().text.toStdString();
    EXPECT_EQ(test::Valor("SELECT COUNT(*) FROM master_personal").toInt(), antes + 1);
    EXPECT_TRUE(kLlave.match(ultimaFoto()).hasMatch());
}

TEST_F(FotosColaborador, PersonWithoutPhoto) {
    // Person 1 has no stored photo, so both ways of viewing report that.
    ASSERT_TRUE(w->uColaboradores.locate("IdPersonal", 1));
    w->btnVer->click();
    EXPECT_EQ(d().texts(DialogKind::Information),
              QStringList({"Este colaborador no tiene foto guardada. Cárgala para visualizarla."}));
    d().clearShown();
    // The zero-delay shot runs once the click's modal loop is running and closes whatever modal
    // window is active, so the click returns. Besides the information message, an error is
    // expected as well.
    QTimer::singleShot(0, [] {
        if (QWidget* visor = QApplication::activeModalWidget())
            visor->close();
    });
    w->cxButton2->click();
    EXPECT_EQ(d().texts(DialogKind::Information),
              QStringList({"Este colaborador no tiene foto guardada. Cárgala para visualizarla."}));
    EXPECT_EQ(d().texts(DialogKind::Error),
              QStringList({"No se pudo obtener la imagen del colaborador."}));
}

TEST_F(FotosColaborador, RefusedDownloadSaysWhy) {
    // The stored address points at a key that does not exist. The test expects exactly one error,
    // and its text must begin with the fixed prefix that comes before the storage's own reason.
    test::runSql(kBase, "UPDATE master_personal SET SURL_Foto = 'https://cubo.s3.us-east-1."
                        "amazonaws.com/assets/no/existe/perfil_1.jpg?x=1' WHERE IdPersonal = 2");
    w->uColaboradores.refresh();
    ASSERT_TRUE(w->uColaboradores.locate("IdPersonal", 2));
    w->btnVer->click();
    const QStringList errores = d().texts(DialogKind::Error);
    ASSERT_EQ(errores.size(), 1);
    EXPECT_TRUE(errores[0].startsWith("No fue posible obtener la imagen: S3 GET falló"))
        << errores[0].toStdString();
}

TEST_F(FotosColaborador, StorageThatNeverAnswersGivesUpWhileTheWindowKeepsRunning) {
    // The silent server accepts connections and never answers. With LimitesCortos(2) the save has
    // to give up in roughly 2 s and not after the default wait.
    const test::SilentServer mudo;
    const LimitesCortos limites(2);
    escribirAwsIni(true, mudo.endpoint());
    const int antes = test::Valor("SELECT COUNT(*) FROM master_personal").toInt();
    const QString png = fotos.filePath("mudo.png");
    test::GuardarImagen(test::ImagenRuido(64, 64), png);
    agregarConFoto(QStringLiteral("FOTOMUDO0000000001"), png);
    w->cxNombre->setText(QStringLiteral("TECLEADA"));
    d().clearShown();

    const Latido latido;
    QElapsedTimer reloj;
    reloj.start();
    aceptar();
    const qint64 ms = reloj.elapsed();
    // The wait must last at least 1.5 s and must end before 8 s.
    EXPECT_GE(ms, 1500);
    EXPECT_LT(ms, 8000);
    // The window's thread went on turning meanwhile (blocked, it would count at most 1).
    EXPECT_GE(latido.vueltas, ms / 50 / 3) << ms << " ms";
    // The message names the host and the silent server's port.
    EXPECT_EQ(d().texts(DialogKind::Error),
              QStringList({QStringLiteral("Falló la subida a S3: El almacenamiento de archivos "
                                          "(127.0.0.1:%1) no respondió a tiempo. Intente más "
                                          "tarde.")
                               .arg(mudo.port())}));
    // Nothing saved, nothing lost: still adding, with what was typed and the photo.
    EXPECT_EQ(test::Valor("SELECT COUNT(*) FROM master_personal").toInt(), antes);
    EXPECT_TRUE(w->editando());
    EXPECT_EQ(w->cxNombre->text(), "TECLEADA");
    EXPECT_EQ(w->cxINE->text(), "FOTOMUDO0000000001");
    // The pending photo is still the user's PNG, so a retry can upload it again.
    EXPECT_EQ(w->fotoPendiente().FPendingTmpPath, png);

    // With the storage back the same "Aceptar" saves the person and the photo.
    escribirAwsIni(true);
    d().clearShown();
    aceptar();
    EXPECT_TRUE(d().shown().isEmpty()) << d().last().text.toStdString();
    EXPECT_EQ(test::Valor("SELECT COUNT(*) FROM master_personal").toInt(), antes + 1);
    EXPECT_EQ(test::Valor("SELECT SNombre FROM master_personal ORDER BY IdPersonal DESC LIMIT 1")
                  .toString(),
              "TECLEADA");
    EXPECT_TRUE(kLlave.match(ultimaFoto()).hasMatch()) << ultimaFoto().toStdString();
}

TEST_F(FotosColaborador, CancelStopsTheUploadAndSavesNothing) {
    // The default limits would wait 30 s: only "Cancelar" ends this one sooner.
    const test::SilentServer mudo;
    escribirAwsIni(true, mudo.endpoint());
    const int antes = test::Valor("SELECT COUNT(*) FROM master_personal").toInt();
    const QString png = fotos.filePath("cancelada.png");
    test::GuardarImagen(test::ImagenRuido(64, 64), png);
    agregarConFoto(QStringLiteral("FOTOCANCELADA00001"), png);
    d().clearShown();

    bool tiraVisible = false;
    // The shot fires 400 ms into Aceptar, while its event loop is waiting on the silent server. It
    // clicks Cancelar on every visible progress strip and records whether that strip's cancel
    // button was shown.
    QTimer::singleShot(400, [&] {
        for (auto* tira : w->findChildren<platform::ProgressStrip*>()) {
            if (!tira->isVisible())
                continue;
            tiraVisible = tira->cancelButton()->isVisible();
            QTest::mouseClick(tira->cancelButton(), Qt::LeftButton);
        }
    });
    QElapsedTimer reloj;
    reloj.start();
    aceptar();
    // The whole save must end in well under the default 30 s wait, which shows that the cancel
    // stopped it.
    EXPECT_LT(reloj.elapsed(), 10000);
    EXPECT_TRUE(tiraVisible);
    EXPECT_EQ(d().texts(DialogKind::Error),
              QStringList({QStringLiteral("Operación cancelada por el usuario.")}));
    EXPECT_EQ(test::Valor("SELECT COUNT(*) FROM master_personal").toInt(), antes);
    EXPECT_TRUE(w->editando());
    EXPECT_EQ(w->cxINE->text(), "FOTOCANCELADA00001");
    // Once the save has stopped, no progress strip is left on screen.
    for (auto* tira : w->findChildren<platform::ProgressStrip*>())
        EXPECT_FALSE(tira->isVisible());
}

TEST_F(FotosColaborador, DownloadThatNeverAnswersSaysSoInTime) {
    const test::SilentServer mudo;
    const LimitesCortos limites(2);
    escribirAwsIni(true, mudo.endpoint());
    test::runSql(kBase, "UPDATE master_personal SET SURL_Foto = 'https://cubo.s3.us-east-1."
                        "amazonaws.com/assets/mudo/perfil_9.jpg' WHERE IdPersonal = 2");
    w->uColaboradores.refresh();
    ASSERT_TRUE(w->uColaboradores.locate("IdPersonal", 2));
    const Latido latido;
    QElapsedTimer reloj;
    reloj.start();
    w->btnVer->click();
    EXPECT_LT(reloj.elapsed(), 8000);
    // The same heartbeat rule as for the upload: the window kept running while it waited.
    EXPECT_GE(latido.vueltas, reloj.elapsed() / 50 / 3);
    EXPECT_EQ(d().texts(DialogKind::Error),
              QStringList({QStringLiteral("No fue posible obtener la imagen: El almacenamiento de "
                                          "archivos (127.0.0.1:%1) no respondió a tiempo. "
                                          "Intente más tarde.")
                               .arg(mudo.port())}));
    // A download that fails leaves no file behind in Recursos.
    EXPECT_FALSE(QFileInfo::exists(QDir(people::CarpetaRecursos()).filePath("perfil_9.jpg")));
}
