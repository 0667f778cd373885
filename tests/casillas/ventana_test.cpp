// The polling-station window with its map against the private server and the local
// tile and geocoding server: placing a station by double-clicking the map or by a
// search, the single chosen-position mark, the stations' marks after saves and deletes,
// the "Ubicación" column, and geocoding failures that leave the address empty.
#include "casillasprueba.h"

#include "catalogs/paneldatos.h"
#include "data/dataset.h"
#include "platform/editors/boundeditor.h"
#include "platform/focus/editorfocus.h"
#include "platform/grid/gridview.h"
#include "platform/map/mapwidget.h"
#include "platform/progress/progressstrip.h"
#include "shell/barrainferior.h"
#include "shell/barrasuperior.h"
#include "support/userinput.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <functional>

using namespace orva;
using casillas::TfrmCasillas;

namespace {

/// What the user reads when the address service gives no list of places.
const QString kSinServicio = QString::fromUtf8(
    "No se pudo consultar el servicio de direcciones (sin conexión, sin respuesta a tiempo o "
    "con una respuesta que no se entiende). Intente más tarde.");

} // namespace

namespace {

const std::string kBase = "casillas_ventana";

// Eight decimals, as the local service writes coordinates in its addresses.
QString grados8(double valor) {
    return QString::number(valor, 'f', 8);
}

/// The address the local service gives for a position.
QString direccionDe(double latitud, double longitud) {
    // Latitude comes first: direccionDe(18.5, -88.3) is "Calle 18.50000000, -88.30000000,
    // Chetumal, Quintana Roo, México".
    return QStringLiteral("Calle %1, %2, Chetumal, Quintana Roo, México")
        .arg(grados8(latitud), grados8(longitud));
}

// Uses one database, kBase, plus the shared server and tile folder for the whole suite, set up by
// PrepararSuite and torn down by TerminarSuite.
class VentanaCasillas : public test::PruebaCasillas {
protected:
    VentanaCasillas() : PruebaCasillas(kBase) {}
    static void SetUpTestSuite() { PrepararSuite(kBase); }
    static void TearDownTestSuite() { TerminarSuite(); }

