/*
 * Generates model files for the benchmarks, in memory or on disk, with contents that depend only
 * on the kind, count and note length. Both routes run through writeModelFile, which writes a
 * header and then the records in order to a stream. A TempModelFile enters its path in a fixed
 * table before writing and clears it after removal, so that the signal handler can delete the file
 * in between.
 */
#include "ModelFiles.h"

#include "PdbFormat.h"
#include "Picture.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include <csignal>
#include <cstring>

#include <unistd.h>

namespace {

// The files of live TempModelFile objects, so that an interrupted benchmark
// (Ctrl-C, a closed pipe) does not leave them behind. Only async-signal-safe
// calls in the handler.
constexpr std::size_t MaxTempFiles = 8;
constexpr std::size_t MaxPathLength = 4096;
char g_tempFiles[MaxTempFiles][MaxPathLength];

void removeTempFilesAndDie(int signal) {
    for (auto &path : g_tempFiles)
        if (path[0] != '\0')
            ::unlink(path);
    // The default action goes back first, so that the raised signal ends the process instead of
    // running this handler again.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The handlers are set once, at the first registration. With no free slot, or a path of 4096 bytes
// or more, nothing is recorded and only the object itself removes the file.
void registerTempFile(const std::string &path) {
    static const bool handlersSet = [] {
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
            std::signal(signal, removeTempFilesAndDie);
        return true;
    }();
    (void)handlersSet;
    for (auto &slot : g_tempFiles)
        if (slot[0] == '\0' && path.size() < MaxPathLength) {
            std::memcpy(slot, path.c_str(), path.size() + 1);
            return;
        }
}

void unregisterTempFile(const std::string &path) {
    for (auto &slot : g_tempFiles)
        if (path == slot)
            slot[0] = '\0';
}

std::string_view codeOf(BenchKind kind) {
    switch (kind) {
    case BenchKind::DrawingModels:
        return "G013G201";
    case BenchKind::Models:
        return "G015G201";
    case BenchKind::NoteModels:
        break;
    }
    return "G012G201";
}

void writeBytes(std::ostream &out, const void *data, std::size_t size) {
    out.write(static_cast<const char *>(data), static_cast<std::streamsize>(size));
}

// The array starts zeroed, so a short name is padded with zeros; a name that fills the field is
// cut there and gets no closing zero.
void writeNameField(std::ostream &out, const std::string &name) {
    std::array<char, Pdb::NameFieldLength> field{};
    name.copy(field.data(), field.size());
    writeBytes(out, field.data(), field.size());
}

// A picture that differs from record to record, so that no two are alike.
void writePicture(std::ostream &out, std::size_t record) {
    TPicture picture;
    // Each byte keeps the sum modulo 256: record 9 starts at 279 - 256 = 23, then 30, 37.
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<std::uint8_t>(record * 31 + i * 7);
    writeBytes(out, picture.data(), picture.size());
}

// length characters (40 unless asked) and the closing zero byte.
void writeNoteText(std::ostream &out, std::size_t record, std::size_t length) {
    std::string text = "Note text of record " + std::to_string(record) + ", forty long.";
    // Pads or cuts: record 1 gives 34 characters, so six dots follow for a length of 40.
    text.resize(length, '.');
    writeBytes(out, text.data(), text.size() + 1);
}

void writeModelFile(std::ostream &out, BenchKind kind, std::size_t count, std::size_t noteLength) {
    if (count > Pdb::MaxRecords)
        throw std::invalid_argument("too many records for a model file");
    std::vector<char> header(Pdb::FirstRecordOffset(count), 0);
    const std::string_view databaseName = "Bench";
    const std::string_view code = codeOf(kind);
    databaseName.copy(header.data(), databaseName.size());
    code.copy(header.data() + Pdb::TypeOffset, code.size());
    // High byte first: 1000 records are stored as 3, 232.
    header[Pdb::RecordCountOffset] = static_cast<char>(count >> 8);
    header[Pdb::RecordCountOffset + 1] = static_cast<char>(count & 0xFF);
    writeBytes(out, header.data(), header.size());

    for (std::size_t record = 1; record <= count; ++record) {
        const bool drawing =
            kind == BenchKind::DrawingModels || (kind == BenchKind::Models && record % 2 == 1);
        // Only the mixed kind puts a type byte before each record: 1 for the odd ones, drawings,
        // and 0 for the even ones, notes.
        if (kind == BenchKind::Models)
            out.put(drawing ? '\1' : '\0');
        writeNameField(out, (drawing ? "Drawing " : "Note ") + std::to_string(record));
        if (drawing)
            writePicture(out, record);
        else
            writeNoteText(out, record, noteLength);
    }
}

} // namespace

std::vector<std::uint8_t> ModelFileBytes(BenchKind kind, std::size_t count) {
    std::ostringstream out(std::ios::binary);
    writeModelFile(out, kind, count, DefaultNoteLength);
    const std::string bytes = std::move(out).str();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

std::uintmax_t WriteModelFile(const std::string &path, BenchKind kind, std::size_t count,
                              std::size_t noteLength) {
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        writeModelFile(out, kind, count, noteLength);
        // Closing flushes the buffer, so a full disk, like a failed open, shows in the check
        // below.
        out.close();
        if (!out)
            throw std::runtime_error("cannot write " + path);
    }
    return std::filesystem::file_size(path);
}

TempModelFile::TempModelFile(const std::string &tag, BenchKind kind, std::size_t count) : m_count(count) {
    // The process id keeps concurrent runs apart; within one process, live objects need different
    // tags.
    m_path = (std::filesystem::temp_directory_path() /
              ("quillo-bench-" + std::to_string(::getpid()) + "-" + tag + ".pdb"))
                 .string();
    registerTempFile(m_path);
    try {
        m_size = WriteModelFile(m_path, kind, count);
    } catch (...) {
        // The destructor does not run when the constructor throws, so the partial file is removed
        // here; the error_code form lets the original exception go on.
        std::error_code ec;
        std::filesystem::remove(m_path, ec);
        unregisterTempFile(m_path);
        throw;
    }
}

TempModelFile::~TempModelFile() {
    std::error_code ec;
    std::filesystem::remove(m_path, ec);
    unregisterTempFile(m_path);
}
