// The whole-picture drawing commands and a fill of a blank picture, each of
// which the editor runs at once on a key or a click and must finish well under
// a millisecond; beside copying the picture's 2800 bytes, the least any
// command that rewrites the whole picture can cost.

#include "BenchSupport.h"
#include "PictureOps.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// An irregular picture, so that no command meets only runs of equal bytes.
TPicture noisePicture() {
    TPicture picture{};
    std::uint32_t state = 0x2545F491u;
    for (auto &byte : picture) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return picture;
}

void BM_Copy(benchmark::State &state) {
    const TPicture source = noisePicture();
    TPicture target{};
    for (auto _ : state) {
        // Both pictures escape, so the copy can be neither dropped nor hoisted.
        benchmark::DoNotOptimize(source);
        target = source;
        benchmark::DoNotOptimize(target);
    }
}

template <typename Command> void BM_Command(benchmark::State &state, Command command) {
    TPicture picture = noisePicture();
    for (auto _ : state) {
        command(picture);
        benchmark::DoNotOptimize(picture.data());
        benchmark::ClobberMemory();
    }
}

// Each iteration fills every one of the 22 400 pixels: black over white, then
// white over black the next time round.
void BM_FillWhole(benchmark::State &state, PictureOps::TConnectivity connectivity) {
    TPicture picture{};
    bool black = true;
    for (auto _ : state) {
        PictureOps::FloodFill(picture, {80, 70}, black, connectivity);
        benchmark::DoNotOptimize(picture.data());
        black = !black;
    }
}

} // namespace

int main(int argc, char **argv) {
    if (!InitializeBenchmarks(argc, argv))
        return 1;

    const auto micro = [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMicrosecond); };
    micro(benchmark::RegisterBenchmark("Copy/picture", BM_Copy));
    micro(benchmark::RegisterBenchmark("Clear", BM_Command<void (*)(TPicture &)>, PictureOps::Clear));
    micro(benchmark::RegisterBenchmark("Invert", BM_Command<void (*)(TPicture &)>, PictureOps::Invert));
    micro(benchmark::RegisterBenchmark("FlipHorizontal", BM_Command<void (*)(TPicture &)>,
                                       PictureOps::FlipHorizontal));
    micro(benchmark::RegisterBenchmark("FlipVertical", BM_Command<void (*)(TPicture &)>,
                                       PictureOps::FlipVertical));
    micro(benchmark::RegisterBenchmark("Rotate180", BM_Command<void (*)(TPicture &)>, PictureOps::Rotate180));
    const auto shift = [](int dx, int dy) {
        return [dx, dy](TPicture &picture) { PictureOps::Shift(picture, dx, dy); };
    };
    micro(benchmark::RegisterBenchmark("Shift/right-1", BM_Command<decltype(shift(0, 0))>, shift(1, 0)));
    micro(benchmark::RegisterBenchmark("Shift/down-1", BM_Command<decltype(shift(0, 0))>, shift(0, 1)));
    micro(
        benchmark::RegisterBenchmark("Shift/left-1-up-1", BM_Command<decltype(shift(0, 0))>, shift(-1, -1)));
    micro(benchmark::RegisterBenchmark("Fill/whole-4", BM_FillWhole, PictureOps::TConnectivity::Four));
    micro(benchmark::RegisterBenchmark("Fill/whole-8", BM_FillWhole, PictureOps::TConnectivity::Eight));

    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    for (const char *name :
         {"Clear", "Invert", "FlipHorizontal", "FlipVertical", "Rotate180", "Shift/right-1", "Shift/down-1",
          "Shift/left-1-up-1", "Fill/whole-4", "Fill/whole-8"})
        reporter.PrintRatio((std::string(name) + " / copy").c_str(), name, "Copy/picture", "each under 1 ms");
    return 0;
}
