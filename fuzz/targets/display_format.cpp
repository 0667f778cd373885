// The grid's display formats: any pattern over a few values, with a bound on the text
// produced (a format must not build a text much larger than itself).
#include "fuzzinput.h"
#include "platform/grid/displayformat.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <limits>

using namespace orva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString pattern = fuzz::text(data, size);
    const double values[] = {0.0,
                             -0.004,
                             1234567.891,
                             -98765.4321,
                             1e300,
                             -1e-300,
                             std::numeric_limits<double>::infinity(),
                             std::nan("")};
    // 1e300 takes 301 digits, 100 group separators and the decimals.
    const qsizetype bound = 2 * pattern.size() + 600;
    for (double v : values) {
        if (platform::formatNumber(v, pattern).size() > bound)
            fuzz::fault("number text too long");
        (void)platform::formatValue(QVariant(v), pattern);
        (void)platform::formatValue(QVariant(qlonglong(-42)), pattern);
    }
    if (pattern.size() < 200) {
        (void)platform::formatValue(QVariant(QDate(2024, 3, 5)), pattern);
        (void)platform::formatValue(QVariant(QDateTime(QDate(2024, 12, 25), QTime(13, 5))),
                                    pattern);
    }
    if (!pattern.isEmpty()) {
        const int d = platform::printfDecimals(pattern);
        if (d < 0 || d > platform::kMaxDecimals)
            fuzz::fault("decimals out of range");
    }
    return 0;
}
