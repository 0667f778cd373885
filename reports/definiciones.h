#pragma once
// The six activism reports as data: the option's caption, the right that shows it, the
// catalogued statement with its parameters, the grid columns it shows with their widths
// and the template that prints it. The window holds none of this itself.
#include "platform/grid/gridcolumn.h"

#include <QString>
#include <QVariantList>
#include <span>

namespace orva::reports {

/// The grid's columns, in the order the grid declares them.
enum Columna {
    ColCodigo,
    ColINE,
    ColCURP,
    ColNombreCompleto,
    ColCargo,
    ColEstructura,
    ColTipoMovimiento,
    ColGradoEstudios,
    ColEdad,
    ColGenero,
    ColZona,
    ColLider,
    ColCoordinador,
    ColActivista,
    ColPromovido,
    ColMotivo,
    ColLocalidad,
    ColTelefono,
    ColTotalPromovido,
    ColSeccion,
    ColVigencia,
    ColApellidoP,
    ColApellidoM,
    ColNombre,
    ColEstadoCivil,
    ColApoyoFechaSolicitud,
    ColApoyo,
    ColApoyoFechaCaptura,
    ColApoyoUsuarioRealizo,
    ColFechaNacimiento,
    ColDomicilio,
    ColCorreo,
    ColAlta,
    ColPartido,
    ColAfiliado,
    ColCaptura,
    ColFechaCaptura,
    ColFacebook,
    ColTwitter,
    ColCumple,
    NumColumnas
};

/// Every grid column, hidden until a report shows it.
QList<platform::GridColumn> ColumnasReportes();

/// A column a report shows; width 0 leaves the grid to fit it.
struct ColumnaVisible {
    Columna columna;
    int ancho = 0;
};

/// What a report adds to its statement's common parameters.
enum class Restriccion {
    Ninguna,
    MovimientoActual, ///< only the current movements (EActualMov "Si")
    VigenciaVencida   ///< current movements whose credential had expired by the end date
};

struct DefReporte {
    const char* opcion;  ///< the option's caption (UTF-8)
    const char* permiso; ///< the right that shows it (SNombreForm_Programa, UTF-8)
    const char* consulta;
    Restriccion restriccion;
    const char* plantilla; ///< template name under the Reportes folder
    std::span<const ColumnaVisible> columnas;
    bool conFechas = false; ///< shows "Fecha Inicio", "Fecha Fin" and "Filtrar"
};

/// The reports in the order of their options.
std::span<const DefReporte> Reportes();

/// The parameter list and the values the report's datasets are bound with; `vencidaAl`
/// is the end date of the range (year-month-day) for the expired-credential report.
QString ParametrosDe(const DefReporte& def);
QVariantList ValoresDe(const DefReporte& def, const QString& vencidaAl);

} // namespace orva::reports
