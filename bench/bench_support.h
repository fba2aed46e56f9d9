#pragma once
// What every benchmark program shares: each benchmark is named "<item>/<engine>" (engine
// "ours" or a peer's name) and sets the counter "rate" (work per second, pixels unless the
// program says otherwise) and, where output size matters, "bytes". Every benchmark runs
// several times, the repetitions of all benchmarks interleaved at random, so that no result
// depends on what ran before it; after the run a table gives, per item, the median rate of
// each engine and how many times faster ours is than each peer.
//
// Run a program with Google Benchmark's own options; without --benchmark_repetitions it uses
// 5 repetitions with random interleaving.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace benchsupport {

inline constexpr const char* kOurs = "ours";

// Counters that report work per second and a plain figure.
inline benchmark::Counter Rate(double perIteration) {
    return benchmark::Counter(perIteration, benchmark::Counter::kIsIterationInvariantRate);
}

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    explicit TRatioReporter(std::string unit) : Unit_(std::move(unit)), Engines_{kOurs} {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const std::string name = run.run_name.function_name;
            const auto slash = name.rfind('/');
            const auto rate = run.counters.find("rate");
            if (slash == std::string::npos || rate == run.counters.end())
                continue;
            const std::string item = name.substr(0, slash);
            const std::string engine = name.substr(slash + 1);
            Remember(Items_, item);
            Remember(Engines_, engine);
            Rates_[item][engine].push_back(rate->second.value);
            const auto bytes = run.counters.find("bytes");
            if (bytes != run.counters.end())
                Bytes_[item][engine] = bytes->second.value;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nmedians of %s per second; ratio = ours / peer (above 1: ours is faster)\n",
                    Unit_.c_str());
        std::printf("%-52s", "item");
        for (const std::string& engine : Engines_)
            std::printf(" %12s", engine.c_str());
        for (const std::string& engine : Engines_)
            if (engine != kOurs)
                std::printf(" %14s", ("ours/" + engine).c_str());
        std::printf("\n");
        std::sort(Items_.begin(), Items_.end());
        for (const std::string& item : Items_) {
            std::printf("%-52s", item.c_str());
            for (const std::string& engine : Engines_)
                PrintFigure("%12.4g", Median(item, engine));
            const double ours = Median(item, kOurs);
            for (const std::string& engine : Engines_)
                if (engine != kOurs) {
                    const double peer = Median(item, engine);
                    if (ours > 0 && peer > 0)
                        std::printf(" %14.2f", ours / peer);
                    else
                        std::printf(" %14s", "-");
                }
            std::printf("\n");
        }
        if (Bytes_.empty())
            return;
        std::printf("\noutput bytes\n");
        for (const std::string& item : Items_) {
            std::printf("%-52s", item.c_str());
            for (const std::string& engine : Engines_)
                PrintFigure("%12.0f", Bytes_[item][engine]);
            std::printf("\n");
        }
    }

private:
    // A figure, or a dash where an engine has none.
    static void PrintFigure(const char* format, double value) {
        std::printf(" ");
        if (value > 0)
            std::printf(format, value);
        else
            std::printf("%12s", "-");
    }

    static void Remember(std::vector<std::string>& names, const std::string& name) {
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }

    double Median(const std::string& item, const std::string& engine) {
        std::vector<double> values = Rates_[item][engine];
        if (values.empty())
            return 0;
        std::sort(values.begin(), values.end());
        const std::size_t middle = values.size() / 2;
        return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    }

    std::string Unit_;
    std::vector<std::string> Items_;
    std::vector<std::string> Engines_;
    std::map<std::string, std::map<std::string, std::vector<double>>> Rates_;
    std::map<std::string, std::map<std::string, double>> Bytes_;
};

// Runs the registered benchmarks with the table after them. Repetitions default to 5,
// interleaved at random.
inline int RunBenchmarks(int argc, char** argv, const std::string& unit) {
    std::vector<char*> args(argv, argv + argc);
    const bool repetitionsGiven = std::any_of(args.begin(), args.end(), [](const char* arg) {
        return std::strncmp(arg, "--benchmark_repetitions", 23) == 0;
    });
    static char repetitions[] = "--benchmark_repetitions=5";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    if (!repetitionsGiven) {
        args.push_back(repetitions);
        args.push_back(interleaving);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    TRatioReporter reporter(unit);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace benchsupport
