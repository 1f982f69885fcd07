#pragma once
// The file named on the command line, read on a thread of its own while the
// application and its window start up: a large file's reading (mostly putting
// its pictures into fresh memory) and the window's start-up then take their
// time side by side on two cores instead of one after the other.
//
// Only the store is used on the thread, never Qt. The window takes the read
// store through TForm1::OpenFile, which does everything else an Open does; a
// read that failed is not kept, so that the Open reads the file itself and
// reports its error as it would for any other file.

#include "QuilloCmp.h"

#include <QString>

#include <future>
#include <optional>
#include <string>

class TDocumentPreload {
public:
    // Starts reading the file; path is as the user gave it.
    explicit TDocumentPreload(const QString &path);
    // Waits for a read still under way.
    ~TDocumentPreload();

    TDocumentPreload(const TDocumentPreload &) = delete;
    TDocumentPreload &operator=(const TDocumentPreload &) = delete;

    // The store that read the file, when storePath (the store's form of an
    // absolute path) names the file this read and it was read; waits for the read
    // to end. Given out once; empty otherwise, and after a failed read.
    std::optional<TQuilloDrawingDB> Take(const std::string &storePath);

private:
    std::string FPath;
    std::future<TQuilloDrawingDB> FRead;
};
