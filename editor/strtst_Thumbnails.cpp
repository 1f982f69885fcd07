// The View menu and the thumbnail view: the document's items as a grid of
// their pictures and notes, in the tree's place, over the same item model and
// the same selection, so that every command, key and pop-up menu acts on the
// item selected whichever of the two shows it.

#include "strtst.h"

#include "AnsiText.h"
#include "ItemModel.h"
#include "ItemSelection.h"
#include "QuilloDocument.h"
#include "Settings.h"
#include "ThumbnailView.h"
#include "TreeView.h"

#include <QAction>
#include <QActionGroup>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

// Builds the View menu and the thumbnail grid, and switches between grid and tree. Both views
// exist all along and one is hidden, so a switch changes only visibility, focus, scroll position
// and the saved choice. The grid asks for its contents and reports edits and drops through
// callbacks that lead to the form's own handlers. The item model, the selection and the tree must
// exist before the grid is made, and the menu actions and both views before the saved choice is
// restored.
void TForm1::CreateViewMenu() {
    Thumbnails1 = NewAction("Thumbnails1", tr("&Thumbnails"), &TForm1::Thumbnails1Click);
    Tree1 = NewAction("Tree1", tr("T&ree"), &TForm1::Tree1Click);
    SmallerThumbnails1 =
        NewAction("SmallerThumbnails1", tr("&Smaller Thumbnails"), &TForm1::SmallerThumbnails1Click);
    auto *views = new QActionGroup(this);
    views->setObjectName(QStringLiteral("ViewChoice"));
    // Checking one of the two unchecks the other, so the code below only ever checks the one it
    // wants.
    views->setExclusive(true);
    for (QAction *action : {Thumbnails1, Tree1}) {
        action->setCheckable(true);
        views->addAction(action);
    }
    Tree1->setChecked(true);
    SmallerThumbnails1->setCheckable(true);

    View1 = menuBar()->addMenu(tr("&View"));
    View1->setObjectName(QStringLiteral("View1"));
    View1->addActions({Thumbnails1, Tree1});
    QAction *separator = View1->addSeparator();
    separator->setObjectName(QStringLiteral("N13"));
    View1->addAction(SmallerThumbnails1);
}

void TForm1::CreateThumbnailView(QWidget *client) {
    ThumbnailView1 = new TThumbnailView(client);
    ThumbnailView1->setObjectName(QStringLiteral("ThumbnailView1"));
    ThumbnailView1->setAccessibleName(tr("Thumbnails of the drawings and notes"));
    ThumbnailView1->setModel(FItems);
    // The window's selection, the tree's: selecting a thumbnail selects the item there too.
    QItemSelectionModel *viewSelection = ThumbnailView1->selectionModel();
    // This must follow setModel, which gives the view a selection model of its own and would
    // replace the shared one.
    ThumbnailView1->setSelectionModel(FSelection);
    // Qt leaves the replaced selection model to the caller, hence the pointer taken before the
    // switch.
    delete viewSelection;
    ThumbnailView1->setSelectionMode(TreeView1->selectionMode());
    // Null stands for a note as well as for an entry out of range: with 3 items, entries -1 and 3
    // both give null.
    ThumbnailView1->PictureOf = [this](int entry) -> const TPicture * {
        const TQuilloDrawingDB &db = FDocument->Store();
        return entry >= 0 && entry < FDocument->Count() && db.IsDrawingAt(entry) ? &db.PictureAt(entry)
                                                                                 : nullptr;
    };
    ThumbnailView1->TextOf = [this](int entry) {
        return entry >= 0 && entry < FDocument->Count() ? FromAnsi(FDocument->Store().TextAt(entry))
                                                        : QString();
    };

    // The tree's keys, pop-up menu and handlers, one for both views.
    ThumbnailView1->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the position in its viewport's coordinates, so the viewport does the
    // mapping.
    connect(ThumbnailView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->exec(ThumbnailView1->viewport()->mapToGlobal(pos)); });
    // With WidgetShortcut the key works only while the grid itself has the focus, not while a
    // child widget has it.
    auto *deleteKey =
        new QShortcut(QKeySequence(Qt::Key_Delete), ThumbnailView1, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, [this] {
        if (sbDelete->isEnabled())
            sbDelete->trigger();
    });
    connect(ThumbnailView1, &TThumbnailView::ItemOpened, this, [this](const QModelIndex &node) {
        // EditDrawing1 acts on the selected item, so an opened node that is not the current one is
        // ignored. For a note the action is disabled and nothing happens.
        if (node == SelectedNode() && EditDrawing1->isEnabled())
            EditDrawing1->trigger();
    });
    ThumbnailView1->Editing = [this](const QModelIndex &node, bool &allowEdit) {
        TreeView1Editing(node, allowEdit);
    };
    ThumbnailView1->Edited = [this](const QModelIndex &node, QString &text) {
        Guarded([&] { TreeView1Edited(node, text); });
    };
    ThumbnailView1->CanDrop = [this](const QModelIndex &dragged, const QModelIndex &target) {
        return MayDropNode(dragged, target);
    };
    ThumbnailView1->Dropped = [this](const QModelIndex &dragged, const QModelIndex &target, bool after) {
        Guarded([&] { DropNode(dragged, target, after); });
    };
    ThumbnailView1->CanDropFiles = [this](const QMimeData *mime) { return MayDropFiles(mime); };
    ThumbnailView1->FilesDropped = [this](const QMimeData *mime) { DropFiles(mime); };
    connect(ThumbnailView1, &TThumbnailView::SmallerChanged, this, [this](bool smaller) {
        SmallerThumbnails1->setChecked(smaller);
        // The settings are written as a whole: reading them first keeps the saved choice of view.
        TViewSettings settings = ReadViewSettings();
        settings.SmallerThumbnails = smaller;
        WriteViewSettings(settings);
    });
    setTabOrder(TreeView1, ThumbnailView1);
    ThumbnailView1->hide();
}