    static QString texto(TfrmCasillas& w, const QString& campo) {
        // Reads what the field's editor shows, not the dataset's value.
        return dynamic_cast<platform::BoundEditor*>(w.editor(campo))->editorValue().toString();
    }
    static double numero(TfrmCasillas& w, const QString& campo) {
        bool ok = false;
        // Coordinates are kept as text, so they are parsed. A value that does not parse fails the
        // test and gives 0.
        const double v = w.uDatos->value(campo).toString().toDouble(&ok);
        EXPECT_TRUE(ok) << campo.toStdString();
        return v;
    }
    static void aceptar(TfrmCasillas& w) { w.PanelDatos->FrmBarraInferior1->btnPost->click(); }
    static void cancelar(TfrmCasillas& w) { w.PanelDatos->FrmBarraInferior1->btnCancel->click(); }
    static void buscar(TfrmCasillas& w, const QString& que) {
        w.eBuscar->setText(que);
        w.btnBuscar->click();
    }
    /// The grid's row of a station.
    static int filaDe(TfrmCasillas& w, const QString& codigo) {
        // Searches the dataset's own rows and gives -1 when the code is missing. The result is a
        // source row, as indexOfSourceRow and setCurrentSourceRow expect.
        const int col = w.uDatos->fieldIndex(QStringLiteral("SCodigo"));
        for (int fila = 0; fila < w.uDatos->recordCount(); ++fila)
            if (w.uDatos->valueAt(fila, col).toString() == codigo)
                return fila;
        return -1;
    }
    // Size of the server's request log; comparing it before and after a step shows whether the
    // step sent anything.
    int peticiones() const { return servidor->estadisticas()["requests"].toArray().size(); }
};

TEST_F(VentanaCasillas, OpensOnItsMapWithTheLocatedStationsMarked) {
    TfrmCasillas* w = abrirCasillas();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Casillas");
    EXPECT_EQ(w->lblTitulo->text(), "MÓDULO CASILLAS");
    // The window opens at zoom 6 of a range from 1 to 20, and the label shows it as "6 / 20".
    EXPECT_EQ(w->lblZoom->text(), "6 / 20");
    EXPECT_EQ(w->mMap->zoom(), 6);
    EXPECT_EQ(w->mMap->minZoom(), 1);
    EXPECT_EQ(w->mMap->maxZoom(), 20);
    EXPECT_DOUBLE_EQ(w->mMap->center().latitude, 20.20987382604745);
    EXPECT_DOUBLE_EQ(w->mMap->center().longitude, -87.46372354057459);
    // The data panel shows only while a row is being added or edited.
    EXPECT_FALSE(w->PanelDatos->isVisible());

    QStringList titulos;
    QHeaderView* cabecera = w->cxGrid->treeView()->header();
    // Walks the visual positions through logicalIndex, so the list follows the columns' order on
    // screen.
    for (int i = 0; i < cabecera->count(); ++i)
        titulos
            << cabecera->model()->headerData(cabecera->logicalIndex(i), Qt::Horizontal).toString();
    EXPECT_EQ(titulos,
              QStringList({"Código", "Campaña", "Dirección", "Zona", "Activo", "Ubicación"}));

    // Only the located station has its mark and its pin in the list.
    EXPECT_EQ(marcas(*w, TfrmCasillas::kCapaCasillas), QStringList{"CAS000001"});
    EXPECT_TRUE(marcas(*w, TfrmCasillas::kCapaUbicacion).isEmpty());
    // front() is the located station, because it is the only mark on the map at this point.
    const platform::map::MapMark& m = w->mMap->marks().front();
    EXPECT_DOUBLE_EQ(m.position.latitude, 18.5001889);
    EXPECT_DOUBLE_EQ(m.position.longitude, -88.296146);
    const int ubicacion = w->cxGrid->column("Ubicacion");
    ASSERT_GE(ubicacion, 0);
    auto* modelo = w->cxGrid->gridModel();
    // The Ubicación cell has a decoration only for a row with coordinates. CAS000002's SLatitud
    // and SLongitud are empty.
    EXPECT_FALSE(modelo->indexOfSourceRow(filaDe(*w, "CAS000001"), ubicacion)
                     .data(Qt::DecorationRole)
                     .isNull());
    EXPECT_TRUE(modelo->indexOfSourceRow(filaDe(*w, "CAS000002"), ubicacion)
                    .data(Qt::DecorationRole)
                    .isNull());
    // Column 1 shows the campaign's description rather than IdCampania 2.
    EXPECT_EQ(modelo->indexOfSourceRow(filaDe(*w, "CAS000002"), 1).data().toString(),
              "CAMPAÑA MUNICIPAL");
}

TEST_F(VentanaCasillas, DoubleClickStartsAStationThereAndASecondOneMovesTheSingleMark) {
    TfrmCasillas* w = abrirCasillas();
    ASSERT_NE(w, nullptr);
    const int antes = valor("SELECT COUNT(*) FROM activ_casillas").toInt();
    // The expected code is CAS followed by the next id padded to six digits. With a highest id of
    // 2 it is CAS000003.
    const QString codigo = QStringLiteral("CAS%1").arg(
        valor("SELECT MAX(IdCasilla) FROM activ_casillas").toInt() + 1, 6, 10, QLatin1Char('0'));

    const QPoint primero(w->mMap->width() / 2 + 40, w->mMap->height() / 2 - 30);
    // Converted before the click, while the map still has its opening zoom and centre, so it names
    // the place clicked.
    const platform::map::GeoPoint uno = w->mMap->pointToGeo(primero);
    dobleClic(*w, primero);
    ASSERT_TRUE(w->editando());
    EXPECT_EQ(w->sOpcion, "Agrega");
    EXPECT_TRUE(w->PanelDatos->isVisible());
    // A double-click that starts an add zooms to 16 and centres on the clicked point, whose
    // coordinates go into the row and into FSelLat and FSelLong.
    EXPECT_EQ(w->mMap->zoom(), 16);
    EXPECT_EQ(w->lblZoom->text(), "16 / 20");
    EXPECT_NEAR(w->mMap->center().latitude, uno.latitude, 1e-9);
    EXPECT_NEAR(w->mMap->center().longitude, uno.longitude, 1e-9);
    EXPECT_DOUBLE_EQ(w->FSelLat, uno.latitude);
    EXPECT_DOUBLE_EQ(w->FSelLong, uno.longitude);
    EXPECT_DOUBLE_EQ(numero(*w, "SLatitud"), uno.latitude);
    EXPECT_DOUBLE_EQ(numero(*w, "SLongitud"), uno.longitude);
    // The address is the reverse lookup's answer for the clicked point.
    EXPECT_EQ(texto(*w, "SDireccion"), direccionDe(uno.latitude, uno.longitude));
    EXPECT_EQ(texto(*w, "SCodigo"), codigo);
    // Defaults of a new station: campaign 1, zone 1, active; the campaign has the focus.
    EXPECT_EQ(w->uDatos->value("IdCampania").toInt(), 1);
    EXPECT_EQ(w->uDatos->value("IdZona").toInt(), 1);
    EXPECT_EQ(w->uDatos->value("EActivo").toString(), "Si");
    EXPECT_EQ(QApplication::focusWidget(), w->editor("IdCampania"));
    EXPECT_EQ(marcas(*w, TfrmCasillas::kCapaUbicacion), QStringList{codigo});

    // At zoom 16 now: the second place is a few streets away.
    const QPoint segundo(w->mMap->width() / 2 - 120, w->mMap->height() / 2 + 80);
    const platform::map::GeoPoint dos = w->mMap->pointToGeo(segundo);
    dobleClic(*w, segundo);
    // The chosen-position layer still holds a single mark, captioned with the new code and moved
    // to the second place, not a second mark.
    EXPECT_EQ(marcas(*w, TfrmCasillas::kCapaUbicacion), QStringList{codigo});
    for (const platform::map::MapMark& m : w->mMap->marks())
        if (m.layer == TfrmCasillas::kCapaUbicacion) {
            EXPECT_DOUBLE_EQ(m.position.latitude, dos.latitude);
            EXPECT_DOUBLE_EQ(m.position.longitude, dos.longitude);
        }
    EXPECT_EQ(w->sOpcion, "Agrega") << "the second double-click started another add";
    EXPECT_EQ(texto(*w, "SDireccion"), direccionDe(dos.latitude, dos.longitude));
    capturar(*w, "casillas_doble_clic");

    // Saving keeps the second position and the address found there, not the first.
    aceptar(*w);
    // Streaming the count of shown dialogs explains why edit mode did not end.
    ASSERT_FALSE(w->editando()) << guion.dialogos().shown().size();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM activ_casillas").toInt(), antes + 1);
    const QString donde = QStringLiteral(" FROM activ_casillas WHERE SCodigo = '%1'").arg(codigo);
    EXPECT_DOUBLE_EQ(valor("SELECT SLatitud" + donde).toString().toDouble(), dos.latitude);
    EXPECT_DOUBLE_EQ(valor("SELECT SLongitud" + donde).toString().toDouble(), dos.longitude);
    EXPECT_EQ(valor("SELECT SDireccion" + donde).toString(),
              direccionDe(dos.latitude, dos.longitude));
    // The saved row reports its campaign by the description of campaign 1, the default the add
    // took.
    EXPECT_EQ(valor("SELECT Campania" + donde).toString(), "CAMPAÑA ESTATAL");
    // The log line joins the action, the code and the saved address.
    EXPECT_EQ(bitacora().last(), QStringLiteral("Agrega Casilla - Código: %1 - %2")
                                     .arg(codigo, direccionDe(dos.latitude, dos.longitude)));
    // Saved: the station has its mark, the chosen position is gone.
    EXPECT_TRUE(marcas(*w, TfrmCasillas::kCapaCasillas).contains(codigo));
    EXPECT_TRUE(marcas(*w, TfrmCasillas::kCapaUbicacion).isEmpty());
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
}

TEST_F(VentanaCasillas, ASearchWithoutHitsSaysSoAndChangesNothing) {
    TfrmCasillas* w = abrirCasillas();
    ASSERT_NE(w, nullptr);
    // The same checks run while browsing and while adding; the second pass starts a row that stays
    // open until the cancel at the end.
    for (const bool agregando : {false, true}) {
        SCOPED_TRACE(agregando ? "adding" : "browsing");
        if (agregando)
            w->FrmBarraSuperior1->btnAdd->click();
        guion.dialogos().clearShown();
        // Snapshot of everything a hit would change: marks, centre, zoom, coordinates, address and
        // row count.
        const std::vector<platform::map::MapMark> marcasAntes = w->mMap->marks();
        const auto centro = w->mMap->center();
        const int zoom = w->mMap->zoom();
        const QVariant lat = w->uDatos->value("SLatitud");
        const QString direccion = texto(*w, "SDireccion");
        const int filas = w->uDatos->recordCount();

        // "nada" gets an empty list, which gives a plain message and leaves everything as it was.
        buscar(*w, "nada");
        EXPECT_EQ(guion.dialogos().texts(platform::DialogKind::Message),
                  QStringList{"Sin resultados."});
        EXPECT_EQ(w->mMap->marks().size(), marcasAntes.size());
        EXPECT_EQ(w->mMap->zoom(), zoom);
        EXPECT_EQ(w->mMap->center().latitude, centro.latitude);
        EXPECT_EQ(w->uDatos->value("SLatitud"), lat);
        EXPECT_EQ(texto(*w, "SDireccion"), direccion);
        EXPECT_EQ(w->uDatos->recordCount(), filas);
        EXPECT_EQ(w->editando(), agregando);

        // An answer that is not a list of places is a failing service, not "no hit".
        guion.dialogos().clearShown();
        // "roto" gets an answer that is not a list of places. It must give the service warning and
        // no message.
        buscar(*w, "roto");
        EXPECT_EQ(guion.dialogos().texts(platform::DialogKind::Message), QStringList{});
        EXPECT_EQ(guion.dialogos().texts(platform::DialogKind::Warning), QStringList{kSinServicio});
        EXPECT_EQ(w->mMap->marks().size(), marcasAntes.size());
    }
    // Blank text asks nothing.
    const int pedidas = peticiones();
    guion.dialogos().clearShown();
    // Text made only of spaces counts as blank: no request is sent and no dialog is shown.
    buscar(*w, "   ");
    EXPECT_EQ(peticiones(), pedidas);
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
    // Cancels the row the second pass added.
    cancelar(*w);
}

TEST_F(VentanaCasillas, EnterInTheSearchBoxPlacesTheRowBeingAddedOnTheFirstHit) {
    TfrmCasillas* w = abrirCasillas();
    ASSERT_NE(w, nullptr);
    w->FrmBarraSuperior1->btnAdd->click();
    ASSERT_TRUE(w->editando());
    w->eBuscar->setFocus();
    // The search box takes the focus colours of the window's editors.
    EXPECT_EQ(w->eBuscar->palette().color(QPalette::Base),
              platform::EditorFocus::defaultHighlight());
    w->eBuscar->setText(QStringLiteral("Av. Héroes 12"));
    // Enter runs the search as the button does, and the focus must stay in the box.
    QTest::keyClick(w->eBuscar, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->eBuscar) << "Enter moved the focus instead";
    const QString lugar = QStringLiteral("Av. Héroes 12, Chetumal, Quintana Roo, México");
    // The row being added takes the first hit's coordinates and display name, and the chosen mark
    // is captioned with that name.
    EXPECT_EQ(w->uDatos->value("SLatitud").toString().toDouble(), 18.5001889);
    EXPECT_EQ(w->uDatos->value("SLongitud").toString().toDouble(), -88.296146);
    EXPECT_EQ(texto(*w, "SDireccion"), lugar);
    EXPECT_EQ(marcas(*w, TfrmCasillas::kCapaUbicacion), QStringList{lugar});
    EXPECT_EQ(w->mMap->zoom(), 16);
    EXPECT_NEAR(w->mMap->center().latitude, 18.5001889, 1e-9);
    // The query the service received.
    const QJsonObject q = servidor->estadisticas()["requests"].toArray().last()["query"].toObject();
    EXPECT_EQ(q["q"].toString(), "Av. Héroes 12");
    EXPECT_EQ(q["countrycodes"].toString(), "mx");
    EXPECT_EQ(q["limit"].toString(), "5");

    // A hit without coordinates is placed at 0, 0; its address is still taken.
    buscar(*w, "sin coordenadas");
    EXPECT_EQ(w->uDatos->value("SLatitud").toString().toDouble(), 0.0);
    EXPECT_EQ(w->uDatos->value("SLongitud").toString().toDouble(), 0.0);
    EXPECT_EQ(texto(*w, "SDireccion"), "Sin lugar");
    EXPECT_EQ(marcas(*w, TfrmCasillas::kCapaUbicacion), QStringList{"Sin lugar"});
    cancelar(*w);
}

// While browsing, a hit adds only a chosen-position mark at zoom 16. No row starts and the station
// marks stay as they were.
TEST_F(VentanaCasillas, ASearchWhileBrowsingOnlyShowsThePlace) {
    TfrmCasillas* w = abrirCasillas();
    ASSERT_NE(w, nullptr);
    const QStringList estaciones = marcas(*w, TfrmCasillas::kCapaCasillas);
    buscar(*w, "Mercado Nuevo");
    EXPECT_FALSE(w->editando());
    EXPECT_EQ(marcas(*w, TfrmCasillas::kCapaUbicacion),
              QStringList{"Mercado Nuevo, Chetumal, Quintana Roo, México"});
    EXPECT_EQ(marcas(*w, TfrmCasillas::kCapaCasillas), estaciones);
    EXPECT_EQ(w->mMap->zoom(), 16);
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
}

TEST_F(VentanaCasillas, CancellingRemovesTheChosenPositionAndKeepsTheStations) {
    TfrmCasillas* w = abrirCasillas();
    ASSERT_NE(w, nullptr);
    const QStringList estaciones = marcas(*w, TfrmCasillas::kCapaCasillas);
    const int filas = w->uDatos->recordCount();
    // A double-click while browsing starts an add with one chosen-position mark.
    dobleClic(*w, QPoint(100, 100));
    ASSERT_EQ(marcas(*w, TfrmCasillas::kCapaUbicacion).size(), 1);
    // Cancelling drops the unsaved row as well as its mark, so the row count is back where it was.
    cancelar(*w);
    EXPECT_FALSE(w->editando());
    EXPECT_TRUE(marcas(*w, TfrmCasillas::kCapaUbicacion).isEmpty());
    EXPECT_EQ(marcas(*w, TfrmCasillas::kCapaCasillas), estaciones);
    EXPECT_EQ(w->uDatos->recordCount(), filas);
}

TEST_F(VentanaCasillas, AStationSavedWithoutCoordinatesGetsItsMarkOnceTheyAreSaved) {
    TfrmCasillas* w = abrirCasillas();
    ASSERT_NE(w, nullptr);
    w->FrmBarraSuperior1->btnAdd->click();
    ASSERT_TRUE(w->editando());
    const QString codigo = texto(*w, "SCodigo");
    // Only the address is filled, so the row is saved with no coordinates.
    llenar(*w, {{"SDireccion", "SALÓN EJIDAL"}});
    aceptar(*w);
    ASSERT_FALSE(w->editando());
    // A station without coordinates gets no mark.
    EXPECT_FALSE(marcas(*w, TfrmCasillas::kCapaCasillas).contains(codigo));
    const QString donde = QStringLiteral(" FROM activ_casillas WHERE SCodigo = '%1'").arg(codigo);
    // The empty text shows the coordinates were saved blank, not as 0.
    EXPECT_EQ(valor("SELECT SLatitud" + donde).toString(), "");

    // Edited: a double-click gives it a place (and the address found there).
    w->cxGrid->setCurrentSourceRow(filaDe(*w, codigo));
    w->FrmBarraSuperior1->btnEdit->click();
    // Edit mode must be on before the double-click, so the test can show the double-click does not
    // turn it into an add.
    ASSERT_EQ(w->sOpcion, "Edita");
    const QPoint en(w->mMap->width() / 3, w->mMap->height() / 3);
    const platform::map::GeoPoint lugar = w->mMap->pointToGeo(en);
    dobleClic(*w, en);
    EXPECT_EQ(w->sOpcion, "Edita");
    aceptar(*w);
    ASSERT_FALSE(w->editando());
    EXPECT_DOUBLE_EQ(valor("SELECT SLatitud" + donde).toString().toDouble(), lugar.latitude);
    EXPECT_EQ(valor("SELECT SDireccion" + donde).toString(),
              direccionDe(lugar.latitude, lugar.longitude));
    EXPECT_TRUE(marcas(*w, TfrmCasillas::kCapaCasillas).contains(codigo));
    EXPECT_EQ(bitacora().last(), QStringLiteral("Edita Casilla - Código: %1 - %2")
                                     .arg(codigo, direccionDe(lugar.latitude, lugar.longitude)));
}

TEST_F(VentanaCasillas, DoubleClickOnTheUbicacionColumnCentresOnTheStation) {
    TfrmCasillas* w = abrirCasillas();
    ASSERT_NE(w, nullptr);
    QTreeView* vista = w->cxGrid->treeView();
    const int columna = w->cxGrid->column("Ubicacion");
    auto dobleClicEnCelda = [&](int fila, int col) {
        // Source rows are mapped to the view's index before scrolling, so the clicks land on the
        // station's own row.
        const QModelIndex celda = w->cxGrid->gridModel()->indexOfSourceRow(fila, col);
        vista->scrollTo(celda);
        const QRect caja = vista->visualRect(celda);
        ASSERT_TRUE(caja.isValid());
        // As the user makes it: a click, then the second press.
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, caja.center());
        QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, caja.center());
    };

    // Not located: nothing moves.
    dobleClicEnCelda(filaDe(*w, "CAS000002"), columna);
    // The zoom stays at the opening 6.
    EXPECT_EQ(w->mMap->zoom(), 6);
    // Located: zoomed to 15 and centred on it.
    dobleClicEnCelda(filaDe(*w, "CAS000001"), columna);
    // From further out, the map zooms to 15 and centres on the station.
    EXPECT_EQ(w->mMap->zoom(), 15);
    EXPECT_DOUBLE_EQ(w->mMap->center().latitude, 18.5001889);
    EXPECT_DOUBLE_EQ(w->mMap->center().longitude, -88.296146);
    // Another column does not move the map; a map zoomed further in stays so.
    w->mMap->setZoom(18);
    w->mMap->setCenter({20, -87});
    dobleClicEnCelda(filaDe(*w, "CAS000001"), w->cxGrid->column("SCodigo"));
    // A double-click on the code column leaves the centre at 20.
    EXPECT_EQ(w->mMap->center().latitude, 20);
    dobleClicEnCelda(filaDe(*w, "CAS000001"), columna);
    // The zoom only goes up to 15: at 18 it stays at 18, while the centre still moves to the
    // station.
    EXPECT_EQ(w->mMap->zoom(), 18);
    EXPECT_DOUBLE_EQ(w->mMap->center().latitude, 18.5001889);
    EXPECT_FALSE(w->editando());
}

