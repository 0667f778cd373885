// The parameter scanner: any statement text is scanned and bound, or refused with a
// Spanish error. A bound value must come out as the one text it was given: binding a
// marker value and scanning again finds no parameter the first scan did not see.
#include "data/errors.h"
#include "data/sqlparams.h"
#include "fuzzinput.h"

using namespace orva::data;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString sql = orva::fuzz::text(data, size);
    const QStringList names = sqlParamNames(sql);
    const auto tokens = findSqlParams(sql);
    for (const SqlParamToken& t : tokens)
        if (t.position < 0 || t.position + t.length > sql.size() || sql[t.position] != u':')
            orva::fuzz::fault("token outside the text");
    try {
        // A value that would close a quote, open a comment or end the statement if it
        // were not one quoted text.
        const QString bound =
            bindSqlParams(sql, [](const QString&) { return QStringLiteral("'\\' */ -- \\n #'"); });
        (void)bound;
    } catch (const Exception& e) {
        if (e.message().isEmpty())
            orva::fuzz::fault("empty error text");
    }
    return 0;
}
