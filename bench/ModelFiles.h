#pragma once
// Model files for the benchmarks, written record by record so that making a
// file of 65 535 drawings never holds the whole file in memory (bench_memory
// measures the process's peak resident memory).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class BenchKind {
    DrawingModels, // "G013G201": every record a 16-byte name field and a 2800-byte picture
    Models,        // "G015G201": drawings and notes taking turns, a drawing first
    NoteModels,    // "G012G201": every record a 16-byte name field and a 40-character text
};

// The bytes of a model file of count records of the given kind.
std::vector<std::uint8_t> ModelFileBytes(BenchKind kind, std::size_t count);

// How many characters a note's text has unless asked otherwise.
inline constexpr std::size_t DefaultNoteLength = 40;

// Writes the same bytes to path, each note's text noteLength characters long;
// throws std::runtime_error on failure. Returns the file size.
std::uintmax_t WriteModelFile(const std::string &path, BenchKind kind, std::size_t count,
                              std::size_t noteLength = DefaultNoteLength);

// A file in the system's temporary folder, removed when this object goes.
class TempModelFile {
public:
    TempModelFile(const std::string &tag, BenchKind kind, std::size_t count);
    ~TempModelFile();
    TempModelFile(const TempModelFile &) = delete;
    TempModelFile &operator=(const TempModelFile &) = delete;

    const std::string &Path() const { return m_path; }
    std::uintmax_t Size() const { return m_size; }
    std::size_t Count() const { return m_count; }

private:
    std::string m_path;
    std::uintmax_t m_size = 0;
    std::size_t m_count = 0;
};
