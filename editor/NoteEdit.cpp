/*
 * A plain text editor that shares its keys and drops with the window. A key is seen twice: event
 * settles at the shortcut override whether the editor or a window shortcut gets it, and
 * keyPressEvent then acts on those that reach the editor. Drags of local files go to the
 * callbacks, other drags to the base class. Two helpers convert line ends.
 */
#include "NoteEdit.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

namespace {
bool isEditMenuKey(const QKeyEvent *key) {
    return key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Copy) ||
           key->matches(QKeySequence::Paste);
}

// Ctrl+D is Duplicate in every part of the window; on X11 a text box would
// otherwise take it as Delete.
bool isWindowKey(const QKeyEvent *key) {
    return key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::Key_D);
}

bool isUndoKey(const QKeyEvent *key) {
    return key->matches(QKeySequence::Undo);
}

bool isRedoKey(const QKeyEvent *key) {
    // The platform's standard redo key may be just one of these, so both are named.
    const QKeyCombination pressed = key->keyCombination();
    return key->matches(QKeySequence::Redo) || pressed == QKeyCombination(Qt::CTRL | Qt::Key_Y) ||
           pressed == QKeyCombination(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
}
} // namespace

TNoteEdit::TNoteEdit(QWidget *parent) : QPlainTextEdit(parent) {}

QString TNoteEdit::Text() const {
    // The raw text marks line ends with Unicode separators, which become line feeds here;
    // toPlainText would also change non-breaking spaces.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void TNoteEdit::SetText(const QString &text) {
    // This also empties the undo history, so Undo cannot bring back the text shown before.
    setPlainText(text);
}

bool TNoteEdit::event(QEvent *event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Leave the Edit menu's keys to the menu's shortcuts.
        if (isEditMenuKey(key) || isWindowKey(key)) {
            event->ignore();
            return true;
        }
        // Take the undo keys from the window's Undo and Redo.
        if (!isReadOnly() && (isUndoKey(key) || isRedoKey(key))) {
            // Accepting the override makes the key arrive as a key press instead of setting off a
            // shortcut.
            event->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void TNoteEdit::keyPressEvent(QKeyEvent *event) {
    if (!isReadOnly() && isUndoKey(event)) {
        undo();
        event->accept();
        return;
    }
    if (!isReadOnly() && isRedoKey(event)) {
        redo();
        event->accept();
        return;
    }
    // Reached only when the menu command is disabled: the key then does nothing.
    if (isEditMenuKey(event)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool TNoteEdit::canInsertFromMimeData(const QMimeData *source) const {
    return source->hasText();
}

void TNoteEdit::insertFromMimeData(const QMimeData *source) {
    if (!source->hasText())
        return;
    QString text = source->text();
    // Counted before they are removed: "a", NUL, "b", NUL goes in as "ab" and reports 2.
    const qsizetype nuls = text.count(QChar::Null);
    text.remove(QChar::Null);
    textCursor().insertText(text);
    if (nuls > 0 && NulsRemoved)
        NulsRemoved(nuls);
}

bool TNoteEdit::TakesFiles(const QMimeData *mime) const {
    if (!mime || !mime->hasUrls())
        return false;
    const QList<QUrl> urls = mime->urls();
    // One web address among the files makes the whole drag the base class's. The test for an empty
    // list is needed because all_of is true of one.
    return !urls.isEmpty() &&
           std::all_of(urls.cbegin(), urls.cend(), [](const QUrl &url) { return url.isLocalFile(); });
}

void TNoteEdit::dragEnterEvent(QDragEnterEvent *event) {
    if (!TakesFiles(event->mimeData())) {
        QPlainTextEdit::dragEnterEvent(event);
        return;
    }
    if (CanDropFiles && CanDropFiles(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TNoteEdit::dragMoveEvent(QDragMoveEvent *event) {
    if (!TakesFiles(event->mimeData())) {
        QPlainTextEdit::dragMoveEvent(event);
        return;
    }
    // No text cursor follows the pointer: nothing goes into the text.
    if (CanDropFiles && CanDropFiles(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TNoteEdit::dropEvent(QDropEvent *event) {
    if (!TakesFiles(event->mimeData())) {
        QPlainTextEdit::dropEvent(event);
        return;
    }
    if (!CanDropFiles || !CanDropFiles(event->mimeData()) || !FilesDropped) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The mime data belongs to the drag, so the callback must take what it needs before it
    // returns.
    FilesDropped(event->mimeData());
}

QString RemoveCRs(const QString &text) {
    QString result = text;
    result.remove(QLatin1Char('\r'));
    return result;
}

QString InsertCRs(const QString &text) {
    QString result;
    result.reserve(text.size() + text.count(QLatin1Char('\n')));
    for (const QChar c : text) {
        // "a\nb" grows from 3 characters to 4, "a\r\nb". A carriage return already present stays,
        // so the text should be in the store's form.
        if (c == QLatin1Char('\n'))
            result += QLatin1Char('\r');
        result += c;
    }
    return result;
}