TEST_F(VentanaCasillas, AnUntrustedCertificateGivesAnEmptyAddressNotACrash) {
    // Set after SetUp's trusting settings and before the window opens, so the window starts with
    // the untrusted configuration.
    casillas::EstablecerConfiguracionMapa(Configuracion(false));
    TfrmCasillas* w = abrirCasillas();
    ASSERT_NE(w, nullptr);
    const int pedidas = peticiones();
    const QPoint en(w->mMap->width() / 2, w->mMap->height() / 2);
    const platform::map::GeoPoint lugar = w->mMap->pointToGeo(en);
    dobleClic(*w, en);
    ASSERT_TRUE(w->editando());
    EXPECT_DOUBLE_EQ(numero(*w, "SLatitud"), lugar.latitude);
    EXPECT_EQ(texto(*w, "SDireccion"), "");
    EXPECT_EQ(marcas(*w, TfrmCasillas::kCapaUbicacion).size(), 1);
    // The failed lookup shows as a notice, not a dialog, and the position and its mark are kept.
    EXPECT_EQ(w->lblAviso->text(), "No se pudo obtener la dirección del servicio.");
    buscar(*w, "Centro");
    EXPECT_EQ(guion.dialogos().texts(platform::DialogKind::Warning), QStringList{kSinServicio});
    EXPECT_EQ(guion.dialogos().texts(platform::DialogKind::Error), QStringList{});
    // The unchanged count shows that neither the reverse lookup nor the search reached the server.
    EXPECT_EQ(peticiones(), pedidas) << "a request went through without a trusted certificate";
    cancelar(*w);
}

