#pragma once
// The errors the store raises. Each carries the message the user sees.

#include <stdexcept>
#include <string>
#include <utility>

// A model file that cannot be opened or is not a model file. The message is
// what the window shows; the rest says why, for a caller that says more.
class EFOpenError : public std::runtime_error {
public:
    // systemError: the errno of the call that failed, or 0. fileType: the
    // S_IFMT bits of a path that is no regular file, or 0.
    static EFOpenError CannotOpen(const std::string &path, int systemError = 0, unsigned fileType = 0) {
        EFOpenError error("Cannot open file " + path, path);
        error.m_systemError = systemError;
        error.m_fileType = fileType;
        return error;
    }
    // headerBytes: the file's first bytes as far as the header goes, which
    // hold the type and creator unless the file is shorter.
    static EFOpenError NotAQuilloFile(const std::string &path, std::string headerBytes) {
        EFOpenError error("Not a Quillo File", path);
        error.m_notAQuilloFile = true;
        error.m_headerBytes = std::move(headerBytes);
        return error;
    }

    const std::string &Path() const { return m_path; }
    bool IsNotAQuilloFile() const { return m_notAQuilloFile; }
    int SystemError() const { return m_systemError; }
    unsigned FileType() const { return m_fileType; }
    const std::string &HeaderBytes() const { return m_headerBytes; }

private:
    EFOpenError(const std::string &message, std::string path)
        : std::runtime_error(message), m_path(std::move(path)) {}

    std::string m_path;
    bool m_notAQuilloFile = false;
    int m_systemError = 0;
    unsigned m_fileType = 0;
    std::string m_headerBytes;
};

// An operation on the current entry while no entry is current, or an index past the entries.
class EListError : public std::runtime_error {
public:
    explicit EListError(long long index)
        : std::runtime_error("List index out of bounds (" + std::to_string(index) + ")") {}
};

// A picture replaced at a position the picture list does not hold.
class EImageListError : public std::runtime_error {
public:
    EImageListError() : std::runtime_error("Unable to Replace Image") {}
};

// A store that cannot be written as the model file asked for.
class EWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
