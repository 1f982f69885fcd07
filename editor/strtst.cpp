#include "strtst.h"

#include "Dialogs.h"
#include "ErrorMessage.h"
#include "ItemModel.h"
#include "ItemSelection.h"
#include "MEAbout.h"
#include "Maker.h"
#include "NoteEdit.h"
#include "OnScreen.h"
#include "PictureView.h"
#include "QuilloDocument.h"
#include "ThumbnailView.h"
#include "ToolBarPanel.h"
#include "TreeView.h"
#include "UndoHistory.h"
#include "UrlLabel.h"
#include "fHelpScreen.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QSessionManager>
#include <QShortcut>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

// Sizes at 96 dots per inch.
constexpr int ClientWidth = 449;
constexpr int ClientHeight = 228;
// The least the client can be made, on the smallest screens.
constexpr int MinClientWidth = 240;
constexpr int MinClientHeight = 120;
constexpr int TreeLeft = 5;
constexpr int PaneTop = 34;
constexpr int TreeWidth = 209;
constexpr int NotePanelLeft = 223;
constexpr int NotePanelRight = 6; // from the client's right edge
constexpr int PaneBottom = 23;    // from the client's bottom edge
constexpr int ToolBarHeight = 33;
constexpr int ToolButtonTop = 4;
constexpr int ToolButtonSize = 25;
constexpr int SpacerWidth = 8;
constexpr int StatusHeight = 20;
constexpr QPoint StatusLinkPlace(7, 3);
constexpr int NoteTabStopPoints = 21;

// The tree's icons in ImageList1.
enum TreeIcon { NotesIcon = 2, NoteIcon = 3, DrawingsIcon = 4, DrawingIcon = 5 };

// The desktop's keys for a command, or the common one where the platform names none.
QList<QKeySequence> standardKeys(QKeySequence::StandardKey key, QKeyCombination common) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    if (keys.isEmpty())
        keys.append(QKeySequence(common));
    return keys;
}

QIcon resourceIcon(const QString &name) {
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(name));
}

// The window's client: its controls are placed by the window, at the sizes
// given for 96 dots per inch when it has room, closer together when the
// screen leaves less (a high scale factor on a small screen).
class TClientArea : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void()> Resized;
    QSize sizeHint() const override { return {ClientWidth, ClientHeight}; }
    QSize minimumSizeHint() const override { return {MinClientWidth, MinClientHeight}; }

protected:
    void resizeEvent(QResizeEvent *) override {
        if (Resized)
            Resized();
    }
};

} // namespace

TForm1::TForm1(QWidget *parent) : QMainWindow(parent), FOwnDialogs(std::make_unique<TQtDialogs>()) {
    FDialogs = FOwnDialogs.get();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(tr("Quillo Template Editor"));
    setWindowIcon(resourceIcon(QStringLiteral("quillo")));

    FDocument = new TQuilloDocument(this);
    FDocument->setObjectName(QStringLiteral("Document"));
    CreateActions();
    CreateMenus();
    CreateControls();
    CreateToolBar();
    FormCreate();
    RestoreViewChoice();

    setAcceptDrops(true);
    // The first size is the smallest that shows the controls at their
    // places; the window may grow from there, or shrink to fit a small screen.
    resize(sizeHint());
    // The controls have their places before the window first shows.
    layout()->activate();
    LayOutClient();
    move(227, 412);
    KeepOnScreen(this);
}

TForm1::~TForm1() {
    // A name being typed is dropped while the document is still here: the
    // editor's end would otherwise reach the store after it has gone.
    TreeView1->EndLabelEdit(false);
    TreeView1->Edited = nullptr;
    ThumbnailView1->EndLabelEdit(false);
    ThumbnailView1->Edited = nullptr;
    // Closing the window moves the focus; that must not reach a half-destroyed window.
    disconnect(qApp, nullptr, this, nullptr);
    // Nor may the document, which clears itself as it goes with the window's children.
    FDocument->History().disconnect(this);
    FDocument->disconnect(this);
}

void TForm1::ShowException(const std::exception &error) {
    Dialogs().ShowError(this, ExceptionMessage(error));
}

void TForm1::SetDialogs(TDialogs *dialogs) {
    FDialogs = dialogs ? dialogs : FOwnDialogs.get();
}

TDialogs &TForm1::Dialogs() const {
    return *FDialogs;
}

void TForm1::SetHelpWindows(TAboutBox *aboutBox, THelpScreen *helpScreen) {
    FAboutBox = aboutBox;
    FHelpScreen = helpScreen;
}

