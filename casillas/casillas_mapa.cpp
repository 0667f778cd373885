// The map of the polling-station window: the stations' marks, the position being
// chosen, double-clicks on the map and on the grid's "Ubicación" column, the zoom label.
#include "casillas/casillas.h"

#include "casillas/definicion.h"
#include "data/dataset.h"
#include "platform/editors/boundeditor.h"
#include "platform/grid/gridview.h"
#include "platform/map/mapwidget.h"
#include "shell/barrasuperior.h"

#include <QLabel>
#include <QToolButton>
#include <algorithm>

namespace orva::casillas {

namespace map = platform::map;

namespace {

const QString kLatitud = QStringLiteral("SLatitud");
const QString kLongitud = QStringLiteral("SLongitud");

/// Degrees as kept in the text columns: "." as the decimal separator, nothing lost.
QString grados(double valor) {
    return QString::number(valor, 'g', QLocale::FloatingPointShortest);
}

std::optional<double> leerGrados(const QVariant& valor) {
    const QString texto = valor.toString().trimmed();
    bool ok = false;
    const double numero = texto.toDouble(&ok);
    return ok ? std::optional<double>(numero) : std::nullopt;
}

} // namespace

std::optional<map::GeoPoint> TfrmCasillas::ubicacionDe(int fila) const {
    if (fila < 0 || fila >= uDatos->recordCount())
        return std::nullopt;
    const int lat = uDatos->fieldIndex(kLatitud);
    const int lon = uDatos->fieldIndex(kLongitud);
    if (lat < 0 || lon < 0)
        return std::nullopt;
    const std::optional<double> latitud = leerGrados(uDatos->valueAt(fila, lat));
    const std::optional<double> longitud = leerGrados(uDatos->valueAt(fila, lon));
    if (!latitud || !longitud)
        return std::nullopt;
    return map::GeoPoint{*latitud, *longitud};
}

void TfrmCasillas::CargarMarcasCasillas() {
    mMap->deleteLayer(kCapaCasillas);
    if (uDatos->isActive()) {
        // Read in place: the list's cursor (and the grid's focus) stays where it is.
        const int codigo = uDatos->fieldIndex(QStringLiteral("SCodigo"));
        for (int fila = 0; fila < uDatos->recordCount(); ++fila)
            if (const std::optional<map::GeoPoint> en = ubicacionDe(fila))
                mMap->addMark(*en,
                              codigo < 0 ? QString() : uDatos->valueAt(fila, codigo).toString(),
                              kCapaCasillas);
    }
    mMap->update();
}

void TfrmCasillas::MarcarUbicacion(map::GeoPoint posicion, const QString& titulo) {
    mMap->deleteLayer(kCapaUbicacion);
    mMap->addMark(posicion, titulo, kCapaUbicacion);
    mMap->update();
}

void TfrmCasillas::acercar(map::GeoPoint posicion, int zoom) {
    mMap->setZoom(std::max(mMap->zoom(), zoom));
    mMap->setCenter(posicion);
}

void TfrmCasillas::escribirPosicion(map::GeoPoint posicion) {
    uDatos->setValue(kLongitud, grados(posicion.longitude));
    uDatos->setValue(kLatitud, grados(posicion.latitude));
}

void TfrmCasillas::escribirDireccion(const QString& direccion) {
    // The panel's editor is what the save writes: it shows the address too.
    uDatos->setValue(QStringLiteral("SDireccion"), direccion);
    if (auto* e = dynamic_cast<platform::BoundEditor*>(editor(QStringLiteral("SDireccion"))))
        e->setEditorValue(direccion);
}

void TfrmCasillas::mMapDblClick(double latitud, double longitud) {
    FSelLong = longitud;
    FSelLat = latitud;
    const map::GeoPoint posicion{latitud, longitud};
    acercar(posicion, 16);
    if (!editando()) {
        // A user who may not add stations only looks at the place.
        if (!FrmBarraSuperior1->btnAdd->isEnabled())
            return;
        btnAddClick();
        if (!editando())
            return; // the add failed and said why
    }
    escribirPosicion(posicion);
    // What the address box holds stays when the service gives nothing (no internet):
    // the clerk may have typed it, or it is the station's stored one.
    bool cancelada = false;
    const QString direccion = direccionDe(posicion, cancelada);
    if (!direccion.isEmpty()) {
        lblAviso->clear();
        escribirDireccion(direccion);
    } else if (!cancelada) {
        lblAviso->setText(QStringLiteral("No se pudo obtener la dirección del servicio."));
    }
    MarcarUbicacion(posicion, uDatos->fieldByName(QStringLiteral("SCodigo")).asString());
}

void TfrmCasillas::UbicarEnMapa(const QString& direccion, double longitud, double latitud) {
    const map::GeoPoint posicion{latitud, longitud};
    acercar(posicion, 16);
    if (editando()) {
        escribirPosicion(posicion);
        if (!direccion.isEmpty())
            escribirDireccion(direccion);
    }
    MarcarUbicacion(posicion, direccion);
}

void TfrmCasillas::cxGridCellDblClick(int fila, int columna) {
    if (columna != cxGrid->column(kCampoUbicacion))
        return;
    if (const std::optional<map::GeoPoint> en = ubicacionDe(fila))
        acercar(*en, 15);
}

void TfrmCasillas::mMapZoomChange(int zoom) {
    lblZoom->setText(QStringLiteral("%1 / %2").arg(zoom).arg(map::kMaxZoom));
}

} // namespace orva::casillas
