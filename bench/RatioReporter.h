// bench/RatioReporter.h -- a benchmark program's main that prints each measured benchmark
// as a ratio to its anchor of the same run, elapsed and CPU (on a busy machine the elapsed
// times also measure the others).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace benchratio {

struct Ratio {
    const char* Name;
    const char* Anchor;
    double Target;
};

// Prints as usual and keeps each benchmark's time for the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (!run.error_occurred) {
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
                cpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times, cpuTimes;
};

// Runs the benchmarks the command line asks for, then prints the ratios of those that ran.
inline int RunWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Ratio& r : ratios) {
        const auto it = reporter.times.find(r.Name), base = reporter.times.find(r.Anchor);
        if (it == reporter.times.end() || base == reporter.times.end() || base->second <= 0) continue;
        std::printf("%s / %s: %.2f elapsed, %.2f CPU (target at most %.2f)\n", r.Name, r.Anchor,
                    it->second / base->second, reporter.cpuTimes[r.Name] / reporter.cpuTimes[r.Anchor], r.Target);
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace benchratio
