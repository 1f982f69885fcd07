#pragma once
// Reading a picture off the clipboard for Paste.

#include "ShownError.h"

#include <QImage>

class QMimeData;

// The clipboard holds a picture that cannot be read.
class EClipboardError : public EShownError {
public:
    using EShownError::EShownError;
};

// Whether the clipboard offers a picture in any form.
bool HasClipboardImage(const QMimeData *data);

// The top-left 160 x 140 pixels (or less) of the clipboard's picture, of any
// size and colour depth. Only that corner is decoded where the picture's format
// allows it, so an enormous picture costs no more than its corner.
// When `data` is the application clipboard's own (QClipboard::mimeData) and
// another program holds the clipboard on X11, the picture's form is fetched
// within the size bound and the wait for the program is bounded
// (ClipboardTransfer.h).
// Throws EClipboardError when the picture cannot be read or is empty.
QImage ClipboardImageCorner(const QMimeData *data);
