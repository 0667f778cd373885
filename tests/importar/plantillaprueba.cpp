/*
 * Writes import templates for the tests, as .xlsx through libxlsxwriter or as .xls through
 * XlsBook, from rows whose cells are keyed by column letters. It also creates a database and fills
 * the catalogs that FilaValida's values name. A valid row therefore finds its section, locality,
 * zone, postal code, municipality and the other catalog entries.
 */
#include "plantillaprueba.h"

#include "platform/xls/xlsbook.h"
#include "support/testdb.h"

#include <stdexcept>
#include <xlsxwriter.h>

namespace orva::test {

namespace {

// Reads the letters in base 26 with A = 1 and returns a zero-based index. "A" gives 0. "AA" gives
// 1 × 26 + 1 = 27, returned as 26. "AC" gives 28. Only uppercase A–Z are handled.
int IndiceColumna(const QString& letras) {
    int n = 0;
    for (QChar c : letras)
        n = n * 26 + (c.unicode() - u'A' + 1);
    return n - 1;
}

} // namespace

// Each text value matches a row seeded by CrearBaseImportacion, such as section 44, CENTRO, ZONA
// NORTE, postal code 42000, PACHUCA and HIDALGO. Columns M, N, O, U, V and Z are left out and stay
// blank in the sheet.
FilaPlantilla FilaValida(const QString& ine, const QString& nombre) {
    return {
        {"A", ine},
        {"B", 44},
        {"C", 2030},
        {"D", QStringLiteral("LÍDER")},
        {"E", QStringLiteral("PEREZ")},
        {"F", QStringLiteral("DIAZ")},
        {"G", nombre},
        {"H", QStringLiteral("Mujer")},
        {"I", 32874}, // 1 January 1990
        {"J", QStringLiteral("LICENCIATURA")},
        {"K", QStringLiteral("SOLTERO")},
        {"L", QStringLiteral("7711234567")},
        {"P", QStringLiteral("CENTRO")},
        {"Q", QStringLiteral("ZONA NORTE")},
        {"R", QStringLiteral("CALLE 1")},
        {"S", QStringLiteral("PARTIDO")},
        {"T", QStringLiteral("GARCIA LOPEZ JUAN")},
        {"W", QStringLiteral("ESTRUCTURA A")},
        {"X", QStringLiteral("Alta")},
        {"Y", QStringLiteral("NUEVO")},
        {"AA", QStringLiteral("42000")},
        {"AB", QStringLiteral("PACHUCA")},
        {"AC", QStringLiteral("HIDALGO")},
    };
}

// Throws std::runtime_error when the workbook cannot be created or cannot be written.
void EscribirPlantilla(const QString& ruta, const std::vector<FilaPlantilla>& filas) {
    const QByteArray archivo = ruta.toUtf8();
    lxw_workbook* libro = workbook_new(archivo.constData());
    if (!libro)
        throw std::runtime_error("no se pudo crear " + archivo.toStdString());
    lxw_worksheet* hoja = workbook_add_worksheet(libro, "Plantilla");
    // One heading for each of the 29 columns A through AC, in order.
    static const char* encabezado[] = {"CLAVE ELECTOR",
                                       "SECCION",
                                       "VIGENCIA",
                                       "CARGO",
                                       "PATERNO",
                                       "MATERNO",
                                       "NOMBRE",
                                       "SEXO",
                                       "NACIMIENTO",
                                       "ESTUDIOS",
                                       "ESTADO CIVIL",
                                       "TELEFONO",
                                       "M",
                                       "N",
                                       "O",
                                       "LOCALIDAD",
                                       "ZONA",
                                       "DOMICILIO",
                                       "PARTIDO",
                                       "LIDER",
                                       "COORDINADOR",
                                       "ACTIVISTA",
                                       "ESTRUCTURA",
                                       "MOVIMIENTO",
                                       "MOTIVO",
                                       "Z",
                                       "CP",
                                       "MUNICIPIO",
                                       "ESTADO"};
    // The bound 29 must match the number of headings. A smaller array would be read past its end.
    for (lxw_col_t c = 0; c < 29; ++c)
        worksheet_write_string(hoja, 0, c, encabezado[c], nullptr);
    lxw_row_t fila = 1;
    for (const FilaPlantilla& valores : filas) {
        for (const auto& [letras, valor] : valores) {
            const auto columna = static_cast<lxw_col_t>(IndiceColumna(letras));
            // Int and Double values are written as numbers and everything else as text. An empty
            // string writes nothing, which is how a row leaves a cell blank.
            if (valor.typeId() == QMetaType::Int || valor.typeId() == QMetaType::Double)
                worksheet_write_number(hoja, fila, columna, valor.toDouble(), nullptr);
            else if (!valor.toString().isEmpty())
                worksheet_write_string(hoja, fila, columna, valor.toString().toUtf8().constData(),
                                       nullptr);
        }
        ++fila;
    }
    // A second sheet follows the data sheet, so the workbook holds more than one sheet.
    lxw_worksheet* notas = workbook_add_worksheet(libro, "Notas");
    worksheet_write_string(notas, 0, 0, "Plantilla de prueba", nullptr);
    // libxlsxwriter writes the file only at close, so write errors show up here.
    if (workbook_close(libro) != LXW_NO_ERROR)
        throw std::runtime_error("no se pudo escribir " + archivo.toStdString());
}

// The same row layout in the .xls format, with generic headings "COLUMNA 1" through "COLUMNA 29"
// in place of the named ones.
void EscribirPlantillaXls(const QString& ruta, const std::vector<FilaPlantilla>& filas) {
    platform::xls::XlsBook libro;
    libro.addSheet(QStringLiteral("Plantilla"));
    for (int c = 0; c < 29; ++c)
        libro.writeText(0, c, QStringLiteral("COLUMNA %1").arg(c + 1));
    int fila = 1;
    for (const FilaPlantilla& valores : filas) {
        for (const auto& [letras, valor] : valores) {
            if (valor.typeId() == QMetaType::Int || valor.typeId() == QMetaType::Double)
                libro.writeNumber(fila, IndiceColumna(letras), valor.toDouble());
            else if (!valor.toString().isEmpty())
                libro.writeText(fila, IndiceColumna(letras), valor.toString());
        }
        ++fila;
    }
    libro.save(ruta);
}

void CrearBaseImportacion(const std::string& base) {
    createDatabase(base);
    // Seeds one row per catalog plus a person whose voter key, EXISTE000000000001, is already
    // present. A template that reuses that key meets an existing record.
    runSql(base, R"SQL(
INSERT INTO master_pais (IdPais, SCodigo, SPais) VALUES (1, 'PAI000001', 'MEXICO');
INSERT INTO master_estado (IdEstado, SCodigo, IdPais, SEstado) VALUES
 (1, 'EST000001', 1, 'HIDALGO'), (2, 'EST000002', 1, 'PUEBLA');
INSERT INTO master_municipios (IdMunicipio, SCodigo, IdEstado, SDescripcion) VALUES
 (1, 'MUN000001', 1, 'PACHUCA'), (2, 'MUN000002', 2, 'SAN JUAN');
INSERT INTO activ_secciones (IdSeccion, IdMunicipio, SSeccion) VALUES (44, 1, '44');
INSERT INTO master_localidades (IdLocalidad, SCodigo, IdMunicipio, IdSeccion, SLocalidad) VALUES
 (1, 'LOC000001', 1, 44, 'CENTRO');
INSERT INTO master_codigo_postal (IdCodigoPostal, SCodigo, SCodigoPostal) VALUES
 (1, 'CP000001', '42000');
INSERT INTO activ_zonas (IdZona, SCodigo, IdEstado, SDescripcion) VALUES
 (1, 'ZON000001', 1, 'ZONA NORTE');
INSERT INTO activ_estructuras (IdEstructura, SCodigo, SDescripcion) VALUES
 (1, 'ETR000001', 'ESTRUCTURA A');
INSERT INTO activ_motivos (IdMotivo, SCodigo, sDescripcion, ETipoMovimiento) VALUES
 (1, 'MOT000001', 'NUEVO', 'Alta');
INSERT INTO activ_grado_estudios (IdGradoEstudios, sCodigo, sDescripcion) VALUES
 (1, 'GES000001', 'LICENCIATURA');
INSERT INTO activ_estado_civil (IdEstadoCivil, SCodigo, SDescripcion) VALUES
 (1, 'ECV000001', 'SOLTERO');
INSERT INTO activ_partidos (IdPartido, SCodigo, SNombre) VALUES (1, 'PAR000001', 'PARTIDO');
INSERT INTO master_personal (IdPersonal, SCodigo, SNombre, SAPaterno, SAMaterno, SINE,
  IVigencia, IdCodigoPostal, IdMunicipio, IdSeccion, IdLocalidad, FechaAlta) VALUES
 (1, 'PER0000001', 'JUAN', 'GARCIA', 'LOPEZ', 'EXISTE000000000001', 2030, 1, 1, 44, 1,
  '2025-01-01');
)SQL");
}

} // namespace orva::test
