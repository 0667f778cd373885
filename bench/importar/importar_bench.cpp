// Importing a template of 10,000 people through the import window (workbook read, the
// three passes, every row's geography and catalogs looked up, keys, codes, people and
// assignments written) against LOAD DATA LOCAL INFILE of the same people into the same
// table, measured in the same run on the same server. Goal: 1,000 rows a second or more.
#include "benchsupport.h"
#include "data/catalog.h"
#include "data/connection.h"
#include "importar/importardatos.h"
#include "platform/dialogs/scripteddialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <mysql.h>
#include <xlsxwriter.h>

using namespace orva;
using bench::Clock;
using bench::seconds;

namespace {

// The row count comes from ORVA_BENCH_IMPORT_ROWS, 10,000 if unset, and is read once at program
// start.
const int kFilas = bench::env("ORVA_BENCH_IMPORT_ROWS", "10000").toInt();
// Holds the workbook and the tab-separated file; both go away with the folder when the program
// ends.
QTemporaryDir carpeta;
QString plantilla;
QString textoCarga; // the same people as tab-separated text for LOAD DATA
// The best of three LOAD DATA times, set in Preparar; BM_ImportWindow divides by it for its ratio.
double referencia = 0;

QString Base() {
    return bench::env("ORVA_BENCH_IMPORT_DB", "orva_bench_importar");
}

QString Clave(int i) {
    // Example: Clave(7) gives "IMPORT000000000007", the number zero-padded to 12 digits.
    return QStringLiteral("IMPORT%1").arg(i, 12, 10, QChar(u'0'));
}

/// The template: every row new, a hundred localities, ten zones and structures.
void EscribirPlantilla() {
    plantilla = carpeta.filePath(QStringLiteral("plantilla.xlsx"));
    const QByteArray ruta = plantilla.toUtf8();
    lxw_workbook* libro = workbook_new(ruta.constData());
    // Only column 0 has a header; data starts on row 1, and columns 12 to 14, 20, 21 and 25 stay
    // empty.
    lxw_worksheet* hoja = workbook_add_worksheet(libro, "Plantilla");
    worksheet_write_string(hoja, 0, 0, "CLAVE", nullptr);
    QStringList lineas;
    for (int i = 0; i < kFilas; ++i) {
        const auto f = static_cast<lxw_row_t>(i + 1);
        auto texto = [&](lxw_col_t c, const QString& v) {
            worksheet_write_string(hoja, f, c, v.toUtf8().constData(), nullptr);
        };
        const QString clave = Clave(i);
        texto(0, clave);
        // Cycles through 50 values, 100 to 149.
        worksheet_write_number(hoja, f, 1, 100 + i % 50, nullptr);
        worksheet_write_number(hoja, f, 2, 2030, nullptr);
        texto(3, QStringLiteral("ACTIVISTA"));
        texto(4, QStringLiteral("PATERNO%1").arg(i));
        texto(5, QStringLiteral("MATERNO"));
        texto(6, QStringLiteral("NOMBRE"));
        texto(7, QStringLiteral("Mujer"));
        worksheet_write_number(hoja, f, 8, 32874 + i % 3000, nullptr);
        texto(9, QStringLiteral("LICENCIATURA"));
        texto(10, QStringLiteral("SOLTERO"));
        texto(11, QStringLiteral("7711234567"));
        texto(15, QStringLiteral("LOCALIDAD %1").arg(i % 100));
        texto(16, QStringLiteral("ZONA %1").arg(i % 10));
        texto(17, QStringLiteral("CALLE %1").arg(i));
        texto(18, QStringLiteral("PARTIDO"));
        // Each block of 100 rows names the first person of its block: row 257 names "PATERNO200
        // MATERNO NOMBRE", and row 200 names itself.
        texto(19, QStringLiteral("PATERNO%1 MATERNO NOMBRE").arg(i / 100 * 100));
        texto(22, QStringLiteral("ESTRUCTURA %1").arg(i % 10));
        texto(23, QStringLiteral("Alta"));
        texto(24, QStringLiteral("NUEVO"));
        // Twenty values, "42000" to "42019".
        texto(26, QStringLiteral("42%1").arg(i % 20, 3, 10, QChar(u'0')));
        texto(27, QStringLiteral("MUNICIPIO %1").arg(i % 5));
        texto(28, QStringLiteral("HIDALGO"));
        // Example: row 0 becomes
        // "1000000\tPER1000000\tNOMBRE\tPATERNO0\tMATERNO\tMujer\t1990-01-01\tIMPORT000000000000\t2030",
        // in the order of the column list CargaMasiva gives LOAD DATA.
        lineas << QStringLiteral(
                      "%1\tPER%2\tNOMBRE\tPATERNO%3\tMATERNO\tMujer\t1990-01-01\t%4\t2030")
                      .arg(1000000 + i)
                      .arg(1000000 + i)
                      .arg(i)
                      .arg(clave);
    }
    // The workbook is written to disk only when closed, before the import window reads it.
    workbook_close(libro);
    textoCarga = carpeta.filePath(QStringLiteral("personas.tsv"));
    QFile archivo(textoCarga);
    archivo.open(QIODevice::WriteOnly);
    // Lines are joined with no trailing newline, so LOAD DATA sees exactly kFilas rows.
    archivo.write(lineas.join(u'\n').toUtf8());
}

void Ejecutar(const QString& sql) {
    data::connection().Uconnection.execute(sql);
}

/// Leaves the database as it was before an import.
void Limpiar() {
    // Catalogs are emptied down to the rows Preparar seeded, and geography, structures and people
    // fully, so every imported row is new again at each iteration.
    for (const char* sql : {"delete from activ_asignaciones", "delete from master_personal",
                            "delete from master_localidades", "delete from activ_secciones",
                            "delete from master_municipios", "delete from master_codigo_postal",
                            "delete from activ_zonas", "delete from activ_estructuras",
                            "delete from activ_motivos where IdMotivo > 1",
                            "delete from activ_cargos where IdCargo > 4",
                            "delete from activ_grado_estudios where IdGradoEstudios > 1",
                            "delete from activ_estado_civil where IdEstadoCivil > 1"})
        Ejecutar(QString::fromLatin1(sql));
}

/// The reference: the same people loaded into master_personal by the server in bulk, on
/// a link of its own that allows loading a local file.
double CargaMasiva() {
    const data::DbConnection& u = data::connection().Uconnection;
    // A separate handle, since local-file loading must be enabled with mysql_options before
    // connecting; it uses Uconnection's server, credentials, database and port.
    MYSQL* m = mysql_init(nullptr);
    const unsigned si = 1;
    mysql_options(m, MYSQL_OPT_LOCAL_INFILE, &si);
    if (!mysql_real_connect(m, u.server().toUtf8().constData(), u.username().toUtf8().constData(),
                            u.password().toUtf8().constData(), u.database().toUtf8().constData(),
                            u.port(), nullptr, 0)) {
        std::printf("Sin conexión para la carga masiva: %s\n", mysql_error(m));
        mysql_close(m);
        // Returning 0 marks failure; Preparar's referencia > 0 check then stops the run.
        return 0;
    }
    const QByteArray sql =
        QStringLiteral("LOAD DATA LOCAL INFILE '%1' INTO TABLE master_personal "
                       "(IdPersonal, SCodigo, SNombre, SAPaterno, SAMaterno, ESexo, "
                       "DFechaNacimiento, SINE, IVigencia)")
            .arg(textoCarga)
            .toUtf8();
    // Only the load is timed, not the connection or cleanup.
    const auto inicio = Clock::now();
    const int fallo = mysql_real_query(m, sql.constData(), static_cast<unsigned long>(sql.size()));
    const double s = seconds(inicio);
    if (fallo)
        std::printf("La carga masiva falló: %s\n", mysql_error(m));
    mysql_close(m);
    // The loaded people are removed so the next load and the import start from an empty table and
    // their IdPersonal values do not collide.
    Ejecutar(QStringLiteral("delete from master_personal"));
    return s;
}

void BM_LoadDataInfile(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        const double s = CargaMasiva();
        state.SetIterationTime(s);
        total += s;
    }
    // Example: three loads totalling 0.6 s give a mean of 0.2 s, so 10,000 / 0.2 = 50,000 rows a
    // second.
    state.counters["rows_per_second"] = kFilas / (total / static_cast<double>(state.iterations()));
}

