// Loading a model file into the store, beside the plainest way to get the
// same file into memory: one std::ifstream read into a vector. Both read the
// same freshly written file, so both find it in the page cache.
//
// Also: selecting an entry (SetEntryIndex) in a store of 10 entries and in one
// of 65 535, which should cost the same; and the first drawing added to the
// largest document just opened, which should not copy every picture.

#include "BenchSupport.h"
#include "ModelFiles.h"
#include "QuilloCmp.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::size_t ManyRecords = 65535;

// The file in one piece: size it, make room, one read.
std::vector<std::uint8_t> ReadInOnePiece(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::streamsize>(in.tellg());
    in.seekg(0, std::ios::beg);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char *>(bytes.data()), size);
    if (in.gcount() != size)
        throw std::runtime_error("short read of " + path);
    return bytes;
}

void SetCounters(benchmark::State &state, const TempModelFile &file) {
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.Size()));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(file.Count()));
}

// Each benchmark is timed up to the moment its result is ready; freeing the
// result is not timed (TimeEachMake).
void BM_Read(benchmark::State &state, const TempModelFile *file) {
    TimeEachMake(state, [file] { return ReadInOnePiece(file->Path()); });
    SetCounters(state, *file);
}

void BM_LoadFile(benchmark::State &state, const TempModelFile *file) {
    TimeEachMake(state, [file] {
        TQuilloDrawingDB db;
        db.SetInputFile(file->Path());
        db.LoadFile();
        return db;
    });
    SetCounters(state, *file);
}

// The parsing alone: the file's bytes are already in memory.
void BM_LoadBuffer(benchmark::State &state, const TempModelFile *file) {
    const std::vector<std::uint8_t> bytes = ReadInOnePiece(file->Path());
    TimeEachMake(state, [&bytes] {
        TQuilloDrawingDB db;
        db.LoadBuffer(bytes);
        return db;
    });
    SetCounters(state, *file);
}

// Alternates between the second and the last entry, both drawings, so that each
// call changes the index and copies a picture into the current picture.
void BM_SetEntryIndex(benchmark::State &state, const TempModelFile *file) {
    TQuilloDrawingDB db;
    db.SetInputFile(file->Path());
    db.LoadFile();
    const int count = static_cast<int>(db.Entries().size());
    const int targets[2] = {1, count - 1};
    std::size_t turn = 0;
    for (auto _ : state) {
        db.SetEntryIndex(targets[turn ^= 1]);
        benchmark::DoNotOptimize(db.Bitmap().data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["entries"] = count;
}

// The first drawing added to a document just opened (in its middle), as New
// Drawing, Paste and Undo of a Delete add one: the file's largest drawings
// document, less one drawing to make room for it.
void BM_FirstDrawingAdded(benchmark::State &state, const TempModelFile *file) {
    for (auto _ : state) {
        TQuilloDrawingDB db;
        db.SetInputFile(file->Path());
        db.LoadFile();
        const TEntryCopy copy = db.CopyOfEntry(0);
        db.RemoveEntryAt(0);
        const int middle = static_cast<int>(db.Entries().size() / 2);
        const auto start = std::chrono::steady_clock::now();
        db.InsertEntry(middle, copy);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

} // namespace

int main(int argc, char **argv) {
    // Five repetitions, interleaved at random, and their median: the ratios hold
    // up when something else runs on the machine. Flags given on the command line win.
    if (!InitializeBenchmarks(argc, argv))
        return 1;

    std::printf("Writing the model files...\n");
    const TempModelFile drawings("drawings", BenchKind::DrawingModels, ManyRecords);
    const TempModelFile notes("notes", BenchKind::NoteModels, ManyRecords);
    const TempModelFile few("few-drawings", BenchKind::DrawingModels, 10);
    std::printf("%zu drawings: %ju bytes; %zu notes: %ju bytes\nMemory: %s\n", drawings.Count(),
                drawings.Size(), notes.Count(), notes.Size(), MemoryModeName());

    const auto big = [](benchmark::internal::Benchmark *b) {
        b->Unit(benchmark::kMillisecond)->UseRealTime();
    };
    big(benchmark::RegisterBenchmark("Read/drawings", BM_Read, &drawings));
    big(benchmark::RegisterBenchmark("LoadFile/drawings", BM_LoadFile, &drawings));
    big(benchmark::RegisterBenchmark("LoadBuffer/drawings", BM_LoadBuffer, &drawings));
    big(benchmark::RegisterBenchmark("Read/notes", BM_Read, &notes));
    big(benchmark::RegisterBenchmark("LoadFile/notes", BM_LoadFile, &notes));
    big(benchmark::RegisterBenchmark("LoadBuffer/notes", BM_LoadBuffer, &notes));
    benchmark::RegisterBenchmark("SetEntryIndex/10", BM_SetEntryIndex, &few)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark("SetEntryIndex/65535", BM_SetEntryIndex, &drawings)
        ->Unit(benchmark::kNanosecond);

    benchmark::RegisterBenchmark("FirstDrawingAdded/65535", BM_FirstDrawingAdded, &drawings)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(3);

    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    reporter.PrintRatio("LoadFile / read, 65 535 drawings", "LoadFile/drawings", "Read/drawings",
                        "target <= 1.5");
    reporter.PrintRatio("LoadFile / read, 65 535 notes", "LoadFile/notes", "Read/notes", "target <= 1.5");
    reporter.PrintRatio("SetEntryIndex, 65 535 / 10 entries", "SetEntryIndex/65535", "SetEntryIndex/10",
                        "target ~ 1");
    return 0;
}
