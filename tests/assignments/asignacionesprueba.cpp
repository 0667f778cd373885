#include "asignacionesprueba.h"

#include "data/dataset.h"
#include "support/testdb.h"

namespace orva::test {

void CrearBaseAsignaciones(const std::string& base, const std::string& movimientos) {
    CrearBaseColaboradores(base);
    std::string personas;
    for (int n = 7; n <= 13; ++n) {
        const std::string id = std::to_string(n);
        const std::string dos = (n < 10 ? "0" : "") + id;
        personas += std::string(personas.empty() ? "" : ",") + "(" + id + ", 'PER00000" + dos +
                    "', 'P" + id + "', 'AP" + id + "', 'AM" + id +
                    "', 'Mujer', '1990-01-01', 'PERSONA000000000" + dos +
                    "', 2030, 'No', 'CALLE', 1, 1, 100, 1, 'Si', '2025-01-01')";
    }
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

QList<QVariant> Columna(data::Dataset& lista, const QString& campo) {
    QList<QVariant> valores;
    const int i = lista.fieldIndex(campo);
    for (int fila = 0; fila < lista.recordCount(); ++fila)
        valores << lista.valueAt(fila, i);
    return valores;
}

int EntradasBitacora(const QString& inicio) {
    QString patron = inicio;
    patron.replace(u'\'', QStringLiteral("''"));
    return Valor(QStringLiteral("SELECT COUNT(*) FROM kardex_sistema WHERE SDescripcion LIKE '") +
                 patron + QStringLiteral("%'"))
        .toInt();
}

} // namespace orva::test
