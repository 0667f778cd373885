/*
 * Holds the report definitions as constant tables and derives from them what each report binds.
 * The column table gives every grid column its field and caption, indexed by the Columna enum.
 * Each report's visible-column list picks from that table in display order, with widths. The
 * report table ties caption, right, statement, restriction, template and columns together.
 * ParametrosDe and ValoresDe must agree: both build their lists in the same order from the same
 * tests on the statement and the restriction.
 */
#include "reports/definiciones.h"

namespace orva::reports {
namespace {

// Entries are indexed by Columna, so their order must follow the enum; the array is sized
// NumColumnas (40), so an extra entry fails to compile. ColAlta and ColFechaCaptura both read the
// field Alta under different captions.
constexpr platform::ColumnSpec kColumnas[NumColumnas] = {
    {"sCodigopersonal", "Código", false},
    {"SINE", "INE", false},
    {"CURP", "CURP", false},
    {"SNombreCompleto", "Nombre Completo", false},
    {"Cargo", "Cargo", false},
    {"Estructura", "Estructura", false},
    {"ETipoMovimiento", "Tipo Movimiento", false},
    {"GradoEstudios", "Grado Estudios", false},
    {"Edad", "Edad", false},
    {"sGenero", "Género", false},
    {"Zona", "Zona", false},
    {"Lider", "Líder", false},
    {"Coordinador", "Coordinador", false},
    {"Activista", "Activista", false},
    {"Personal", "Promovido", false},
    {"Motivo", "Motivo", false},
    {"Localidad", "Localidad", false},
    {"STelefono", "Teléfono", false},
    {"TotalPromovidos", "Total Promovidos", false},
    {"Seccion", "Sección", false},
    {"Vigencia", "Vigencia", false},
    {"SAPaterno", "Apellido Paterno", false},
    {"SAMaterno", "Apellido Materno", false},
    {"SNombre", "Nombre", false},
    {"EstadoCivil", "Estado Civil", false},
    {"dFechaSolicitud", "Fecha Solicitud", false},
    {"SApoyoSolicitado", "Apoyo Solicitado", false},
    {"DFechaRealizo", "Fecha Realizo", false},
    {"Usuario", "Usuario", false},
    {"SFechaNacimiento", "Fecha de Nacimiento", false},
    {"Domicilio", "Domicilio", false},
    {"Correo", "Correo", false},
    {"Alta", "Fecha Ingreso", false},
    {"", "Partido", false},
    {"FechaAlta", "Fecha de Afiliación", false},
    {"", "Captura", false},
    {"Alta", "Fecha de Captura", false},
    {"", "Facebook", false},
    {"", "Twitter", false},
    {"Cumple", "Cumpleaños", false},
};

// The order here is the on-screen order from the left, applied by moving header sections; the
// number is the width handed to the grid.
constexpr ColumnaVisible kApoyos[] = {
    {ColINE, 100},      {ColSeccion, 80},      {ColVigencia, 80},     {ColNombreCompleto, 130},
    {ColTelefono, 100}, {ColEdad, 70},         {ColEstadoCivil, 100}, {ColGradoEstudios, 120},
    {ColLider, 100},    {ColCoordinador, 100}, {ColActivista, 100},   {ColApoyoFechaSolicitud, 120},
    {ColApoyo, 100},
};

// No widths: each column keeps ancho 0, which leaves the grid to fit it.
constexpr ColumnaVisible kArbol[] = {
    {ColZona}, {ColCargo}, {ColNombreCompleto}, {ColTelefono}, {ColTotalPromovido},
};

constexpr ColumnaVisible kCumple[] = {
    {ColZona},   {ColCargo}, {ColNombreCompleto}, {ColTelefono},
    {ColCumple}, {ColEdad},  {ColCoordinador},
};

// ColCURP alone has no width, so only it is fitted by the grid while the rest get 100.
constexpr ColumnaVisible kMovimientos[] = {
    {ColINE, 100},
    {ColCURP},
    {ColSeccion, 100},
    {ColVigencia, 100},
    {ColGenero, 100},
    {ColFechaNacimiento, 100},
    {ColTelefono, 100},
    {ColGradoEstudios, 100},
    {ColEstadoCivil, 100},
    {ColNombreCompleto, 120},
    {ColLocalidad, 100},
    {ColZona, 100},
    {ColTipoMovimiento, 100},
    {ColMotivo, 100},
    {ColCargo, 100},
    {ColEstructura, 100},
    {ColLider, 100},
    {ColCoordinador, 100},
    {ColActivista, 100},
    {ColCaptura, 100},
    {ColFechaCaptura, 100},
};

constexpr ColumnaVisible kPromovidos[] = {
    {ColINE, 100},         {ColCURP, 100},
    {ColSeccion, 100},     {ColVigencia, 100},
    {ColCargo, 100},       {ColNombreCompleto, 100},
    {ColGenero, 100},      {ColFechaNacimiento, 100},
    {ColEdad, 100},        {ColGradoEstudios, 100},
    {ColEstadoCivil, 100}, {ColTelefono, 100},
    {ColLocalidad, 100},   {ColZona, 100},
    {ColDomicilio, 100},   {ColLider, 100},
    {ColCoordinador, 100}, {ColActivista, 100},
    {ColEstructura, 100},
};

constexpr ColumnaVisible kVigencias[] = {
    {ColINE, 100},
    {ColSeccion, 100},
    {ColVigencia, 100},
    {ColCargo, 100},
    {ColNombreCompleto, 100},
    {ColGenero, 100},
    {ColFechaNacimiento, 100},
    {ColEdad, 100},
    {ColGradoEstudios, 100},
    {ColEstadoCivil, 100},
    {ColTelefono, 100},
    {ColLocalidad, 100},
    {ColZona, 100},
    {ColDomicilio, 100},
    {ColLider, 100},
};

// An entry's position is the index its option button carries and the one aplicarPermisos matches
// rights against. Only the last entry sets conFechas, which shows the date range.
const DefReporte kReportes[] = {
    {"Apoyos Entregados", "dxReporteApoyosEntregados", "activ_apoyos", Restriccion::Ninguna,
     "ROZIRADAD_Apoyos", kApoyos},
    {"Árbol de Dazoduvav", "dxReporteArbolRoziradad", "activ_asignaciones", Restriccion::Ninguna,
     "ROZIRADAD_ArbolRoziradad", kArbol},
    {"Cumpleaños", "dxReporteCumpleaños", "activ_asignaciones", Restriccion::Ninguna,
     "ROZIRADAD_Cumpleanos", kCumple},
    {"Movimientos Realizados", "dxReporteMovimientosRealizados", "activ_asignaciones",
     Restriccion::Ninguna, "ROZIRADAD_MovimientosRealizados", kMovimientos},
    {"Promovidos General", "dxReportePromodidosGeneral", "activ_asignaciones",
     Restriccion::MovimientoActual, "ROZIRADAD_PromovidosGeneral", kPromovidos},
    {"Vigencias Vencidas", "dxReporteVigenciasVencidas", "activ_asignaciones",
     Restriccion::VigenciaVencida, "ROZIRADAD_VigenciasVencidas", kVigencias, true},
};

} // namespace

// Builds the grid columns from the whole column table; the window hides them all and then shows
// each report's own.
QList<platform::GridColumn> ColumnasReportes() {
    return platform::gridColumns(kColumnas);
}

std::span<const DefReporte> Reportes() {
    return kReportes;
}

// Apoyos uses its own two parameters; the others share five, MovimientoActual adds EActualMov, and
// VigenciaVencida adds EActualMov and VencidaAl, seven names in all.
QString ParametrosDe(const DefReporte& def) {
    if (QLatin1String(def.consulta) == QLatin1String("activ_apoyos"))
        return QStringLiteral("IdPersonal, IdApoyo");
    QString lista = QStringLiteral("IdAsignacion, DFechaMovimiento, ETipoMovimiento, SFaceBook, "
                                   "STwitter");
    if (def.restriccion != Restriccion::Ninguna)
        lista += QStringLiteral(", EActualMov");
    if (def.restriccion == Restriccion::VigenciaVencida)
        lista += QStringLiteral(", VencidaAl");
    return lista;
}

// Mirrors ParametrosDe value for value: for Vigencias Vencidas the list is -1 five times, "Si",
// then the end-date string, seven values for seven names; every other report ignores vencidaAl.
QVariantList ValoresDe(const DefReporte& def, const QString& vencidaAl) {
    if (QLatin1String(def.consulta) == QLatin1String("activ_apoyos"))
        return {-1, -1};
    QVariantList valores{-1, -1, -1, -1, -1};
    if (def.restriccion != Restriccion::Ninguna)
        valores << QStringLiteral("Si");
    if (def.restriccion == Restriccion::VigenciaVencida)
        valores << vencidaAl;
    return valores;
}

} // namespace orva::reports
