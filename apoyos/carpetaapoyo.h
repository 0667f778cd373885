#pragma once
// The documents of a support delivery live in the object storage under the delivery's
// folder prefix; nothing about them is kept in the database besides that prefix. These
// are the storage steps the delivery windows take, written without any widget so that
// they run on a worker thread (see EnSegundoPlano).
#include "exchange/aws_s3_creds.h"

#include <QString>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace orva::platform {
class ProgressStrip;
class WorkControl;
} // namespace orva::platform

namespace orva::apoyos {

/// "apoyos/APOYO-<id>/": the folder of a delivery's documents.
QString PrefijoApoyo(qlonglong idApoyo);

/// The prefix listed for a folder text: the trimmed text, or PrefijoApoyo when it is
/// empty, always ending with "/".
QString PrefijoCarpeta(qlonglong idApoyo, const QString& carpeta);

/// The name shown for an object key: backslashes read as "/", then the text after the
/// last "/" or ":". Empty for a key that names a folder (ends with "/").
QString NombreDocumento(const QString& llave);

/// Whether the access key, secret key, region and bucket are all given.
bool CredencialesCompletas(const exchange::TAwsCreds& creds);

/// Every key under a prefix, page after page.
struct ListadoCarpeta {
    std::vector<std::string> llaves;
    /// The first page failed: the client's last-error text (nothing was listed).
    std::string error;
};
ListadoCarpeta ListarCarpeta(const exchange::TAwsCreds& creds, const std::string& prefijo,
                             platform::WorkControl* control = nullptr);

/// What removing a delivery's folder did.
struct BorradoCarpeta {
    /// The first page could not be listed (its error text); nothing was removed.
    std::string errorListado;
    /// Keys whose removal failed, each with the client's error text.
    std::vector<std::pair<std::string, std::string>> fallidos;
    /// The folder key itself could not be removed in two attempts (its error text).
    std::string errorCarpeta;
    int borrados = 0;
};
/// Removes every object under the prefix, page by page (each page listed again from the
/// token of the last), going on past a key that fails, then the prefix key itself.
BorradoCarpeta BorrarCarpeta(const exchange::TAwsCreds& creds, const std::string& prefijo,
                             platform::WorkControl* control = nullptr);

/// Runs storage work on a worker thread while `ventana` waits with its strip showing
/// `leyenda`, a count and "Cancelar"; the transfer under way stops when the user cancels
/// (platform::WorkCanceled is then raised here). Errors of the work come back as thrown.
void EnSegundoPlano(const std::function<void(platform::WorkControl&)>& trabajo,
                    platform::ProgressStrip* tira, QWidget* ventana, const QString& leyenda);

} // namespace orva::apoyos
