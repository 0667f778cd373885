// After a save the window reads again only the saved row. Measured against reading the
// whole people list again (what every save cost before), on the same list in the same run.
#include "benchsupport.h"
#include "data/connection.h"
#include "demodatabase.h"

#include <benchmark/benchmark.h>

using namespace orva::data;
using orva::bench::assignPeopleList;

namespace {

Dataset& peopleList() {
    static Dataset* ds = [] {
        auto* d = new Dataset;
        assignPeopleList(*d);
        d->open();
        d->setRecNo(d->recordCount() / 2);
        return d;
    }();
    return *ds;
}

double wholeListSeconds() {
    static const double best = orva::bench::bestOf(3, [] { peopleList().refresh(); });
    return best;
}

void report(benchmark::State& state, double perRead) {
    state.counters["rows"] = peopleList().recordCount();
    state.counters["ms_per_read"] = perRead * 1000.0;
    state.counters["ratio_to_whole_list"] = perRead / wholeListSeconds();
}

/// The reference: every row read again.
void BM_WholeListAgain(benchmark::State& state) {
    report(state, orva::bench::timeEach(state, [] { peopleList().refresh(); }));
}

/// The saved row only, the cursor kept on it.
void BM_SavedRowOnly(benchmark::State& state) {
    report(state, orva::bench::timeEach(state, [] { peopleList().refreshCurrentRow(); }));
}

BENCHMARK(BM_WholeListAgain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SavedRowOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    return orva::bench::runBenchmarks(argc, argv, orva::bench::prepareDemoDatabase);
}
