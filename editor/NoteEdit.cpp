#include "NoteEdit.h"

#include <QKeyEvent>
#include <QMimeData>

namespace {
bool isEditMenuKey(const QKeyEvent *key) {
    return key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Copy) ||
           key->matches(QKeySequence::Paste);
}
} // namespace

TNoteEdit::TNoteEdit(QWidget *parent) : QPlainTextEdit(parent) {}

QString TNoteEdit::Text() const {
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void TNoteEdit::SetText(const QString &text) {
    setPlainText(text);
}

bool TNoteEdit::event(QEvent *event) {
    // Leave the Edit menu's keys to the menu's shortcuts.
    if (event->type() == QEvent::ShortcutOverride && isEditMenuKey(static_cast<QKeyEvent *>(event))) {
        event->ignore();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void TNoteEdit::keyPressEvent(QKeyEvent *event) {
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
    if (source->hasText())
        textCursor().insertText(source->text());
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
        if (c == QLatin1Char('\n'))
            result += QLatin1Char('\r');
        result += c;
    }
    return result;
}
