/*
 * Prepares and reaches the benchmarks' demo database. connectTo points the module connection at
 * the ORVA_DB_* server and opens both of its links. connectToDemoPeople runs db/create_db.sh when
 * the database is unknown or has fewer than benchPeople people, then reconnects and counts again.
 * prepareDemoDatabase also loads the statement catalogue and checks for the people statement,
 * which assignPeopleList and timePeopleListOpen then use for the reference list.
 */
#include "demodatabase.h"

#include "benchsupport.h"
#include "data/binding.h"
#include "data/catalog.h"
#include "data/connection.h"
#include "data/errors.h"

#include <QProcess>
#include <cstdio>

namespace orva::bench {

namespace {

/// People in the connected database; -1 when they cannot be counted.
int countPeople() {
    try {
        // Counts on the Uconnection link. Any data::Exception gives -1, which is below any
        // non-negative benchPeople, so the caller rebuilds the database.
        data::Dataset count(&data::connection().Uconnection);
        count.setSql(QStringLiteral("SELECT COUNT(*) FROM master_personal"));
        count.open();
        return static_cast<int>(count.field(0).asInteger());
    } catch (const data::Exception&) {
        return -1;
    }
}

// Open means both links connected. NoDatabase means the server answered but the database is
// unknown, which leads to its creation. Down is any other connection error, already printed.
enum class Link { Open, NoDatabase, Down };

/// Connects the module's links to `db`; says why not unless the database is only missing.
Link connectTo(const QString& db) {
    data::Tconnection& c = data::connection();
    c.setParametros(env("ORVA_DB_HOST", "127.0.0.1"), env("ORVA_DB_PORT", "3406").toUInt(),
                    env("ORVA_DB_USER", "orva"), env("ORVA_DB_PASSWORD", "orva"), db);
    try {
        c.Uconnection.connect();
        c.zConnection.connect();
        return Link::Open;
    } catch (const data::DatabaseError& e) {
        if (e.code() == 1049) // unknown database
            return Link::NoDatabase;
        std::printf("No se pudo conectar a %s (¿servidor iniciado? db/server.sh start): %s\n",
                    qPrintable(db), qPrintable(e.message()));
        return Link::Down;
    }
}

/// Connected to the database with enough people, made first when it is missing or smaller.
bool connectToDemoPeople() {
    const QString& db = benchDatabase();
    const Link link = connectTo(db);
    if (link == Link::Down)
        return false;
    // A NoDatabase result skips the count and goes straight to creation. An open database is
    // rebuilt only when it holds too few people.
    if (link == Link::Open && countPeople() >= benchPeople())
        return true;
    std::printf("Creando la base %s con %d personas de demostración…\n", qPrintable(db),
                benchPeople());
    std::fflush(stdout);
    QProcess create;
    create.setProcessChannelMode(QProcess::ForwardedChannels);
    create.start(sourceDir() + QStringLiteral("/db/create_db.sh"),
                 {db, QStringLiteral("--demo"), QString::number(benchPeople()),
                  QStringLiteral("--replace")});
    if (!create.waitForFinished(-1) || create.exitCode() != 0) {
        std::printf("No se pudo crear la base %s con db/create_db.sh; no se mide.\n",
                    qPrintable(db));
        return false;
    }
    // Connects again because the first attempt may have found no database. The count is checked
    // again so that a script that exits 0 but makes too few people still stops the run.
    if (connectTo(db) != Link::Open || countPeople() < benchPeople()) {
        std::printf("La base %s no tiene %d personas después de crearla; no se mide.\n",
                    qPrintable(db), benchPeople());
        return false;
    }
    return true;
}

} // namespace

const QString& benchDatabase() {
    static const QString name = env("ORVA_BENCH_DB", "orva_bench");
    return name;
}

int benchPeople() {
    static const int people = env("ORVA_BENCH_PEOPLE", "100000").toInt();
    return people;
}

bool prepareDemoDatabase() {
    if (!connectToDemoPeople())
        return false;
    // The catalogue has to be loaded before AsignarConsulta can find master_personal. The probe
    // dataset is used only for this check.
    data::CargarConsultasSQL();
    data::Dataset probe;
    if (!data::AsignarConsulta(&probe, QStringLiteral("master_personal"), QStringLiteral("UPDATE"),
                               true)) {
        std::printf("La consulta master_personal (UPDATE) no está en master_consultassql de %s; "
                    "no se mide.\n",
                    qPrintable(benchDatabase()));
        return false;
    }
    return true;
}

void assignPeopleList(data::Dataset& ds) {
    if (!data::AsignarConsulta(&ds, QStringLiteral("master_personal"), QStringLiteral("UPDATE"),
                               true))
        throw data::Exception(QStringLiteral("sin consulta"));
    QStringList names;
    QVariantList values;
    // Only parameters that the catalogued statement declares are bound, each to -1. For example, a
    // statement with only IdPersonal and Activo gets "IdPersonal,Activo" and {-1,-1}.
    for (const QString& name :
         QStringLiteral("IdPersonal,IdMunicipio,IdSeccion,IdCodigoPostal,IdLocalidad,Activo")
             .split(u','))
        if (ds.hasParam(name)) {
            names << name;
            values << -1;
        }
    data::FiltrarConsulta(ds, names.join(u','), values);
}

double timePeopleListOpen() {
    const auto start = Clock::now();
    // The clock starts before the dataset is built, so assignment and binding are timed along with
    // the open. list is destroyed after seconds() has been taken.
    data::Dataset list(&data::connection().Uconnection);
    assignPeopleList(list);
    list.open();
    benchmark::DoNotOptimize(list.recordCount());
    return seconds(start);
}

} // namespace orva::bench
