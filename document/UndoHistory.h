#pragma once
// The document's history of steps, kept within a memory budget.
//
// A step is one command on the document: its Redo makes the change and its
// Undo takes it back. The document runs a step's Redo and then pushes it, so
// the history holds only steps that are done or undone. It plays the part of a
// QUndoStack, which is not used for two reasons: its only bound is a number of
// steps, and that fixed while it is empty, but a step of a long note keeps the
// note twice, so a few hundred of them would take hundreds of megabytes; and
// in Qt 6 it lives in Qt GUI, which the document does without. This history
// counts what its steps keep and forgets the oldest once they keep more than
// its budget. The newest step is always kept, however large, so the
// last change can always be taken back; a step still to be redone is never
// forgotten for the budget.
//
// The clean state, the document as its file holds it, is a place in the
// history. A forgotten step before that place takes it out of reach: the
// history is then not clean again until SetClean or Clear.

#include <QObject>
#include <QString>

#include <cstddef>
#include <deque>
#include <memory>

class TUndoStep {
public:
    explicit TUndoStep(QString text) : FText(std::move(text)) {}
    virtual ~TUndoStep() = default;
    TUndoStep(const TUndoStep &) = delete;
    TUndoStep &operator=(const TUndoStep &) = delete;

    // The step's name in the Edit menu ("Delete "Pic A"").
    const QString &Text() const { return FText; }
    // Put the document back as it was before the step, and as it was after it.
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    // About the bytes of memory the step keeps, itself included.
    virtual std::size_t Bytes() const = 0;

protected:
    // What the step's name keeps beside the step itself.
    std::size_t TextBytes() const { return static_cast<std::size_t>(FText.capacity()) * sizeof(QChar); }

private:
    QString FText;
};

class TUndoHistory : public QObject {
    Q_OBJECT
public:
    static constexpr std::size_t DefaultBudget = std::size_t{64} * 1024 * 1024;

    explicit TUndoHistory(QObject *parent = nullptr);
    ~TUndoHistory() override;

    // Adds a step whose Redo the document has just run. Steps undone until then are
    // forgotten, and the oldest while the steps keep more than the budget.
    void Push(std::unique_ptr<TUndoStep> step);
    // Take back the step before the current place, or make the one after it
    // again; nothing when there is none. A step that throws leaves the place
    // where it was.
    void Undo();
    void Redo();
    // Forgets every step; the document as it is now is the clean state.
    void Clear();
    // The document as it is now is the clean state.
    void SetClean();

    bool IsClean() const { return FCleanIndex == FIndex; }
    bool CanUndo() const { return FIndex > 0; }
    bool CanRedo() const { return FIndex < Count(); }
    QString UndoText() const;
    QString RedoText() const;
    int Count() const { return static_cast<int>(FSteps.size()); }
    // The steps kept and what they keep.
    std::size_t Bytes() const { return FBytes; }
    std::size_t Budget() const { return FBudget; }
    // A new budget takes effect at once.
    void SetBudget(std::size_t bytes);

signals:
    // A step was added, taken back or made again, or steps were forgotten.
    void IndexChanged();
    void CleanChanged(bool clean);

private:
    void ForgetOldestOverBudget();
    void ForgetRedoSteps();
    // Announces the change of place, and of the clean state when it changed.
    void Announce(bool wasClean);

    std::deque<std::unique_ptr<TUndoStep>> FSteps;
    // How many steps are done: the place between the steps.
    int FIndex = 0;
    // The place of the clean state; -1 when it is out of reach.
    int FCleanIndex = 0;
    std::size_t FBytes = 0;
    std::size_t FBudget = DefaultBudget;
};
