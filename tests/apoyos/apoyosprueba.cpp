/*
 * Sets up the shared fixture for the delivery window suites. Once per suite it builds the database
 * with three support types, starts a local S3 server and makes a temporary folder for upload
 * files. Before each test it empties the deliveries and system log, clears the AWS variables,
 * points HOME and the XDG folders into the test's own temporary directory, writes an aws.ini there
 * and signs in as user 1. The remaining helpers drive the window, insert rows directly, and upload
 * or list objects on the local server.
 */
#include "apoyosprueba.h"

#include "data/connection.h"
#include "datatest.h"
#include "exchange/aws_s3.h"
#include "platform/editors/dbedit.h"
#include "platform/editors/dblookup.h"
#include "platform/editors/dbnumberedit.h"
#include "platform/grid/gridview.h"
#include "shell/barrainferior.h"
#include "shell/barrasuperior.h"
#include "shell/ventanas.h"
#include "support/testdb.h"

#include <QDir>
#include <QPushButton>
#include <QToolButton>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <thread>

namespace orva::test {

std::string VentanaApoyos::base() {
    // One database per test program: the suites of two programs may run at once.
    return program_invocation_short_name;
}

// Suite-wide objects, created in SetUpTestSuite and deleted in TearDownTestSuite; creds()
// dereferences servidor_, so it only works between those two calls.
LocalS3Server* VentanaApoyos::servidor_ = nullptr;
TempFolder* VentanaApoyos::archivos_ = nullptr;

// Builds on the collaborator database, then clears the deliveries and adds concepts 1 and 2 active
// and 3 inactive.
void CrearBaseApoyos(const std::string& base) {
    CrearBaseColaboradores(base);
    runSql(base, R"SQL(
DELETE FROM activ_apoyos;
INSERT INTO activ_conceptos_apoyos (IdConcepto, SCodigo, SConcepto, EActivo) VALUES
 (1, 'APC000001', 'DESPENSA', 'Si'), (2, 'APC000002', 'MEDICAMENTO', 'Si'),
 (3, 'APC000003', 'BECA', 'No');
)SQL");
}

void VentanaApoyos::SetUpTestSuite() {
    CrearBaseApoyos(base());
    servidor_ = new LocalS3Server(LocalS3Server::Options{});
    archivos_ = new TempFolder("orva-apoyos");
}

void VentanaApoyos::TearDownTestSuite() {
    delete servidor_;
    servidor_ = nullptr;
    delete archivos_;
    archivos_ = nullptr;
}

// Each fixture has its own QTemporaryDir in hogar, so the folders set below change with every
// test.
void VentanaApoyos::SetUp() {
    // Every test starts from an empty table; the credential search looks only under the
    // test's own folders, and no AWS variables mix in.
    runSql(base(), "DELETE FROM activ_apoyos; DELETE FROM kardex_sistema;");
    for (const char* nombre :
         {"AWS_ACCESS_KEY_ID", "AWS_SECRET_ACCESS_KEY", "AWS_REGION", "AWS_BUCKET"})
        unsetenv(nombre);
    qputenv("HOME", hogar.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", hogar.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", hogar.filePath("datos").toUtf8());
    // Writes the file straight into hogar's config folder, which is also XDG_CONFIG_HOME as set
    // just above.
    escribirAwsIni(true);
    Conectar(base());
    Entrar(1, QStringLiteral("admin"), base());
    shell::setModuloActual(QStringLiteral("dxApoyos"));
}

// Cancels any pending edit before the window is destroyed, then closes the user table and
// disconnects.
void VentanaApoyos::TearDown() {
    if (w && w->editando())
        w->FrmBarraInferior1->btnCancel->click();
    w.reset();
    data::connection().uUsuario.close();
    disconnectModule();
}

// Without keys only region, bucket and endpoint are written, e.g.
// "[aws]\nregion=R\nbucket=B\nendpoint=E\n". A non-empty secreto or endpoint replaces the server's
// value, and extra is appended as is after the endpoint line.
void VentanaApoyos::escribirAwsIni(bool conLlaves, const std::string& endpoint,
                                   const std::string& secreto, const std::string& extra) {
    exchange::TAwsCreds c = creds();
    std::string texto = "[aws]\n";
    if (conLlaves)
        texto += "access_key=" + c.AccessKey +
                 "\nsecret_key=" + (secreto.empty() ? c.SecretKey : secreto) + "\n";
    texto += "region=" + c.Region + "\nbucket=" + c.Bucket +
             "\nendpoint=" + (endpoint.empty() ? c.Endpoint : endpoint) + "\n" + extra;
    QDir().mkpath(hogar.filePath("config/Salida"));
    writeFile(hogar.filePath("config/Salida/aws.ini").toStdString(), texto);
}

void VentanaApoyos::abrir() {
    w = std::make_unique<apoyos::TfrmApoyo>();
    w->resize(1024, 700);
    w->show();
}

// An idConcepto of zero or less leaves the type empty by setting the index to -1 instead of
// choosing a value.
void VentanaApoyos::agregar(int idPersonal, int idConcepto, const QString& total,
                            const QString& nota) {
    w->FrmBarraSuperior1->btnAdd->click();
    w->cxPersonal->setEditorValue(idPersonal);
    if (idConcepto > 0)
        w->cxTipoApoyo->setEditorValue(idConcepto);
    else
        w->cxTipoApoyo->setCurrentIndex(-1);
    w->cxTotal->setText(total);
    w->cxApoyo->setText(nota);
    w->FrmBarraInferior1->btnPost->click();
}

// The ASSERT only ends this helper, so callers that must stop should check for a fatal failure.
void VentanaApoyos::seleccionar(qlonglong idApoyo) {
    ASSERT_TRUE(w->uApoyos.locate(QStringLiteral("IdApoyo"), idApoyo)) << idApoyo;
}

// %1 fills both the key and the code, so insertar(5, "x/") gives (5, 'APO5', 1, 2, NOW(), 'NOTA',
// 100, 'x/'). An empty fecha uses NOW() without quotes, and any other value is quoted.
void VentanaApoyos::insertar(qlonglong idApoyo, const QString& carpeta, const QString& fecha) {
    runSql(base(), QStringLiteral("INSERT INTO activ_apoyos (IdApoyo, SCodigo, IdPersonal, "
                                  "IdConcepto, dFechaSolicitud, SApoyoSolicitado, dMonto, "
                                  "URL_documentos) VALUES (%1, 'APO%1', 1, 2, %2, 'NOTA', 100, "
                                  "'%3')")
                       .arg(idApoyo)
                       .arg(fecha.isEmpty() ? QStringLiteral("NOW()") : u'\'' + fecha + u'\'')
                       .arg(carpeta)
                       .toStdString());
}

// S3PutFile returns an empty string on failure, and the message then shows S3LastError.
void VentanaApoyos::subir(const std::string& llave, const std::string& contenido) {
    const std::string ruta = archivos_->write("subida.txt", contenido);
    ASSERT_NE(exchange::S3PutFile(creds(), llave, ruta, ""), "") << exchange::S3LastError();
}

void VentanaApoyos::subirMuchos(const std::string& prefijo, int cuantos) {
    const std::string ruta = archivos_->write("pieza.txt", "p");
    const exchange::TAwsCreds c = creds();
    constexpr int kHilos = 6;
    std::vector<std::thread> hilos;
    std::atomic<int> fallidos{0};
    // Thread h takes indices h, h+6, h+12 and so on. With cuantos=14, thread 0 uploads 0, 6 and
    // 12, thread 1 uploads 1, 7 and 13, and threads 2 to 5 upload two each. All threads read the
    // same local file.
    for (int h = 0; h < kHilos; ++h)
        hilos.emplace_back([&, h] {
            for (int i = h; i < cuantos; i += kHilos) {
                char nombre[32];
                std::snprintf(nombre, sizeof nombre, "doc-%04d.txt", i);
                if (exchange::S3PutFile(c, prefijo + nombre, ruta, "").empty())
                    ++fallidos;
            }
        });
    for (std::thread& hilo : hilos)
        hilo.join();
    ASSERT_EQ(fallidos.load(), 0);
}

std::vector<std::string> VentanaApoyos::llavesBajo(const std::string& prefijo) {
    std::vector<std::string> todas;
    std::string token;
    // The first request has an empty token. The loop stops when the server returns no next token
    // or an empty page.
    for (;;) {
        std::string siguiente;
        const std::vector<std::string> pagina =
            exchange::S3ListObjects(creds(), prefijo, token, siguiente);
        todas.insert(todas.end(), pagina.begin(), pagina.end());
        if (siguiente.empty() || pagina.empty())
            return todas;
        token = siguiente;
    }
}

} // namespace orva::test
