#include "people/fotocarpetas.h"

#include "data/errors.h"
#include "people/fotocompresion.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace orva::people {
namespace {

constexpr QFile::Permissions kSoloElUsuario = QFile::ReadOwner | QFile::WriteOwner |
                                              QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser |
                                              QFile::ExeUser;
constexpr QFile::Permissions kArchivoDelUsuario =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;

/// Makes `carpeta` (its parents as needed) a real folder open to the user alone. Created
/// with those rights from the start, so it is never open to others, even for a moment.
void CarpetaDelUsuario(const QString& carpeta) {
    const QFileInfo info(carpeta);
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        throw data::Exception(QStringLiteral("La carpeta %1 no es una carpeta propia.")
                                  .arg(QDir::toNativeSeparators(carpeta)));
    if (!info.exists()) {
        QDir().mkpath(info.absolutePath());
        if (!QDir().mkdir(carpeta, kSoloElUsuario) && !QFileInfo(carpeta).isDir())
            throw data::Exception(QStringLiteral("No se pudo crear la carpeta ") +
                                  QDir::toNativeSeparators(carpeta));
    } else if ((info.permissions() & ~kSoloElUsuario) != 0) {
        // Left open by an earlier version or by hand: closed to others again.
        QFile::setPermissions(carpeta, kSoloElUsuario);
    }
}

} // namespace

QString CarpetaPrivada(const QString& nombre) {
    const QString datos = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (datos.isEmpty())
        throw data::Exception(QStringLiteral("No se encontró la carpeta de datos del usuario."));
    CarpetaDelUsuario(datos);
    const QString carpeta = QDir(datos).filePath(nombre);
    CarpetaDelUsuario(carpeta);
    return carpeta;
}

QString CarpetaPendientes() {
    return CarpetaPrivada(QStringLiteral("Pendientes"));
}

void CrearArchivoPrivado(const QString& carpeta, const QString& prefijo, const QString& sufijo,
                         QFile& archivo) {
    const QDir dir(carpeta);
    for (int intento = 0; intento < 16; ++intento) {
        const QString azar =
            QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, u'0');
        archivo.setFileName(dir.filePath(prefijo + MarcaDeTiempo() + u'_' + azar + sufijo));
        // NewOnly: never an existing file, nor one put there under our name beforehand.
        if (archivo.open(QIODevice::WriteOnly | QIODevice::NewOnly, kArchivoDelUsuario))
            return;
        if (!archivo.exists())
            break;
    }
    throw data::Exception(QStringLiteral("No se pudo crear un archivo en %1: %2")
                              .arg(QDir::toNativeSeparators(carpeta), archivo.errorString()));
}

} // namespace orva::people
