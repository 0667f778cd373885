// The dataset's client filter: parse any text, then bind and evaluate it over a few rows
// with NULLs, numbers, dates and texts. Only Spanish errors may come out.
#include "data/errors.h"
#include "data/fieldinfo.h"
#include "data/filterexpr.h"
#include "fuzzinput.h"

using namespace orva::data;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built once per process and shared by every run; the expression binds to these five names and
    // types.
    static const std::vector<FieldInfo> fields = {
        FieldInfo::declared("a", FieldType::Integer), FieldInfo::declared("b", FieldType::String),
        FieldInfo::declared("c", FieldType::Date), FieldInfo::declared("d", FieldType::Float),
        FieldInfo::declared("SNombre", FieldType::String)};
    // The rows are an ordinary row, a row of NULLs, and a row of values awkward for their types,
    // such as an empty text, a zero date and "x" in a float field. Texts outside plain ASCII are
    // included too.
    static const std::vector<PackedRow> rows = [] {
        std::vector<PackedRow> r;
        r.push_back(PackedRow::fromValues({"1", "ana", "2024-03-05", "1.5", "MARÍA 😀 JOSÉ"}));
        r.push_back(PackedRow::fromValues(
            {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
        r.push_back(PackedRow::fromValues({"-7", "", "0000-00-00", "x",
                                           "a\xF0\x9F\x98\x80"
                                           "b"}));
        return r;
    }();
    try {
        FilterExpression e(orva::fuzz::text(data, size));
        (void)e.fieldNames();
        // Binding again over the same parsed expression, with each value of the second argument,
        // must also hold up.
        for (bool ci : {false, true}) {
            e.bind(fields, ci);
            for (const PackedRow& r : rows)
                (void)e.matches(r);
        }
    } catch (const Exception& e) {
        // Any data::Exception with a text passes. Other exception types leave the function, and
        // libFuzzer reports them.
        if (e.message().isEmpty())
            orva::fuzz::fault("empty error text");
    }
    return 0;
}
