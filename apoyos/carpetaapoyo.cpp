/*
 * Holds the storage steps for delivery documents: the folder prefix of a delivery, the display
 * name of a key, a credentials check, paged listing and removal of a prefix, and a background
 * runner. Listing and removal share RecorrerPaginas, which walks the pages with the continuation
 * token and hands each page to a callback. When a WorkControl is given, these steps check it for
 * cancellation and report progress through it. EnSegundoPlano ties storage transfers to that
 * control and turns the client's cancel exception into platform::WorkCanceled.
 */
#include "apoyos/carpetaapoyo.h"

#include "exchange/aws_s3.h"
#include "platform/progress/backgroundwork.h"

#include <algorithm>

namespace orva::apoyos {

QString PrefijoApoyo(qlonglong idApoyo) {
    // For example, key 42 gives "apoyos/APOYO-42/".
    return QStringLiteral("apoyos/APOYO-%1/").arg(idApoyo);
}

// For example, " x/y " gives "x/y/", and an empty text with key 7 gives "apoyos/APOYO-7/".
QString PrefijoCarpeta(qlonglong idApoyo, const QString& carpeta) {
    QString prefijo = carpeta.trimmed();
    if (prefijo.isEmpty())
        prefijo = PrefijoApoyo(idApoyo);
    if (!prefijo.endsWith(QLatin1Char('/')))
        prefijo += QLatin1Char('/');
    return prefijo;
}

QString NombreDocumento(const QString& llave) {
    if (llave.endsWith(QLatin1Char('/')))
        return {};
    QString texto = llave;
    texto.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // For example, "a\b/c.pdf" becomes "a/b/c.pdf", the cut falls at index 3, and the name is
    // "c.pdf". With no "/" or ":", the cut is -1 and the whole key is returned.
    const qsizetype corte =
        std::max(texto.lastIndexOf(QLatin1Char('/')), texto.lastIndexOf(QLatin1Char(':')));
    return texto.mid(corte + 1);
}

bool CredencialesCompletas(const exchange::TAwsCreds& creds) {
    return !creds.AccessKey.empty() && !creds.SecretKey.empty() && !creds.Region.empty() &&
           !creds.Bucket.empty();
}

namespace {

/// Pages through the prefix, handing each page to `pagina`. The error of a first page
/// that fails; a later page that fails ends the walk as the last one would.
std::string RecorrerPaginas(const exchange::TAwsCreds& creds, const std::string& prefijo,
                            platform::WorkControl* control,
                            const std::function<void(const std::vector<std::string>&)>& pagina) {
    std::string token;
    for (bool primera = true;; primera = false) {
        if (control)
            control->checkCanceled();
        std::string siguiente;
        const std::vector<std::string> llaves =
            exchange::S3ListObjects(creds, prefijo, token, siguiente);
        // An empty page ends the walk. Its error counts only on the first page, so a failure on a
        // later page looks like the end of the list.
        if (llaves.empty()) {
            // The last error is shared: read it right after the call.
            const std::string error = exchange::S3LastError();
            if (primera && !error.empty())
                return error;
            return {};
        }
        pagina(llaves);
        // An empty next token means this was the last page.
        token = siguiente;
        if (token.empty())
            return {};
    }
}

} // namespace

ListadoCarpeta ListarCarpeta(const exchange::TAwsCreds& creds, const std::string& prefijo,
                             platform::WorkControl* control) {
    ListadoCarpeta listado;
    listado.error = RecorrerPaginas(creds, prefijo, control, [&](const auto& llaves) {
        listado.llaves.insert(listado.llaves.end(), llaves.begin(), llaves.end());
        if (control)
            control->setDone(static_cast<int>(listado.llaves.size()));
    });
    return listado;
}

BorradoCarpeta BorrarCarpeta(const exchange::TAwsCreds& creds, const std::string& prefijo,
                             platform::WorkControl* control) {
    BorradoCarpeta borrado;
    borrado.errorListado = RecorrerPaginas(creds, prefijo, control, [&](const auto& llaves) {
        // The total is unknown at the start and grows page by page. For example, pages of 1000 and
        // 200 keys give totals of 1000 and then 1200.
        if (control)
            control->setTotal(control->total() + static_cast<int>(llaves.size()));
        for (const std::string& llave : llaves) {
            // Cancellation is checked before each key, so a long page stops promptly.
            if (control)
                control->checkCanceled();
            if (exchange::S3DeleteObject(creds, llave))
                ++borrado.borrados;
            else
                borrado.fallidos.emplace_back(llave, exchange::S3LastError());
            if (control)
                control->addDone();
        }
    });
    // The folder key itself, which some tools leave as an object of its own.
    if (!exchange::S3DeleteObject(creds, prefijo) && !exchange::S3DeleteObject(creds, prefijo))
        borrado.errorCarpeta = exchange::S3LastError();
    return borrado;
}

void EnSegundoPlano(const std::function<void(platform::WorkControl&)>& trabajo,
                    platform::ProgressStrip* tira, QWidget* ventana, const QString& leyenda) {
    platform::runInBackground(
        [&trabajo](platform::WorkControl& control) {
            // Lets a transfer under way see the user's cancel for as long as the work runs. The
            // client's cancel exception is rethrown as WorkCanceled, which is what the callers
            // catch.
            const exchange::S3TransferScope vigilancia(
                {{}, [&control] { return control.canceled(); }});
            try {
                trabajo(control);
            } catch (const exchange::AwsS3Canceled&) {
                throw platform::WorkCanceled();
            }
        },
        tira, ventana, leyenda);
}

} // namespace orva::apoyos
