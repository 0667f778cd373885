/*
 * Turns a mark kind into the colours a faulty cell gets, used both by the grid and by the
 * workbook, and writes those colours with the font onto a worksheet range.
 */
#include "importar/marcas.h"

#include "platform/workbook/workbook.h"

#include <array>

namespace orva::importar {

namespace workbook = platform::workbook;

EstiloMarca EstiloDeMarca(int tipo) {
    // Fill colour indexes of the default palette: 2 white, 3 red, 5 blue, 6 yellow.
    static const std::array<std::pair<QColor, int>, 5> estilos = {{
        {Qt::black, 2},
        {Qt::black, 6},
        {Qt::white, 3},
        {Qt::white, 5},
        {Qt::black, 6},
    }};
    // Kinds outside 1 to 5 fall back to entry 0, the style of kind 1: kind 0 and kind 7 both give
    // black on palette index 2.
    const auto& [fuente, indice] =
        estilos[static_cast<std::size_t>(tipo >= 1 && tipo <= 5 ? tipo - 1 : 0)];
    return {fuente, indice, QColor(QRgb(workbook::paletteColor(indice)))};
}

void ColoresErrorExcel(workbook::Worksheet& hoja, const QString& sFila, const QString& sColumna,
                       int iTipo, const QString& sMensaje) {
    Q_UNUSED(sMensaje);
    const EstiloMarca estilo = EstiloDeMarca(iTipo);
    workbook::CellFormat formato;
    formato.fontName = QStringLiteral("Arial");
    // Only the 24-bit RGB part is kept; QColor::rgb puts the alpha byte in the top byte, and the
    // mask drops it.
    formato.fontColor = estilo.fuente.rgb() & 0xFFFFFFu;
    formato.fill = estilo.relleno.rgb() & 0xFFFFFFu;
    hoja.applyFormat(sFila + u':' + sColumna, formato);
}

} // namespace orva::importar
