#pragma once
// The errors the store raises. Each carries the message the user sees.

#include <stdexcept>
#include <string>

// A model file that cannot be opened or is not a model file.
class EFOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    static EFOpenError CannotOpen(const std::string &path) { return EFOpenError("Cannot open file " + path); }
    static EFOpenError NotAQuilloFile() { return EFOpenError("Not a Quillo File"); }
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
