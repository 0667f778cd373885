// The polling-station window inside the main window on the screens clerks use: the
// map's tiles come over TLS from the local tile server and fill the map (a damaged tile
// is dropped and fetched again), the stations' marks and the chosen position are drawn
// over them, and every control is in view while browsing and while adding. Set
// ORVA_CAPTURAS to a folder to keep pictures.
#include "alavista.h"
#include "casillasprueba.h"

#include "catalogs/paneldatos.h"
#include "data/session.h"
#include "platform/map/mapwidget.h"
#include "platform/map/tilestorage.h"
#include "shell/barrainferior.h"
#include "shell/barrasuperior.h"
#include "shell/principal.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace orva;
using casillas::TfrmCasillas;
using orva::test::EnteroALaVista;
using orva::test::Pantalla;

namespace {

const std::string kBase = "casillas_pantalla";

/// Share of the picture's pixels in the tiles' colour.
double ParteDeMosaico(const QImage& imagen) {
    qint64 iguales = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            iguales += imagen.pixelColor(x, y) == test::kColorMosaico;
    return double(iguales) / (qint64(imagen.width()) * imagen.height());
}

class CasillasEnPantalla : public test::PruebaCasillas, public testing::WithParamInterface<QSize> {
protected:
    CasillasEnPantalla() : PruebaCasillas(kBase) {}
    static void SetUpTestSuite() { PrepararSuite(kBase); }
    static void TearDownTestSuite() { TerminarSuite(); }
    void SetUp() override {
        PruebaCasillas::SetUp();
        data::SesionActual s = data::sesion();
        s.sRutaSistema = sistema.path();
        data::establecerSesion(s);
        principal = std::make_unique<shell::TfrmPrincipal>();
        principal->setEjecutarAcceso([] { return false; });
        principal->resize(GetParam());
        principal->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(principal.get()));
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        PruebaCasillas::TearDown();
        principal.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    /// The window in the main window's area, maximised there as the clerks keep it.
    TfrmCasillas* abrirEnPrincipal() {
        auto* w = qobject_cast<TfrmCasillas*>(abrir(QStringLiteral("frmCasillas")));
        if (w && w->parentWidget())
            w->parentWidget()->showMaximized();
        QTest::qWait(30);
        return w;
    }
    /// Waits until the map is covered with tiles; something repaints it now and then, so
    /// that a dropped tile is needed (and asked) again.
    static QImage esperarMosaicos(TfrmCasillas& w) {
        QElapsedTimer reloj;
        reloj.start();
        QImage imagen = w.mMap->grab().toImage();
        while (ParteDeMosaico(imagen) < 0.97 && reloj.elapsed() < 30000) {
            QTest::qWait(100);
            w.mMap->update();
            imagen = w.mMap->grab().toImage();
        }
        return imagen;
    }
    QString sufijo() const {
        return QStringLiteral("%1x%2").arg(GetParam().width()).arg(GetParam().height());
    }

