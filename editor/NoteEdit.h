#pragma once
// Memo1: the note editor, a plain multi-line text editor.
//
// Ctrl+X, Ctrl+C and Ctrl+V belong to the window's Edit menu, which works on
// the whole note; the editor never handles them itself, even while the menu
// command is disabled. Only plain text can be pasted into it.
//
// The undo keys (Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y) undo and redo typing while the
// editor has the focus, as in any text box; elsewhere they are the window's.
//
// Text put in from outside (a paste, a drop) loses its NUL characters: the
// store ends a note at its first NUL, so one kept would cut the note when it
// is saved. Local files dragged onto the editor are no text for the note:
// they are handed to the window, which imports or opens them.

#include <QPlainTextEdit>

#include <functional>

class TNoteEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TNoteEdit(QWidget *parent = nullptr);

    // The text with line feeds between lines, every character as typed (no
    // non-breaking space turned into a space).
    QString Text() const;
    void SetText(const QString &text);

    // Whether local files dragged onto the editor may be dropped, and their
    // drop. Unset: such a drag is refused.
    std::function<bool(const QMimeData *mime)> CanDropFiles;
    std::function<void(const QMimeData *mime)> FilesDropped;
    // Runs after text with count NUL characters was put in without them.
    std::function<void(qsizetype count)> NulsRemoved;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // A drag of local files, which the window takes; false for text and web addresses.
    bool TakesFiles(const QMimeData *mime) const;
};

// Memo1's text to the store's form and back: store lines end in a line feed,
// the editor's in carriage return plus line feed.
QString RemoveCRs(const QString &text);
QString InsertCRs(const QString &text);
