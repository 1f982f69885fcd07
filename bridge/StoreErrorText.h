#pragma once
// The store's errors in words, made from their code and values: the error
// box's text in the window's language, and quillo-tool's line in English with
// the reason the system gave.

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
