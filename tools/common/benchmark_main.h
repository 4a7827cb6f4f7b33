#pragma once
// main() of the benchmarks: --help tells what the program measures and how to choose and
// repeat its benchmarks; every other argument goes to Google Benchmark, which refuses
// what it does not know.

#include <benchmark/benchmark.h>

#include "tools/common/help.h"

namespace tools {

// The settings every benchmark program takes, for the end of its help text.
#define BENCHMARK_SETTINGS_HELP                                                            \
    "settings (Google Benchmark's own; defaults in brackets):\n"                           \
    "  --benchmark_filter=REGEX        run only the benchmarks whose name matches [all]\n" \
    "  --benchmark_repetitions=N       repeat each and show mean, median, spread [1]\n"    \
    "  --benchmark_min_time=SECONDS    run each at least this long [0.5]\n"                \
    "  --benchmark_format=console|json|csv   how the figures are printed [console]\n"      \
    "  --benchmark_list_tests          only list the benchmarks\n"

inline int RunBenchmarks(int argc, char** argv, const char* help) {
    if (AsksForHelp(argc, argv)) return PrintHelp(help);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace tools
