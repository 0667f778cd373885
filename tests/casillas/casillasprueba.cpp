/*
 * Builds the shared setup for the polling-station window suites. PrepararSuite fills the suite's
 * database once and calls RegistrarCasillas. It also creates one ServidorMapa and one tile cache
 * folder, kept in static pointers until TerminarSuite deletes them. SetUp checks the server's port
 * and runs the catalogue setup, then points the map settings at the server, so each test starts
 * with a client that trusts it. Configuracion(false) leaves the certificate empty instead. The
 * other helpers open the window at a fixed size, read mark captions by layer, double-click the map
 * and save screenshots.
 */
#include "casillasprueba.h"

#include "casillas/registro.h"
#include "platform/map/mapwidget.h"
#include "support/testdb.h"

#include <QTest>

namespace orva::test {

ServidorMapa* PruebaCasillas::servidor = nullptr;
QTemporaryDir* PruebaCasillas::cache = nullptr;

void PruebaCasillas::PrepararSuite(const std::string& base) {
    CrearBase(base);
    runSql(base, R"SQL(
INSERT INTO activ_campanias (IdCampania, SDescripcion, IAnio, IdPartido, IdCandidato,
  IdTipoCampania, IdEstado, IdMunicipio, IdZona)
VALUES (1, 'CAMPAÑA ESTATAL', 2027, 1, 1, 1, 53, 1, 1),
       (2, 'CAMPAÑA MUNICIPAL', 2027, 1, 1, 1, 53, 1, 2);
INSERT INTO activ_casillas (IdCasilla, SCodigo, IdCampania, IdZona, SDireccion, SLatitud, SLongitud)
VALUES (1, 'CAS000001', 1, 1, 'ESCUELA PRIMARIA JUÁREZ', '18.5001889', '-88.296146'),
       (2, 'CAS000002', 2, 2, 'JARDÍN DE NIÑOS', '', '');
INSERT INTO admin_permisos_roles (IdRol, IdOpcion, acceder, insertar, editar, eliminar, imprimir, exportar)
 SELECT 3, IdOpcion, 'Si', 'No', 'Si', 'Si', 'Si', 'Si' FROM master_opciones
  WHERE SNombreForm_Programa = 'dxUbicasionCasillas';
)SQL");
    // Runs once per suite, after the rows are in and before any test opens frmCasillas.
    casillas::RegistrarCasillas();
    servidor = new ServidorMapa;
    cache = new QTemporaryDir;
}

void PruebaCasillas::TerminarSuite() {
    delete servidor;
    servidor = nullptr;
    delete cache;
    cache = nullptr;
}

void PruebaCasillas::SetUp() {
    // The server leaves port 0 when any startup step fails, so this stops the test before the
    // window tries to reach a server that is not there.
    ASSERT_GT(servidor->port(), 0) << "the local tile and geocoding server did not start";
    CatalogoTest::SetUp();
    casillas::EstablecerConfiguracionMapa(Configuracion());
}

casillas::ConfiguracionMapa PruebaCasillas::Configuracion(bool confiable) {
    casillas::ConfiguracionMapa c;
    c.geocodificacion = {servidor->base(), QStringLiteral("pruebas@orva.example"),
                         QStringLiteral("OrvaPrueba"),
                         confiable ? servidor->certificado() : QString()};
    c.urlMosaicos = servidor->base() + QStringLiteral("/tile/{z}/{x}/{y}.png");
    c.agenteUsuario = "OrvaPrueba/1.0 (mapa)";
    // With confiable false, the geocoding and the tile settings both get an empty certificate
    // path, which is the case the tests use for an untrusted server.
    c.certificadosMosaicos = confiable ? servidor->certificado() : QString();
    c.carpetaMosaicos = cache->path();
    return c;
}

casillas::TfrmCasillas* PruebaCasillas::abrirCasillas() {
    // abrir opens the window the way the main window does. A failed cast gives null, which is
    // reported but still returned, so callers must check it.
    auto* w = qobject_cast<casillas::TfrmCasillas*>(abrir(QStringLiteral("frmCasillas")));
    EXPECT_NE(w, nullptr);
    if (!w)
        return nullptr;
    w->resize(1000, 700);
    // Lets the resize and show events run, so the map has its final size before pointToGeo or a
    // double-click uses its pixels.
    QCoreApplication::processEvents();
    return w;
}

QStringList PruebaCasillas::marcas(const casillas::TfrmCasillas& w, int capa) {
    QStringList titulos;
    for (const platform::map::MapMark& m : w.mMap->marks())
        if (m.layer == capa)
            titulos << m.caption;
    return titulos;
}

void PruebaCasillas::dobleClic(casillas::TfrmCasillas& w, QPoint en) {
    QTest::mouseDClick(w.mMap, Qt::LeftButton, {}, en);
}

void PruebaCasillas::capturar(QWidget& w, const QString& nombre) {
    if (const QString carpeta = qEnvironmentVariable("ORVA_CAPTURAS"); !carpeta.isEmpty())
        w.grab().save(QStringLiteral("%1/%2.png").arg(carpeta, nombre));
}

} // namespace orva::test
