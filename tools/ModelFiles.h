#pragma once
// quillo-tool export and create, on the items' files the window reads and
// writes too. Both return the tool's exit status (0 done, 1 a file could not be
// read or written) and say why on standard error.

#include "ItemFiles.h"

int ExportModel(const QString &file, const QString &dir, bool force);

// kind: 2, 3 or 4.
int CreateModel(const QString &out, const QStringList &items, int kind, const TPictureChoice &choice = {});
