#pragma once
// Local servers of the map tests: a certificate made for 127.0.0.1 (its own authority),
// and the node server of servidor.js with the tiles and the geocoding service over TLS.
// Nothing leaves the machine.
#include <QColor>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace orva::test {

/// A PNG tile of one colour.
QByteArray MosaicoPng(const QColor& color);
/// The colour of the tiles the server gives.
inline const QColor kColorMosaico(40, 160, 90);

class ServidorMapa {
public:
    /// Makes the certificate and starts the server; port() is 0 when it did not start.
    ServidorMapa();
    ~ServidorMapa();
    ServidorMapa(const ServidorMapa&) = delete;
    ServidorMapa& operator=(const ServidorMapa&) = delete;

    int port() const { return port_; }
    /// "https://127.0.0.1:<port>".
    QString base() const;
    /// The certificate the client must trust (PEM).
    QString certificado() const { return carpeta_.filePath(QStringLiteral("servidor.crt")); }
    /// The PNG every good tile is.
    const QByteArray& png() const { return png_; }
    /// What the server saw (see servidor.js).
    QJsonObject estadisticas() const;

private:
    QTemporaryDir carpeta_;
    QProcess proceso_;
    QByteArray png_;
    int port_ = 0;
};

} // namespace orva::test
