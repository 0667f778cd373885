/*
 * Reads the map settings from mapa.ini into a ConfiguracionMapa, starting from the struct's
 * defaults and overriding only keys that have a non-blank value, and checks the two configured
 * addresses for the warning shown under the map. A process-wide override, kept in a function-local
 * static, takes precedence once EstablecerConfiguracionMapa has run; until then every call of
 * ConfiguracionMapaActual reads the file again.
 */
#include "casillas/configuracion.h"

#include "platform/ini/inifile.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QUrl>
#include <optional>
#include <stdexcept>

namespace orva::casillas {

namespace {

std::optional<ConfiguracionMapa>& fijada() {
    static std::optional<ConfiguracionMapa> configuracion;
    return configuracion;
}

} // namespace

ConfiguracionMapa LeerConfiguracionMapa(const QString& archivo) {
    ConfiguracionMapa c;
    platform::IniFile ini;
    try {
        ini = platform::IniFile::load(archivo);
    } catch (const std::runtime_error&) {
        return c; // the map works with the defaults
    }
    const QString geo = QStringLiteral("Geocodificacion");
    const QString mapa = QStringLiteral("Mapa");
    // A key that is missing or holds only blanks keeps the previous value, so "Servidor=   "
    // leaves the default host.
    auto leer = [&ini](const QString& seccion, const char* clave, const QString& previo) {
        const QString valor = ini.value(seccion, QLatin1String(clave)).trimmed();
        return valor.isEmpty() ? previo : valor;
    };
    platform::geocoding::GeocodingService& g = c.geocodificacion;
    g.host = leer(geo, "Servidor", g.host);
    g.email = leer(geo, "Correo", g.email);
    g.token = leer(geo, "Token", g.token);
    g.caFile = leer(geo, "Certificados", g.caFile);
    c.proveedor = leer(mapa, "Proveedor", c.proveedor);
    c.urlMosaicos = leer(mapa, "Url", c.urlMosaicos);
    // The User-Agent is kept as bytes, so it goes through QString for the lookup and back as
    // UTF-8.
    c.agenteUsuario = leer(mapa, "AgenteUsuario", QString::fromUtf8(c.agenteUsuario)).toUtf8();
    c.certificadosMosaicos = leer(mapa, "Certificados", c.certificadosMosaicos);
    c.carpetaMosaicos = leer(mapa, "Carpeta", c.carpetaMosaicos);
    return c;
}

QString ProblemasConfiguracionMapa(const ConfiguracionMapa& c) {
    QStringList problemas;
    const auto revisar = [&problemas](const QString& valor, const char* donde) {
        if (valor.isEmpty())
            return;
        // A blank inside is a comment or a note left after the address.
        const QUrl url(valor);
        if (!url.isValid() || url.host().isEmpty() || valor.contains(u' ') ||
            valor.contains(u'\t') || (url.scheme() != u"https" && url.scheme() != u"http"))
            problemas << QStringLiteral("%1 = «%2» no es una dirección válida")
                             .arg(QLatin1String(donde), valor);
    };
    revisar(c.geocodificacion.host, "[Geocodificacion] Servidor");
    revisar(c.urlMosaicos, "[Mapa] Url");
    if (problemas.isEmpty())
        return {};
    return QStringLiteral("Revise mapa.ini: ") + problemas.join(QStringLiteral("; ")) +
           QStringLiteral(" (escriba, por ejemplo, https://servidor/ruta; un comentario va "
                          "en su propia línea, empezando con «;»).");
}

QString ArchivoConfiguracionMapa() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("mapa.ini"));
}

ConfiguracionMapa ConfiguracionMapaActual() {
    if (fijada())
        return *fijada();
    return LeerConfiguracionMapa(ArchivoConfiguracionMapa());
}

void EstablecerConfiguracionMapa(const ConfiguracionMapa& configuracion) {
    fijada() = configuracion;
}

} // namespace orva::casillas