void BM_ImportWindow(benchmark::State& state) {
    auto* dialogos = new platform::ScriptedDialogs;
    // The scripted dialogs are handed over as a unique_ptr; the raw pointer is kept to queue
    // answers and read back the texts shown.
    platform::installDialogs(std::unique_ptr<platform::Dialogs>(dialogos));
    importar::TfrmImportarDatos_Roziradad ventana;
    ventana.resize(1024, 700);
    ventana.show();
    const double media = bench::timeEach(state, Limpiar, [&] {
        // The answers are queued before the click: the template path for the file prompt, then
        // Yes.
        dialogos->answerFile(plantilla).answerYes();
        ventana.cxImportar->click();
    });
    data::Dataset cuenta(&data::connection().Uconnection);
    cuenta.setSql(QStringLiteral("select count(*) from activ_asignaciones"));
    cuenta.open();
    // Counts the assignments left by the last import, as a check that rows were really written.
    state.counters["assignments_stored"] = static_cast<double>(cuenta.field(0).asInteger());
    state.counters["rows_per_second"] = kFilas / media;
    // Example: a 10 s import against a 0.25 s load gives a ratio of 40.
    state.counters["ratio_to_load_data"] = media / referencia;
    const QStringList informes = dialogos->texts(platform::DialogKind::Information);
    // The run counts only if the last information dialog is the success message; otherwise it is
    // skipped with that last text, or none.
    if (informes.isEmpty() || informes.last() != u"Proceso Terminado con exito...")
        state.SkipWithError(("la importación no terminó: " +
                             (informes.isEmpty() ? QString() : informes.last()).toStdString())
                                .c_str());
}

