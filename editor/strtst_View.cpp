// The tree, showing the selected item, and writing note text back.

#include "strtst.h"

#include "AnsiText.h"
#include "ClipboardImage.h"
#include "HugePages.h"
#include "NoteEdit.h"
#include "PictureImage.h"
#include "PictureView.h"
#include "TreeView.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalBlocker>

namespace {
enum TreeIcon { NotesIcon = 2, NoteIcon = 3, DrawingsIcon = 4, DrawingIcon = 5 };

// About what an item's node and its label take in small blocks (about 400
// bytes were measured), rounded up.
constexpr std::size_t TreeNodeBytes = 512;

// An item's node. Its entry's index and its icon are kept as plain members,
// not as values of the node's roles: a file may hold 65 535 items, and each
// role's value costs every node memory of its own.
class TItemNode final : public QTreeWidgetItem {
public:
    TItemNode(const QString &name, int index, const QIcon &icon) : FIndex(index), FIcon(icon) {
        setText(0, name);
    }

    QVariant data(int column, int role) const override {
        if (column == 0 && role == Qt::UserRole)
            return FIndex;
        if (column == 0 && role == Qt::DecorationRole)
            return FIcon;
        return QTreeWidgetItem::data(column, role);
    }

private:
    const int FIndex;
    const QIcon FIcon;
};
} // namespace

bool TForm1::IsItemNode(const QTreeWidgetItem *node) const {
    return node && node->parent();
}

int TForm1::NodeIndex(const QTreeWidgetItem *node) const {
    return node->data(0, Qt::UserRole).toInt();
}

QTreeWidgetItem *TForm1::NewItemNode(int index) {
    QTreeWidgetItem *node = MakeItemNode(index);
    (FQuilloDrawingDB1.IsDrawingAt(index) ? DrawingsNode : NotesNode)->addChild(node);
    return node;
}

QTreeWidgetItem *TForm1::MakeItemNode(int index) const {
    return new TItemNode(FromAnsi(FQuilloDrawingDB1.NameAt(index)), index,
                         ImageList1.value(FQuilloDrawingDB1.IsDrawingAt(index) ? DrawingIcon : NoteIcon));
}

void TForm1::SetSaveControls(bool toolButtonAndSaveAs, bool saveMenu) {
    sbSave->setEnabled(toolButtonAndSaveAs);
    SaveAs1->setEnabled(toolButtonAndSaveAs);
    Save2->setEnabled(saveMenu);
}

void TForm1::ShowNoteText(const QString &text) {
    Memo1->SetText(text);
    FShownNoteText = Memo1->Text();
    // Text typed with no note shown would go nowhere: the editor then takes none.
    Memo1->setReadOnly(FEditIndex < 0 || ShowsDrawing());
}

void TForm1::ResetTree() {
    FEditIndex = -1;
    Memo1->setReadOnly(true);
    {
        // The old nodes carry indexes of entries the store may no longer hold:
        // their removal must not reach TreeView1Change.
        const QSignalBlocker blocker(TreeView1);
        TreeView1->clear();
    }
    DrawingsNode = new QTreeWidgetItem(TreeView1, QStringList(tr("Drawings")));
    DrawingsNode->setIcon(0, ImageList1.value(DrawingsIcon));
    NotesNode = new QTreeWidgetItem(TreeView1, QStringList(tr("Notes")));
    NotesNode->setIcon(0, ImageList1.value(NotesIcon));
    TreeView1->setCurrentItem(DrawingsNode);
}

void TForm1::FillTree() {
    FEditIndex = -1;
    ResetTree();
    TQuilloDrawingDB &db = FQuilloDrawingDB1;
    const int count = static_cast<int>(db.Entries().size());
    // A large file's nodes are many small blocks of fresh memory, each 4 KiB
    // page of which would cost a fault of its own.
    ReserveHugePagesForSmallBlocks(static_cast<std::size_t>(count) * TreeNodeBytes);
    // Each root's nodes are added in one go: a node added on its own is
    // announced to the tree by itself, which costs more than making it.
    QList<QTreeWidgetItem *> drawings;
    QList<QTreeWidgetItem *> notes;
    for (int i = 0; i < count; ++i)
        (db.IsDrawingAt(i) ? drawings : notes).append(MakeItemNode(i));
    DrawingsNode->addChildren(drawings);
    NotesNode->addChildren(notes);
    if (count > 0) {
        db.SetEntryIndex(0);
        SetSaveControls(true, true);
    }
}

void TForm1::RebuildTree() {
    const bool drawingsExpanded = DrawingsNode->isExpanded();
    const bool notesExpanded = NotesNode->isExpanded();
    FillTree();
    DrawingsNode->setExpanded(drawingsExpanded);
    NotesNode->setExpanded(notesExpanded);
}

