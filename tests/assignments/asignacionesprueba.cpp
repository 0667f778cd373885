/*
 * Sets up the assignment suites' database and fixture and provides helpers to read results back.
 * CrearBaseAsignaciones builds on the collaborator database with one SQL script that adds
 * catalogs, people 7 to 13 and the caller's movement rows. PruebaAsignaciones logs the
 * administrator in with entrar, opens the window with abrir, and undoes both in TearDown.
 * SinServidor, for as long as it lives, cuts the program's two links and points them at a port
 * where nothing listens.
 */
#include "asignacionesprueba.h"

#include "assignments/asignaciones.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "datatest.h"
#include "shell/barrainferior.h"
#include "support/testdb.h"

#include <QPushButton>
#include <QTest>

namespace orva::test {

void CrearBaseAsignaciones(const std::string& base, const std::string& movimientos) {
    CrearBaseColaboradores(base);
    std::string personas;
    for (int n = 7; n <= 13; ++n) {
        const std::string id = std::to_string(n);
        // Pads ids to two digits, so every code and voter key has the same length: n = 7 gives
        // "07", "PER0000007" and "PERSONA00000000007", and n = 12 gives "PER0000012".
        const std::string dos = (n < 10 ? "0" : "") + id;
        // Puts a comma between tuples but none before the first, so the text can follow VALUES
        // directly.
        personas += std::string(personas.empty() ? "" : ",") + "(" + id + ", 'PER00000" + dos +
                    "', 'P" + id + "', 'AP" + id + "', 'AM" + id +
                    "', 'Mujer', '1990-01-01', 'PERSONA000000000" + dos +
                    "', 2030, 'No', 'CALLE', 1, 1, 100, 1, 'Si', '2025-01-01')";
    }
    // The order matters. The first UPDATE has no WHERE, so it marks every row already in the table
    // as 'Alta' with motive 1 and builds its key from IdPersonal. It runs before the new movements
    // are inserted, so those keep their own type and motive. The last UPDATE copies each row's
    // SINE from its person, and this covers the rows just added.
    runSql(base, R"SQL(
INSERT INTO activ_motivos (IdMotivo, SCodigo, sDescripcion, ETipoMovimiento) VALUES
 (1, 'MOT000001', 'INGRESO', 'Alta'), (2, 'MOT000002', 'RENUNCIA', 'Baja'),
 (3, 'MOT000003', 'CAMBIO', 'Modificación'), (4, 'MOT000004', 'REGRESO', 'Reingreso');
INSERT INTO activ_zonas (IdZona, SCodigo, SDescripcion) VALUES (1, 'ZON000001', 'NORTE');
INSERT INTO activ_grado_estudios (IdGradoEstudios, sCodigo, sDescripcion) VALUES
 (1, 'GES000001', 'PRIMARIA');
INSERT INTO activ_estado_civil (IdEstadoCivil, SCodigo, SDescripcion) VALUES
 (1, 'ECV000001', 'SOLTERO');
UPDATE activ_asignaciones SET ETipoMovimiento = 'Alta', IdMotivo = 1,
  SINE = CONCAT('PERSONA0000000000', IdPersonal);
INSERT INTO master_personal (IdPersonal, SCodigo, SNombre, SAPaterno, SAMaterno, ESexo,
  DFechaNacimiento, SINE, IVigencia, ETramiteINE, SDomicilio, IdCodigoPostal, IdMunicipio,
  IdSeccion, IdLocalidad, Activo, FechaAlta) VALUES )SQL" +
                     personas + ";\n" + R"SQL(
INSERT INTO activ_asignaciones (IdAsignacion, IdPersonal, IdEstructura, IdCargo,
  DFechaMovimiento, ETipoMovimiento, IdMotivo, EActualMov) VALUES )SQL" +
                     movimientos + R"SQL(;
UPDATE activ_asignaciones a JOIN master_personal p USING (IdPersonal) SET a.SINE = p.SINE;
)SQL");
}

std::string MovimientosVentana() {
    // Ends without a semicolon because CrearBaseAsignaciones appends one after the rows.
    return R"SQL(
 (10, 7, 3, 3, '2025-02-01', 'Alta', 1, 'Si'),
 (11, 7, 3, 2, '2025-03-01', 'Modificación', 3, 'Si'),
 (12, 8, 3, 3, '2025-01-15', 'Alta', 1, 'Si'),
 (13, 9, 7, 4, '2025-01-01', 'Alta', 1, 'Si'),
 (14, 10, 7, 4, '2025-01-01', 'Alta', 1, 'Si'),
 (15, 11, 7, 4, '2025-01-01', 'Alta', 1, 'Si'),
 (16, 12, 7, 4, '2025-01-01', 'Alta', 1, 'Si'),
 (17, 6, 7, 3, '2025-05-01', 'Modificación', 3, 'Si'),
 (18, 6, 7, 3, '2025-04-01', 'Alta', 1, 'No'))SQL";
}

void PruebaAsignaciones::entrar(const std::string& base) {
    Conectar(base);
    Entrar(1, QStringLiteral("admin"), base);
}

void PruebaAsignaciones::abrir() {
    w = std::make_unique<assignments::TfrmAsignaciones>();
    w->resize(1024, 768);
    w->show();
    // A fatal assertion here only returns from abrir, and the test then goes on with a window that
    // is not active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
}

void PruebaAsignaciones::TearDown() {
    // Cancels an edit left open through the bottom bar before the window is destroyed. The login
    // connection is then closed and the module disconnected.
    if (w && w->editando())
        w->FrmBarraInferior1->btnCancel->click();
    w.reset();
    data::connection().uUsuario.close();
    disconnectModule();
}

QList<QVariant> Columna(data::Dataset& lista, const QString& campo) {
    QList<QVariant> valores;
    const int i = lista.fieldIndex(campo);
    for (int fila = 0; fila < lista.recordCount(); ++fila)
        valores << lista.valueAt(fila, i);
    return valores;
}

int EntradasBitacora(const QString& inicio) {
    QString patron = inicio;
    // Doubles each single quote so the text can sit inside the SQL literal, and the trailing '%'
    // makes the match a prefix match. An empty prefix gives LIKE '%', which counts every entry
    // with a non-null text.
    patron.replace(u'\'', QStringLiteral("''"));
    return Valor(QStringLiteral("SELECT COUNT(*) FROM kardex_sistema WHERE SDescripcion LIKE '") +
                 patron + QStringLiteral("%'"))
        .toInt();
}

SinServidor::SinServidor() {
    // The links are cut by the server, as when it stops, and can only be made again at a
    // port where nobody answers.
    data::DbConnection admin;
    configure(admin, "mysql");
    admin.connect();
    for (data::DbConnection* enlace :
         {&data::connection().Uconnection, &data::connection().zConnection}) {
        // Sets the port to 1 before killing the link's server thread, so any reconnect meets no
        // server. The killing is done through a separate admin connection configured as "mysql".
        enlace->setPort(1);
        killAndWait(admin, enlace->threadId());
    }
}

SinServidor::~SinServidor() {
    // Points both links back at the configured port.
    for (data::DbConnection* enlace :
         {&data::connection().Uconnection, &data::connection().zConnection})
        enlace->setPort(dbSettings().port);
}

} // namespace orva::test