    QTemporaryDir sistema;
    std::unique_ptr<shell::TfrmPrincipal> principal;
};

TEST_P(CasillasEnPantalla, TheMapFillsWithTilesAndShowsTheMarks) {
    TfrmCasillas* w = abrirEnPrincipal();
    ASSERT_NE(w, nullptr);
    EXPECT_GE(w->mMap->width(), 240);
    EXPECT_GE(w->mMap->height(), 240);
    QImage imagen = esperarMosaicos(*w);
    ASSERT_GE(ParteDeMosaico(imagen), 0.97) << "the map's tiles did not arrive";
    // Every corner of the map is a tile, not the empty background.
    for (const QPoint esquina :
         {QPoint(2, 2), QPoint(imagen.width() - 3, 2), QPoint(2, imagen.height() - 3),
          QPoint(imagen.width() - 3, imagen.height() - 3)})
        EXPECT_EQ(imagen.pixelColor(esquina), test::kColorMosaico);

    // The located station is drawn where it is, in a colour of its own.
    const QPointF estacion = w->mMap->geoToPoint({18.5001889, -88.296146});
    ASSERT_TRUE(QRectF(imagen.rect()).contains(estacion));
    const QColor colorEstacion = imagen.pixelColor(estacion.toPoint());
    EXPECT_NE(colorEstacion, test::kColorMosaico);
    // Its caption beside it.
    int letras = 0;
    for (int x = int(estacion.x()) + 10; x < int(estacion.x()) + 60 && x < imagen.width(); ++x)
        letras += imagen.pixelColor(x, int(estacion.y())) != test::kColorMosaico;
    EXPECT_GT(letras, 10) << "no caption beside the station's mark";

    // A chosen position: another colour, over the same tiles.
    const QPoint elegido(w->mMap->width() / 4, w->mMap->height() / 4);
    const platform::map::GeoPoint lugar = w->mMap->pointToGeo(elegido);
    w->MarcarUbicacion(lugar, QStringLiteral("Calle Héroes 12"));
    w->mMap->repaint();
    imagen = w->mMap->grab().toImage();
    const QColor colorElegido = imagen.pixelColor(w->mMap->geoToPoint(lugar).toPoint());
    EXPECT_NE(colorElegido, test::kColorMosaico);
    EXPECT_NE(colorElegido, colorEstacion) << "the two kinds of marks look alike";
    capturar(*principal, QStringLiteral("casillas_mapa_%1").arg(sufijo()));

    // Damaged tiles were dropped and asked again; every kept file is a good tile.
    const QJsonObject estadisticas = servidor->estadisticas();
    EXPECT_EQ(estadisticas["tileAgent"].toString(), "OrvaPrueba/1.0 (mapa)");
    const QJsonObject pedidos = estadisticas["tiles"].toObject();
    ASSERT_FALSE(pedidos.isEmpty());
    int danados = 0;
    for (auto it = pedidos.begin(); it != pedidos.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const QStringList partes = it.key().split('/');
        ASSERT_EQ(partes.size(), 3);
        const bool danado = (partes[1].toInt() + partes[2].toInt()) % 4 == 1;
        danados += danado;
        EXPECT_EQ(it.value().toInt(), danado ? 2 : 1);
        QFile archivo(QDir(cache->path()).filePath("Map/OpenStreetMap/" + it.key() + ".png"));
        ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
        EXPECT_EQ(archivo.readAll(), servidor->png());
    }
    EXPECT_GT(danados, 0) << "no damaged tile was on screen: the case was not tried";
}

TEST_P(CasillasEnPantalla, EveryControlInViewWhileBrowsingAndAdding) {
    TfrmCasillas* w = abrirEnPrincipal();
    ASSERT_NE(w, nullptr);
    for (QWidget* c :
         std::initializer_list<QWidget*>{w->eBuscar, w->btnBuscar, w->lblZoom, w->mMap})
        EXPECT_TRUE(EnteroALaVista(c, principal.get())) << c->objectName().toStdString();
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        if (b->isVisibleTo(principal.get()) && !b->text().isEmpty()) {
            EXPECT_TRUE(EnteroALaVista(b, principal.get())) << b->text().toStdString();
        }
    }
    capturar(*principal, QStringLiteral("casillas_%1").arg(sufijo()));

    w->FrmBarraSuperior1->btnAdd->click();
    ASSERT_TRUE(w->editando());
    QTest::qWait(30);
    for (QWidget* c : std::initializer_list<QWidget*>{
             w->PanelDatos->FrmBarraInferior1->btnPost, w->PanelDatos->FrmBarraInferior1->btnCancel,
             w->editor("SDireccion"), w->editor("IdCampania"), w->editor("IdZona"),
             w->editor("EActivo"), w->mMap, w->eBuscar})
        EXPECT_TRUE(EnteroALaVista(c, principal.get())) << c->objectName().toStdString();
    EXPECT_GE(w->mMap->height(), 120) << "the map is too small to place a station on";
    capturar(*principal, QStringLiteral("casillas_agregar_%1").arg(sufijo()));
    w->PanelDatos->FrmBarraInferior1->btnCancel->click();
}

// A maximised main window on each screen (title bar aside), and the smallest usable one.
INSTANTIATE_TEST_SUITE_P(Pantallas, CasillasEnPantalla,
                         testing::Values(QSize(1024, 738), QSize(800, 570), QSize(1600, 970)));

} // namespace
