// bench/RatioReporter.h -- prints a run as usual and keeps each benchmark's processor time,
// for the ratios to an anchor measured in the same run that a program prints at its end.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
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

} // namespace benchshop
