// Undo and Redo: every change to the document is one step of its history,
// which the document keeps. Undoing or redoing a step changes the document;
// the tree follows it, and the window selects the item the step changed.

#include "strtst.h"

#include "QuilloDocument.h"
#include "TreeView.h"
#include "UndoHistory.h"

#include <QAction>

void TForm1::Undo1Click() {
    // An open label edit is dropped, not recorded: it would end the history
    // at the step about to be undone. What is typed in the note is a step.
    CommitPendingEdits(TPendingName::Drop);
    FChangeToSelect = {};
    FDocument->Undo();
    SelectChanged();
}

void TForm1::Redo1Click() {
    CommitPendingEdits(TPendingName::Drop);
    FChangeToSelect = {};
    FDocument->Redo();
    SelectChanged();
}

void TForm1::SelectChanged() {
    const TChangeToSelect change = FChangeToSelect;
    FChangeToSelect = {};
    if (change.index >= 0 && change.index < FDocument->Count())
        SelectItem(change.index);
    else if (change.root)
        SelectRoot(*change.root);
}

void TForm1::UpdateUndoActions() {
    const TUndoHistory &history = FDocument->History();
    // The menu names the step; an ampersand in an item's name is no mnemonic.
    const auto name = [](const QString &verb, QString step) {
        return step.isEmpty() ? verb
                              : tr("%1 %2", "Undo or Redo, then the step it takes back or makes again")
                                    .arg(verb, step.replace(QLatin1Char('&'), QStringLiteral("&&")));
    };
    Undo1->setEnabled(history.CanUndo());
    Undo1->setText(name(tr("&Undo"), history.UndoText()));
    Undo1->setToolTip(history.CanUndo() ? tr("Undo %1").arg(history.UndoText()) : tr("Undo"));
    Redo1->setEnabled(history.CanRedo());
    Redo1->setText(name(tr("&Redo"), history.RedoText()));
    Redo1->setToolTip(history.CanRedo() ? tr("Redo %1").arg(history.RedoText()) : tr("Redo"));
}
