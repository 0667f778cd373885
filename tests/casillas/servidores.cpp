#include "servidores.h"

#include "platform/map/tilehttp.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <sys/prctl.h>

#include <csignal>

namespace orva::test {

QByteArray MosaicoPng(const QColor& color) {
    QImage mosaico(256, 256, QImage::Format_RGB32);
    mosaico.fill(color);
    QByteArray datos;
    QBuffer buffer(&datos);
    buffer.open(QIODevice::WriteOnly);
    mosaico.save(&buffer, "PNG");
    return datos;
}

ServidorMapa::ServidorMapa() : png_(MosaicoPng(kColorMosaico)) {
    if (!carpeta_.isValid())
        return;
    QFile archivo(carpeta_.filePath(QStringLiteral("mosaico.png")));
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(png_) != png_.size())
        return;
    archivo.close();

    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-sha256", "-days", "2",
                   "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-addext",
                   "basicConstraints=critical,CA:TRUE", "-keyout",
                   carpeta_.filePath("servidor.key"), "-out", certificado()});
    // Gives up if openssl runs past 60 s or exits non-zero; node is then never started and the
    // port stays 0.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        return;

    proceso_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The server goes with the test, even when the test dies.
    proceso_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    proceso_.start(QStringLiteral("node"), {QStringLiteral(ORVA_SERVIDOR_MAPA), certificado(),
                                            carpeta_.filePath("servidor.key"), archivo.fileName()});
    const QByteArray marca = "listening on 127.0.0.1:";
    QByteArray salida;
    // Output can arrive in pieces, so it is collected and parsed only once the marker is there and
    // the data ends with a newline. Thirty seconds with no output ends the loop with port 0.
    while (proceso_.waitForReadyRead(30000)) {
        salida += proceso_.readAll();
        if (const qsizetype en = salida.indexOf(marca); en >= 0 && salida.endsWith('\n')) {
            port_ = salida.mid(en + marca.size()).trimmed().toInt();
            break;
        }
    }
}

ServidorMapa::~ServidorMapa() {
    if (proceso_.state() != QProcess::NotRunning) {
        // Kills the server if it is still running, then waits up to 5 s for it to exit.
        proceso_.kill(); // our own child, by its process id
        proceso_.waitForFinished(5000);
    }
}

QString ServidorMapa::base() const {
    return QStringLiteral("https://127.0.0.1:%1").arg(port_);
}

QJsonObject ServidorMapa::estadisticas() const {
    platform::map::TileHttpClient cliente;
    const platform::map::TileDownload respuesta =
        cliente.get((base() + QStringLiteral("/estadisticas")).toUtf8(), "Pruebas",
                    QFile::encodeName(certificado()));
    // An empty or non-JSON reply gives an empty object, so callers read no requests.
    return QJsonDocument::fromJson(respuesta.data).object();
}

} // namespace orva::test
