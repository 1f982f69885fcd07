// The memory a loaded file of 65 535 drawings takes (or, with the argument
// "notes", of 65 535 notes): the pictures' own bytes, what the store holds by
// its own count, and what the process had resident at its peak. Prints one
// table; not a Google Benchmark program, so that nothing but the load itself
// runs in the process.

#include "ModelFiles.h"
#include "ProcessMemory.h"
#include "QuilloCmp.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include <sys/resource.h>

namespace {

constexpr std::size_t Records = 65535;

std::uint64_t MaxRssBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
}

// What the store holds by its own count: the pictures' room and the entries'
// room (their numbers, names and texts).
std::size_t StoreBytes(const TQuilloDrawingDB &db) {
    return db.DrawingImages().capacity() * sizeof(TPicture) + db.Entries().MemoryBytes();
}

double MiB(std::uint64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void Row(const char *what, std::uint64_t bytes) {
    std::printf("  %-52s %12llu bytes  %8.1f MiB\n", what, static_cast<unsigned long long>(bytes),
                MiB(bytes));
}

} // namespace

int main(int argc, char **argv) {
    const bool notes = argc > 1 && std::string_view(argv[1]) == "notes";
    const TempModelFile file("memory", notes ? BenchKind::NoteModels : BenchKind::DrawingModels, Records);
    const std::uint64_t rssBefore = StatusBytes("VmRSS");
    const std::uint64_t peakBefore = StatusBytes("VmHWM");

    TQuilloDrawingDB db;
    db.SetInputFile(file.Path());
    db.LoadFile();

    const std::uint64_t rssAfter = StatusBytes("VmRSS");
    const std::uint64_t peakAfter = StatusBytes("VmHWM");
    const std::uint64_t maxRss = MaxRssBytes();
    const std::uint64_t held = StoreBytes(db);

    std::printf("A model file of %zu %s, loaded with LoadFile:\n", db.Entries().size(),
                notes ? "notes" : "drawings");
    Row("file size", file.Size());
    Row("held by the store (pictures' room + entries)", held);
    Row("  of which pictures' room (capacity x 2800)", db.DrawingImages().capacity() * sizeof(TPicture));
    Row("  of which entries (numbers, names and texts)", db.Entries().MemoryBytes());
    Row("resident before loading (VmRSS)", rssBefore);
    Row("resident after loading (VmRSS)", rssAfter);
    Row("peak resident before loading (VmHWM)", peakBefore);
    Row("peak resident after loading (VmHWM)", peakAfter);
    Row("peak resident (getrusage ru_maxrss)", maxRss);
    std::printf("\n");
    if (!notes) {
        const std::uint64_t pictures = std::uint64_t{Records} * Pdb::PictureBytes;
        Row("picture bytes (65 535 x 2800)", pictures);
        std::printf("  held / picture bytes                 %6.3fx  (target <= 1.1)\n",
                    static_cast<double>(held) / static_cast<double>(pictures));
    }
    std::printf("  held / file size                     %6.3fx\n",
                static_cast<double>(held) / static_cast<double>(file.Size()));
    std::printf("  resident growth / file size          %6.3fx\n",
                static_cast<double>(rssAfter - rssBefore) / static_cast<double>(file.Size()));
    std::printf("  peak resident growth / file size     %6.3fx  (the file is read in 64 KiB pieces)\n",
                static_cast<double>(peakAfter - peakBefore) / static_cast<double>(file.Size()));
    std::printf("  peak resident / file size            %6.3fx\n",
                static_cast<double>(peakAfter) / static_cast<double>(file.Size()));
    return 0;
}