QAction *TForm1::NewAction(const char *name, const QString &text, void (TForm1::*handler)()) {
    auto *action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this,
            [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
    return action;
}

// One action per control, so that controls with their own enabled state keep
// it; controls that run the same command share its handler.
void TForm1::CreateActions() {
    sbNewFile = NewAction("sbNewFile", tr("New File"), &TForm1::sbNewFileClick);
    sbOpen = NewAction("sbOpen", tr("Open"), &TForm1::Open1Click);
    sbSave = NewAction("sbSave", tr("Save"), &TForm1::sbSaveClick);
    sbCut = NewAction("sbCut", tr("Cut"), &TForm1::sbCutClick);
    sbCopy = NewAction("sbCopy", tr("Copy"), &TForm1::Copy1Click);
    sbPaste = NewAction("sbPaste", tr("Paste"), &TForm1::sbPasteClick);
    sbNewPic = NewAction("sbNewPic", tr("Add Drawing"), &TForm1::sbNewPicClick);
    sbNewNote = NewAction("sbNewNote", tr("Add Note"), &TForm1::sbNewNoteClick);
    sbDelete = NewAction("sbDelete", tr("Delete Selected Item"), &TForm1::sbDeleteClick);

    New1 = NewAction("New1", tr("&New"), &TForm1::sbNewFileClick);
    Open1 = NewAction("Open1", tr("&Open..."), &TForm1::Open1Click);
    Save2 = NewAction("Save2", tr("&Save"), &TForm1::sbSaveClick);
    SaveAs1 = NewAction("SaveAs1", tr("Save &As..."), &TForm1::SaveAs1Click);
    Import1 = NewAction("Import1", tr("&Import..."), &TForm1::Import1Click);
    Import1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    Export1 = NewAction("Export1", tr("&Export..."), &TForm1::Export1Click);
    Export1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    Exit1 = NewAction("Exit1", tr("E&xit"), &TForm1::Exit1Click);

    // The keys every desktop editor has, as the desktop names them.
    New1->setShortcuts(standardKeys(QKeySequence::New, Qt::CTRL | Qt::Key_N));
    Open1->setShortcuts(standardKeys(QKeySequence::Open, Qt::CTRL | Qt::Key_O));
    Save2->setShortcuts(standardKeys(QKeySequence::Save, Qt::CTRL | Qt::Key_S));
    SaveAs1->setShortcuts(standardKeys(QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    Exit1->setShortcuts(standardKeys(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q));

    Undo1 = NewAction("Undo1", tr("&Undo"), &TForm1::Undo1Click);
    Undo1->setShortcuts(standardKeys(QKeySequence::Undo, Qt::CTRL | Qt::Key_Z));
    Redo1 = NewAction("Redo1", tr("&Redo"), &TForm1::Redo1Click);
    QList<QKeySequence> redoKeys = standardKeys(QKeySequence::Redo, Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    for (const QKeySequence &key :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        if (!redoKeys.contains(key))
            redoKeys.append(key);
    Redo1->setShortcuts(redoKeys);
    connect(&FDocument->History(), &TUndoHistory::IndexChanged, this, [this] {
        UpdateUndoActions();
        UpdateTitle();
    });
    connect(&FDocument->History(), &TUndoHistory::CleanChanged, this, [this] { UpdateTitle(); });

    Cut1 = NewAction("Cut1", tr("Cu&t"), &TForm1::sbCutClick);
    Cut1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    Copy1 = NewAction("Copy1", tr("&Copy"), &TForm1::Copy1Click);
    Copy1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    Paste1 = NewAction("Paste1", tr("&Paste"), &TForm1::sbPasteClick);
    Paste1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));

    NewDrawing1 = NewAction("NewDrawing1", tr("New &Drawing"), &TForm1::sbNewPicClick);
    NewDrawing1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    NewNote1 = NewAction("NewNote1", tr("New &Note"), &TForm1::sbNewNoteClick);
    NewNote1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    Delete1 = NewAction("Delete1", tr("De&lete"), &TForm1::sbDeleteClick);
    MoveUp1 = NewAction("MoveUp1", tr("Move &Up"), &TForm1::MoveUp1Click);
    MoveUp1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    MoveDown1 = NewAction("MoveDown1", tr("Move Do&wn"), &TForm1::MoveDown1Click);
    MoveDown1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    Duplicate1 = NewAction("Duplicate1", tr("Dupli&cate"), &TForm1::Duplicate1Click);
    Duplicate1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    Find1 = NewAction("Find1", tr("&Find..."), &TForm1::Find1Click);
    Find1->setShortcuts(standardKeys(QKeySequence::Find, Qt::CTRL | Qt::Key_F));
    FindNext1 = NewAction("FindNext1", tr("Find &Next"), &TForm1::FindNext1Click);
    FindNext1->setShortcuts(standardKeys(QKeySequence::FindNext, Qt::Key_F3));
    EditDrawing1 = NewAction("EditDrawing1", tr("&Edit Drawing..."), &TForm1::EditDrawing1Click);
    EditDrawing1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    ExportPicture1 = NewAction("ExportPicture1", tr("Export &Picture..."), &TForm1::ExportItem1Click);
    ExportText1 = NewAction("ExportText1", tr("Export &Text..."), &TForm1::ExportItem1Click);

    GettingStarted1 = NewAction("GettingStarted1", tr("&Getting Started"), &TForm1::GettingStarted1Click);
    GettingStarted1->setShortcuts(standardKeys(QKeySequence::HelpContents, Qt::Key_F1));
    About1 = NewAction("About1", tr("&About"), &TForm1::About1Click);

    Rename1 = NewAction("Rename1", tr("&Rename"), &TForm1::Rename1Click);
    NewDrawing2 = NewAction("NewDrawing2", tr("New &Drawing"), &TForm1::sbNewPicClick);
    NewNote2 = NewAction("NewNote2", tr("New &Note"), &TForm1::sbNewNoteClick);
    Delete2 = NewAction("Delete2", tr("De&lete"), &TForm1::sbDeleteClick);
    Duplicate2 = NewAction("Duplicate2", tr("Dupli&cate"), &TForm1::Duplicate1Click);

    Cut2 = NewAction("Cut2", tr("Cu&t"), &TForm1::Cut2Click);
    Copy2 = NewAction("Copy2", tr("&Copy"), &TForm1::Copy2Click);
    Paste2 = NewAction("Paste2", tr("&Paste"), &TForm1::Paste2Click);
    SelectAll1 = NewAction("SelectAll1", tr("Se&lect All"), &TForm1::SelectAll1Click);
    Cut3 = NewAction("Cut3", tr("Cu&t"), &TForm1::sbCutClick);
    Copy3 = NewAction("Copy3", tr("&Copy"), &TForm1::Copy1Click);
    Paste3 = NewAction("Paste3", tr("&Paste"), &TForm1::sbPasteClick);
    EditDrawing3 = NewAction("EditDrawing3", tr("&Edit Drawing..."), &TForm1::EditDrawing1Click);
    ExportPicture3 = NewAction("ExportPicture3", tr("E&xport Picture..."), &TForm1::ExportItem1Click);
    ExportText2 = NewAction("ExportText2", tr("E&xport Text..."), &TForm1::ExportItem1Click);
}

void TForm1::CreateMenus() {
    const auto separator = [this](QMenu *menu, const char *name) {
        QAction *action = menu->addSeparator();
        action->setObjectName(QString::fromLatin1(name));
    };
    const auto menu = [this](const char *name, const QString &title) {
        QMenu *m = menuBar()->addMenu(title);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));

    File1 = menu("File1", tr("&File"));
    File1->addActions({New1, Open1});
    OpenRecent1 = File1->addMenu(tr("Open &Recent"));
    OpenRecent1->setObjectName(QStringLiteral("OpenRecent1"));
    connect(OpenRecent1, &QMenu::aboutToShow, this, [this] { Guarded([this] { OpenRecent1Popup(); }); });
    File1->addActions({Save2, SaveAs1});
    separator(File1, "N12");
    File1->addActions({Import1, Export1});
    separator(File1, "N1");
    File1->addAction(Exit1);

    Edit2 = menu("Edit2", tr("&Edit"));
    Edit2->addActions({Undo1, Redo1});
    separator(Edit2, "N7");
    Edit2->addActions({Cut1, Copy1, Paste1});
    separator(Edit2, "N10");
    Edit2->addActions({Find1, FindNext1});
    // What is typed in the note becomes a step first, so that Undo names it.
    connect(Edit2, &QMenu::aboutToShow, this, [this] { Guarded([this] { CommitNote(); }); });

    Item1 = menu("Item1", tr("&Item"));
    Item1->addActions({NewDrawing1, NewNote1});
    separator(Item1, "N2");
    Item1->addActions({EditDrawing1, Duplicate1, ExportPicture1, ExportText1});
    separator(Item1, "N8");
    Item1->addActions({MoveUp1, MoveDown1});
    separator(Item1, "N11");
    Item1->addAction(Delete1);

    CreateViewMenu();

    Help1 = menu("Help1", tr("&Help"));
    Help1->addAction(GettingStarted1);
    separator(Help1, "N6");
    Help1->addAction(About1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(Rename1);
    separator(PopupMenu1, "N4");
    PopupMenu1->addActions({NewDrawing2, NewNote2, Duplicate2});
    separator(PopupMenu1, "N3");
    PopupMenu1->addAction(Delete2);
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { Guarded([this] { PopupMenu1Popup(); }); });

    pmNote = new QMenu(this);
    pmNote->setObjectName(QStringLiteral("pmNote"));
    pmNote->addActions({Cut2, Copy2, Paste2});
    separator(pmNote, "N5");
    pmNote->addAction(SelectAll1);
    separator(pmNote, "N12");
    pmNote->addAction(ExportText2);
    connect(pmNote, &QMenu::aboutToShow, this, [this] { Guarded([this] { pmNotePopup(); }); });

    pmPic = new QMenu(this);
    pmPic->setObjectName(QStringLiteral("pmPic"));
    pmPic->addActions({Cut3, Copy3, Paste3});
    separator(pmPic, "N9");
    pmPic->addActions({EditDrawing3, ExportPicture3});
    connect(pmPic, &QMenu::aboutToShow, this, [this] { Guarded([this] { pmPicPopup(); }); });
}

QToolButton *TForm1::NewToolButton(QAction *action, int left, const QString &icon) {
    action->setToolTip(action->text());
    action->setIcon(resourceIcon(icon));
    auto *button = new QToolButton(RzToolbar1);
    button->setObjectName(action->objectName());
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(20, 20));
    button->setAccessibleName(action->text());
    button->setGeometry(left, ToolButtonTop, ToolButtonSize, ToolButtonSize);
    return button;
}

void TForm1::AddSpacer(const char *name, int left) {
    auto *groove = new QFrame(RzToolbar1);
    groove->setObjectName(QString::fromLatin1(name));
    groove->setFrameShape(QFrame::VLine);
    groove->setFrameShadow(QFrame::Sunken);
    groove->setGeometry(left, ToolButtonTop, SpacerWidth, ToolButtonSize);
}

void TForm1::CreateToolBar() {
    RzToolbar1 = new TToolBarPanel(centralWidget());
    RzToolbar1->setObjectName(QStringLiteral("RzToolbar1"));
    RzToolbar1->setAccessibleName(tr("Tool bar"));
    NewToolButton(sbNewFile, 4, QStringLiteral("new-file"));
    NewToolButton(sbOpen, 29, QStringLiteral("open"));
    NewToolButton(sbSave, 54, QStringLiteral("save"));
    AddSpacer("RzSpacer1", 79);
    NewToolButton(sbCut, 87, QStringLiteral("cut"));
    NewToolButton(sbCopy, 112, QStringLiteral("copy"));
    NewToolButton(sbPaste, 137, QStringLiteral("paste"));
    AddSpacer("RzSpacer2", 162);
    NewToolButton(sbNewPic, 170, QStringLiteral("new-drawing"));
    NewToolButton(sbNewNote, 195, QStringLiteral("new-note"));
    AddSpacer("RzSpacer3", 220);
    NewToolButton(sbDelete, 228, QStringLiteral("delete"));
}

void TForm1::CreateControls() {
    auto *client = new TClientArea(this);
    client->setObjectName(QStringLiteral("Client"));
    client->Resized = [this] { LayOutClient(); };
    setCentralWidget(client);

    // Every node shows the same icon whether it is selected or not: the
    // selected look is the picture itself, not one the style tints.
    for (const char *name : {"tree-folder-closed", "tree-folder-open", "tree-notes", "tree-note",
                             "tree-drawings", "tree-drawing"}) {
        const QString file = QStringLiteral(":/icons/%1.svg").arg(QString::fromLatin1(name));
        QIcon icon;
        icon.addFile(file, QSize(), QIcon::Normal);
        icon.addFile(file, QSize(), QIcon::Selected);
        ImageList1.append(icon);
    }

    QFont controlFont(QStringLiteral("Arial"));
    controlFont.setPointSize(9);

    NotePanel = new QFrame(client);
    NotePanel->setObjectName(QStringLiteral("NotePanel"));
    NotePanel->setAccessibleName(tr("Drawing or note"));
    NotePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    NotePanel->setLineWidth(2);

    Image1 = new TPictureView(NotePanel);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(tr("Drawing"));
    Image1->SetSource([this] { return ShownPicture(); });
    connect(Image1, &TPictureView::DoubleClicked, this, [this] {
        if (EditDrawing1->isEnabled())
            EditDrawing1->trigger();
    });

    Memo1 = new TNoteEdit(NotePanel);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(tr("Note text"));
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFont(controlFont);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setTabChangesFocus(false);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Typing marks the document changed before the text reaches the store.
    connect(Memo1->document(), &QTextDocument::modificationChanged, this, [this] { UpdateTitle(); });
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { pmNote->exec(Memo1->viewport()->mapToGlobal(pos)); });
    Memo1->CanDropFiles = [this](const QMimeData *mime) { return MayDropFiles(mime); };
    Memo1->FilesDropped = [this](const QMimeData *mime) { DropFiles(mime); };
    Memo1->NulsRemoved = [this](qsizetype count) { TellNulsRemoved(count); };

    // The model follows the document from here on, before the window does (ConnectDocument).
    FItems = new TItemModel(*FDocument,
                            {ImageList1.value(DrawingsIcon), ImageList1.value(NotesIcon),
                             ImageList1.value(DrawingIcon), ImageList1.value(NoteIcon)},
                            this);
    FItems->setObjectName(QStringLiteral("Items"));
    TreeView1 = new TTreeView(client);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setAccessibleName(tr("Drawings and notes"));
    TreeView1->setModel(FItems);
    // The selection is the window's, for every view of the items: the view's own goes.
    FSelection = new TItemSelection(FItems, this);
    FSelection->setObjectName(QStringLiteral("Selection"));
    QItemSelectionModel *viewSelection = TreeView1->selectionModel();
    TreeView1->setSelectionModel(FSelection);
    delete viewSelection;
    TreeView1->setFont(controlFont);
    TreeView1->setHeaderHidden(true);
    TreeView1->setIndentation(19);
    // All rows are one line high: selecting far down a long list need not measure every row above.
    TreeView1->setUniformRowHeights(true);
    TreeView1->setRootIsDecorated(true);
    TreeView1->setIconSize(QSize(16, 16));
    // Ctrl+click, Shift+click, Shift+arrows and Ctrl+A select several items of one root.
    TreeView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QPalette treePalette = TreeView1->palette();
    treePalette.setColor(QPalette::Inactive, QPalette::Highlight,
                         treePalette.color(QPalette::Inactive, QPalette::Base));
    treePalette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         treePalette.color(QPalette::Inactive, QPalette::Text));
    TreeView1->setPalette(treePalette);
    TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Delete in the tree removes the selected item, as the Delete command does.
    // The Del key alone: the desktop's Delete also means Ctrl+D on X11, which is Duplicate here.
    auto *deleteKey =
        new QShortcut(QKeySequence(Qt::Key_Delete), TreeView1, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, [this] {
        if (sbDelete->isEnabled())
            sbDelete->trigger();
    });
    connect(TreeView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->exec(TreeView1->viewport()->mapToGlobal(pos)); });
    connect(TreeView1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &node) {
        if (TItemModel::IsItem(node) && node == SelectedNode() && EditDrawing1->isEnabled())
            EditDrawing1->trigger();
    });
    connect(FSelection, &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &node) {
        // A row that goes takes the selection to a neighbour: what is shown
        // then is the command's to decide, once the document is whole.
        if (!FItems->FollowingDocument())
            Guarded([this, &node] { TreeView1Change(node); });
    });
    TreeView1->Editing = [this](const QModelIndex &node, bool &allowEdit) {
        TreeView1Editing(node, allowEdit);
    };
    TreeView1->Edited = [this](const QModelIndex &node, QString &text) {
        Guarded([&] { TreeView1Edited(node, text); });
    };
    TreeView1->CanDrop = [this](const QModelIndex &dragged, const QModelIndex &target) {
        return MayDropNode(dragged, target);
    };
    TreeView1->Dropped = [this](const QModelIndex &dragged, const QModelIndex &target, bool after) {
        Guarded([&] { DropNode(dragged, target, after); });
    };
    CreateThumbnailView(client);

    Panel1 = new QFrame(client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAccessibleName(tr("Status"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    UrlLabel1 = new TUrlLabel(Panel1);
    UrlLabel1->setObjectName(QStringLiteral("UrlLabel1"));
    UrlLabel1->setText(tr("For more PalmPilot tools, visit %1").arg(MakerSiteText()));
    UrlLabel1->SetURL(MakerUrl());
    UrlLabel1->setAccessibleName(UrlLabel1->text());
    UrlLabel1->setAccessibleDescription(tr("Link to %1").arg(MakerUrl()));
    UrlLabel1->move(StatusLinkPlace);
    UrlLabel1->adjustSize();

    // Find's word when nothing matches: the whole strip, over the link, until the next selection.
    FindStatus = new QLabel(Panel1);
    FindStatus->setObjectName(QStringLiteral("FindStatus"));
    FindStatus->setAccessibleName(tr("Find result"));
    FindStatus->setTextFormat(Qt::PlainText);
    FindStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FindStatus->setAutoFillBackground(true);
    FindStatus->hide();

    // The note editor and the tree are the only controls that take the focus.
    setTabOrder(Memo1, TreeView1);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (old == Memo1 && now && now != Memo1 && now->window() == this)
            Guarded([this] { Memo1Exit(); });
    });
    // A desktop logout asks as closing the window does; Cancel stops the logout.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
        if (!HasUnsavedChanges() || !manager.allowsInteraction())
            return;
        bool mayGo = false;
        Guarded([this, &mayGo] { mayGo = MayCloseDocument(); });
        if (!mayGo)
            manager.cancel();
        manager.release();
    });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            Guarded([this] { AppActivate(); });
    });
}

