/*
 * Builds what the collaborator window suites share: CrearBaseColaboradores creates and fills a
 * database, Entrar opens a user's session and that user's own row, and VentanaColaboradores owns
 * one window per test. A suite creates the base once, calls Entrar in each SetUp, and only then
 * calls abrir. llenarNuevo and aceptar drive the window through its toolbar buttons, as a user
 * would. TearDown undoes the test in reverse order: it cancels a pending edit, destroys the
 * window, closes the user dataset and disconnects the module.
 */
#include "ventanaprueba.h"

#include "data/binding.h"
#include "data/catalog.h"
#include "data/connection.h"
#include "datatest.h"
#include "platform/editors/dbdateedit.h"
#include "platform/editors/dbedit.h"
#include "platform/editors/dblookup.h"
#include "platform/editors/dbmaskedit.h"
#include "shell/barrainferior.h"
#include "shell/barrasuperior.h"
#include "shell/ventanas.h"
#include "support/testdb.h"

#include <QPushButton>
#include <QToolButton>

namespace orva::test {

// CargarUsuarios must run before the SQL below, because the first UPDATE only marks the users it
// loaded: user 1 gets EAdmin "Si" and every other user gets "No".
void CrearBaseColaboradores(const std::string& base) {
    createDatabase(base);
    CargarUsuarios(base);
    // Every row has a fixed id, so tests can locate rows by id. User 1 is assigned structures 3
    // and 7 but not 9, which leaves person 3 (in structure 9) outside that user's structures.
    // Person 4 is the only one with Activo "No". Person 5 has '-' as voter key, NULL validity,
    // ETramiteINE "Si", section 44 and no locality. Person 6 is the only one in activ_apoyos.
    runSql(base, R"SQL(
UPDATE master_usuarios SET EAdmin = IF(IdUsuario = 1, 'Si', 'No');
INSERT INTO activ_estructuras (IdEstructura, SCodigo, SDescripcion) VALUES
 (3, 'ETR000003', 'A'), (7, 'ETR000007', 'B'), (9, 'ETR000009', 'C');
INSERT INTO activ_usuarios_estructuras (IdUsuario, IdEstructura) VALUES (1, 3), (1, 7);
INSERT INTO master_municipios (IdMunicipio, SCodigo, SDescripcion) VALUES
 (1, 'MUN000001', 'PACHUCA'), (2, 'MUN000002', 'TULANCINGO');
INSERT INTO activ_secciones (IdSeccion, IdMunicipio, SSeccion) VALUES
 (44, 1, '0044'), (100, 1, '0100');
INSERT INTO master_localidades (IdLocalidad, SCodigo, IdMunicipio, IdSeccion, SLocalidad) VALUES
 (1, 'LOC000001', 1, 100, 'CENTRO'), (2, 'LOC000002', 1, 100, 'NORTE');
INSERT INTO master_codigo_postal (IdCodigoPostal, SCodigo, SCodigoPostal) VALUES
 (1, 'CP000001', '42000'), (2, 'CP000002', '42080');
INSERT INTO master_personal (IdPersonal, SCodigo, SNombre, SAPaterno, SAMaterno, ESexo,
  DFechaNacimiento, SINE, IVigencia, ETramiteINE, SDomicilio, IdCodigoPostal, IdMunicipio,
  IdSeccion, IdLocalidad, Activo, FechaAlta) VALUES
 (1, 'PER0000001', 'ANA', 'LUNA', 'SOTO', 'Mujer', '1990-01-01', 'PERSONA00000000001', 2030, 'No', 'UNO 1', 1, 1, 100, 1, 'Si', '2025-01-01'),
 (2, 'PER0000002', 'BETO', 'MORA', 'RUIZ', 'Hombre', '1990-01-01', 'PERSONA00000000002', 2030, 'No', 'DOS 2', 1, 1, 100, 1, 'Si', '2025-01-01'),
 (3, 'PER0000003', 'CARO', 'PAZ', 'VEGA', 'Mujer', '1990-01-01', 'PERSONA00000000003', 2030, 'No', 'TRES 3', 1, 1, 100, 1, 'Si', '2025-01-01'),
 (4, 'PER0000004', 'DANI', 'SOL', 'REY', 'Hombre', '1990-01-01', 'PERSONA00000000004', 2030, 'No', 'CUATRO 4', 1, 1, 100, 1, 'No', '2025-01-01'),
 (5, 'PER0000005', 'EVA', 'LIMA', 'CRUZ', 'Mujer', '1990-01-01', '-', NULL, 'Si', '', 1, 1, 44, NULL, 'Si', '2025-01-01'),
 (6, 'PER0000006', 'FIDEL', 'ORO', 'MAR', 'Hombre', '1990-01-01', 'PERSONA00000000006', 2030, 'No', 'SEIS 6', 1, 1, 100, 1, 'Si', '2025-01-01');
INSERT INTO activ_asignaciones (IdAsignacion, IdPersonal, IdEstructura, IdCargo, DFechaMovimiento) VALUES
 (1, 1, 3, 1, '2025-01-01'), (2, 2, 7, 1, '2025-01-01'), (3, 3, 9, 1, '2025-01-01');
INSERT INTO activ_apoyos (IdApoyo, SCodigo, IdPersonal) VALUES (1, 'APO0000001', 6);
)SQL");
}

// Filters the user dataset on IdUsuario = id and EActivo = "Si", pairing fields and values in
// order. An id that is inactive or missing therefore opens the dataset with no row instead of
// failing.
void Entrar(int id, const QString& usuario, const std::string& base) {
    SesionDe(id, usuario, base);
    data::Dataset& uUsuario = data::connection().uUsuario;
    data::AsignarConsulta(&uUsuario, QStringLiteral("master_usuarios"), QStringLiteral("UPDATE"),
                          true);
    data::FiltrarConsulta(uUsuario, QStringLiteral("IdUsuario,EActivo"),
                          {id, QStringLiteral("Si")});
    uUsuario.open();
    shell::setModuloActual(QStringLiteral("dxColaboradores"));
}

// Replaces any window an earlier call opened, so the previous one is destroyed first.
void VentanaColaboradores::abrir() {
    w = std::make_unique<people::TfrmColaboradores>();
    w->resize(1200, 800);
    w->show();
}

// Cancels a pending edit before the window is destroyed, then closes the user dataset and
// disconnects. The window therefore goes while the connection it used is still open.
void VentanaColaboradores::TearDown() {
    if (w && w->editando())
        w->FrmBarraInferior1->btnCancel->click();
    w.reset();
    data::connection().uUsuario.close();
    disconnectModule();
}

// Section 100 is the section that the fixture's localities 1 and 2 belong to. Only the voter key
// comes from the caller; every other value is fixed.
void VentanaColaboradores::llenarNuevo(const QString& ine) {
    w->FrmBarraSuperior1->btnAdd->click();
    w->cxNombre->setText(QStringLiteral("NUEVA"));
    w->cxAPaterno->setText(QStringLiteral("PERSONA"));
    w->cxAMaterno->setText(QStringLiteral("PRUEBA"));
    w->cxFechaNacimiento->setDate(QDate(1995, 6, 15));
    w->cxINE->setText(ine);
    w->cxDateVigencia->setText(QStringLiteral("2031"));
    w->cxDomicilio->setText(QStringLiteral("HIDALGO 5"));
    w->lcbSeccion->setEditorValue(100);
}

// Only clicks the post button; whether anything is saved depends on the window's own checks and on
// the dialog answers scripted in guion.
void VentanaColaboradores::aceptar() {
    w->FrmBarraInferior1->btnPost->click();
}

// The const_cast is needed because this method is const while dialogs() is called on a non-const
// Guion. Only dialogs of kind Message are returned.
QStringList VentanaColaboradores::mensajes() const {
    return const_cast<Guion&>(guion).dialogos().texts(platform::DialogKind::Message);
}

} // namespace orva::test
