#pragma once
// Drawings and notes as ordinary files, for quillo-tool export and create and
// for the window's Import, Export and dropped files.
//
// Export writes each item of a document into a folder, a drawing as a
// 160 x 140 one-bit PNG and a note as UTF-8 text, plus index.json naming what
// was written. Reading turns pictures and text files, or a folder export
// wrote, back into items; export followed by a read gives the same items back.

#include "FileErrors.h"
#include "PictureConvert.h"
#include "QuilloCmp.h"
#include "RegularFiles.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The file name, without extension, an item called name gets on disk: the same
// name wherever it can be, but never a path (no '/' or '\'), never hidden or
// "." / "..", and nothing Windows refuses (control characters, <>:"|?*, a
// trailing dot or space, device names such as CON or COM1). At most 64
// characters; empty is replaced by fallback.
QString SafeFileName(const QString &name, const QString &fallback);

// Writes every entry of db, or only the entries listed (ascending, in range),
// into the folder dir (made when missing), numbered from 1 in their order. A
// file already there is replaced only with force, and never when it is
// source, the model file db was read from. Everything is checked before the
// first file is written. Returns why it failed, or nothing when all was
// written; *exists tells a refusal only because files are there and force was
// not given.
std::optional<TFileError> ExportItems(const TQuilloDrawingDB &db, const QString &dir, bool force,
                                      const std::optional<FileIdentity> &source = std::nullopt,
                                      bool *exists = nullptr, const std::vector<int> &only = {});

// One item read from a file, in the store's own bytes.
struct TReadItem {
    QString path;
    bool drawing = false;
    std::string name; // at most MaxEntryNameLength characters, from an index Pdb::NameFieldLength
    TPicture picture{};
    std::string text;
    QString wholeName; // the name as the file or the index gave it, when name is cut from it; else empty
};

// A file that was read, so that a new model file is never written over one of them.
struct TReadFile {
    QString path;
    FileIdentity identity;
};

// Adds the item at the end of db, numbered as any added entry is; returns its index.
int AddReadItem(TQuilloDrawingDB &db, const TReadItem &item);

struct TItemFiles {
    std::vector<TReadItem> items; // in the order the paths were given
    std::vector<TReadFile> read;
    std::vector<TFileError> errors; // one for each path that gave nothing
};

// Whether the file at path is taken as a note's text (.txt); every other file
// is tried as a picture (in one of ReadPictureFormats).
bool IsNoteFileName(const QString &path);

// The most bytes a note file, or an export folder's index.json, may take: the
// largest text the store can hold (TEntryList::MaxBytes, which a document's
// names and texts share) and a byte order mark. A larger file is refused by
// its size, before it is read; a picture file is bounded by MaxPictureBytes.
inline constexpr qint64 MaxNoteFileBytes = qint64{TEntryList::MaxBytes} + 3;

// The items of each path in turn: a picture file is a drawing and a .txt file a
// note, named after the file; a folder export wrote gives its items in index
// order, under the names the index keeps. A file's name is cut to an item's
// MaxEntryNameLength characters, as a typed name is; an index's name to the
// Pdb::NameFieldLength characters a name field holds, the longest a model file
// read gives (a kind 1 file's names aside). A path is taken whole or
// not at all: a folder with one file that cannot be read gives no item.
// present: how many items the document holds already. The items are counted
// before any of their files is read: when the files given would bring the
// document past the most a model file holds, nothing is read and one error
// says so; a folder whose index would is refused whole.
TItemFiles ReadItemFiles(const QStringList &paths, const TPictureChoice &choice = {},
                         std::size_t present = 0);
