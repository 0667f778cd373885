// A cell's value as text and as a whole number, and the default colour palette.
#include "workbook.h"

#include <array>
#include <cmath>

namespace orva::platform::workbook {

WorkbookError::WorkbookError(QString message) : data::Exception(std::move(message)) {}

// The index is 1-based into the 56-entry table. Any index outside 1–56 gives 0.
Rgb paletteColor(int colorIndex) {
    static constexpr std::array<Rgb, 56> palette = {
        0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
        0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
        0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
        0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
        0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
        0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
        0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};
    if (colorIndex < 1 || colorIndex > static_cast<int>(palette.size()))
        return 0;
    return palette[static_cast<std::size_t>(colorIndex - 1)];
}

bool CellValue::isBlank() const {
    // Text made only of whitespace counts as blank.
    return type == Type::Empty || (type == Type::Text && text.trimmed().isEmpty());
}

QString CellValue::toText() const {
    switch (type) {
    case Type::Empty:
        return {};
    case Type::Text:
    case Type::Error:
        return text;
    case Type::Boolean:
        // Booleans keep their value in `number`, and any non-zero value reads as true.
        return number != 0 ? QStringLiteral("VERDADERO") : QStringLiteral("FALSO");
    case Type::Number:
        // Whole numbers below 1e15 print without a fraction (3.0 → "3"). Other numbers use 15
        // significant digits, so 0.1 + 0.2 prints as "0.3".
        if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15)
            return QString::number(static_cast<qint64>(number));
        return QString::number(number, 'g', 15);
    }
    return {};
}

std::optional<qint64> CellValue::toInteger() const {
    double value = 0;
    switch (type) {
    case Type::Number:
    case Type::Boolean:
        value = number;
        break;
    case Type::Text: {
        bool ok = false;
        // The text is trimmed and parsed with a dot as the decimal separator, so "2,5" gives
        // nothing.
        value = text.trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
        break;
    }
    // Empty and Error values have no integer.
    default:
        return std::nullopt;
    }
    // Halves go to the even neighbour, as the spreadsheet's own conversion does.
    const double rounded = std::nearbyint(value);
    // The 9e18 bound keeps the cast inside qint64, whose limit is about 9.22e18. Infinity and NaN
    // give nothing.
    if (!std::isfinite(rounded) || std::fabs(rounded) > 9.0e18)
        return std::nullopt;
    return static_cast<qint64>(rounded);
}

} // namespace orva::platform::workbook
