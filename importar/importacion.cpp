/*
 * Drives the import over the fifteen tables in kDefiniciones, one CatalogoImportado each, indexed
 * by the Tabla enum. CrearConsultas binds the statements. AbrirConsultas connects the private link
 * and opens every table but the people-by-name one. RevisarCeldas marks bad cells. ImportarFilas
 * then runs the people pass and the assignments pass inside one transaction. Every row is read
 * from the shared HojaDatos, and each catalog entry it names is found or created through
 * BuscarOAgregar, while idEstado_ carries the current state from row to row. A cancellation is
 * checked at the top of every row and leaves as an exception.
 */
#include "importar/importacion.h"

#include "data/errors.h"
#include "importar/plantilla.h"

#include <QDate>

namespace orva::importar {

namespace {

// The tables in the order of ImportacionDatos::Tabla.
constexpr const char* kParamsPersonal =
    "IdPersonal, IdMunicipio, IdSeccion, IdCodigoPostal, IdLocalidad, Activo";
// CrearConsultas indexes this array by Tabla, so the entries must keep the enum's order, and the
// assertion below keeps the count at 15. Both master_personal entries use one statement but index
// different fields.
const DefCatalogo kDefiniciones[] = {
    {"activ_secciones", "IdSeccion, IdMunicipio, EActivo", "SSeccion", "IdSeccion", ""},
    {"activ_cargos", "IdCargo, EActivo ", "SDescripcion", "IdCargo", "SCodigo"},
    {"activ_grado_estudios", "IdGradoEstudios, EActivo", "SDescripcion", "IdGradoEstudios",
     "sCodigo"},
    {"activ_estado_civil", "IdEstadoCivil, EActivo", "SDescripcion", "IdEstadoCivil", "SCodigo"},
    {"master_localidades", "Idlocalidad, IdMunicipio, IdSeccion, EActivo", "SLocalidad",
     "IdLocalidad", "SCodigo"},
    {"activ_zonas", "IdZona, IdEstado, EActivo", "SDescripcion", "IdZona", "SCodigo"},
    {"activ_partidos", "IdPartido, EActivo", "SNombre", "", ""}, // opened, never searched
    {"activ_estructuras", "IdEstructura, EActivo", "SDescripcion", "IdEstructura", "SCodigo"},
    {"activ_motivos", "IdMotivo, EActivo", "SDescripcion", "IdMotivo", "SCodigo"},
    {"master_personal", kParamsPersonal, "SINE", "IdPersonal", "SCodigo", true},
    {"activ_asignaciones", "IdAsignacion, DFechaMovimiento, ETipoMovimiento, SFaceBook, STwitter",
     "SINE", "IdAsignacion", "", true},
    {"master_municipios", "IdMunicipio, IdEstado, EActivo ", "SDescripcion", "IdMunicipio",
     "SCodigo"},
    // The server numbers postal codes; a new one is its own code.
    {"master_codigo_postal", "", "SCodigoPostal", "", ""},
    {"master_estado", "IdEstado,IdPais,EActivo", "SEstado", "", ""}, // never created
    {"master_personal", kParamsPersonal, "SNombreCompleto", "", ""},
};
static_assert(std::size(kDefiniciones) == 15);

const QString kCancelado = QStringLiteral("Proceso Cancelado por el Usuario.");

/// The day number of the spreadsheet as a date (day 0 is 30 December 1899).
QDate FechaDeSerie(qint64 dias) {
    // Serial 1 gives 31 December 1899, and serial 2 gives 1 January 1900.
    return QDate(1899, 12, 30).addDays(dias);
}

} // namespace

ImportacionDatos::ImportacionDatos(const HojaDatos& hoja, AvisosImportacion avisos)
    : hoja_(hoja), avisos_(std::move(avisos)), filasA_(hoja.ContarColumnaA()) {}

ImportacionDatos::~ImportacionDatos() = default;

void ImportacionDatos::CrearConsultas() {
    for (int t = 0; t < kTablas; ++t) {
        auto& catalogo = tablas_[static_cast<std::size_t>(t)];
        catalogo = std::make_unique<CatalogoImportado>(kDefiniciones[t]);
        catalogo->preparar();
    }
}

void ImportacionDatos::AbrirConsultas(const data::DbConnection& modelo) {
    // The link copies the window connection's settings but is a separate connection, so the
    // datasets opened on it do their work on the worker's thread.
    enlace_.copySettings(modelo);
    enlace_.connect();
    // PersonalPorNombre is skipped here and opened in PasadaAsignaciones, after the people pass,
    // so its name index includes the people just added.
    for (int t = 0; t < kTablas; ++t)
        if (t != PersonalPorNombre)
            tabla(static_cast<Tabla>(t)).abrir(enlace_);
    data::Dataset& estados = tabla(Estados).dataset();
    // Until BuscarEstado finds a named state, new municipalities and zones take the first state
    // row's key, or null when the table is empty.
    idEstado_ = estados.isEmpty() ? QVariant() : tabla(Estados).valor(0, "IdEstado");
}

bool ImportacionDatos::RevisarCeldas(Progreso& progreso) {
    if (avisos_.limpiarMemo)
        avisos_.limpiarMemo();
    data::MostrarProgreso(true, progreso.barra, progreso.etiqueta);
    bool completo = true;
    // Row 1 is the header. Every data row is checked in full even after earlier faults, so one run
    // marks every bad cell.
    for (int fila = 2; fila <= filasA_; ++fila) {
        if (progreso.cancelado && progreso.cancelado())
            throw data::Exception(kCancelado);
        std::array<bool, kColumnasPlantilla> marcada{};
        auto marcar = [&](int columna) {
            completo = false;
            marcada[static_cast<std::size_t>(columna)] = true;
            if (avisos_.marcar)
                avisos_.marcar({fila, columna, kTipoMarcaImportacion});
        };
        for (int columna : ColumnasRequeridas())
            if (hoja_.valor(fila, columna).isBlank())
                marcar(columna);
        // A numeric cell already marked as empty is not marked twice. Any other value without a
        // whole-number reading is marked.
        for (int columna : ColumnasNumericas())
            if (!marcada[static_cast<std::size_t>(columna)] &&
                !hoja_.valor(fila, columna).toInteger())
                marcar(columna);
        Avanzar(progreso);
    }
    return completo;
}

void ImportacionDatos::ImportarFilas(Progreso& progreso) {
    // commit is reached only when both passes return. An exception from either leaves the
    // Transaction's scope without it.
    data::Transaction transaccion(enlace_);
    PasadaPersonas(progreso);
    PasadaAsignaciones(progreso);
    transaccion.commit();
}

void ImportacionDatos::PasadaPersonas(Progreso& progreso) {
    data::MostrarProgreso(true, progreso.barra, progreso.etiqueta);
    for (int fila = 2; fila <= filasA_; ++fila) {
        if (progreso.cancelado && progreso.cancelado())
            throw data::Exception(kCancelado);
        // The context is empty while a row is being worked on and is set again after the row, so
        // an error inside a row reaches the window with empty texts.
        contexto.limpiar();
        // Only voter keys not yet stored are added. A later row repeating a key is skipped,
        // because agregar has already indexed it.
        if (tabla(Personal).buscar(texto(fila, kINE)) < 0) {
            ImportarPersona(fila);
            if (avisos_.agregarMemo)
                avisos_.agregarMemo(LineaMemo(fila));
            contexto.poner(QStringLiteral("Al importar Colaboradores"),
                           QStringLiteral("Al tratar de insertar registros en a Colaboradores"));
        }
        Avanzar(progreso);
    }
}

void ImportacionDatos::PasadaAsignaciones(Progreso& progreso) {
    if (avisos_.limpiarMemo)
        avisos_.limpiarMemo();
    // Opened only now, so its name index covers everyone the people pass added.
    tabla(PersonalPorNombre).abrir(enlace_);
    data::MostrarProgreso(true, progreso.barra, progreso.etiqueta);
    for (int fila = 2; fila <= filasA_; ++fila) {
        if (progreso.cancelado && progreso.cancelado())
            throw data::Exception(kCancelado);
        contexto.limpiar();
        // A voter key that already has an assignment keeps it, and the row is skipped.
        if (tabla(Asignaciones).buscar(texto(fila, kINE)) < 0) {
            ImportarAsignacion(fila);
            if (avisos_.agregarMemo)
                avisos_.agregarMemo(LineaMemo(fila) + QStringLiteral(" Asignado"));
            contexto.poner(QStringLiteral("Al importar Colaboradores"),
                           QStringLiteral("Al tratar de insertar registros en a Colaboradores"));
        }
        Avanzar(progreso);
    }
}

void ImportacionDatos::ImportarPersona(int fila) {
    const QString codigoPostal = texto(fila, kCodigoPostal);
    // A new postal code stores its own text in SCodigo, since this table has no folio.
    const QVariant idCodigoPostal = BuscarOAgregar(CodigosPostales, codigoPostal, "IdCodigoPostal",
                                                   {{"SCodigo", codigoPostal}});
    // States are never created. An unknown name keeps the previous state for a new municipality.
    BuscarEstado(texto(fila, kEstado));
    const QVariant idMunicipio = BuscarOAgregar(Municipios, texto(fila, kMunicipio), "IdMunicipio",
                                                {{"IdEstado", idEstado_}});
    // The first pass let only whole numbers through in B, C and I.
    const qint64 seccion = hoja_.valor(fila, kSeccion).toInteger().value_or(0);
    // The section is searched as the text of its number, so a cell read as 12 is searched as "12".
    const QVariant idSeccion = BuscarOAgregar(Secciones, QString::number(seccion), "IdSeccion",
                                              {{"IdMunicipio", idMunicipio}});
    const QVariant idLocalidad =
        BuscarOAgregar(Localidades, texto(fila, kLocalidad), "IdLocalidad",
                       {{"IdMunicipio", idMunicipio}, {"IdSeccion", idSeccion}});
    // agregar also puts the voter key in the Personal index, which the assignments pass relies on.
    tabla(Personal).agregar(
        texto(fila, kINE),
        {{"IdSeccion", idSeccion},
         {"IVigencia", hoja_.valor(fila, kVigencia).toInteger().value_or(0)},
         {"SAPaterno", texto(fila, kAPaterno)},
         {"SAMaterno", texto(fila, kAMaterno)},
         {"SNombre", texto(fila, kNombre)},
         {"DFechaNacimiento", FechaDeSerie(hoja_.valor(fila, kNacimiento).toInteger().value_or(0))},
         {"ESexo", texto(fila, kSexo)},
         {"SDomicilio", texto(fila, kDomicilio)},
         {"IdCodigoPostal", idCodigoPostal},
         {"IdMunicipio", idMunicipio},
         {"IdLocalidad", idLocalidad},
         {"STelefono", texto(fila, kTelefono)},
         {"FechaAlta", QDate::currentDate()}});
}

void ImportacionDatos::ImportarAsignacion(int fila) {
    CatalogoImportado& personal = tabla(Personal);
    const int persona = personal.buscar(texto(fila, kINE));
    if (persona < 0) // the people pass stored every key
        throw data::Exception(QStringLiteral("No se encontró a la persona con clave de elector %1.")
                                  .arg(texto(fila, kINE)));
    const QVariant idCargo = BuscarOAgregar(Cargos, texto(fila, kCargo), "IdCargo");
    const QVariant idGrado =
        BuscarOAgregar(GradosEstudio, texto(fila, kGradoEstudios), "IdGradoEstudios");
    const QVariant idEstadoCivil =
        BuscarOAgregar(EstadosCiviles, texto(fila, kEstadoCivil), "IdEstadoCivil");
    BuscarEstado(texto(fila, kEstado));
    const QVariant idZona =
        BuscarOAgregar(Zonas, texto(fila, kZona), "IdZona", {{"IdEstado", idEstado_}});
    const QVariant idEstructura =
        BuscarOAgregar(Estructuras, texto(fila, kEstructura), "IdEstructura");
    const QString tipoMovimiento = texto(fila, kTipoMovimiento);
    // Motives are searched by description alone. A new one takes this row's movement type.
    const QVariant idMotivo = BuscarOAgregar(Motivos, texto(fila, kMotivo), "IdMotivo",
                                             {{"ETipoMovimiento", tipoMovimiento}});
    tabla(Asignaciones)
        .agregar(texto(fila, kINE), {{"IdLider", PersonaPorNombre(texto(fila, kLider))},
                                     {"IdCoordinador", PersonaPorNombre(texto(fila, kCoordinador))},
                                     {"IdActivista", PersonaPorNombre(texto(fila, kActivista))},
                                     {"IdPersonal", personal.valor(persona, "IdPersonal")},
                                     {"IdLocalidad", personal.valor(persona, "IdLocalidad")},
                                     {"DFechaMovimiento", QDate::currentDate()},
                                     {"ETipoMovimiento", tipoMovimiento},
                                     {"IdMotivo", idMotivo},
                                     {"IdCargo", idCargo},
                                     {"IdEstructura", idEstructura},
                                     {"IdZona", idZona},
                                     {"IdGradoEstudios", idGrado},
                                     {"IdEstadoCivil", idEstadoCivil}});
}

QVariant ImportacionDatos::BuscarOAgregar(Tabla t, const QString& valor, const char* clave,
                                          const Campos& otros) {
    CatalogoImportado& catalogo = tabla(t);
    // If two rows name the same new cargo, the first adds it and the second finds the added row
    // through the updated index.
    int fila = catalogo.buscar(valor);
    if (fila < 0)
        fila = catalogo.agregar(valor, otros);
    return catalogo.valor(fila, clave);
}

QVariant ImportacionDatos::PersonaPorNombre(const QString& nombre) {
    // A blank cell names nobody (it would match a person stored without names).
    if (nombre.trimmed().isEmpty())
        return {};
    const int fila = tabla(PersonalPorNombre).buscar(nombre);
    return fila < 0 ? QVariant() : tabla(PersonalPorNombre).valor(fila, "IdPersonal");
}

void ImportacionDatos::BuscarEstado(const QString& nombre) {
    const int fila = tabla(Estados).buscar(nombre);
    // An unknown name leaves idEstado_ as it was.
    if (fila >= 0)
        idEstado_ = tabla(Estados).valor(fila, "IdEstado");
}

QString ImportacionDatos::LineaMemo(int fila) const {
    // fila - 1 numbers the data rows from 1, so sheet row 2 is listed as 1.
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(fila - 1)
        .arg(texto(fila, kINE), texto(fila, kNombre), texto(fila, kAPaterno),
             texto(fila, kAMaterno));
}

void ImportacionDatos::Avanzar(Progreso& progreso) {
    // Each call advances one step. The maximum is the number of data rows, filasA_ - 1, kept at
    // least 1 so a header-only sheet gives no zero maximum.
    data::AvanzarProgreso(progreso.barra, 1, std::max(filasA_ - 1, 1), 0);
}

} // namespace orva::importar
