#pragma once
// Where the photo files of the user live: folders of the user's own data folder that only
// the user may enter, and files created there under names no one can guess, readable by
// the user alone (a shared temporary folder would show other users the photos).
#include <QFile>
#include <QString>

namespace orva::people {

/// The folder `nombre` under the user's data folder, created when missing; it and the
/// data folder itself are open to the user alone (mode 0700). Raises data::Exception
/// when it cannot be created or is not a plain folder.
QString CarpetaPrivada(const QString& nombre);

/// The folder of photos prepared for the next save: CarpetaPrivada("Pendientes").
QString CarpetaPendientes();

/// Creates a new file in `carpeta` named prefijo + MarcaDeTiempo + "_" + a random part +
/// sufijo, only if nothing has that name yet, readable and writable by its owner alone
/// (mode 0600), and leaves `archivo` open for writing on it. Raises data::Exception
/// when no file can be created.
void CrearArchivoPrivado(const QString& carpeta, const QString& prefijo, const QString& sufijo,
                         QFile& archivo);

} // namespace orva::people
