#pragma once
// The polling stations: the catalog window of activ_casillas with a street map beside
// its grid, on which every located station is a mark. A station is placed by
// double-clicking the map (its address found by reverse geocoding) or by searching an
// address.
#include "casillas/configuracion.h"
#include "catalogs/ventanacatalogo.h"
#include "platform/map/mercator.h"

#include <QJsonArray>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orva::platform {
class ProgressStrip;
namespace map {
class MapWidget;
class TileQueue;
class TileStorage;
} // namespace map
} // namespace orva::platform

namespace orva::casillas {

class TfrmCasillas : public catalogs::TfrmCatalogo {
    Q_OBJECT
public:
    static constexpr const char* Forma = "frmCasillas";

    /// Marks of the map, told apart by layer.
    static constexpr int kCapaCasillas = 1;  ///< a located station, captioned with its code
    static constexpr int kCapaUbicacion = 4; ///< the position being chosen; at most one
    /// The map when the window opens.
    static constexpr double kLatitudInicial = 20.20987382604745;
    static constexpr double kLongitudInicial = -87.46372354057459;
    static constexpr int kZoomInicial = 6;

    explicit TfrmCasillas(QWidget* parent = nullptr);
    ~TfrmCasillas() override;

    /// One layer-1 mark per row with both coordinates, captioned with its code.
    void CargarMarcasCasillas();
    /// The single layer-4 mark, moved to `posicion` with that caption.
    void MarcarUbicacion(platform::map::GeoPoint posicion, const QString& titulo);
    /// Shows a found place; a row being added or edited takes its coordinates (and the
    /// address, when there is one).
    void UbicarEnMapa(const QString& direccion, double longitud, double latitud);

    // Handlers.
    void mMapDblClick(double latitud, double longitud);
    void btnBuscarClick();
    void mMapZoomChange(int zoom);
    void cxGridCellDblClick(int fila, int columna);

    platform::map::MapWidget* mMap;
    QLabel* lblZoom;
    QLabel* lblAviso; ///< the status area under the map
    QLineEdit* eBuscar;
    QPushButton* btnBuscar;
    platform::ProgressStrip* panelProgreso;

    /// The position of the last double-click on the map.
    double FSelLong = 0;
    double FSelLat = 0;

protected:
    void alMostrar() override;
    void alAgregar() override;
    void trasGuardar() override;
    void trasCancelar() override;
    void trasEliminar() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* crearPanelMapa();
    void crearMapa();
    /// Zooms in to at least `zoom` and centres there.
    void acercar(platform::map::GeoPoint posicion, int zoom);
    /// Coordinates of a row of the list, when it has both.
    std::optional<platform::map::GeoPoint> ubicacionDe(int fila) const;
    /// Writes a position into the row being added or edited.
    void escribirPosicion(platform::map::GeoPoint posicion);
    /// Writes the address into the row being added or edited and its editor.
    void escribirDireccion(const QString& direccion);

    // The geocoding service, off the window's thread: the window keeps painting, takes
    // no input meanwhile and "Cancelar" ends the request.
    /// The address of a position; empty when the service gave none or the user stopped
    /// it (`cancelada`).
    QString direccionDe(platform::map::GeoPoint posicion, bool& cancelada);
    /// The places found; nothing when the service gave no list (unreachable, a time-out,
    /// an answer of another kind) or the user stopped the search (`cancelada`).
    std::optional<QJsonArray> buscarDireccion(const QString& texto, bool& cancelada);
    /// Runs `trabajo` off the window's thread; true when the user pressed "Cancelar".
    bool enSegundoPlano(const QString& leyenda,
                        const std::function<void(const std::atomic<bool>&)>& trabajo);

    ConfiguracionMapa configuracion_;
    std::unique_ptr<platform::map::TileStorage> TileStorage;
    std::unique_ptr<platform::map::TileQueue> NetRequest;
};

} // namespace orva::casillas