// A 50 ms timer on the window's thread counts ticks during the 1.5 s search. At least 10 ticks
// shows the event loop kept running. The progress strip must appear during the search and be
// hidden at the end.
TEST_F(VentanaCasillas, TheWindowKeepsWorkingWhileTheServiceAnswers) {
    TfrmCasillas* w = abrirCasillas();
    ASSERT_NE(w, nullptr);
    int latidos = 0;
    bool tiraVisible = false;
    QTimer reloj;
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        ++latidos;
        tiraVisible = tiraVisible || w->panelProgreso->isVisible();
    });
    reloj.start(50);
    buscar(*w, "lento"); // answered after 1.5 seconds
    reloj.stop();
    EXPECT_GE(latidos, 10) << "the window's thread waited for the service";
    EXPECT_TRUE(tiraVisible);
    EXPECT_FALSE(w->panelProgreso->isVisible());
    EXPECT_EQ(marcas(*w, TfrmCasillas::kCapaUbicacion).size(), 1);
}

TEST_F(VentanaCasillas, ASearchStoppedWithCancelarOrEscapeEndsAtOnceAndSaysNothing) {
    TfrmCasillas* w = abrirCasillas();
    ASSERT_NE(w, nullptr);
    // Waits until the window is active before the cases run, one of which presses Escape.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
    const int marcasAntes = static_cast<int>(w->mMap->marks().size());
    const struct {
        const char* como;
        std::function<void()> cancelar;
    } casos[] = {
        {"a click on Cancelar", [w] { test::click(w->panelProgreso->cancelButton()); }},
        {"Escape", [] { test::press(Qt::Key_Escape); }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.como);
        guion.dialogos().clearShown();
        // Once the strip offers "Cancelar", while the service takes its time.
        QTimer::singleShot(300, w, caso.cancelar);
        QElapsedTimer reloj;
        reloj.start();
        buscar(*w, "lento"); // answers with places after 1.5 seconds
        // Under 1200 ms shows the search ended on the cancel, before the 1.5 s answer.
        EXPECT_LT(reloj.elapsed(), 1200) << "the search waited for the service's answer";
        EXPECT_TRUE(guion.dialogos().shown().isEmpty());
        // The mark count is unchanged, so the late answer added nothing to the map.
        EXPECT_EQ(static_cast<int>(w->mMap->marks().size()), marcasAntes)
            << "the places the service gave later were not put on the map";
    }
}

