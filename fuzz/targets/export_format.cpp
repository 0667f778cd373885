// The exporter's number and date formats from any grid pattern.
#include "exchange/gridexport_formats.h"
#include "fuzzinput.h"

using namespace orva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString pattern = fuzz::text(data, size);
    // Format texts may grow with the pattern, but only linearly: a 10-character pattern allows 94
    // characters for numbers and 114 for dates.
    const qsizetype bound = 3 * pattern.size() + 64;
    // Both the plain tag and moneyTag are tried.
    for (int tag : {0, exchange::moneyTag})
        if (exchange::spreadsheetNumberFormat(pattern, tag).size() > bound)
            fuzz::fault("number format too long");
    for (bool withTime : {false, true})
        if (exchange::spreadsheetDateFormat(pattern, withTime).size() > 5 * pattern.size() + 64)
            fuzz::fault("date format too long");
    return 0;
}
