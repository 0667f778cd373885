#include "people/huellasguardadas.h"

#include "data/catalog.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/dbconnection.h"
#include "data/errors.h"
#include "platform/progress/backgroundwork.h"

namespace orva::people {
namespace {

const QString kConsulta = QStringLiteral("master_personal_huellas");

/// Rows read between two looks at "Cancelar".
constexpr int kFilasPorVistazo = 256;

void Leer(data::DbConnection& enlace, const QByteArray& sql, std::vector<HuellaGuardada>& huellas,
          platform::WorkControl& control) {
    enlace.connect();
    control.checkCanceled();
    const QString faltanColumnas =
        QStringLiteral("La consulta SQL %1 no devuelve las columnas esperadas.").arg(kConsulta);
    // Streamed: the count grows as rows arrive and no second copy of every template is
    // kept by the connector. A cancel reads the rest of the rows before the link closes.
    int leidas = 0;
    const int columnas = enlace.streamRows(sql, [&](const data::StreamedRow& fila) {
        if (fila.size() < 3)
            throw data::Exception(faltanColumnas);
        if (!fila.isNull(0) && !fila.isNull(2)) {
            HuellaGuardada h;
            h.IdPersonal = fila.bytes(0).toInt();
            if (!fila.isNull(1))
                h.SNombreCompleto = QString::fromUtf8(fila.bytes(1)).trimmed();
            h.plantilla.assign(fila.data(2), fila.length(2));
            huellas.push_back(std::move(h));
        }
        control.setDone(++leidas);
        if (leidas % kFilasPorVistazo == 0)
            control.checkCanceled();
    });
    if (columnas == 0)
        throw data::Exception(
            QStringLiteral("La consulta SQL %1 no devuelve registros.").arg(kConsulta));
    if (columnas < 3)
        throw data::Exception(faltanColumnas);
    control.checkCanceled();
}

} // namespace

std::vector<HuellaGuardada> LeerHuellasGuardadas(QWidget* ventana, platform::ProgressStrip* tira) {
    data::Dataset consulta;
    if (!data::AsignarConsulta(&consulta, kConsulta, QStringLiteral("UPDATE"), false))
        throw data::Exception(QStringLiteral("No se encontró la consulta SQL %1").arg(kConsulta));
    const QByteArray sql = consulta.sql().toUtf8();
    // The worker's own link, its settings taken here: the program's links belong to the
    // window's thread.
    data::DbConnection enlace(QStringLiteral("huellas"));
    enlace.copySettings(data::connection().Uconnection);
    enlace.setConnectTimeout(kEsperaConexion);
    std::vector<HuellaGuardada> huellas;
    platform::runInBackground(
        [&](platform::WorkControl& control) { Leer(enlace, sql, huellas, control); }, tira, ventana,
        QStringLiteral("Leyendo huellas"));
    return huellas;
}

} // namespace orva::people
