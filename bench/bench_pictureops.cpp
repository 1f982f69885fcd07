// The whole-picture drawing commands and a fill of a blank picture, each of
// which the editor runs at once on a key or a click and must finish well under
// a millisecond; beside copying the picture's 2800 bytes, the least any
// command that rewrites the whole picture can cost. And a line of 40
// characters drawn in each pixel font, which the Text tool does at every key.
// And each template generator's defaults over the whole drawing, which
// Picture > Insert draws again at every change of a value in its dialog.

#include "BenchSupport.h"
#include "Generators.h"
#include "PictureOps.h"
#include "PixelText.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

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

// A line of 40 characters, centred in the picture's width.
void BM_RenderText(benchmark::State &state, const PixelText::TPixelFont *font, bool bold) {
    const std::u32string line = U"Größe, Noël, Señor: 10 € — ÄÖÜ äöü ß xyz";
    for (auto _ : state) {
        PixelText::TRenderedText text =
            PixelText::RenderText(line, {font, bold, PixelText::TAlign::Centre}, 160);
        benchmark::DoNotOptimize(text);
    }
}

// The generator drawn over a picture, as the editor's preview does at each change.
void BM_Generate(benchmark::State &state, Generators::TGenerator generator) {
    TPicture picture{};
    for (auto _ : state) {
        picture = TPicture{};
        Generators::Draw(picture, PictureOps::Whole, generator);
        benchmark::DoNotOptimize(picture.data());
        benchmark::ClobberMemory();
    }
}

Generators::TCalendar calendar(const char *font) {
    Generators::TCalendar c;
    c.Year = 2025;
    c.Month = 3;
    c.Title = U"March 2025";
    c.Font = PixelText::FindFont(font);
    return c;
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
    std::vector<std::string> texts;
    texts.reserve(2 * PixelText::Fonts().size());
    for (const PixelText::TPixelFont *font : PixelText::Fonts())
        for (const bool bold : {false, true})
            if (!bold || font->HasBold()) {
                texts.push_back("RenderText/40-chars-" + std::string(font->Id()) + (bold ? "-bold" : ""));
                micro(benchmark::RegisterBenchmark(texts.back().c_str(), BM_RenderText, font, bold));
            }

    const std::pair<const char *, Generators::TGenerator> generators[] = {
        {"Generate/lines", Generators::TLines{}},       {"Generate/grid", Generators::TGrid{}},
        {"Generate/dots", Generators::TDots{}},         {"Generate/checklist", Generators::TChecklist{}},
        {"Generate/calendar-fixed", calendar("fixed")}, {"Generate/calendar-title", calendar("title")},
        {"Generate/frames", Generators::TFrames{}}};
    for (const auto &[name, generator] : generators)
        micro(benchmark::RegisterBenchmark(name, BM_Generate, generator));

    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    for (const char *name :
         {"Clear", "Invert", "FlipHorizontal", "FlipVertical", "Rotate180", "Shift/right-1", "Shift/down-1",
          "Shift/left-1-up-1", "Fill/whole-4", "Fill/whole-8"})
        reporter.PrintRatio((std::string(name) + " / copy").c_str(), name, "Copy/picture", "each under 1 ms");
    for (const std::string &name : texts)
        reporter.PrintRatio((name + " / copy").c_str(), name.c_str(), "Copy/picture", "each under 1 ms");
    for (const auto &[name, generator] : generators)
        reporter.PrintRatio((std::string(name) + " / copy").c_str(), name, "Copy/picture",
                            "the preview's budget is 5 ms");
    return 0;
}
