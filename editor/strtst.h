#pragma once
// TForm1: the main window. It shows the document (TQuilloDocument) and hands
// every change to it as a command. The tree (TreeView1) is a view of the item
// model (TItemModel), which follows what the document says changed row by row;
// the window keeps no item data of its own: it asks the model for an item's
// entry and the selection model for the item selected, and follows the
// document only for what it shows and selects.
//
// Source files follow the window's command groups:
//   strtst.cpp            construction, layout, FormCreate, the Help menu
//   strtst_View.cpp       the tree and its selection, showing an item, writing note text back
//   strtst_File.cpp       New File, Open, Save, Exit, the settings file
//   strtst_Items.cpp      New Drawing, New Note, Delete, Rename
//   strtst_Clipboard.cpp  Cut, Copy and Paste
//   strtst_Undo.cpp       Undo and Redo: the document's history of steps
//   strtst_Organise.cpp   Move Up and Down, dragging in the tree, Duplicate, Find
//   strtst_Thumbnails.cpp the View menu and the thumbnail view, the tree's other view

#include "QuilloCmp.h"
#include "Settings.h"

#include <QByteArrayView>
#include <QList>
#include <QMainWindow>
#include <QModelIndex>
#include <QPointer>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAbstractItemView;
class QAction;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QFrame;
class QIcon;
class QMenu;
class QMimeData;
class QToolButton;
class QWidget;
class TAboutBox;
class TDialogs;
class TDocumentPreload;
class TItemModel;
class TItemSelection;
class THelpScreen;
class TNoteEdit;
class TPictureView;
class TThumbnailView;
class TTreeView;
class TQuilloDocument;
class TUrlLabel;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The document and its store, for the application's tests and start-up.
    TQuilloDocument &Document() const { return *FDocument; }
    TQuilloDrawingDB &QuilloDrawingDB1() const;
    // The entry shown (the store's current entry while an item is selected), or -1.
    int EditIndex() const;

    // Replaces the message boxes and file dialogs (not owned); nullptr restores the real ones.
    void SetDialogs(TDialogs *dialogs);

    // The about and help windows that the Help menu shows, made once at start-up
    // (not owned). Until they are set, the Help menu's items do nothing.
    void SetHelpWindows(TAboutBox *aboutBox, THelpScreen *helpScreen);

    // Opens a model file as File > Open does once the file is chosen: the store
    // is emptied and the file read, the tree rebuilt, the built-in notice shown
    // and the file remembered. Throws the reader's error (the window is then left
    // with an empty document) or the settings file's error. With a preload of
    // the same file, what it has read is taken instead of reading the file again.
    void OpenFile(const QString &chosenPath, TDocumentPreload *preload = nullptr);

    // Opens the model file named on the command line, its name as the system
    // gives it (bytes), as OpenFile does; a name that is not UTF-8 is refused,
    // since Qt would read it with U+FFFD in place of its odd bytes and open
    // another file. Errors are shown in the error box, not thrown.
    void OpenStartFile(const QByteArray &name, TDocumentPreload *preload = nullptr);

    // Shows the window at the place and size it was left at when it last
    // closed (maximised, if it was), or at its first place and size when none
    // is remembered; kept on the screen either way.
    void ShowAtRememberedPlace();

    // The error box for an error that escaped a command.
    void ShowException(const std::exception &error);

protected:
    // A model file dropped on the window opens as File > Open does once a file is chosen.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // With unsaved changes, asks first; Cancel keeps the window.
    void closeEvent(QCloseEvent *event) override;

public slots:
    // Runs each time the application becomes the active one.
    void AppActivate();

