/*
 * Describes the polling-station catalog as a DefCatalogo: the activ_casillas table keyed by
 * IdCasilla, with SCodigo as code and SDireccion as name. Two lookup lists, campaigns and zones,
 * fill the Campania and Zona columns. The data panel has four editors, the grid ends in the
 * computed pin column, and Enter moves the focus anywhere in the window.
 */
#include "casillas/definicion.h"

namespace orva::casillas {

namespace {

using enum catalogs::Carga;
using enum catalogs::TipoEditor;

// Designated initializers must follow DefCatalogo's member order; members left out, such as
// validaciones and tituloImpresion, keep their defaults, so the empty print title leaves the print
// button doing nothing.
catalogs::DefCatalogo construir() {
    return catalogs::DefCatalogo{
        .forma = "frmCasillas",
        .titulo = "Casillas",
        .etiqueta = "MÓDULO CASILLAS",
        .tabla = "activ_casillas",
        .carga = TextoTabla,
        .filtro = "IdCasilla,IdZona,IdCampania",
        .llave = "IdCasilla",
        .codigo = "SCodigo",
        .nombre = "SDireccion",
        .tituloNombre = "Dirección",
        .listas = {{"IdCampania",
                    "activ_campanias",
                    TextoTabla,
                    "IdCampania,IAnio",
                    {},
                    "SDescripcion",
                    "Campania",
                    "Campaña",
                    {}},
                   {"IdZona",
                    "activ_zonas",
                    TextoTabla,
                    "IdZona,IdEstado,EActivo",
                    {},
                    "SDescripcion",
                    "Zona",
                    "Zona",
                    {}}},
        .editores = {{"SDireccion", "Dirección", Texto},
                     {"IdCampania", "Campaña", Lista},
                     {"IdZona", "Zona", Lista},
                     {"EActivo", "Activo", Activo}},
        .foco = "IdCampania",
        .columnas = {{"SCodigo", "Código"},
                     {"Campania", "Campaña"},
                     {"SDireccion", "Dirección"},
                     {"Zona", "Zona"},
                     {"EActivo", "Activo"},
                     {kCampoUbicacion, "Ubicación"}},
        .bitacora = " Casilla - Código: ",
        .valorBitacora = "SCodigo",
        .avisoEliminar =
            "No se puede eliminar la casilla porque está relacionada con otros registros.",
        .enter = catalogs::TeclaEnter::Ventana,
    };
}

} // namespace

// Built on the first call; a function-local static is initialized once even across threads and
// lives until the process ends, so callers may keep the reference.
const catalogs::DefCatalogo& DefinicionCasillas() {
    static const catalogs::DefCatalogo definicion = construir();
    return definicion;
}

} // namespace orva::casillas
