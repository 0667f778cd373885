#pragma once
// Exporting a grid to a spreadsheet file: every record, grouped rows expanded, the
// visible columns with their captions and cell formats; then the offer to open it.
namespace orva::platform {
class GridView;
}

namespace orva::exchange {

/// Asks for the file (legacy Excel ".xls", or ".xlsx"; a name typed without either
/// extension gets the one of the type chosen in the dialog), asks before replacing an
/// existing file, writes the grid with the progress strip's count and "Cancelar", and
/// asks "¿Desea abrir el documento de excel exportado?"; when no program opens it, says
/// so. Cancelling the dialog or the writing leaves every file as it was. A write failure
/// raises data::Exception; the question is then not asked.
void ExportarGridExcel(platform::GridView& grid);

} // namespace orva::exchange