private slots:
    // View (strtst_View.cpp)
    void TreeView1Change(const QModelIndex &node);
    void Memo1Exit();

    // File (strtst_File.cpp)
    void sbNewFileClick();
    void Open1Click();
    void OpenRecent1Popup();
    void sbSaveClick();
    void SaveAs1Click();
    void Exit1Click();

    // Items (strtst_Items.cpp)
    void sbNewPicClick();
    void sbNewNoteClick();
    void sbDeleteClick();
    void Rename1Click();
    void EditDrawing1Click();
    void PopupMenu1Popup();

    // Clipboard (strtst_Clipboard.cpp)
    void Copy1Click();
    void sbCutClick();
    void sbPasteClick();
    void Cut2Click();
    void Copy2Click();
    void Paste2Click();
    void SelectAll1Click();
    void pmPicPopup();
    void pmNotePopup();

    // Undo (strtst_Undo.cpp)
    void Undo1Click();
    void Redo1Click();

    // Organise (strtst_Organise.cpp)
    void MoveUp1Click();
    void MoveDown1Click();
    void Duplicate1Click();
    void Find1Click();
    void ExportItem1Click();
    void FindNext1Click();

    // Exchange (strtst_Exchange.cpp)
    void Import1Click();
    void Export1Click();
    // Pictures, texts and folders export wrote become items at the end of the
    // document, as one step; what cannot be read is listed in one message.
    void ImportFiles(const QStringList &paths);

    // View menu (strtst_Thumbnails.cpp)
    void Thumbnails1Click();
    void Tree1Click();
    void SmallerThumbnails1Click();

    // Help (strtst.cpp)
    void GettingStarted1Click();
    void About1Click();

