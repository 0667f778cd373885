// Reading everybody's fingerprint template for the one-to-many search: the narrow
// statement of the enrolled people, read on a worker thread and link of its own, against
// the bare open of the full people list (every column of everybody, as the search read it
// before) measured in the same run on the same server.
#include "benchsupport.h"
#include "data/connection.h"
#include "data/session.h"
#include "demodatabase.h"
#include "people/huellasguardadas.h"
#include "platform/dialogs/scripteddialogs.h"

#include <algorithm>

using namespace orva;
using bench::Clock;
using bench::seconds;

namespace {

/// Best of three bare opens of the people list, the reference of every ratio.
double referencia = 0;

void Informar(benchmark::State& state, double total, int filas) {
    const double porLectura = total / static_cast<double>(state.iterations());
    state.counters["ms_per_load"] = porLectura * 1000.0;
    state.counters["ratio_to_full_open"] = porLectura / referencia;
    state.counters["rows"] = filas;
}

/// The reference: the full people list, on the window's thread.
void BM_FullPeopleOpen(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        const double s = bench::timePeopleListOpen();
        total += s;
        state.SetIterationTime(s);
    }
    Informar(state, total, 0);
}

/// The search's templates: the enrolled people only, off the window's thread.
void BM_EnrolledTemplatesLoad(benchmark::State& state) {
    double total = 0;
    int filas = 0;
    for (auto _ : state) {
        const auto inicio = Clock::now();
        const std::vector<people::HuellaGuardada> huellas =
            people::LeerHuellasGuardadas(nullptr, nullptr);
        const double s = seconds(inicio);
        filas = static_cast<int>(huellas.size());
        total += s;
        state.SetIterationTime(s);
    }
    Informar(state, total, filas);
}

BENCHMARK(BM_FullPeopleOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EnrolledTemplatesLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

bool Preparar() {
    if (!bench::prepareDemoDatabase())
        return false;
    data::SesionActual sesion;
    sesion.IdUsuarioActual = 1;
    sesion.sUsuarioActual = QStringLiteral("ADMIN");
    sesion.sBaseDatos = bench::benchDatabase();
    data::establecerSesion(sesion);
    platform::installDialogs(std::make_unique<platform::ScriptedDialogs>());
    referencia = bench::timePeopleListOpen();
    for (int i = 1; i < 3; ++i)
        referencia = std::min(referencia, bench::timePeopleListOpen());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    return bench::runGuiBenchmarks(argc, argv, Preparar);
}
