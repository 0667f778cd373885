// Moving 1,000 assignments to another leader, as the leader-change dialog does: each row
// saved by itself with its action-log entry in one transaction. Measured against a plain
// UPDATE loop on the bare connector, one statement per row, in the same run on the same
// server and rows. Every iteration moves the rows to the other of two leaders.
#include "assignments/asignacionmasiva.h"
#include "assignments/cambiarlideres.h"
#include "assignments/cambiarlideres_escritura.h"
#include "benchsupport.h"
#include "data/binding.h"
#include "data/catalog.h"
#include "data/connection.h"
#include "data/dbconnection.h"
#include "data/errors.h"
#include "data/session.h"
#include "platform/editors/dblookup.h"
#include "platform/grid/gridview.h"

#include <QCoreApplication>
#include <QProcess>
#include <QPushButton>
#include <QTreeView>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <mysql.h>
#include <vector>

using namespace orva;

namespace {

constexpr int kFilas = 1000;
/// Rows 3 … 1002 (people 3 … 1002) sit under leader 1 or 2 (rows 1 and 2).
constexpr int kPrimera = 3;

const QString& BaseDatos() {
    static const QString nombre = bench::env("ORVA_BENCH_MASIVA_DB", "orva_bench_masiva");
    return nombre;
}

bool Conectar() {
    data::Tconnection& c = data::connection();
    c.setParametros(bench::env("ORVA_DB_HOST", "127.0.0.1"),
                    bench::env("ORVA_DB_PORT", "3406").toUInt(), bench::env("ORVA_DB_USER", "orva"),
                    bench::env("ORVA_DB_PASSWORD", "orva"), BaseDatos());
    c.Uconnection.connect();
    c.zConnection.connect();
    return true;
}

/// The rows of the run, made afresh: 1,000 people under leader 1, the session user's
/// structure, an empty log.
void LlenarFilas() {
    data::DbConnection& link = data::connection().Uconnection;
    for (const char* sql : {
             "DELETE FROM kardex_sistema",
             "DELETE FROM activ_usuarios_estructuras",
             "DELETE FROM activ_asignaciones",
             "DELETE FROM master_personal",
             "INSERT IGNORE INTO master_usuarios (IdUsuario, sUsuario, sNombre) VALUES "
             "(1, 'bench', 'BENCH')",
             "INSERT IGNORE INTO activ_estructuras (IdEstructura, SCodigo, SDescripcion) "
             "VALUES (1, 'ETR000001', 'BENCH')",
             "INSERT INTO activ_usuarios_estructuras (IdUsuario, IdEstructura) VALUES (1, 1)",
             "INSERT INTO master_personal (IdPersonal, SCodigo, SNombre, SAPaterno, SAMaterno, "
             "SINE) SELECT seq, CONCAT('PER', LPAD(seq, 7, '0')), CONCAT('N', seq), "
             "CONCAT('P', seq), CONCAT('M', seq), CONCAT('BENCH', LPAD(seq, 13, '0')) "
             "FROM seq_1_to_1002",
             "INSERT INTO activ_asignaciones (IdAsignacion, IdPersonal, SINE, IdEstructura, "
             "IdCargo, IdLider, DFechaMovimiento, ETipoMovimiento, EActualMov) SELECT seq, seq, "
             "CONCAT('BENCH', LPAD(seq, 13, '0')), 1, IF(seq <= 2, 1, 4), IF(seq <= 2, 0, 1), "
             "CURDATE(), 'Alta', 'Si' FROM seq_1_to_1002",
         })
        link.execute(sql);
}

bool Preparar() {
    try {
        Conectar();
    } catch (const data::DatabaseError& e) {
        if (e.code() != 1049) { // unknown database: made below
            std::printf("No se pudo conectar (¿servidor iniciado? db/server.sh start): %s\n",
                        qPrintable(e.message()));
            return false;
        }
        std::printf("Creando la base %s…\n", qPrintable(BaseDatos()));
        std::fflush(stdout);
        QProcess crear;
        crear.setProcessChannelMode(QProcess::ForwardedChannels);
        crear.start(bench::sourceDir() + QStringLiteral("/db/create_db.sh"),
                    {BaseDatos(), QStringLiteral("--replace")});
        if (!crear.waitForFinished(-1) || crear.exitCode() != 0) {
            std::printf("No se pudo crear la base %s; no se mide.\n", qPrintable(BaseDatos()));
            return false;
        }
        Conectar();
    }
    data::CargarConsultasSQL();
    data::SesionActual s;
    s.IdUsuarioActual = 1;
    s.sUsuarioActual = QStringLiteral("bench");
    s.sNombreUsuario = QStringLiteral("BENCH");
    data::establecerSesion(s);
    LlenarFilas();
    return true;
}

/// The leader the rows sit under now, and the other one.
int LiderActual() {
    data::Dataset q(&data::connection().Uconnection);
    q.setSql(QStringLiteral("SELECT IdLider FROM activ_asignaciones WHERE IdAsignacion = 3"));
    q.open();
    return static_cast<int>(q.field(0).asInteger());
}

/// The reference: one UPDATE per row on the bare connector, each committed by itself.
void UpdateLoop() {
    MYSQL* m = data::connection().Uconnection.handle();
    const int nuevo = LiderActual() == 1 ? 2 : 1;
    for (int id = kPrimera; id < kPrimera + kFilas; ++id) {
        const QByteArray sql = QByteArray("UPDATE activ_asignaciones SET IdLider = ") +
                               QByteArray::number(nuevo) +
                               " WHERE IdAsignacion = " + QByteArray::number(id);
        if (mysql_real_query(m, sql.constData(), static_cast<unsigned long>(sql.size())) != 0)
            throw data::Exception(QString::fromUtf8(mysql_error(m)));
    }
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

/// Every iteration times the reference loop and then the measured run, each moving the
/// rows to the other leader: on a machine whose load changes, each ratio compares two runs
/// made moments apart. The counters give the medians.
template <typename Preparar, typename Mover>
void Medir(benchmark::State& state, Preparar&& preparar, Mover&& mover) {
    std::vector<double> propios, referencias, razones;
    for (auto _ : state) {
        state.PauseTiming();
        const auto inicio = bench::Clock::now();
        UpdateLoop();
        const double referencia = bench::seconds(inicio);
        preparar();
        state.ResumeTiming();
        const auto desde = bench::Clock::now();
        mover();
        const double propio = bench::seconds(desde);
        state.SetIterationTime(propio);
        propios.push_back(propio);
        referencias.push_back(referencia);
        razones.push_back(propio / referencia);
    }
    state.counters["rows"] = kFilas;
    state.counters["rows_per_second"] = kFilas / Mediana(propios);
    state.counters["ms_per_row"] = Mediana(propios) * 1000.0 / kFilas;
    state.counters["plain_rows_per_second"] = kFilas / Mediana(referencias);
    state.counters["ratio_to_plain_update"] = Mediana(razones);
}

/// What one "Aceptar" asks of the data layer: the rows moved from the present leader.
assignments::Reasignacion Movimiento(int nuevo) {
    assignments::Reasignacion r;
    r.columna = QStringLiteral("IdLider");
    r.valor = nuevo;
    r.bitacora = QStringLiteral("Asignación de Líder P%1 M%1 N%1 a Colaborador ").arg(nuevo);
    for (int id = kPrimera; id < kPrimera + kFilas; ++id)
        r.filas << assignments::FilaAsignada{id, QStringLiteral("P%1 M%1 N%1").arg(id)};
    return r;
}

/// The rows saved one by one through the holder's list, each with its log entry.
void BM_SaveEachRowWithItsLog(benchmark::State& state) {
    std::unique_ptr<data::Dataset> lista;
    assignments::Reasignacion r;
    Medir(
        state,
        [&] {
            const int actual = LiderActual();
            lista = std::make_unique<data::Dataset>(&data::connection().Uconnection);
            data::AsignarConsulta(lista.get(),
                                  QStringLiteral("activ_asignaciones_activistas_lideres"),
                                  QStringLiteral("UPDATE"), true);
            data::FiltrarConsulta(*lista, QStringLiteral("IdLider, IdEstructura"), {actual, -1});
            lista->open();
            r = Movimiento(actual == 1 ? 2 : 1);
        },
        [&] {
            const auto res = assignments::Reasignar(*lista, r);
            if (res.cambiadas != kFilas)
                throw data::Exception(res.error);
        });
}

/// The whole of "Aceptar" in the dialog, as the user meets it: the rows written off the
/// window's thread with the progress strip, and the list read again.
void BM_AceptarInTheDialog(benchmark::State& state) {
    std::unique_ptr<assignments::TfrmAsignacion_masiva> w;
    QPointer<assignments::TfrmCambiar_Lideres> dialogo;
    int destino = 0;
    Medir(
        state,
        [&] {
            w = std::make_unique<assignments::TfrmAsignacion_masiva>();
            w->resize(1024, 768);
            w->show();
            const int actual = LiderActual();
            w->uCargos.locate(QStringLiteral("IdPersonal"), actual);
            w->cxGridViewCargos->setCurrentSourceRow(w->uCargos.currentRow());
            w->cxGridViewAsignaciones->treeView()->selectAll();
            w->cxAsignarLider->click();
            dialogo = w->findChildren<assignments::TfrmCambiar_Lideres*>().last();
            destino = actual == 1 ? 2 : 1;
            dialogo->cxAsignarLider->setEditorValue(destino);
        },
        [&] {
            dialogo->cxAceptar->click();
            if (LiderActual() != destino)
                throw data::Exception(QStringLiteral("Las filas no se movieron."));
        });
    w.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

BENCHMARK(BM_SaveEachRowWithItsLog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AceptarInTheDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    return bench::runGuiBenchmarks(argc, argv, Preparar);
}
