// Saving a document of 65 535 drawings as the editor does (the writer's pieces
// written straight into the file), beside writing the same number of bytes to a
// file in one piece.

#include "BenchSupport.h"
#include "ModelFiles.h"
#include "ModelWriter.h"
#include "QuilloCmp.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::size_t ManyRecords = 65535;

std::string outputPath() {
    return (std::filesystem::temp_directory_path() / "quillo-bench-save.pdb").string();
}

// One write of the whole buffer, then the file is closed.
void writeInOnePiece(const std::string &path, const std::vector<std::uint8_t> &bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void BM_Write(benchmark::State &state, const std::vector<std::uint8_t> *bytes) {
    for (auto _ : state)
        writeInOnePiece(outputPath(), *bytes);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes->size()));
}

// As the editor saves: the writer hands the file out in pieces, straight into the file.
void BM_Save(benchmark::State &state, const TQuilloDrawingDB *db) {
    std::size_t size = 0;
    for (auto _ : state) {
        std::ofstream out(outputPath(), std::ios::binary | std::ios::trunc);
        size = 0;
        WriteModel(*db, fkDrawingModels, "Bench", 0, [&out, &size](const std::uint8_t *data, std::size_t n) {
            out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(n));
            size += n;
        });
        out.close();
        if (!out)
            throw std::runtime_error("cannot write " + outputPath());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

} // namespace

int main(int argc, char **argv) {
    if (!InitializeBenchmarks(argc, argv))
        return 1;

    std::printf("Loading %zu drawings...\n", ManyRecords);
    TQuilloDrawingDB db;
    {
        const TempModelFile drawings("save-source", BenchKind::DrawingModels, ManyRecords);
        db.SetInputFile(drawings.Path());
        db.LoadFile();
    }
    const std::vector<std::uint8_t> sameSize(WriteModel(db, fkDrawingModels, "Bench", 0).size(), 0x55);

    const auto big = [](benchmark::internal::Benchmark *b) {
        b->Unit(benchmark::kMillisecond)->UseRealTime();
    };
    big(benchmark::RegisterBenchmark("Write/drawings", BM_Write, &sameSize));
    big(benchmark::RegisterBenchmark("Save/drawings", BM_Save, &db));

    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove(outputPath());

    std::printf("\n");
    reporter.PrintRatio("Save / write, 65 535 drawings", "Save/drawings", "Write/drawings", "target <= 2");
    return 0;
}
