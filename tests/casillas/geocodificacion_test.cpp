// Geocoding against the local service over TLS: the requests' paths, query keys,
// headers and HTTP version, the answers read, and every failure giving an empty address
// or no results (untrusted certificate, a certificate for another name, not JSON, the
// service's error, another status, a silent server, a stopped request).
#include "casillas/configuracion.h"
#include "platform/geocoding/geocoding.h"
#include "platform/geocoding/geocodinghttp.h"
#include "servidores.h"
#include "support/testdb.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

using namespace orva;
using platform::geocoding::GeocodingService;

namespace {

// A single server serves the whole suite. It is started in SetUpTestSuite and deleted in
// TearDownTestSuite, so every TEST_F shares its request log, and ultima() and the counts read
// whatever earlier calls left there.
class Geocodificacion : public testing::Test {
protected:
    static void SetUpTestSuite() { servidor = new test::ServidorMapa; }
    static void TearDownTestSuite() {
        delete servidor;
        servidor = nullptr;
    }
    // A server that failed to start has port 0. Failing here keeps each test from reporting an
    // empty address as if it were a geocoding result.
    void SetUp() override { ASSERT_GT(servidor->port(), 0) << "the local service did not start"; }

    // The arguments are host, e-mail, agent token and the certificate file the client must trust,
    // in that order.
    static GeocodingService servicio() {
        return {servidor->base(), QStringLiteral("pruebas@orva.example"),
                QStringLiteral("OrvaPrueba"), servidor->certificado()};
    }
    /// The last geocoding request the service saw.
    static QJsonObject ultima() {
        // The server's log only grows. An empty log gives an empty object, so the field checks
        // below fail instead of reading past the end.
        const QJsonArray todas = servidor->estadisticas()["requests"].toArray();
        return todas.isEmpty() ? QJsonObject() : todas.last().toObject();
    }

