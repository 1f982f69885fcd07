/*
 * Keeps the steps in one row split by FIndex: those before it are done, those from it on are
 * undone and can be redone. The methods that change the row or the index note first whether the
 * state was clean, so that CleanChanged goes out only on a real change. FBytes is the sum of the
 * kept steps' Bytes, so a step must report the same size for as long as it is kept.
 */
#include "UndoHistory.h"

TUndoHistory::TUndoHistory(QObject *parent) : QObject(parent) {}

TUndoHistory::~TUndoHistory() = default;

void TUndoHistory::Push(std::unique_ptr<TUndoStep> step) {
    const bool wasClean = IsClean();
    // Undone steps go before the new one is added, so that it lands at FIndex.
    ForgetRedoSteps();
    FBytes += step->Bytes();
    FSteps.push_back(std::move(step));
    ++FIndex;
    ForgetOldestOverBudget();
    Announce(wasClean);
}

void TUndoHistory::Undo() {
    if (!CanUndo())
        return;
    const bool wasClean = IsClean();
    // The index moves only after the step has run, so a step that throws leaves the history where
    // it was.
    FSteps[static_cast<std::size_t>(FIndex - 1)]->Undo();
    --FIndex;
    Announce(wasClean);
}

void TUndoHistory::Redo() {
    if (!CanRedo())
        return;
    const bool wasClean = IsClean();
    FSteps[static_cast<std::size_t>(FIndex)]->Redo();
    ++FIndex;
    Announce(wasClean);
}

void TUndoHistory::Clear() {
    const bool wasClean = IsClean();
    FSteps.clear();
    FBytes = 0;
    FIndex = 0;
    FCleanIndex = 0;
    Announce(wasClean);
}

void TUndoHistory::SetClean() {
    const bool wasClean = IsClean();
    FCleanIndex = FIndex;
    if (!wasClean)
        emit CleanChanged(true);
}

QString TUndoHistory::UndoText() const {
    return CanUndo() ? FSteps[static_cast<std::size_t>(FIndex - 1)]->Text() : QString();
}

QString TUndoHistory::RedoText() const {
    return CanRedo() ? FSteps[static_cast<std::size_t>(FIndex)]->Text() : QString();
}

void TUndoHistory::SetBudget(std::size_t bytes) {
    FBudget = bytes;
    const bool wasClean = IsClean();
    const int count = Count();
    ForgetOldestOverBudget();
    if (Count() != count)
        Announce(wasClean);
}

// Three done steps of 40 bytes under a budget of 100, clean at 1: one goes, leaving 80 bytes,
// index 2 and clean index 0. A clean index of 0 would become -1, which no index matches.
void TUndoHistory::ForgetOldestOverBudget() {
    // Only a done step may go, and never the newest: the document stays
    // where the remaining steps lead.
    while (FBytes > FBudget && FIndex > 0 && FSteps.size() > 1) {
        FBytes -= FSteps.front()->Bytes();
        FSteps.pop_front();
        --FIndex;
        // The state before the forgotten step can no longer be reached.
        FCleanIndex = FCleanIndex > 0 ? FCleanIndex - 1 : -1;
    }
}

void TUndoHistory::ForgetRedoSteps() {
    // A clean state among the steps undone is out of reach from now on.
    if (FCleanIndex > FIndex)
        FCleanIndex = -1;
    while (Count() > FIndex) {
        FBytes -= FSteps.back()->Bytes();
        FSteps.pop_back();
    }
}

void TUndoHistory::Announce(bool wasClean) {
    emit IndexChanged();
    if (IsClean() != wasClean)
        emit CleanChanged(IsClean());
}
