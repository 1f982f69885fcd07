#pragma once
// Errors in words, made from their code and values: the error box's text in
// the window's language, and quillo-tool's line in English with the detail a
// script's user needs. The one place where the store's errors and the files'
// errors become text.

#include "FileErrors.h"
#include "QuilloErrors.h"

#include <QString>

// The error box's text, in the language of the translation installed, without
// the full stop the box adds; with none installed the store's own message.
QString WindowText(const TStoreErrorInfo &error);

// What quillo-tool says of the error: the same text untranslated, and for a
// file that cannot be read, why ("Cannot open file X: Permission denied", "X
// is not a Quillo model file (type and creator at offset 60 read "ABCD1234")").
// The reasons the system gives come in the translation installed, which the
// tool does not install.
QString ToolLine(const TStoreErrorInfo &error);

// Why a file was not read or written, as said after its name ("it is a
// folder, not a regular file"), in the window's language or in the tool's.
QString WindowText(const TFileReason &reason);
QString ToolLine(const TFileReason &reason);

// A file that was not read or written, with its name and why. The window and
// the tool say the same, but for a save that failed: "Cannot save X: ..." in
// the window, "Cannot write X: ..." in the tool, as it says of every file it
// does not write.
QString WindowText(const TFileError &error);
QString ToolLine(const TFileError &error);

// The system's words for an errno value ("No space left on device").
QString SystemError(int errorNumber);