BENCHMARK(BM_LoadDataInfile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

bool Preparar() {
    QProcess crear;
    crear.setProcessChannelMode(QProcess::ForwardedChannels);
    // Recreates the database from scratch with db/create_db.sh before connecting to it.
    crear.start(bench::sourceDir() + QStringLiteral("/db/create_db.sh"),
                {Base(), QStringLiteral("--replace")});
    if (!crear.waitForFinished(-1) || crear.exitCode() != 0) {
        std::printf("No se pudo crear la base %s con db/create_db.sh; no se mide.\n",
                    qPrintable(Base()));
        return false;
    }
    data::Tconnection& c = data::connection();
    c.setParametros(bench::env("ORVA_DB_HOST", "127.0.0.1"),
                    bench::env("ORVA_DB_PORT", "3406").toUInt(), bench::env("ORVA_DB_USER", "orva"),
                    bench::env("ORVA_DB_PASSWORD", "orva"), Base());
    c.Uconnection.connect();
    c.zConnection.connect();
    data::CargarConsultasSQL();
    // Seeds id 1 of each catalog with the names the template uses (HIDALGO, NUEVO, LICENCIATURA,
    // SOLTERO, PARTIDO), so the import finds them.
    Ejecutar(QStringLiteral("insert into master_pais (IdPais, SPais) values (1, 'MEXICO')"));
    Ejecutar(QStringLiteral("insert into master_estado (IdEstado, IdPais, SEstado) values "
                            "(1, 1, 'HIDALGO')"));
    Ejecutar(QStringLiteral("insert into activ_motivos (IdMotivo, sDescripcion) values "
                            "(1, 'NUEVO')"));
    Ejecutar(QStringLiteral("insert into activ_grado_estudios (IdGradoEstudios, sDescripcion) "
                            "values (1, 'LICENCIATURA')"));
    Ejecutar(QStringLiteral("insert into activ_estado_civil (IdEstadoCivil, SDescripcion) "
                            "values (1, 'SOLTERO')"));
    Ejecutar(QStringLiteral("insert into activ_partidos (IdPartido, SNombre) values "
                            "(1, 'PARTIDO')"));
    EscribirPlantilla();
    referencia = CargaMasiva();
    // The reference is the fastest of three loads.
    for (int i = 1; i < 3; ++i)
        referencia = std::min(referencia, CargaMasiva());
    // Any failed load returns 0 and makes the minimum 0, so measuring is refused.
    return referencia > 0;
}

} // namespace

int main(int argc, char** argv) {
    return bench::runGuiBenchmarks(argc, argv, Preparar);
}
