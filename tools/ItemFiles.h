#pragma once
// Drawings and notes as ordinary files: quillo-tool export and create.
//
// export writes each item of a model file into a folder, a drawing as a
// 160 x 140 one-bit PNG and a note as UTF-8 text, plus index.json naming what
// was written. create makes a model file from pictures and text files, or from
// a folder export wrote; export followed by create gives the same items back.
//
// Both return the tool's exit status (0 done, 1 a file could not be read or
// written) and say why on standard error.

#include "PictureConvert.h"

#include <QString>
#include <QStringList>

// The file name, without extension, an item called name gets on disk: the same
// name wherever it can be, but never a path (no '/' or '\'), never hidden or
// "." / "..", and nothing Windows refuses (control characters, <>:"|?*, a
// trailing dot or space, device names such as CON or COM1). At most 64
// characters; empty is replaced by fallback.
QString SafeFileName(const QString &name, const QString &fallback);

int ExportModel(const QString &file, const QString &dir, bool force);

// How create turns a picture into a drawing. The defaults are Paste's rule:
// the top-left corner, unscaled, black below half.
struct TPictureChoice {
    TPlacement placement = TPlacement::Corner;
    TDitherMethod method = TDitherMethod::Threshold;
};

// kind: 2, 3 or 4.
int CreateModel(const QString &out, const QStringList &items, int kind, const TPictureChoice &choice = {});
