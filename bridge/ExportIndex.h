#pragma once
// Reading the index.json an export folder holds. The index is read, never
// trusted: it may only name plain files of its own folder.

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

struct TIndexItem {
    QString file; // a plain file name in the folder: no folder part, not hidden
    bool drawing = false;
    QString name;
    std::optional<QString> exactText; // a note's text as stored, when the file cannot carry it
};

// The items the index lists, in order; nothing when it is not an index export
// writes, with *error saying why (to be put after the index's path).
std::optional<std::vector<TIndexItem>> ParseExportIndex(const QByteArray &bytes, QString *error);