    static test::ServidorMapa* servidor;
};

test::ServidorMapa* Geocodificacion::servidor = nullptr;

// Builds URLs without any network. Coordinates get eight decimals and latitude comes before
// longitude, even though the calls take longitude first: -87.46372354057459, 20.20987382604745
// gives lat=20.20987383&lon=-87.46372354. Zero and negatives keep the decimals (0 gives
// 0.00000000). The e-mail and the query text are percent-encoded, so + becomes %2B, é becomes
// %C3%A9 and & becomes %26.
TEST(GeocodificacionUrl, PathsAndQueryKeysInOrder) {
    // The host's trailing slash must not double the slash before the path.
    const GeocodingService s{"https://geo.example/", "a+b@orva.example", "Orva", {}};
    struct Caso {
        QByteArray obtenida, esperada;
    } casos[] = {
        {platform::geocoding::reverseUrl(s, -87.46372354057459, 20.20987382604745),
         "https://geo.example/reverse?format=jsonv2&lat=20.20987383&lon=-87.46372354"
         "&addressdetails=1&zoom=18&email=a%2Bb%40orva.example"},
        {platform::geocoding::reverseUrl(s, 0, -0.5),
         "https://geo.example/reverse?format=jsonv2&lat=-0.50000000&lon=0.00000000"
         "&addressdetails=1&zoom=18&email=a%2Bb%40orva.example"},
        {platform::geocoding::searchUrl(s, "Av. Héroes 12 & Calle 5", "mx", 5),
         "https://geo.example/search?format=jsonv2&q=Av.%20H%C3%A9roes%2012%20%26%20Calle%205"
         "&limit=5&countrycodes=mx&addressdetails=1&accept-language=es"
         "&email=a%2Bb%40orva.example"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.obtenida.toStdString(), c.esperada.toStdString());
    // The agent is the token, a fixed /1.0, and the e-mail unencoded in parentheses.
    EXPECT_EQ(platform::geocoding::userAgent(s), "Orva/1.0 (a+b@orva.example)");
}

// The local service builds its display name from the coordinates it received. The expected text
// therefore also shows they arrived with eight decimals.
TEST_F(Geocodificacion, ReverseSendsTheServiceHeadersAndReadsTheDisplayName) {
    EXPECT_EQ(platform::geocoding::ObtenerDireccion(servicio(), -88.296146, 18.5001889),
              "Calle 18.50018890, -88.29614600, Chetumal, Quintana Roo, México");
    const QJsonObject r = ultima();
    EXPECT_EQ(r["path"].toString(), "/reverse");
    EXPECT_EQ(r["search"].toString(), "?format=jsonv2&lat=18.50018890&lon=-88.29614600"
                                      "&addressdetails=1&zoom=18&email=pruebas%40orva.example");
    // The server records which HTTP version the request used; it must be 1.1.
    EXPECT_EQ(r["httpVersion"].toString(), "1.1");
    const QJsonObject h = r["headers"].toObject();
    EXPECT_EQ(h["user-agent"].toString(), "OrvaPrueba/1.0 (pruebas@orva.example)");
    EXPECT_EQ(h["accept"].toString(), "application/json");
    EXPECT_EQ(h["accept-charset"].toString(), "utf-8");
    // The Accept-Language header asks for es-MX with es as a fallback, while the query's own
    // accept-language key, checked in the search test, is just es.
    EXPECT_EQ(h["accept-language"].toString(), "es-MX,es;q=0.9");
}

TEST_F(Geocodificacion, SearchGivesTheArrayOfPlaces) {
    const std::optional<QJsonArray> lugares =
        platform::geocoding::BuscarDireccion(servicio(), "Calle 22 #301", "mx", 5);
    // has_value separates an answer from a failure. The empty array further down is a valid answer
    // with no places.
    ASSERT_TRUE(lugares.has_value());
    ASSERT_EQ(lugares->size(), 2);
    // Fields are kept as the service sent them, so lat stays the string "18.5001889".
    EXPECT_EQ((*lugares)[0].toObject()["lat"].toString(), "18.5001889");
    EXPECT_EQ((*lugares)[0].toObject()["display_name"].toString(),
              "Calle 22 #301, Chetumal, Quintana Roo, México");
    const QJsonObject r = ultima();
    EXPECT_EQ(r["path"].toString(), "/search");
    // The server's decoded query map, so each key is checked by name and not by its place in the
    // URL.
    const QJsonObject q = r["query"].toObject();
    EXPECT_EQ(q["q"].toString(), "Calle 22 #301");
    EXPECT_EQ(q["limit"].toString(), "5");
    EXPECT_EQ(q["countrycodes"].toString(), "mx");
    EXPECT_EQ(q["accept-language"].toString(), "es");
    EXPECT_EQ(q["addressdetails"].toString(), "1");
    EXPECT_EQ(q["format"].toString(), "jsonv2");
    EXPECT_EQ(q["email"].toString(), "pruebas@orva.example");

    // "nada" is the query the local server answers with an empty list.
    const std::optional<QJsonArray> nada =
        platform::geocoding::BuscarDireccion(servicio(), "nada", "mx", 5);
    ASSERT_TRUE(nada.has_value());
    EXPECT_TRUE(nada->isEmpty());
}

// Each named case's latitude makes the local server send one kind of broken answer. Each case must
// give an empty address, not an error.
TEST_F(Geocodificacion, AnswersThatAreNotAnAddressGiveNone) {
    struct Caso {
        const char* nombre;
        double latitud;
    } casos[] = {
        {"not JSON", 22.22222222},
        {"the service's error object", 33.33333333},
        {"status 500", 44.44444444},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(platform::geocoding::ObtenerDireccion(servicio(), -88.0, c.latitud), "");
    }
    // A broken search answer leaves the optional empty, unlike the "nada" search, which gives an
    // empty array.
    EXPECT_FALSE(platform::geocoding::BuscarDireccion(servicio(), "roto", "mx", 5).has_value());
}

TEST_F(Geocodificacion, CertificatesAreChecked) {
    struct Caso {
        const char* nombre;
        GeocodingService servicio;
    } casos[] = {
        {"certificate not trusted by the client",
         {servidor->base(), "pruebas@orva.example", "OrvaPrueba", {}}},
        {"certificate for another name",
         {QStringLiteral("https://localhost:%1").arg(servidor->port()), "pruebas@orva.example",
          "OrvaPrueba", servidor->certificado()}},
        {"plain HTTP is not taken",
         {QStringLiteral("http://127.0.0.1:%1").arg(servidor->port()), "pruebas@orva.example",
          "OrvaPrueba", servidor->certificado()}},
    };
    // Counted before the six calls, so the check after the loop shows that none of them reached
    // the server's log.
    const qsizetype antes = servidor->estadisticas()["requests"].toArray().size();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(platform::geocoding::ObtenerDireccion(c.servicio, -88.3, 18.5), "");
        EXPECT_FALSE(
            platform::geocoding::BuscarDireccion(c.servicio, "Centro", "mx", 5).has_value());
    }
    EXPECT_EQ(servidor->estadisticas()["requests"].toArray().size(), antes)
        << "a request went through an unchecked connection";
}

// The test expects the server to leave this latitude unanswered. The call must return empty once
// the read time-out runs out.
TEST_F(Geocodificacion, ASilentServiceIsGivenUpAfterTheReadTimeOut) {
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_EQ(platform::geocoding::ObtenerDireccion(servicio(), -88.0, 11.11111111), "");
    // It waited for the answer, and not forever.
    EXPECT_GE(reloj.elapsed(), platform::geocoding::kReadTimeoutMs - 1500);
    EXPECT_LT(reloj.elapsed(),
              platform::geocoding::kConnectTimeoutMs + platform::geocoding::kReadTimeoutMs + 3000);
}

// A second thread sets the flag after 300 ms while the call waits on the silent case. The call
// must notice it and return empty long before the time-outs.
TEST_F(Geocodificacion, ARequestStopsWhenAsked) {
    std::atomic<bool> alto{false};
    std::thread detener([&alto] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        alto = true;
    });
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_EQ(platform::geocoding::ObtenerDireccion(servicio(), -88.0, 11.11111111, &alto), "");
    // Joined before the timing check, so the thread never outlives alto, which it captures by
    // reference.
    detener.join();
    EXPECT_LT(reloj.elapsed(), 5000);
}

