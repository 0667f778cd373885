// The address search of the polling-station window and the geocoding requests it
// makes, run off the window's thread.
#include "casillas/casillas.h"

#include "platform/dialogs/dialogs.h"
#include "platform/geocoding/geocoding.h"
#include "platform/progress/backgroundwork.h"
#include "platform/progress/progressstrip.h"

#include <QJsonObject>
#include <QLineEdit>

namespace orva::casillas {

namespace {

/// A coordinate of a search result: text, "0" when missing or null, "." as the
/// decimal separator.
double coordenada(const QJsonObject& lugar, const char* clave) {
    // A string is parsed as it stands; a JSON number is written with 17 significant digits so the
    // double survives the round trip; anything else, or text that is not a number, gives 0.0. So
    // "lat": "19.5" gives 19.5 and "lat": null gives 0.
    const QJsonValue valor = lugar.value(QLatin1String(clave));
    const QString texto = valor.isString()   ? valor.toString()
                          : valor.isDouble() ? QString::number(valor.toDouble(), 'g', 17)
                                             : QStringLiteral("0");
    bool ok = false;
    const double numero = texto.trimmed().toDouble(&ok);
    return ok ? numero : 0.0;
}

} // namespace

bool TfrmCasillas::enSegundoPlano(const QString& leyenda,
                                  const std::function<void(const std::atomic<bool>&)>& trabajo) {
    // The cancel flag lives on this stack frame and both the connected lambda and the work refer
    // to it, so the connection is dropped on every way out, an exception included, before the
    // frame goes.
    std::atomic<bool> alto{false};
    const QMetaObject::Connection cancelar = connect(
        panelProgreso, &platform::ProgressStrip::cancelRequested, this, [&alto] { alto = true; });
    try {
        platform::runInBackground([&](platform::WorkControl&) { trabajo(alto); }, panelProgreso,
                                  this, leyenda);
    } catch (...) {
        disconnect(cancelar);
        throw;
    }
    disconnect(cancelar);
    return alto;
}

QString TfrmCasillas::direccionDe(platform::map::GeoPoint posicion, bool& cancelada) {
    QString direccion;
    // The service settings are copied into a local, and the work running off the window's thread
    // reads that copy.
    const platform::geocoding::GeocodingService servicio = configuracion_.geocodificacion;
    cancelada =
        enSegundoPlano(QStringLiteral("Buscando la dirección"), [&](const std::atomic<bool>& alto) {
            direccion = platform::geocoding::ObtenerDireccion(servicio, posicion.longitude,
                                                              posicion.latitude, &alto);
        });
    return direccion;
}

std::optional<QJsonArray> TfrmCasillas::buscarDireccion(const QString& texto, bool& cancelada) {
    std::optional<QJsonArray> lugares;
    const platform::geocoding::GeocodingService servicio = configuracion_.geocodificacion;
    cancelada = enSegundoPlano(QStringLiteral("Buscando"), [&](const std::atomic<bool>& alto) {
        lugares =
            platform::geocoding::BuscarDireccion(servicio, texto, QStringLiteral("mx"), 5, &alto);
    });
    return lugares;
}

void TfrmCasillas::btnBuscarClick() {
    // A blank or whitespace-only search asks nothing of the service.
    const QString texto = eBuscar->text().trimmed();
    if (texto.isEmpty())
        return;
    bool cancelada = false;
    const std::optional<QJsonArray> lugares = buscarDireccion(texto, cancelada);
    if (cancelada)
        return; // the user stopped it: nothing to tell
    // "Sin resultados." only when the service answered that nothing matches.
    if (!lugares) {
        platform::dialogs().warning(QStringLiteral(
            "No se pudo consultar el servicio de direcciones (sin conexión, sin respuesta a "
            "tiempo o con una respuesta que no se entiende). Intente más tarde."));
        return;
    }
    if (lugares->isEmpty()) {
        platform::dialogs().message(QStringLiteral("Sin resultados."));
        return;
    }
    // Only the first place is used: its display_name becomes the caption and, while editing, the
    // address; a missing lon or lat becomes 0.
    const QJsonObject primero = lugares->first().toObject();
    UbicarEnMapa(primero.value(QLatin1String("display_name")).toString(),
                 coordenada(primero, "lon"), coordenada(primero, "lat"));
}

} // namespace orva::casillas