QString TForm1::NodeToolTip(QTreeWidgetItem *node) const {
    if (!IsItemNode(node) || node->parent() != DrawingsNode)
        return {};
    const int index = NodeIndex(node);
    if (index < 0 || index >= static_cast<int>(FQuilloDrawingDB1.Entries().size()))
        return {};
    // Made when asked: a file may hold 65 535 drawings.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    PictureToImage(FQuilloDrawingDB1.PictureAt(index)).save(&buffer, "PNG");
    return QStringLiteral("<p>%1</p><img src=\"data:image/png;base64,%2\" width=\"%3\" height=\"%4\">")
        .arg(node->text(0).toHtmlEscaped(), QString::fromLatin1(png.toBase64()))
        .arg(Pdb::PictureWidth)
        .arg(Pdb::PictureHeight);
}

QTreeWidgetItem *TForm1::ItemNode(int index) const {
    for (QTreeWidgetItem *root : {DrawingsNode, NotesNode})
        for (int i = 0, n = root->childCount(); i < n; ++i)
            if (NodeIndex(root->child(i)) == index)
                return root->child(i);
    return nullptr;
}

void TForm1::SelectItem(int index) {
    QTreeWidgetItem *node = ItemNode(index);
    if (!node)
        return;
    node->parent()->setExpanded(true);
    if (TreeView1->currentItem() == node)
        TreeView1Change(node); // shown anew: the entry itself changed
    else
        TreeView1->setCurrentItem(node);
    TreeView1->scrollToItem(node);
}

void TForm1::CommitNote(const QString &step) {
    if (FEditIndex < 0)
        return;
    const QString text = Memo1->Text();
    if (text == FShownNoteText)
        return;
    TQuilloDrawingDB &db = FQuilloDrawingDB1;
    TEntryCopy before = db.CopyOfEntry(FEditIndex);
    db.SetTextAt(FEditIndex, ToAnsi(RemoveCRs(text)));
    FShownNoteText = text;
    const QString name = FromAnsi(before.Name);
    RecordItemChange((step.isEmpty() ? tr("Edit \"%1\"") : step).arg(name), FEditIndex, std::move(before),
                     db.CopyOfEntry(FEditIndex));
}

bool TForm1::ShowsDrawing() const {
    return FEditIndex >= 0 && FEditIndex < static_cast<int>(FQuilloDrawingDB1.Entries().size()) &&
           FQuilloDrawingDB1.IsDrawingAt(FEditIndex);
}

const TPicture *TForm1::ShownPicture() const {
    return ShowsDrawing() ? &FQuilloDrawingDB1.PictureAt(FEditIndex) : nullptr;
}

void TForm1::Memo1Exit() {
    CommitNote();
}

void TForm1::TreeView1Change(QTreeWidgetItem *node) {
    TQuilloDrawingDB &db = FQuilloDrawingDB1;
    if (db.Entries().empty() || FDeleting)
        return;
    CommitNote();
    FEditIndex = -1;
    ShowNoteText(QString());
    QTreeWidgetItem *selected = TreeView1->currentItem();
    if (IsItemNode(selected)) {
        db.SetEntryIndex(NodeIndex(selected));
        Memo1->setVisible(!db.IsDrawing());
        FEditIndex = db.EntryIndex();
        // A carriage return in the stored text is shown as nothing, as an edit
        // of the note will store it: never as a line break of its own.
        ShowNoteText(InsertCRs(RemoveCRs(FromAnsi(db.EntryText()))));
    }
    Image1->Refresh();
    if (IsItemNode(node))
        EnableItemCommands();
    else
        DisableItemCommands();
}

void TForm1::EnableItemCommands() {
    for (QAction *action : {sbDelete, Delete1, Cut1, Copy1, sbCut, sbCopy, MoveUp1, MoveDown1, Duplicate1})
        action->setEnabled(true);
    // The drawing editor is for drawings; a note has none to edit.
    const bool drawing = ShowsDrawing();
    EditDrawing1->setEnabled(drawing);
    EditDrawing3->setEnabled(drawing);
    ExportPicture1->setEnabled(drawing);
    ExportText1->setEnabled(!drawing);
    Image1->SetPopupMenu(pmPic);
    if (IsItemNode(TreeView1->currentItem())) {
        const QMimeData *clip = QGuiApplication::clipboard()->mimeData();
        const bool canPaste =
            FQuilloDrawingDB1.IsDrawing() ? HasClipboardImage(clip) : clip && clip->hasText();
        Paste1->setEnabled(canPaste);
        sbPaste->setEnabled(canPaste);
    }
}

void TForm1::DisableItemCommands() {
    for (QAction *action : {sbDelete, Delete1, Cut1, Copy1, Paste1, sbCut, sbCopy, sbPaste, EditDrawing1,
                            EditDrawing3, ExportPicture1, ExportText1, MoveUp1, MoveDown1, Duplicate1})
        action->setEnabled(false);
    Image1->SetPopupMenu(nullptr);
}

void TForm1::AppActivate() {
    TreeView1Change(TreeView1->currentItem());
}
