// The tree, showing the selected item, and writing note text back.

#include "strtst.h"

#include "AnsiText.h"
#include "ClipboardImage.h"
#include "HugePages.h"
#include "NoteEdit.h"
#include "PictureImage.h"
#include "PictureView.h"
#include "QuilloDocument.h"
#include "TreeView.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalBlocker>

#include <limits>

namespace {
enum TreeIcon { NotesIcon = 2, NoteIcon = 3, DrawingsIcon = 4, DrawingIcon = 5 };

// About what an item's node and its label take in small blocks (about 400
// bytes were measured), rounded up.
constexpr std::size_t TreeNodeBytes = 512;

// An item's node. Its entry's index and its icon are kept as plain members,
// not as values of the node's roles: a file may hold 65 535 items, and each
// role's value costs every node memory of its own. The index changes as
// entries before it come, go and move; a root's nodes are always in the
// order of their indexes.
class TItemNode final : public QTreeWidgetItem {
public:
    TItemNode(const QString &name, int index, const QIcon &icon) : FIndex(index), FIcon(icon) {
        setText(0, name);
    }

    int Index() const { return FIndex; }
    void SetIndex(int index) { FIndex = index; }

    QVariant data(int column, int role) const override {
        if (column == 0 && role == Qt::UserRole)
            return FIndex;
        if (column == 0 && role == Qt::DecorationRole)
            return FIcon;
        return QTreeWidgetItem::data(column, role);
    }

private:
    int FIndex;
    const QIcon FIcon;
};

TItemNode *itemNode(QTreeWidgetItem *root, int row) {
    return static_cast<TItemNode *>(root->child(row));
}

// The row of the first node of root whose entry comes at index or later.
int firstRowFrom(QTreeWidgetItem *root, int index) {
    int low = 0;
    int high = root->childCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (itemNode(root, middle)->Index() < index)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// The nodes of root whose entries are from index from up to (not with) to
// have moved by places.
void shiftNodeIndexes(QTreeWidgetItem *root, int from, int to, int by) {
    for (int row = firstRowFrom(root, from), count = root->childCount(); row < count; ++row) {
        TItemNode *node = itemNode(root, row);
        if (node->Index() >= to)
            break;
        node->SetIndex(node->Index() + by);
    }
}

// Keeps the roots open or closed as they were while their nodes change.
class TRootsExpansion {
public:
    TRootsExpansion(QTreeWidgetItem *drawings, QTreeWidgetItem *notes)
        : m_drawings(drawings), m_notes(notes), m_drawingsOpen(drawings->isExpanded()),
          m_notesOpen(notes->isExpanded()) {}
    ~TRootsExpansion() {
        m_drawings->setExpanded(m_drawingsOpen);
        m_notes->setExpanded(m_notesOpen);
    }
    TRootsExpansion(const TRootsExpansion &) = delete;
    TRootsExpansion &operator=(const TRootsExpansion &) = delete;

private:
    QTreeWidgetItem *m_drawings;
    QTreeWidgetItem *m_notes;
    bool m_drawingsOpen;
    bool m_notesOpen;
};
} // namespace

bool TForm1::IsItemNode(const QTreeWidgetItem *node) const {
    return node && node->parent();
}

int TForm1::NodeIndex(const QTreeWidgetItem *node) const {
    return static_cast<const TItemNode *>(node)->Index();
}

int TForm1::NodeRow(const QTreeWidgetItem *node) const {
    return firstRowFrom(node->parent(), NodeIndex(node));
}

QTreeWidgetItem *TForm1::MakeItemNode(int index) const {
    const TQuilloDrawingDB &db = FDocument->Store();
    return new TItemNode(FromAnsi(db.NameAt(index)), index,
                         ImageList1.value(db.IsDrawingAt(index) ? DrawingIcon : NoteIcon));
}

TQuilloDrawingDB &TForm1::QuilloDrawingDB1() const {
    return FDocument->Store();
}

int TForm1::EditIndex() const {
    return FShowsEntry ? FDocument->Store().EntryIndex() : -1;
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
    Memo1->setReadOnly(EditIndex() < 0 || ShowsDrawing());
}

void TForm1::ResetTree() {
    FShowsEntry = false;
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
    ResetTree();
    const TQuilloDrawingDB &db = FDocument->Store();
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
    if (count > 0)
        SetSaveControls(true, true);
}

QString TForm1::NodeToolTip(QTreeWidgetItem *node) const {
    if (!IsItemNode(node) || node->parent() != DrawingsNode)
        return {};
    const int index = NodeIndex(node);
    if (index < 0 || index >= FDocument->Count())
        return {};
    // Made when asked: a file may hold 65 535 drawings.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    PictureToImage(FDocument->Store().PictureAt(index)).save(&buffer, "PNG");
    return QStringLiteral("<p>%1</p><img src=\"data:image/png;base64,%2\" width=\"%3\" height=\"%4\">")
        .arg(node->text(0).toHtmlEscaped(), QString::fromLatin1(png.toBase64()))
        .arg(Pdb::PictureWidth)
        .arg(Pdb::PictureHeight);
}

QTreeWidgetItem *TForm1::ItemNode(int index) const {
    for (QTreeWidgetItem *root : {DrawingsNode, NotesNode}) {
        const int row = firstRowFrom(root, index);
        if (row < root->childCount() && NodeIndex(root->child(row)) == index)
            return root->child(row);
    }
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

void TForm1::SelectRoot(QTreeWidgetItem *root) {
    if (TreeView1->currentItem() == root)
        TreeView1Change(root); // shown anew: what was shown may be gone
    else
        TreeView1->setCurrentItem(root);
}

void TForm1::CommitPendingEdits(TPendingName name) {
    TreeView1->EndLabelEdit(name == TPendingName::Accept);
    CommitNote();
}

void TForm1::CommitNote(const QString &step) {
    const int index = EditIndex();
    if (index < 0)
        return;
    const QString text = Memo1->Text();
    if (text == FShownNoteText)
        return;
    const QString name = FromAnsi(FDocument->Store().NameAt(index));
    // The editor keeps its text meanwhile: it is still the typing (see DocumentItemChanged).
    FDocument->SetItemText(index, ToAnsi(RemoveCRs(text)),
                           (step.isEmpty() ? tr("Edit \"%1\"") : step).arg(name));
    FShownNoteText = text;
}

bool TForm1::ShowsDrawing() const {
    const int index = EditIndex();
    return index >= 0 && index < FDocument->Count() && FDocument->Store().IsDrawingAt(index);
}

const TPicture *TForm1::ShownPicture() const {
    return ShowsDrawing() ? &FDocument->Store().PictureAt(EditIndex()) : nullptr;
}

void TForm1::Memo1Exit() {
    CommitNote();
}

void TForm1::TreeView1Change(QTreeWidgetItem *node) {
    TQuilloDrawingDB &db = FDocument->Store();
    if (db.Entries().empty())
        return;
    CommitNote();
    FShowsEntry = false;
    ShowNoteText(QString());
    QTreeWidgetItem *selected = TreeView1->currentItem();
    if (IsItemNode(selected)) {
        // The only place the store's current entry changes: the user's selection.
        db.SetEntryIndex(NodeIndex(selected));
        Memo1->setVisible(!db.IsDrawing());
        FShowsEntry = true;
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
            FDocument->Store().IsDrawing() ? HasClipboardImage(clip) : clip && clip->hasText();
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

void TForm1::ConnectDocument() {
    // Each change reaches the tree at once, before the command that made it
    // goes on: the tree never shows an entry the store no longer has.
    connect(FDocument, &TQuilloDocument::ItemsInserted, this, &TForm1::DocumentItemsInserted);
    connect(FDocument, &TQuilloDocument::ItemsRemoved, this, &TForm1::DocumentItemsRemoved);
    connect(FDocument, &TQuilloDocument::ItemChanged, this, &TForm1::DocumentItemChanged);
    connect(FDocument, &TQuilloDocument::ItemMoved, this, &TForm1::DocumentItemMoved);
    connect(FDocument, &TQuilloDocument::DocumentReset, this, &TForm1::DocumentReset);
}

void TForm1::DocumentReset() {
    FillTree();
    if (FDocument->Count() == 0) {
        // Nothing is shown, and no item command may act on the document that went.
        DisableItemCommands();
        ShowNoteText(QString());
        Image1->Refresh();
    }
}

void TForm1::DocumentItemsInserted(int first, int count) {
    const TQuilloDrawingDB &db = FDocument->Store();
    const TRootsExpansion expansion(DrawingsNode, NotesNode);
    QList<QTreeWidgetItem *> drawings;
    QList<QTreeWidgetItem *> notes;
    for (int i = first; i < first + count; ++i)
        (db.IsDrawingAt(i) ? drawings : notes).append(MakeItemNode(i));
    for (QTreeWidgetItem *root : {DrawingsNode, NotesNode}) {
        shiftNodeIndexes(root, first, std::numeric_limits<int>::max(), count);
        // The new entries are next to each other: their nodes are too, in each root.
        root->insertChildren(firstRowFrom(root, first), root == DrawingsNode ? drawings : notes);
    }
    SetSaveControls(true, true);
    FChangeToSelect = {first, nullptr};
}

void TForm1::DocumentItemsRemoved(int first, int count) {
    const TRootsExpansion expansion(DrawingsNode, NotesNode);
    QTreeWidgetItem *rootOfFirst = nullptr;
    {
        // A removed current node moves the tree's selection, which is the
        // command's to decide once the tree is whole again.
        const QSignalBlocker blocker(TreeView1);
        for (QTreeWidgetItem *root : {DrawingsNode, NotesNode}) {
            const int begin = firstRowFrom(root, first);
            const int end = firstRowFrom(root, first + count);
            if (begin < end && NodeIndex(root->child(begin)) == first)
                rootOfFirst = root;
            for (int row = end - 1; row >= begin; --row)
                delete root->takeChild(row);
            shiftNodeIndexes(root, first + count, std::numeric_limits<int>::max(), -count);
        }
    }
    if (FShowsEntry && FDocument->Store().EntryIndex() < 0) {
        // The entry shown went with them.
        FShowsEntry = false;
        ShowNoteText(QString());
        Image1->Refresh();
        DisableItemCommands();
    }
    if (FDocument->Count() == 0)
        SetSaveControls(false, true);
    FChangeToSelect = {-1, rootOfFirst ? rootOfFirst : DrawingsNode};
}

void TForm1::DocumentItemChanged(int index) {
    const TQuilloDrawingDB &db = FDocument->Store();
    const bool drawing = db.IsDrawingAt(index);
    QTreeWidgetItem *node = ItemNode(index);
    if (node && (node->parent() == DrawingsNode) != drawing) {
        // A drawing that became a note, or the other way: its node changes roots.
        const TRootsExpansion expansion(DrawingsNode, NotesNode);
        {
            const QSignalBlocker blocker(TreeView1);
            delete node->parent()->takeChild(NodeRow(node));
        }
        QTreeWidgetItem *root = drawing ? DrawingsNode : NotesNode;
        root->insertChild(firstRowFrom(root, index), MakeItemNode(index));
    } else if (node) {
        node->setText(0, FromAnsi(db.NameAt(index)));
    }
    if (EditIndex() == index) {
        // Shown: its picture anew, and its text unless the editor holds it
        // already (the change came from there) or holds typing still to come
        // (a name went first).
        const bool typing = Memo1->Text() != FShownNoteText;
        if (!drawing && !typing && ToAnsi(RemoveCRs(FShownNoteText)) != db.TextAt(index))
            ShowNoteText(InsertCRs(RemoveCRs(FromAnsi(db.TextAt(index)))));
        Image1->Refresh();
    }
    FChangeToSelect = {index, nullptr};
}

void TForm1::DocumentItemMoved(int from, int to) {
    QTreeWidgetItem *node = ItemNode(from);
    if (!node)
        return;
    QTreeWidgetItem *root = node->parent();
    const TRootsExpansion expansion(DrawingsNode, NotesNode);
    {
        // Taken out and put back at its new row: the selection follows once
        // the command selects the item.
        const QSignalBlocker blocker(TreeView1);
        root->takeChild(NodeRow(node));
        for (QTreeWidgetItem *r : {DrawingsNode, NotesNode}) {
            if (from < to)
                shiftNodeIndexes(r, from + 1, to + 1, -1);
            else
                shiftNodeIndexes(r, to, from, +1);
        }
        static_cast<TItemNode *>(node)->SetIndex(to);
        root->insertChild(firstRowFrom(root, to), node);
    }
    FChangeToSelect = {to, nullptr};
}