TEST_F(VentanaCasillas, WithoutTheAddressServiceADoubleClickKeepsTheAddress) {
    casillas::EstablecerConfiguracionMapa(Configuracion(false)); // the service is unreachable
    // A station that already has an address and coordinates, so the test can show the address
    // survives a failed lookup.
    ejecutar("INSERT INTO activ_casillas (IdCasilla, SCodigo, IdCampania, IdZona, SDireccion, "
             "SLatitud, SLongitud) VALUES (91, 'CAS000091', 1, 1, 'ESCUELA PRIMARIA No. 6', "
             "'18.6', '-88.4')");
    TfrmCasillas* w = abrirCasillas();
    ASSERT_NE(w, nullptr);
    w->cxGrid->setCurrentSourceRow(filaDe(*w, "CAS000091"));
    w->FrmBarraSuperior1->btnEdit->click();
    ASSERT_TRUE(w->editando());
    dobleClic(*w, QPoint(w->mMap->width() / 3, w->mMap->height() / 3));
    // The failed reverse lookup leaves the existing address as it was and shows the notice.
    EXPECT_EQ(texto(*w, "SDireccion"), "ESCUELA PRIMARIA No. 6");
    EXPECT_EQ(w->lblAviso->text(), "No se pudo obtener la dirección del servicio.");
    aceptar(*w);
    EXPECT_FALSE(w->editando());
    EXPECT_EQ(valor("SELECT SDireccion FROM activ_casillas WHERE IdCasilla = 91").toString(),
              "ESCUELA PRIMARIA No. 6");
}

