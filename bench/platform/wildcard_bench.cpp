// The per-row cost of wildcard matching over 100,000 names: the filter row's "*" and "?"
// and the client filter's LIKE, against a plain substring search of the same folded texts
// measured in the same run. Goal: any pattern costs about one pass over the text (a
// ratio of a few units), however many wildcards it holds.
#include "benchsupport.h"
#include "data/fieldinfo.h"
#include "data/filterexpr.h"
#include "platform/grid/columnfilter.h"
#include "platform/grid/searchtext.h"

#include <random>
#include <vector>

using orva::bench::timeEach;

namespace {

constexpr int kRows = 100000;

struct Names {
    std::vector<QString> shown;  ///< as the grid shows them
    std::vector<QString> folded; ///< as the filter row compares them
    std::vector<orva::data::PackedRow> rows;
};

const Names& names() {
    static const Names n = [] {
        const char* given[] = {"MARÍA",     "JOSÉ",     "GUADALUPE", "JUAN",  "ANA",
                               "FRANCISCO", "VERÓNICA", "JESÚS",     "ROSA",  "MIGUEL",
                               "PATRICIA",  "ÓSCAR",    "ALEJANDRO", "SILVIA"};
        const char* surnames[] = {"HERNÁNDEZ", "GONZÁLEZ", "GARCÍA",  "MARTÍNEZ", "LÓPEZ",
                                  "RODRÍGUEZ", "PÉREZ",    "SÁNCHEZ", "RAMÍREZ",  "FLORES",
                                  "GÓMEZ",     "DÍAZ",     "REYES",   "MORALES",  "PEÑA"};
        std::mt19937 random(20261212);
        auto pick = [&](auto& list) { return QString::fromUtf8(list[random() % std::size(list)]); };
        Names out;
        for (int i = 0; i < kRows; ++i) {
            QString name =
                pick(given) + u' ' + pick(given) + u' ' + pick(surnames) + u' ' + pick(surnames);
            if (i % 50 == 0)
                name += QStringLiteral(" 😀");
            out.folded.push_back(orva::platform::foldForSearch(name));
            out.rows.push_back(orva::data::PackedRow::fromValues({name.toUtf8()}));
            out.shown.push_back(std::move(name));
        }
        return out;
    }();
    return n;
}

/// The reference: each folded name searched for "m" with a plain substring search.
int substringScan() {
    int found = 0;
    for (const QString& s : names().folded)
        found += s.contains(u'm') ? 1 : 0;
    return found;
}

double referenceSeconds() {
    static const double best =
        orva::bench::bestOf(7, [] { benchmark::DoNotOptimize(substringScan()); });
    return best;
}

void report(benchmark::State& state, double perScan, int found) {
    state.counters["ns_per_row"] = perScan * 1e9 / kRows;
    state.counters["ratio_to_substring"] = perScan / referenceSeconds();
    state.counters["rows_found"] = found;
}

const char* const kPatterns[] = {
    "*m*",
    "*******m*",           // many wildcards: a regular expression gave up on these
    "*g*z*z*",             // several pieces in order
    "*😀*",                 // an emoji is one character
    "m?ria*",              // anchored start with a one-character wildcard
    "*a*a*a*a*a*a*b*",     // pieces that keep failing late
    "*hernandez gonzalez", // a long anchored end
};

void BM_SubstringReference(benchmark::State& state) {
    int found = 0;
    const double each = timeEach(state, [&] { benchmark::DoNotOptimize(found = substringScan()); });
    report(state, each, found);
}

/// The filter row: a typed wildcard text over the folded cells.
void BM_FilterRowWildcard(benchmark::State& state) {
    const QString typed = QString::fromUtf8(kPatterns[state.range(0)]);
    state.SetLabel(typed.toStdString());
    const orva::platform::ColumnFilter filter(typed);
    int found = 0;
    const double each = timeEach(state, [&] {
        found = 0;
        for (const QString& s : names().folded)
            found += filter.matches(s, {}) ? 1 : 0;
    });
    report(state, each, found);
}

/// The client filter's LIKE (case-insensitive) over the dataset's packed rows.
void BM_ClientFilterLike(benchmark::State& state) {
    QString like = QString::fromUtf8(kPatterns[state.range(0)]);
    like.replace(u'*', u'%').replace(u'?', u'_');
    state.SetLabel(like.toStdString());
    orva::data::FilterExpression e(QStringLiteral("SNombre like '%1'").arg(like));
    e.bind(
        {orva::data::FieldInfo::declared(QStringLiteral("SNombre"), orva::data::FieldType::String)},
        true);
    int found = 0;
    const double each = timeEach(state, [&] {
        found = 0;
        for (const auto& row : names().rows)
            found += e.matches(row) ? 1 : 0;
    });
    report(state, each, found);
}

BENCHMARK(BM_SubstringReference)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterRowWildcard)
    ->DenseRange(0, std::size(kPatterns) - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientFilterLike)
    ->DenseRange(0, std::size(kPatterns) - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return orva::bench::runBenchmarks(argc, argv, [] {
        names();
        referenceSeconds();
        return true;
    });
}
