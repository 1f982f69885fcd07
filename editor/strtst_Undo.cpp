// Undo and Redo: every change to the document is one step of its history.
// The commands make their change and record it here; undoing or redoing a
// step puts its item back in the store and the tree and selects it.

#include "strtst.h"

#include "AnsiText.h"
#include "ItemCommand.h"
#include "NoteEdit.h"
#include "TreeView.h"

#include <QAction>

void TForm1::Undo1Click() {
    // An open label edit is dropped, not recorded: it would end the history
    // at the step about to be undone. What is typed in the note is a step.
    TreeView1->EndLabelEdit(false);
    CommitNote();
    FUndoHistory->Undo();
}

void TForm1::Redo1Click() {
    TreeView1->EndLabelEdit(false);
    CommitNote();
    FUndoHistory->Redo();
}

void TForm1::RecordItemChange(const QString &step, int index, std::optional<TEntryCopy> before,
                              std::optional<TEntryCopy> after) {
    if (before == after) {
        // Nothing changed that a file would show.
        FTrackedChange = FQuilloDrawingDB1.ChangeCount();
        return;
    }
    FUndoHistory->Push(std::make_unique<TItemCommand>(
        step, index, std::move(before), std::move(after),
        [this](int i, const auto &state, const auto &was) { PutItem(i, state, was); }));
}

void TForm1::PutItem(int index, const std::optional<TEntryCopy> &state,
                     const std::optional<TEntryCopy> &was) {
    TQuilloDrawingDB &db = FQuilloDrawingDB1;
    if (!state) {
        db.SetEntryIndex(index);
        RemoveCurrentItem();
        return;
    }
    if (!was) {
        db.InsertEntry(index, *state);
        RebuildTree();
    } else {
        db.RestoreEntry(index, *state);
        if (state->Drawing != was->Drawing)
            RebuildTree();
        else if (QTreeWidgetItem *node = ItemNode(index))
            node->setText(0, FromAnsi(state->Name));
    }
    SelectItem(index);
}

void TForm1::RecordMove(const QString &step, int from, int to) {
    if (from == to)
        return;
    FUndoHistory->Push(
        std::make_unique<TMoveCommand>(step, from, to, [this](int f, int t) { PutMove(f, t); }));
}

void TForm1::PutMove(int from, int to) {
    FQuilloDrawingDB1.MoveEntry(from, to);
    RebuildTree();
    SelectItem(to);
}

void TForm1::ClearHistory() {
    FUndoHistory->Clear();
    MarkSaved();
}

void TForm1::UpdateUndoActions() {
    // The menu names the step; an ampersand in an item's name is no mnemonic.
    const auto name = [](const QString &verb, QString step) {
        return step.isEmpty() ? verb
                              : tr("%1 %2", "Undo or Redo, then the step it takes back or makes again")
                                    .arg(verb, step.replace(QLatin1Char('&'), QStringLiteral("&&")));
    };
    Undo1->setEnabled(FUndoHistory->CanUndo());
    Undo1->setText(name(tr("&Undo"), FUndoHistory->UndoText()));
    Undo1->setToolTip(FUndoHistory->CanUndo() ? tr("Undo %1").arg(FUndoHistory->UndoText()) : tr("Undo"));
    Redo1->setEnabled(FUndoHistory->CanRedo());
    Redo1->setText(name(tr("&Redo"), FUndoHistory->RedoText()));
    Redo1->setToolTip(FUndoHistory->CanRedo() ? tr("Redo %1").arg(FUndoHistory->RedoText()) : tr("Redo"));
}
