#pragma once
// What the Google Benchmark programs share: their default flags, the memory
// mode, and a console report that keeps each benchmark's time so that the
// program can print the ratios between benchmarks run side by side.

#include <benchmark/benchmark.h>

#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Loading a file is mostly putting bytes into memory the program has not
// touched before, and each first touch of a 4 KiB page costs a page fault.
// Whether a block is new to the process or reused from the allocator's free
// memory depends on what ran before, so each benchmark that loads runs in one
// of two fixed modes:
//   cold (the default)  all free memory goes back to the system before each
//                       iteration (malloc_trim), so every byte a load writes is
//                       a first touch, as in the first open of a large file
//   warm (--warm)       freed memory stays with the program (no mappings of
//                       their own for large blocks, no trimming), so after the
//                       first iteration a load reuses memory already touched
enum class TMemoryMode { Cold, Warm };

inline TMemoryMode &MemoryMode() {
    static TMemoryMode mode = TMemoryMode::Cold;
    return mode;
}

// Between iterations (outside the timing): in the cold mode, gives all free memory back.
inline void ReturnFreeMemory() {
#if defined(__GLIBC__)
    if (MemoryMode() == TMemoryMode::Cold)
        malloc_trim(0);
#endif
}

// Times make() once per iteration. What it returns is freed outside the timing,
// and then, in the cold mode, the free memory goes back to the system.
template <typename Make> void TimeEachMake(benchmark::State &state, Make make) {
    std::optional<decltype(make())> result;
    ReturnFreeMemory();
    for (auto _ : state) {
        result.emplace(make());
        benchmark::DoNotOptimize(&*result);
        state.PauseTiming();
        result.reset();
        ReturnFreeMemory();
        state.ResumeTiming();
    }
}

inline const char *MemoryModeName() {
    return MemoryMode() == TMemoryMode::Cold ? "cold (every byte loaded is a first touch)"
                                             : "warm (memory reused between iterations)";
}

// argv with the repetition flags the ratios need put first, so that the same
// flags given on the command line come later and win, and without --warm,
// which sets the memory mode. Ends in a null pointer, which the count
// (size() - 1) leaves out.
inline std::vector<char *> WithDefaultFlags(int argc, char **argv) {
    static char repetitions[] = "--benchmark_repetitions=5";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char *> args{argv[0], repetitions, interleaving};
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--warm")
            MemoryMode() = TMemoryMode::Warm;
        else
            args.push_back(argv[i]);
    }
#if defined(__GLIBC__)
    if (MemoryMode() == TMemoryMode::Warm) {
        mallopt(M_MMAP_MAX, 0);
        mallopt(M_TRIM_THRESHOLD, -1);
    }
#endif
    args.push_back(nullptr);
    return args;
}

// Google Benchmark set up with those flags. False, after saying why, when the
// command line holds an argument it does not know.
inline bool InitializeBenchmarks(int argc, char **argv) {
    static std::vector<char *> args; // Google Benchmark keeps pointers into it
    args = WithDefaultFlags(argc, argv);
    int argCount = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&argCount, args.data());
    return !benchmark::ReportUnrecognizedArguments(argCount, args.data());
}

// Seconds per iteration of one benchmark: wall-clock time and the CPU time of
// the benchmark's thread (user and system), which other programs running on
// the machine disturb less.
struct TBenchTime {
    double real = 0;
    double cpu = 0;
};

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            if (run.error_occurred || run.report_big_o || run.report_rms)
                continue;
            // The name without "/real_time" and the like: the function and its arguments.
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            const auto iterations = static_cast<double>(run.iterations);
            const TBenchTime time{run.real_accumulated_time / iterations,
                                  run.cpu_accumulated_time / iterations};
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median")
                    m_medians[name] = time;
            } else {
                m_last[name] = time;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The benchmark's time per iteration (the median of its repetitions), if it ran.
    std::optional<TBenchTime> Time(const std::string &name) const {
        if (const auto median = m_medians.find(name); median != m_medians.end())
            return median->second;
        if (const auto last = m_last.find(name); last != m_last.end())
            return last->second;
        return std::nullopt;
    }

    // Prints the ratio of two benchmarks' times, wall-clock and CPU, when both ran.
    void PrintRatio(const char *label, const std::string &numerator, const std::string &denominator,
                    const char *target) const {
        const auto a = Time(numerator);
        const auto b = Time(denominator);
        if (!a || !b || b->real <= 0 || b->cpu <= 0)
            return;
        std::printf("%s (%s)\n", label, target);
        std::printf("    wall: %12.6f ms / %12.6f ms = %6.2fx\n", a->real * 1e3, b->real * 1e3,
                    a->real / b->real);
        std::printf("    CPU:  %12.6f ms / %12.6f ms = %6.2fx\n", a->cpu * 1e3, b->cpu * 1e3,
                    a->cpu / b->cpu);
    }

private:
    std::map<std::string, TBenchTime> m_medians;
    std::map<std::string, TBenchTime> m_last;
};
