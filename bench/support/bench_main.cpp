// The benchmark programs' main: the benchmarks, then every scene's teardown while the managers
// it reaches are all still there.

#include <benchmark/benchmark.h>

#include <vector>

#include "support/program_wiring.h"
#include "support/scene_teardown.h"

namespace {

std::vector<void (*)()>& Teardowns() {
    static std::vector<void (*)()> teardowns;
    return teardowns;
}

} // namespace

void TearDownAfterBenchmarks(void (*teardown)()) {
    Teardowns().push_back(teardown);
}

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The scenes reach the game mode and the windows through what start-up installs.
    InstallProgramWiring();
    benchmark::RunSpecifiedBenchmarks();
    std::vector<void (*)()>& teardowns = Teardowns();
    while (!teardowns.empty()) {
        void (*teardown)() = teardowns.back();
        teardowns.pop_back();
        teardown();
    }
    benchmark::Shutdown();
    return 0;
}