void TForm1::LayOutClient() {
    if (!RzToolbar1 || !FindStatus)
        return; // still being built
    const QSize client = centralWidget()->size();
    // Narrower than its first size, the room is taken from the note panel and
    // the tree alike; the picture then shows its top-left part. Wider, the
    // tree takes a third of the room gained and the panel the rest.
    const int change = client.width() - ClientWidth;
    const int treeWidth =
        change < 0 ? std::max(TreeWidth + change / 2, TreeWidth / 3) : TreeWidth + change / 3;
    const int panelLeft = NotePanelLeft - (TreeWidth - treeWidth);
    const int paneHeight = std::max(client.height() - PaneTop - PaneBottom, 24);
    RzToolbar1->setGeometry(0, 0, client.width(), ToolBarHeight);
    TreeView1->setGeometry(TreeLeft, PaneTop, treeWidth, paneHeight);
    ThumbnailView1->setGeometry(TreeView1->geometry());
    NotePanel->setGeometry(panelLeft, PaneTop, std::max(client.width() - NotePanelRight - panelLeft, 24),
                           paneHeight);
    const QRect inner = NotePanel->contentsRect();
    Memo1->setGeometry(inner);
    Image1->FitTo(inner.size());
    Image1->move(inner.left() + std::max(0, (inner.width() - Image1->width()) / 2),
                 inner.top() + std::max(0, (inner.height() - Image1->height()) / 2));
    Panel1->setGeometry(0, client.height() - StatusHeight, client.width(), StatusHeight);
    FindStatus->setGeometry(StatusLinkPlace.x(), 2, Panel1->width() - StatusLinkPlace.x() - 6,
                            StatusHeight - 4);
    ShowFindStatus(FFindStatusText);
}

void TForm1::ShowFindStatus(const QString &text) {
    FFindStatusText = text;
    // The whole sentence where it fits; a long search text is shortened in its middle.
    FindStatus->setText(FindStatus->fontMetrics().elidedText(text, Qt::ElideMiddle, FindStatus->width()));
    FindStatus->setToolTip(text);
    FindStatus->setAccessibleDescription(text);
    FindStatus->setVisible(!text.isEmpty());
    UrlLabel1->setVisible(text.isEmpty());
}

void TForm1::FormCreate() {
    Memo1->SetText(QString());
    FShownNoteText.clear();
    const qreal pixelsPerPoint = Memo1->logicalDpiX() / 72.0;
    Memo1->setTabStopDistance(NoteTabStopPoints * pixelsPerPoint);
    ConnectDocument();
    FDocument->New();
    SetSaveControls(false, false);
    UpdateUndoActions();
    Memo1->setFocus();
}

// The windows live for the whole run, so what the user changed in them (the
// help text) is still there the next time. The result is not used.
void TForm1::GettingStarted1Click() {
    if (FHelpScreen)
        FHelpScreen->exec();
}

void TForm1::About1Click() {
    if (FAboutBox)
        FAboutBox->exec();
}