private:
    // Construction (strtst.cpp)
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateControls();
    void FormCreate();
    QAction *NewAction(const char *name, const QString &text, void (TForm1::*handler)());
    QToolButton *NewToolButton(QAction *action, int left, const QString &icon);
    void AddSpacer(const char *name, int left);
    // Places the controls in the client as its size allows.
    void LayOutClient();
    // Find's word in the status strip (empty: the link again).
    void ShowFindStatus(const QString &text);
    // Runs a command and shows its error instead of letting it leave the slot.
    template <typename F> void Guarded(F &&command);

    // View (strtst_View.cpp)
    void ResetTree();
    void FillTree();
    // What becomes of a name being typed in the tree when a command begins.
    enum class TPendingName { Accept, Drop };
    // The one way for what is typed but not yet in the document into it, called
    // once at the start of every command that reads or changes the document:
    // the name being typed in the tree is accepted as a Rename, or dropped
    // (when the command makes it meaningless: Undo, Redo, Delete, another
    // document); then the text typed in the note shown becomes a step of its
    // own. Afterwards the document is what the window shows, and no label
    // editor is open. Safe to call with nothing pending; throws what the
    // document throws.
    void CommitPendingEdits(TPendingName name = TPendingName::Accept);
    // Writes what is typed in the note shown into the document, as one step of
    // the history named by step ("%1" the note's name; empty: an edit). Also
    // run when the note is left (another selection, the focus, the Edit menu).
    void CommitNote(const QString &step = QString());
    void EnableItemCommands();
    void DisableItemCommands();
    void ShowNoteText(const QString &text);
    // The node selected (the selection model's current index): an item, a root, or none.
    QModelIndex SelectedNode() const;
    // Makes node the selection; the selection's change shows it.
    void SetSelectedNode(const QModelIndex &node);
    // Selects and shows entry index, opening its root.
    void SelectItem(int index);
    // Selects and shows the root of the drawings or of the notes.
    void SelectRoot(bool drawings);
    // Whether the entry shown (EditIndex) is a drawing, and its picture (none: white).
    bool ShowsDrawing() const;
    const TPicture *ShownPicture() const;
    void SetSaveControls(bool toolButtonAndSaveAs, bool saveMenu);
    // The window follows the document after the model has: what it shows, the
    // Save controls, and what Undo and Redo select afterwards.
    void ConnectDocument();
    void DocumentItemsInserted(int first, int count);
    void DocumentItemsRemoved(int first, int count);
    void DocumentItemChanged(int index);
    void DocumentItemMoved(int from, int to);
    // Another document: the tree anew, nothing shown.
    void DocumentReset();

    // File (strtst_File.cpp)
    // Opens a file of the Open Recent list; one that is gone is taken off it.
    void OpenRecentFile(const QString &path);
    // Asks the question before a filled document is thrown away; true to go on.
    bool MayDiscardDocument(const QString &question);
    // Saves the document: back to its own file, or under a name the user picks
    // when askForName is set or the file cannot take the document as it is.
    // False when the user cancelled.
    bool SaveDocument(bool askForName);
    // Whether the document differs from its file since the last Open, New File
    // or Save, what is being typed included.
    bool HasUnsavedChanges() const;
    // The title names the file, with the changed mark while there are unsaved changes.
    void UpdateTitle();
    // Asks before unsaved changes are lost (Save, Discard, Cancel); true to go on.
    bool MayCloseDocument();
    // Throws an error naming the file when it cannot be written; the file is then unchanged.
    void WriteModelFile(const QString &path, TFileKind kind);
    // Tells what of a file that ends early could not be read.
    static QString ShortfallMessage(const TLoadShortfall &shortfall);
    // Why a file name given as bytes is refused: it is not UTF-8.
    static QString NotUtf8Message(QByteArrayView name);

    // Items (strtst_Items.cpp)
    void AddItem(bool drawing);
    // The drawing editor's OK: the picture becomes entry index's, as one step.
    void ApplyDrawing(int index, const TPicture &picture);
    void TreeView1Editing(const QModelIndex &node, bool &allowEdit);
    void TreeView1Edited(const QModelIndex &node, QString &text);

    // Organise (strtst_Organise.cpp)
    // Moves the selected item past the next item of its root before (-1) or after (+1) it.
    void MoveSelectedItem(int direction);
    // The drop of a dragged node before or after another of its root.
    bool MayDropNode(const QModelIndex &dragged, const QModelIndex &target) const;
    void DropNode(const QModelIndex &dragged, const QModelIndex &target, bool after);
    // The drop of several selected items (entries, ascending; current the
    // dragged one) before or after target, or first in their root.
    void DropItems(const std::vector<int> &entries, int current, const QModelIndex &target, bool after);
    // Selects the items a command on several moved from `before` to `after`
    // (both ascending, in the same order), current the one that was `current`.
    void ReselectMoved(const std::vector<int> &before, int current, const std::vector<int> &after);
    // Duplicate's name for a copy of the item called name.
    std::string CopyName(const QString &name) const;
    // Selects the next item after the selected one, both roots in turn,
    // whose name holds the text (case-insensitive); a word in the status strip when none does.
    void FindItem(const QString &text);

    // View menu (strtst_Thumbnails.cpp)
    void CreateViewMenu();
    // The thumbnail view over the tree's model and selection, in the tree's place.
    void CreateThumbnailView(QWidget *client);
    // The View menu's choice as the user left it. Run once the window is
    // built: a settings file found unfit is told at the next command, which
    // must not come while the window is still being made.
    void RestoreViewChoice();
    // Shows the thumbnails or the tree on the left, the focus going along.
    void ShowThumbnails(bool thumbnails);
    // The view of the items shown: the tree or the thumbnails.
    QAbstractItemView *ItemsView() const;
    // Opens the name editor of the selected item in the view shown.
    void EditSelectedLabel();

    // Exchange (strtst_Exchange.cpp)
    // Whether a drag's data is files the window takes (one model file, or
    // pictures, texts and folders), and their drop: the model file opens, the
    // others are imported. Drops on the window and on the note editor both.
    bool MayDropFiles(const QMimeData *mime) const;
    void DropFiles(const QMimeData *mime);

    // Clipboard (strtst_Clipboard.cpp)
    // Tells that text put into the note lost count NUL characters.
    void TellNulsRemoved(qsizetype count);

    // Undo (strtst_Undo.cpp)
    // Selects what the last step undone or redone changed: the item, or the
    // root of the items taken out.
    void SelectChanged();
    // Selects entry first, or the root of its kind when there is no such entry.
    void ShowItemsFrom(int first, bool drawing);
    void UpdateUndoActions();

    TDialogs &Dialogs() const;

    // The document; a child of the window.
    TQuilloDocument *FDocument = nullptr;
    // The document's items for the tree, and which of them is selected.
    TItemModel *FItems = nullptr;
    TItemSelection *FSelection = nullptr;
    std::unique_ptr<TDialogs> FOwnDialogs;
    TDialogs *FDialogs = nullptr;
    QPointer<TAboutBox> FAboutBox;
    QPointer<THelpScreen> FHelpScreen;

    // Controls
    QWidget *RzToolbar1 = nullptr;
    TTreeView *TreeView1 = nullptr;
    // Shown in the tree's place when View > Thumbnails is chosen.
    TThumbnailView *ThumbnailView1 = nullptr;
    QFrame *NotePanel = nullptr;
    TPictureView *Image1 = nullptr;
    TNoteEdit *Memo1 = nullptr;
    QFrame *Panel1 = nullptr;
    TUrlLabel *UrlLabel1 = nullptr;
    class QLabel *FindStatus = nullptr;
    QList<QIcon> ImageList1;

    // Tool buttons' commands
    QAction *sbNewFile = nullptr;
    QAction *sbOpen = nullptr;
    QAction *sbSave = nullptr;
    QAction *sbCut = nullptr;
    QAction *sbCopy = nullptr;
    QAction *sbPaste = nullptr;
    QAction *sbNewPic = nullptr;
    QAction *sbNewNote = nullptr;
    QAction *sbDelete = nullptr;

    // Main menu
    QMenu *File1 = nullptr;
    QAction *New1 = nullptr;
    QAction *Open1 = nullptr;
    QMenu *OpenRecent1 = nullptr;
    QAction *Save2 = nullptr;
    QAction *SaveAs1 = nullptr;
    QAction *Import1 = nullptr;
    QAction *Export1 = nullptr;
    QAction *Exit1 = nullptr;
    QMenu *Edit2 = nullptr;
    QAction *Undo1 = nullptr;
    QAction *Redo1 = nullptr;
    QAction *Cut1 = nullptr;
    QAction *Copy1 = nullptr;
    QAction *Paste1 = nullptr;
    QMenu *Item1 = nullptr;
    QAction *NewDrawing1 = nullptr;
    QAction *NewNote1 = nullptr;
    QAction *Delete1 = nullptr;
    QAction *EditDrawing1 = nullptr;
    QAction *MoveUp1 = nullptr;
    QAction *MoveDown1 = nullptr;
    QAction *Duplicate1 = nullptr;
    QAction *ExportPicture1 = nullptr;
    QAction *ExportText1 = nullptr;
    QAction *Find1 = nullptr;
    QAction *FindNext1 = nullptr;
    QMenu *View1 = nullptr;
    QAction *Thumbnails1 = nullptr;
    QAction *Tree1 = nullptr;
    QAction *SmallerThumbnails1 = nullptr;
    QMenu *Help1 = nullptr;
    QAction *GettingStarted1 = nullptr;
    QAction *About1 = nullptr;

    // Pop-up menus
    QMenu *PopupMenu1 = nullptr;
    QAction *Rename1 = nullptr;
    QAction *NewDrawing2 = nullptr;
    QAction *NewNote2 = nullptr;
    QAction *Delete2 = nullptr;
    QAction *Duplicate2 = nullptr;
    QMenu *pmNote = nullptr;
    QAction *Cut2 = nullptr;
    QAction *Copy2 = nullptr;
    QAction *Paste2 = nullptr;
    QAction *SelectAll1 = nullptr;
    QMenu *pmPic = nullptr;
    QAction *Cut3 = nullptr;
    QAction *Copy3 = nullptr;
    QAction *Paste3 = nullptr;
    QAction *EditDrawing3 = nullptr;
    QAction *ExportPicture3 = nullptr;
    QAction *ExportText2 = nullptr;

    // Window state
    // Whether an item is shown: the store's current entry (EditIndex).
    bool FShowsEntry = false;
    // What the last change the document announced is for Undo and Redo to select.
    struct TChangeToSelect {
        int index = -1;           // the entry; -1: a root
        std::optional<bool> root; // the root (true: the drawings'), when the entries were taken out
    };
    TChangeToSelect FChangeToSelect;
    // The root the first rows taken out by the document's last removal were in.
    std::optional<bool> FRemovedRoot;
    // The editor's text as last shown from the store: a note that was only
    // looked at is not written back, so no byte of it changes.
    QString FShownNoteText;
    // Find's word in the status strip, whole (the strip may show it shortened).
    QString FFindStatusText;
    // What Find looked for last, for F3.
    QString FFindText;
};

template <typename F> void TForm1::Guarded(F &&command) {
    try {
        command();
    } catch (const std::exception &error) {
        ShowException(error);
    }
    // Any command may have used the settings file and found it unfit.
    TellSettingsFileNotice(Dialogs(), this);
    // Every command may have changed the document.
    UpdateTitle();
}
