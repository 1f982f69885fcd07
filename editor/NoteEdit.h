#pragma once
// Memo1: the note editor, a plain multi-line text editor.
//
// Ctrl+X, Ctrl+C and Ctrl+V belong to the window's Edit menu, which works on
// the whole note; the editor never handles them itself, even while the menu
// command is disabled. Only plain text can be pasted into it.
//
// The undo keys (Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y) undo and redo typing while the
// editor has the focus, as in any text box; elsewhere they are the window's.

#include <QPlainTextEdit>

class TNoteEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TNoteEdit(QWidget *parent = nullptr);

    // The text with line feeds between lines, every character as typed (no
    // non-breaking space turned into a space).
    QString Text() const;
    void SetText(const QString &text);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};

// Memo1's text to the store's form and back: store lines end in a line feed,
// the editor's in carriage return plus line feed.
QString RemoveCRs(const QString &text);
QString InsertCRs(const QString &text);