TEST_F(VentanaCasillas, ImprimeStaysDisabledForTheStationsPrintNothing) {
    TfrmCasillas* w = abrirCasillas();
    ASSERT_NE(w, nullptr);
    // Imprime is disabled on opening and again after an add is cancelled, while Exporta stays
    // enabled.
    EXPECT_FALSE(w->FrmBarraSuperior1->btnPrinter->isEnabled());
    w->FrmBarraSuperior1->btnAdd->click();
    cancelar(*w);
    EXPECT_FALSE(w->FrmBarraSuperior1->btnPrinter->isEnabled()) << "back to browsing";
    EXPECT_TRUE(w->FrmBarraSuperior1->btnExporta->isEnabled());
}

TEST_F(VentanaCasillas, ADeletedStationLeavesTheMap) {
    // A located station of the test's own, so deleting it leaves CAS000001 on the map to check
    // against.
    ejecutar("INSERT INTO activ_casillas (IdCasilla, SCodigo, IdCampania, IdZona, SDireccion, "
             "SLatitud, SLongitud) VALUES (90, 'CAS000090', 1, 1, 'BORRAR', '18.6', '-88.4')");
    TfrmCasillas* w = abrirCasillas();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(marcas(*w, TfrmCasillas::kCapaCasillas).contains("CAS000090"));
    w->cxGrid->setCurrentSourceRow(filaDe(*w, "CAS000090"));
    // The confirmation is answered Yes before the click that asks it.
    guion.dialogos().answerYes();
    w->FrmBarraSuperior1->btnDelete->click();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM activ_casillas WHERE IdCasilla = 90").toInt(), 0);
    EXPECT_FALSE(marcas(*w, TfrmCasillas::kCapaCasillas).contains("CAS000090"));
    EXPECT_TRUE(marcas(*w, TfrmCasillas::kCapaCasillas).contains("CAS000001"));
    // The log names the deleted station's code and address.
    EXPECT_EQ(bitacora().last(), "Elimina Casilla - Código: CAS000090 - BORRAR");
}

} // namespace

