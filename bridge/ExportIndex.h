#pragma once
// Reading the index.json an export folder holds. The index is read, never
// trusted: it may only name plain files of its own folder, and names and
// texts are taken whole or refused, never cut at a NUL.

#include "FileErrors.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The name of the file in an export folder that lists its items: "index.json".
const QString &ExportIndexFileName();

struct TIndexItem {
    QString file; // a plain file name in the folder: no folder part, not hidden
    bool drawing = false;
    QString name;                     // holds no NUL character
    std::optional<QString> exactText; // a note's text as stored, when the file cannot carry it; no NUL
};

// The items the index lists, in order; nothing when it is not an index export
// writes, with *error saying why (to be put after the index's path).
// otherItems: how many items there are besides these (already in the document,
// or from other files read with it); an index that would bring them past the
// most a model file holds is refused before any entry is looked at.
std::optional<std::vector<TIndexItem>> ParseExportIndex(const QByteArray &bytes, std::size_t otherItems,
                                                        TFileReason *error);
