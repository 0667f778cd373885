/*
 * Builds the polling-station window on the catalog pattern: the constructor creates the tile
 * storage, tile queue and map, puts the grid and the map panel side by side in a new splitter,
 * adds the computed pin column and hooks grid double-clicks. The catalog steps keep the map in
 * step with the list: showing, saving and deleting reload the station marks, while saving and
 * cancelling drop the mark of the position being chosen. An event filter on the search box turns
 * Enter into a search.
 */
#include "casillas/casillas.h"

#include "casillas/definicion.h"
#include "casillas/iconoubicacion.h"
#include "catalogs/modelocatalogo.h"
#include "data/dataset.h"
#include "platform/grid/gridview.h"
#include "platform/map/mapwidget.h"
#include "platform/map/tileprovider.h"
#include "platform/map/tilequeue.h"
#include "platform/map/tilestorage.h"
#include "platform/progress/progressstrip.h"
#include "shell/barrasuperior.h"

#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace orva::casillas {

namespace map = platform::map;

TfrmCasillas::TfrmCasillas(QWidget* parent)
    : TfrmCatalogo(DefinicionCasillas(), parent), configuracion_(ConfiguracionMapaActual()) {
    // Runs before crearPanelMapa, which reparents mMap, lays it out and sets its zoom, so the map
    // has to exist by then.
    crearMapa();

    // The map beside the grid, both above the data panel.
    auto* lado = new QSplitter(Qt::Horizontal);
    lado->setObjectName(QStringLiteral("cxSplitMapa"));
    lado->setChildrenCollapsible(false);
    QWidget* mapa = crearPanelMapa();
    cxSplitDatos->replaceWidget(0, lado);
    lado->addWidget(cxGrid);
    lado->addWidget(mapa);
    cxGrid->setVisible(true); // taken out of its splitter, it was hidden
    // Extra width is shared 5:4 between the grid and the map; in the outer splitter only index 0,
    // the new row, has a stretch, so it takes the extra height.
    lado->setStretchFactor(0, 5);
    lado->setStretchFactor(1, 4);
    cxSplitDatos->setStretchFactor(0, 1);
    // The stations are not printed: "Imprime" would do nothing.
    FrmBarraSuperior1->sinUso(FrmBarraSuperior1->btnPrinter);

    // The column holds no data: it answers only the decoration role, with the pin when ubicacionDe
    // finds both coordinates on that row; any other role or row gets an empty QVariant, so no text
    // shows.
    modelo()->agregarColumna(kCampoUbicacion, [this](int fila, int rol) -> QVariant {
        if (rol != Qt::DecorationRole || !ubicacionDe(fila))
            return {};
        return IconoUbicacion();
    });
    connect(cxGrid, &platform::GridView::cellDoubleClicked, this,
            &TfrmCasillas::cxGridCellDblClick);
}

TfrmCasillas::~TfrmCasillas() {
    // The map draws from the storage and listens to the queue: it goes first.
    delete mMap;
    mMap = nullptr;
}

void TfrmCasillas::crearMapa() {
    // Start from the registered provider named in the settings; each non-empty mapa.ini override
    // replaces its tile URL, User-Agent or CA file, and empty ones keep the provider's own.
    const map::TileProviders proveedores;
    map::TileProvider proveedor = proveedores.find(configuracion_.proveedor);
    if (!configuracion_.urlMosaicos.isEmpty())
        proveedor.urlTemplate = configuracion_.urlMosaicos;
    if (!configuracion_.agenteUsuario.isEmpty())
        proveedor.userAgent = configuracion_.agenteUsuario;
    if (!configuracion_.certificadosMosaicos.isEmpty())
        proveedor.caFile = configuracion_.certificadosMosaicos;
    // Without a Carpeta setting, the storage's default folder for the provider; with one, a
    // per-provider subfolder, so Carpeta=D:/cache and storage id X give D:/cache/Map/X.
    const QString carpeta = configuracion_.carpetaMosaicos.isEmpty()
                                ? map::TileStorage::defaultFolder(proveedor.storageId)
                                : QDir(configuracion_.carpetaMosaicos)
                                      .filePath(QStringLiteral("Map/") + proveedor.storageId);
    TileStorage = std::make_unique<map::TileStorage>(carpeta);
    NetRequest = std::make_unique<map::TileQueue>(proveedor);

    mMap = new map::MapWidget(*TileStorage, *NetRequest, this);
    mMap->setObjectName(QStringLiteral("mMap"));
    mMap->setMinimumSize(200, 120);
    mMap->setZoomRange(map::kMinZoom, map::kMaxZoom);
    mMap->setCenter({kLatitudInicial, kLongitudInicial});
    connect(mMap, &map::MapWidget::zoomChanged, this, &TfrmCasillas::mMapZoomChange);
    connect(mMap, &map::MapWidget::doubleClicked, this, &TfrmCasillas::mMapDblClick);
}