namespace {

TEST_F(VentanaCasillas, WithoutTheRightToAddADoubleClickOnlyShowsThePlace) {
    Sesion(3, QStringLiteral("partidos")); // the stations' module without Insertar
    TfrmCasillas* w = abrirCasillas();
    ASSERT_NE(w, nullptr);
    // Role 3 has no insert right, so Agregar is disabled.
    ASSERT_FALSE(w->FrmBarraSuperior1->btnAdd->isEnabled());
    const int pedidas = peticiones();
    const QPoint en(w->mMap->width() / 2 + 50, w->mMap->height() / 2);
    const platform::map::GeoPoint lugar = w->mMap->pointToGeo(en);
    // The double-click only zooms to 16 and centres there. No row starts, no chosen mark is drawn
    // and no geocoding request is sent.
    dobleClic(*w, en);
    EXPECT_FALSE(w->editando());
    EXPECT_FALSE(w->PanelDatos->isVisible());
    EXPECT_EQ(w->mMap->zoom(), 16);
    EXPECT_NEAR(w->mMap->center().latitude, lugar.latitude, 1e-9);
    EXPECT_TRUE(marcas(*w, TfrmCasillas::kCapaUbicacion).isEmpty());
    EXPECT_EQ(peticiones(), pedidas);
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
}

} // namespace
