#include "people/huellasguardadas.h"

#include "data/catalog.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/dbconnection.h"
#include "data/errors.h"
#include "platform/progress/backgroundwork.h"

#include <mysql.h>

namespace orva::people {
namespace {

const QString kConsulta = QStringLiteral("master_personal_huellas");

/// Rows read between two looks at "Cancelar".
constexpr int kFilasPorVistazo = 256;

/// What the worker needs to open its own link: copied on the window's thread, since the
/// program's links belong to it.
struct Enlace {
    QString servidor;
    unsigned puerto = 0;
    QString usuario;
    QString password;
    QString baseDatos;
};

void Leer(const Enlace& datos, const QByteArray& sql, std::vector<HuellaGuardada>& huellas,
          platform::WorkControl& control) {
    data::DbConnection enlace(QStringLiteral("huellas"));
    enlace.setServer(datos.servidor);
    enlace.setPort(datos.puerto);
    enlace.setUsername(datos.usuario);
    enlace.setPassword(datos.password);
    enlace.setDatabase(datos.baseDatos);
    enlace.setConnectTimeout(kEsperaConexion);
    enlace.connect();
    control.checkCanceled();
    // Streamed: the count grows as rows arrive and no second copy of every template is
    // kept by the connector. A cancel reads the rest of the rows before the link closes.
    data::ResultPtr resultado = enlace.queryStreamed(sql);
    if (!resultado)
        throw data::Exception(
            QStringLiteral("La consulta SQL %1 no devuelve registros.").arg(kConsulta));
    if (mysql_num_fields(resultado.get()) < 3)
        throw data::Exception(
            QStringLiteral("La consulta SQL %1 no devuelve las columnas esperadas.")
                .arg(kConsulta));
    int leidas = 0;
    while (MYSQL_ROW fila = mysql_fetch_row(resultado.get())) {
        const unsigned long* largos = mysql_fetch_lengths(resultado.get());
        if (fila[0] && fila[2]) {
            HuellaGuardada h;
            h.IdPersonal = QByteArray(fila[0], static_cast<qsizetype>(largos[0])).toInt();
            if (fila[1])
                h.SNombreCompleto =
                    QString::fromUtf8(fila[1], static_cast<qsizetype>(largos[1])).trimmed();
            h.plantilla.assign(fila[2], largos[2]);
            huellas.push_back(std::move(h));
        }
        control.setDone(++leidas);
        if (leidas % kFilasPorVistazo == 0)
            control.checkCanceled();
    }
    if (mysql_errno(enlace.handle()) != 0)
        enlace.raiseLastError();
    resultado.reset();
    enlace.finishResults();
    control.checkCanceled();
}

} // namespace

std::vector<HuellaGuardada> LeerHuellasGuardadas(QWidget* ventana, platform::ProgressStrip* tira) {
    data::Dataset consulta;
    if (!data::AsignarConsulta(&consulta, kConsulta, QStringLiteral("UPDATE"), false))
        throw data::Exception(QStringLiteral("No se encontró la consulta SQL %1").arg(kConsulta));
    const QByteArray sql = consulta.sql().toUtf8();
    const data::DbConnection& principal = data::connection().Uconnection;
    const Enlace datos{principal.server(), principal.port(), principal.username(),
                       principal.password(), principal.database()};
    std::vector<HuellaGuardada> huellas;
    platform::runInBackground(
        [&](platform::WorkControl& control) { Leer(datos, sql, huellas, control); }, tira, ventana,
        QStringLiteral("Leyendo huellas"));
    return huellas;
}

} // namespace orva::people
