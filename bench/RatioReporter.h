// bench/RatioReporter.h -- prints a run as usual and keeps each benchmark's processor time,
// for the ratios to an anchor measured in the same run that a program prints at its end:
//
//     int main(int argc, char** argv) {
//         return benchshop::RunAndPrintRatios(argc, argv, {{"BM_Keystroke", "BM_SetFilter", 3}});
//     }
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace benchshop {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (!run.error_occurred) cpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // "name / anchor: r CPU (target at most t)", when both ran.
    void PrintRatio(const char* name, const char* anchor, double target) const {
        const auto a = cpuTimes.find(anchor), b = cpuTimes.find(name);
        if (a != cpuTimes.end() && b != cpuTimes.end() && a->second > 0)
            std::printf("%s / %s: %.2f CPU (target at most %.2f)\n", name, anchor, b->second / a->second, target);
    }
    std::map<std::string, double> cpuTimes;
};

// A benchmark measured against an anchor of the same run, and the ratio it must keep to.
struct Ratio {
    const char* Name;
    const char* Anchor;
    double Target;
};

// The main of a benchmark program: runs its benchmarks, then prints the ratios.
inline int RunAndPrintRatios(int argc, char** argv, std::initializer_list<Ratio> ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Ratio& r : ratios) reporter.PrintRatio(r.Name, r.Anchor, r.Target);
    benchmark::Shutdown();
    return 0;
}

} // namespace benchshop
