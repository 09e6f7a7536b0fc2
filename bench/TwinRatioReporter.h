#pragma once
// The console report, closed by the pace of each benchmark against its RDKit
// twin: the benchmark "Road/N" is paired with "Road_RDKit/N", and the pace is
// the twin's CPU time over the road's (1 is RDKit's own pace).

#include <benchmark/benchmark.h>

#include <iomanip>
#include <map>
#include <string>

namespace Bench {

class TwinRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions, the median stands for the road.
        for (const auto& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!run.error_occurred && (median || run.run_type == Run::RT_Iteration))
                cpuTimes_[run.run_name.str()] = run.GetAdjustedCPUTime();
        }
    }

    void Finalize() override
    {
        for (const auto& [name, time] : cpuTimes_) {
            const auto slash = name.find('/');
            auto twin = name;
            twin.insert(slash == std::string::npos ? twin.size() : slash, "_RDKit");
            const auto found = cpuTimes_.find(twin);
            if (found != cpuTimes_.end() && time > 0)
                GetOutputStream() << "pace against RDKit direct  " << std::left << std::setw(40) << name
                                  << std::fixed << std::setprecision(3) << found->second / time << "\n";
        }
        ConsoleReporter::Finalize();
    }

private:
    std::map<std::string, double> cpuTimes_;
};

} // namespace Bench