void TForm1::RestoreViewChoice() {
    const TViewSettings settings = ReadViewSettings();
    // With signals blocked, SetSmaller cannot reach the SmallerChanged handler, which would write
    // back the value just read. The menu's tick is therefore set by hand below.
    ThumbnailView1->blockSignals(true);
    ThumbnailView1->SetSmaller(settings.SmallerThumbnails);
    ThumbnailView1->blockSignals(false);
    SmallerThumbnails1->setChecked(settings.SmallerThumbnails);
    (settings.Thumbnails ? Thumbnails1 : Tree1)->setChecked(true);
    TreeView1->setVisible(!settings.Thumbnails);
    ThumbnailView1->setVisible(settings.Thumbnails);
}

void TForm1::Thumbnails1Click() {
    ShowThumbnails(true);
}

void TForm1::Tree1Click() {
    ShowThumbnails(false);
}

void TForm1::SmallerThumbnails1Click() {
    // Qt flips a checkable action before it reports the click, so isChecked is already the new
    // state.
    ThumbnailView1->SetSmaller(SmallerThumbnails1->isChecked());
}

void TForm1::ShowThumbnails(bool thumbnails) {
    // A name being typed in the view that goes would be lost from sight.
    CommitPendingEdits();
    (thumbnails ? Thumbnails1 : Tree1)->setChecked(true);
    QAbstractItemView *shown = thumbnails ? static_cast<QAbstractItemView *>(ThumbnailView1) : TreeView1;
    QAbstractItemView *hidden = thumbnails ? static_cast<QAbstractItemView *>(TreeView1) : ThumbnailView1;
    // isVisibleTo ignores whether the window itself is showing, so a view counts as shown even in
    // a hidden window. Returning here also skips writing the settings.
    if (shown->isVisibleTo(this))
        return;
    // Asked before hiding, because a hidden widget loses the focus.
    const bool hadFocus = hidden->hasFocus();
    shown->show();
    hidden->hide();
    if (hadFocus)
        shown->setFocus();
    // With a root or nothing selected there is no item to bring into sight.
    if (TItemModel::IsItem(SelectedNode()))
        shown->scrollTo(SelectedNode());
    TViewSettings settings = ReadViewSettings();
    settings.Thumbnails = thumbnails;
    WriteViewSettings(settings);
}

QAbstractItemView *TForm1::ItemsView() const {
    if (ThumbnailView1->isVisibleTo(this))
        return ThumbnailView1;
    return TreeView1;
}

void TForm1::EditSelectedLabel() {
    // The selection is shared, but the label editor has to open in the view the user can see.
    if (ItemsView() == ThumbnailView1)
        ThumbnailView1->EditSelected();
    else
        TreeView1->EditSelected();
}