// Each case writes its own mapa<n>.ini in one folder, so no case reads a file left by another.
TEST(ConfiguracionMapa, TheSettingsFileOrItsDefaults) {
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    struct Caso {
        const char* nombre;
        QByteArray texto; // empty: no file
        QString servidor, correo, token, url, carpeta;
    } casos[] = {
        {"no file",
         {},
         "https://nominatim.openstreetmap.org",
         "soporte@orva.example",
         "Orva",
         "",
         ""},
        {"every key",
         "[Geocodificacion]\r\nServidor = https://geo.example\r\nCorreo=mesa@orva.example\r\n"
         "Token=OrvaQRoo\r\n[Mapa]\r\nUrl=https://mosaicos.example/{z}/{x}/{y}.png\r\n"
         "Carpeta=/tmp/mapas\r\n",
         "https://geo.example", "mesa@orva.example", "OrvaQRoo",
         "https://mosaicos.example/{z}/{x}/{y}.png", "/tmp/mapas"},
        {"empty values keep the defaults", "[geocodificacion]\nServidor=\nToken=Mesa\n",
         "https://nominatim.openstreetmap.org", "soporte@orva.example", "Mesa", "", ""},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString ruta = carpeta.filePath(QStringLiteral("mapa%1.ini").arg(n++));
        // Empty text writes nothing, so the path does not exist; that is the missing-file case.
        if (!c.texto.isEmpty()) {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.texto);
        }
        // The cases show the reader's rules. A missing file gives the defaults, and CRLF line ends
        // work. Spaces around = are dropped, and the lowercase [geocodificacion] still matches. An
        // empty value keeps the default while the other keys in the file still apply.
        const casillas::ConfiguracionMapa leida = casillas::LeerConfiguracionMapa(ruta);
        EXPECT_EQ(leida.geocodificacion.host, c.servidor);
        EXPECT_EQ(leida.geocodificacion.email, c.correo);
        EXPECT_EQ(leida.geocodificacion.token, c.token);
        EXPECT_EQ(leida.urlMosaicos, c.url);
        EXPECT_EQ(leida.carpetaMosaicos, c.carpeta);
        // None of the cases sets a provider, and each one gives OpenStreetMap.
        EXPECT_EQ(leida.proveedor, "OpenStreetMap");
    }
}

// The example the README gives is a working mapa.ini: copied as it stands, the map reads
// its addresses and finds nothing to report.
TEST(ConfiguracionMapa, TheReadmeExampleWorksAsItStands) {
    // sourceDir locates the README, so the test reads the same example users copy.
    QFile readme(QString::fromStdString(test::sourceDir()) + QStringLiteral("/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(readme.readAll());
    // The first ini fence is taken. The 7 characters skipped are the three backticks, "ini" and
    // the newline.
    const qsizetype desde = texto.indexOf(QStringLiteral("```ini\n"));
    ASSERT_GE(desde, 0);
    const qsizetype hasta = texto.indexOf(QStringLiteral("```"), desde + 7);
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("mapa.ini"));
    QFile ini(ruta);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(texto.mid(desde + 7, hasta - desde - 7).toUtf8());
    ini.close();
    const casillas::ConfiguracionMapa leida = casillas::LeerConfiguracionMapa(ruta);
    EXPECT_EQ(leida.geocodificacion.host, "https://nominatim.openstreetmap.org");
    EXPECT_EQ(leida.proveedor, "OpenStreetMap");
    EXPECT_EQ(leida.carpetaMosaicos, QString());
    // An empty string means ProblemasConfiguracionMapa found nothing to report.
    EXPECT_EQ(casillas::ProblemasConfiguracionMapa(leida), QString());
}

// Two problems are reported together: a host with text after a space, and a tile URL with no
// scheme. Each is named by section and key after the "Revise mapa.ini: " prefix.
TEST(ConfiguracionMapa, AnAddressThatIsNoAddressIsReported) {
    casillas::ConfiguracionMapa c;
    c.geocodificacion.host = QStringLiteral("https://geo.example ; comentario");
    c.urlMosaicos = QStringLiteral("mosaicos/{z}/{x}/{y}.png");
    const QString aviso = casillas::ProblemasConfiguracionMapa(c);
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("Revise mapa.ini: "))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("[Geocodificacion] Servidor")));
    EXPECT_TRUE(aviso.contains(QStringLiteral("[Mapa] Url")));
    // Resetting to the defaults shows that the warning came from those two values alone.
    c = {};
    EXPECT_EQ(casillas::ProblemasConfiguracionMapa(c), QString()) << "the defaults are fine";
}

} // namespace