QWidget* TfrmCasillas::crearPanelMapa() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("PanelMapa"));
    auto* columna = new QVBoxLayout(panel);
    columna->setContentsMargins(0, 0, 0, 0);

    auto* fila = new QHBoxLayout;
    eBuscar = new QLineEdit(panel);
    eBuscar->setObjectName(QStringLiteral("eBuscar"));
    eBuscar->setPlaceholderText(QStringLiteral("Dirección a buscar"));
    btnBuscar = new QPushButton(QStringLiteral("Buscar"), panel);
    btnBuscar->setObjectName(QStringLiteral("btnBuscar"));
    btnBuscar->setAutoDefault(false);
    lblZoom = new QLabel(panel);
    lblZoom->setObjectName(QStringLiteral("lblZoom"));
    fila->addWidget(eBuscar, 1);
    fila->addWidget(btnBuscar);
    fila->addWidget(lblZoom);
    columna->addLayout(fila);

    mMap->setParent(panel);
    columna->addWidget(mMap, 1);
    panelProgreso = new platform::ProgressStrip(panel);
    panelProgreso->setObjectName(QStringLiteral("panelProgreso"));
    columna->addWidget(panelProgreso);
    // What the map's services could not do, said under the map without stopping the work.
    lblAviso = new QLabel(panel);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setWordWrap(true);
    lblAviso->setText(ProblemasConfiguracionMapa(configuracion_));
    columna->addWidget(lblAviso);

    connect(btnBuscar, &QPushButton::clicked, this, &TfrmCasillas::btnBuscarClick);
    // The handler is called by hand so lblZoom shows the starting zoom without waiting for a
    // zoomChanged signal.
    mMap->setZoom(kZoomInicial);
    mMapZoomChange(mMap->zoom());
    return panel;
}

// Catalog steps --------------------------------------------------------------------------------

void TfrmCasillas::alMostrar() {
    CargarMarcasCasillas();
    // Enter in the search box searches; elsewhere it moves on, as in every data panel.
    // Installed after the window's Enter handler, so it sees the key first.
    eBuscar->removeEventFilter(this);
    eBuscar->installEventFilter(this);
}

void TfrmCasillas::alAgregar() {
    // A new station takes campaign 1 and zone 1, or the list's current row when the
    // list has no such row.
    for (const QString& campo : {QStringLiteral("IdCampania"), QStringLiteral("IdZona")}) {
        data::Dataset* l = lista(campo);
        const int llave = l ? l->fieldIndex(campo) : -1;
        if (!l || !l->isActive() || l->isEmpty() || llave < 0)
            continue;
        // A list with no "1" row and no current row has currentRow -1, clamped to 0, so its first
        // row is taken; a missing, inactive or empty list, or one lacking the field, is skipped.
        int elegida = std::max(0, l->currentRow());
        for (int fila = 0; fila < l->recordCount(); ++fila)
            if (l->valueAt(fila, llave).toString() == u"1") {
                elegida = fila;
                break;
            }
        uDatos->setValue(campo, l->valueAt(elegida, llave));
    }
}

void TfrmCasillas::trasGuardar() {
    CargarMarcasCasillas();
    mMap->deleteLayer(kCapaUbicacion);
}

void TfrmCasillas::trasCancelar() {
    mMap->deleteLayer(kCapaUbicacion);
}

void TfrmCasillas::trasEliminar() {
    // A deleted station leaves the map too.
    CargarMarcasCasillas();
}

// Enter and Return in the search box are consumed on both press and release so the window's Enter
// handling never sees them; the search runs on press only. Every other key or object goes on to
// the catalog's filter.
bool TfrmCasillas::eventFilter(QObject* watched, QEvent* event) {
    if (watched == eBuscar &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            if (event->type() == QEvent::KeyPress)
                btnBuscarClick();
            return true;
        }
    }
    return TfrmCatalogo::eventFilter(watched, event);
}

} // namespace orva::casillas
