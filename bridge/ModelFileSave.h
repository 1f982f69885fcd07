#pragma once
// Saving a document as a model file, as the editor and quillo-tool both do.

#include "FileErrors.h"
#include "QuilloCmp.h"

#include <QString>

#include <optional>

// Writes db as a model file of the given kind at path: the database is named
// after the file's name without extension and dated now, and the file is
// written a piece at a time beside path and then put in its place, so that a
// large document is not held twice in memory and a failure leaves the old file
// as it was. Returns nothing on success, else the reason. Throws
// EWriteError when db cannot be written as that kind (see WriteModel), and
// leaves the file as it was.
std::optional<TFileReason> SaveModelFile(const TQuilloDrawingDB &db, TFileKind kind, const QString &path);
