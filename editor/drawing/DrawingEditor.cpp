/*
 * Runs the window in which one drawing is edited, turning menus, tool buttons, keys and small
 * dialogs into calls on a single canvas, which holds the pixels, the selection, the current tool
 * and the undo steps. Checkable actions hold the choices: the Apply methods read them and push
 * them to the canvas, while UpdateCommands and UpdateStatus bring the canvas's state back to the
 * actions and the status line. The constructor builds actions, menus, layout and icons in that
 * order, since later steps look up what earlier ones made, and then restores the settings. Size
 * and zoom are settled at the first show, when the screen is taken into account. OK and Cancel
 * both end in done(), which anchors a floating selection and saves the settings.
 */
#include "DrawingEditor.h"

#include "ClipboardImage.h"
#include "Dialogs.h"
#include "ErrorText.h"
#include "GeneratorDialog.h"
#include "ImportPictureDialog.h"
#include "NumbersDialog.h"
#include "OnScreen.h"
#include "PictureConvert.h"
#include "PictureDecode.h"
#include "PictureImage.h"
#include "PicturePreview.h"
#include "RegularFiles.h"
#include "Settings.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace PictureOps;
using TTool = TDrawingCanvas::TTool;

namespace {

// A piece of a drawing as a one-bit image for the clipboard, black on white.
QImage blockImage(const TPixelBlock &block) {
    // One bit a pixel, so setPixel below takes an index into the colour table, not a colour: 1 for
    // a set pixel, 0 for a clear one.
    QImage image(block.Width, block.Height, QImage::Format_Mono);
    image.setColorTable(PictureColours());
    for (int y = 0; y < block.Height; ++y)
        for (int x = 0; x < block.Width; ++x)
            image.setPixel(x, y, block.At(x, y) ? 1 : 0);
    return image;
}

// The piece a drawing editor copied last and where its top-left pixel was, for Paste in Place:
// kept for the program's run, so that it also lands in place in another drawing's editor. It
// counts while the clipboard still holds the very data it was copied with (another copy, here
// or in another program, replaces that) and that data still gives the same pixels.
struct TCopiedPlace {
    // Compared with the pixels decoded at paste time. If they differ, the place no longer applies.
    TPixelBlock Block;
    TPixelPoint At;
    // Kept just to recognise the clipboard's data, not to own it. The clipboard deletes the object
    // when other data replaces it, and QPointer then turns null, so a stale address is not
    // compared.
    QPointer<const QMimeData> Data;
};
// Built on first use and shared by the editors of this run. It is empty until something has been
// copied.
std::optional<TCopiedPlace> &copiedPlace() {
    static std::optional<TCopiedPlace> place;
    return place;
}

// Tools > Pattern's items, in the order of TPattern: action name and icon, and text.
const struct {
    // The position in the table is the pattern's number: CreateActions stores it as the action's
    // data, ApplyOptions casts it to TPattern and the settings keep it. Moving a row therefore
    // changes what a saved number means. The texts are only marked for translation here, and tr()
    // looks them up when the actions are made.
    const char *action;
    const char *icon;
    const char *text;
} PatternItems[] = {
    {"Pattern_solid", "drawing/pattern-solid", QT_TRANSLATE_NOOP("TDrawingEditor", "&Solid")},
    {"Pattern_grey12", "drawing/pattern-grey12", QT_TRANSLATE_NOOP("TDrawingEditor", "Grey &12.5 %")},
    {"Pattern_grey25", "drawing/pattern-grey25", QT_TRANSLATE_NOOP("TDrawingEditor", "Grey &25 %")},
    {"Pattern_grey50", "drawing/pattern-grey50", QT_TRANSLATE_NOOP("TDrawingEditor", "Grey &50 %")},
    {"Pattern_grey75", "drawing/pattern-grey75", QT_TRANSLATE_NOOP("TDrawingEditor", "Grey &75 %")},
    {"Pattern_horizontal", "drawing/pattern-horizontal",
     QT_TRANSLATE_NOOP("TDrawingEditor", "&Horizontal Hatching")},
    {"Pattern_diagonal", "drawing/pattern-diagonal",
     QT_TRANSLATE_NOOP("TDrawingEditor", "&Diagonal Hatching")},
    {"Pattern_dots", "drawing/pattern-dots", QT_TRANSLATE_NOOP("TDrawingEditor", "D&ots")},
    {"Pattern_checks", "drawing/pattern-checks", QT_TRANSLATE_NOOP("TDrawingEditor", "&Checks")},
};
// Catches a pattern added on one side only. It compares counts, so two rows in the wrong order
// would still compile.
static_assert(std::size(PatternItems) == PictureOps::PatternCount);

// The icon of each command, by its action's name: the editor's own, drawn on
// whole pixels (resources/icons/drawing), and the main window's for the clipboard.
const struct {
    // SetIcons matches these names against object names at run time. A name that no action has is
    // passed over silently, so renaming an action means renaming its row here too.
    const char *action;
    const char *icon;
} ActionIcons[] = {
    {"Pencil1", "drawing/pencil"},
    {"Eraser1", "drawing/eraser"},
    {"Line1", "drawing/line"},
    {"Rectangle1", "drawing/rectangle"},
    {"Ellipse1", "drawing/ellipse"},
    {"Fill1", "drawing/fill"},
    {"Select1", "drawing/select"},
    {"Text1", "drawing/text"},
    {"TextBold1", "drawing/text-bold"},
    {"AlignLeft1", "drawing/align-left"},
    {"AlignCentre1", "drawing/align-centre"},
    {"AlignRight1", "drawing/align-right"},
    {"PixelPerfect1", "drawing/pixel-perfect"},
    {"FilledShapes1", "drawing/filled-shapes"},
    {"EightConnected1", "drawing/fill-corners"},
    {"MirrorLeftRight1", "drawing/mirror-left-right"},
    {"MirrorTopBottom1", "drawing/mirror-top-bottom"},
    {"SwapColours1", "drawing/swap-colours"},
    {"TextOptions1", "drawing/text-options"},
    {"Undo1", "drawing/undo"},
    {"Redo1", "drawing/redo"},
    {"Cut1", "cut"},
    {"Copy1", "copy"},
    {"Paste1", "paste"},
    {"PasteInPlace1", "drawing/paste-in-place"},
    {"Repeat1", "drawing/repeat"},
    {"TransparentWhite1", "drawing/transparent-white"},
    {"BrushSize1px", "drawing/brush-1"},
    {"BrushSize2px", "drawing/brush-2"},
    {"BrushSize3px", "drawing/brush-3"},
    {"BrushSize4px", "drawing/brush-4"},
    {"BrushSize5px", "drawing/brush-5"},
    {"BrushSquare1", "drawing/brush-square"},
    {"BrushRound1", "drawing/brush-round"},
    {"BrushSmaller1", "drawing/brush-smaller"},
    {"BrushLarger1", "drawing/brush-larger"},
    {"GridSpacing1", "drawing/grid-spacing"},
    {"SnapToGrid1", "drawing/snap-to-grid"},
    {"Delete1", "delete"},
    {"Clear1", "drawing/clear"},
    {"Invert1", "drawing/invert"},
    {"FlipHorizontal1", "drawing/flip-horizontal"},
    {"FlipVertical1", "drawing/flip-vertical"},
    {"Rotate1", "drawing/rotate-180"},
    {"RotateLeft1", "drawing/rotate-left"},
    {"RotateRight1", "drawing/rotate-right"},
    {"ShiftLeft1", "drawing/shift-left"},
    {"ShiftRight1", "drawing/shift-right"},
    {"ShiftUp1", "drawing/shift-up"},
    {"ShiftDown1", "drawing/shift-down"},
    {"InsertLines1", "drawing/insert-lines"},
    {"InsertGrid1", "drawing/insert-grid"},
    {"InsertDots1", "drawing/insert-dots"},
    {"InsertChecklist1", "drawing/insert-checklist"},
    {"InsertCalendar1", "drawing/insert-calendar"},
    {"InsertFrames1", "drawing/insert-frames"},
    {"ZoomIn1", "drawing/zoom-in"},
    {"ZoomOut1", "drawing/zoom-out"},
    {"ZoomFit1", "drawing/zoom-fit"},
    {"ZoomActual1", "drawing/zoom-actual"},
    {"Grid1", "drawing/grid"},
    {"ShowChanges1", "drawing/show-changes"},
};

// The size the editor's icons are drawn for: at 1x and 2x every edge falls on a pixel.
constexpr QSize ToolBarIconSize(16, 16);

// A dialog that changes the canvas as its values change stands beside the
// editor's window where the screen has room for it, else over the window's
// right-hand side (the previews): the canvas stays in sight.
void placeBeside(QDialog *dialog, const QWidget *window) {
    // A window may not be tied to a screen yet, in which case the primary one serves. With no
    // screen at all the dialog stays where it is put by default.
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The dialog has not been shown yet, so it must take its size now for the width read below to
    // mean anything.
    dialog->adjustSize();
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    const int width = dialog->frameGeometry().width();
    // With the window's right edge at 1000 and a dialog 300 wide, a screen ending at 1919 has room
    // (1300 < 1919) and the dialog starts at 1001. On a screen ending at 1200 it starts at 701 and
    // so covers 701 to 1000, flush with the window's right edge.
    const int x = frame.right() + width < area.right() ? frame.right() + 1 : frame.right() + 1 - width;
    // The top-left corner is held inside the usable area, so the title bar can be reached even
    // when the window itself hangs over the left or upper edge.
    dialog->move(std::max(x, area.left()), std::max(frame.top(), area.top()));
}

} // namespace

// The order of the calls matters. CreateActions connects to the canvas, CreateMenus uses the
// actions, and CreateLayout finds the menu bar by name and adds the Text Options action, which
// SetIcons then finds by name. ReadSettings comes after them because applying the settings touches
// the toggles, the canvas and the status label.
TDrawingEditor::TDrawingEditor(const QString &name, const TPicture &picture, TDialogs &dialogs,
                               QWidget *parent)
    : QDialog(parent), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("DrawingEditor"));
    setWindowTitle(tr("%1 \u2013 Edit Drawing").arg(name));
    setSizeGripEnabled(true);
    // Made without a parent. The scroll area takes ownership of it in CreateLayout.
    m_canvas = new TDrawingCanvas(picture);
    m_canvas->setObjectName(QStringLiteral("Canvas"));
    m_canvas->setAccessibleName(tr("Canvas"));
    CreateActions();
    CreateMenus();
    CreateLayout();
    KeepCursorInView();
    SetIcons();
    ReadSettings();
    UpdateCommands();
    UpdateStatus({}, false);
    m_canvas->setFocus();
    KeepOnScreen(this);
}

// Makes an action owned by the editor. The name becomes its object name, by which SetIcons finds
// it, so it must be unique. A key also gives the tool tip, as in "Undo (Ctrl+Z)" from "&Undo";
// without one the tool tip is left to the end of CreateActions.
QAction *TDrawingEditor::NewAction(const char *name, const QString &text, const QKeySequence &key) {
    auto *action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) {
        action->setShortcut(key);
        action->setToolTip(QStringLiteral("%1 (%2)").arg(QString(text).remove(QLatin1Char('&')),
                                                         key.toString(QKeySequence::NativeText)));
    }
    return action;
}

// Makes one of the exclusive tool actions and appends it to m_toolActions, whose order is that of
// the Tools menu and the tool bar. m_toolGroup must exist before the first call. The tool is
// stored as the action's data so that UpdateCommands can find the action for the canvas's tool.
QAction *TDrawingEditor::ToolAction(const char *name, const QString &text, const QKeySequence &key,
                                    TTool tool) {
    QAction *action = NewAction(name, text, key);
    action->setCheckable(true);
    action->setData(static_cast<int>(tool));
    m_toolGroup->addAction(action);
    m_toolActions << action;
    // Connected to triggered, which a user's choice emits and setChecked does not, so
    // UpdateCommands can check an action to follow the canvas without setting the tool again.
    connect(action, &QAction::triggered, this, [this, tool] {
        m_canvas->SetTool(tool);
        UpdateStatus({}, false);
        UpdateCommands();
    });
    return action;
}

// Makes an on/off option that sends the whole set of options to the canvas when it changes. The
// first state is set before the connection is made: ApplyOptions reads all the toggles, and during
// CreateActions some of them do not exist yet.
QAction *TDrawingEditor::Toggle(const char *name, const QString &text, bool on, const QKeySequence &key) {
    QAction *action = NewAction(name, text, key);
    action->setCheckable(true);
    action->setChecked(on);
    connect(action, &QAction::toggled, this, [this] { ApplyOptions(); });
    return action;
}

// Creates the commands and connects them, leaving their places in menus and bars to CreateMenus
// and CreateLayout. The canvas must exist already, while the status label does not yet, so nothing
// in here may cause an UpdateStatus call straight away.
void TDrawingEditor::CreateActions() {
    Undo1 = NewAction("Undo1", tr("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    Redo1 = NewAction("Redo1", tr("&Redo"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // Replaces the single key set by NewAction with two. The first stays the main one, which
    // UpdateCommands shows in the tool tip.
    Redo1->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    Cut1 = NewAction("Cut1", tr("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X));
    Copy1 = NewAction("Copy1", tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    Paste1 = NewAction("Paste1", tr("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    // The Del key alone: the desktop's Delete also means Ctrl+D on X11, which is Duplicate in the main
    // window.
    Delete1 = NewAction("Delete1", tr("&Delete"), QKeySequence(Qt::Key_Delete));
    Deselect1 = NewAction("Deselect1", tr("D&eselect"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    connect(Undo1, &QAction::triggered, this, [this] { m_canvas->Undo(); });
    connect(Redo1, &QAction::triggered, this, [this] { m_canvas->Redo(); });
    // Cut and Copy share one method, so a cut piece can be pasted in place just as a copied one
    // can.
    connect(Cut1, &QAction::triggered, this, [this] { CopySelection(true); });
    connect(Copy1, &QAction::triggered, this, [this] { CopySelection(false); });
    connect(Paste1, &QAction::triggered, this, [this] { PasteFromClipboard(); });
    PasteInPlace1 =
        NewAction("PasteInPlace1", tr("Paste &in Place"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    connect(PasteInPlace1, &QAction::triggered, this, [this] { PasteFromClipboard(true); });
    Repeat1 = NewAction("Repeat1", tr("Repe&at..."));
    connect(Repeat1, &QAction::triggered, this, [this] { RepeatSelection(); });
    connect(Delete1, &QAction::triggered, this, [this] { m_canvas->DeleteSelection(); });
    connect(Deselect1, &QAction::triggered, this, [this] { m_canvas->Deselect(); });

    m_toolGroup = new QActionGroup(this);
    // Checking the action does not emit triggered, so the canvas is not told. The UpdateCommands
    // call in the constructor then checks whichever tool the canvas reports.
    ToolAction("Pencil1", tr("&Pencil"), QKeySequence(Qt::Key_B), TTool::Pencil)->setChecked(true);
    ToolAction("Eraser1", tr("&Eraser"), QKeySequence(Qt::Key_E), TTool::Eraser);
    ToolAction("Line1", tr("&Line"), QKeySequence(Qt::Key_L), TTool::Line);
    ToolAction("Rectangle1", tr("&Rectangle"), QKeySequence(Qt::Key_U), TTool::Rectangle);
    ToolAction("Ellipse1", tr("Ell&ipse"), QKeySequence(Qt::SHIFT | Qt::Key_U), TTool::Ellipse);
    ToolAction("Fill1", tr("&Fill"), QKeySequence(Qt::Key_G), TTool::Fill);
    ToolAction("Select1", tr("&Select"), QKeySequence(Qt::Key_M), TTool::Select);
    ToolAction("Text1", tr("&Text"), QKeySequence(Qt::Key_T), TTool::Text);
    CreateTextActions();

    PixelPerfect1 = Toggle("PixelPerfect1", tr("Pi&xel-Perfect Strokes"), true);
    FilledShapes1 = Toggle("FilledShapes1", tr("Filled S&hapes"), false);
    EightConnected1 = Toggle("EightConnected1", tr("Fill Across &Corners"), false);
    // The two mirror options are not among the settings read or written, so a new editor starts
    // with both off.
    MirrorLeftRight1 = Toggle("MirrorLeftRight1", tr("&Mirror Left and Right"), false);
    MirrorTopBottom1 = Toggle("MirrorTopBottom1", tr("Mirror Top an&d Bottom"), false);
    TransparentWhite1 = Toggle("TransparentWhite1", tr("Transparent &White"), false);
    SwapColours1 = NewAction("SwapColours1", tr("Swap Colo&urs"), QKeySequence(Qt::Key_X));
    // Swapping changes what the status line says about the mouse buttons, so it is written anew.
    connect(SwapColours1, &QAction::triggered, this, [this] {
        m_canvas->SwapColours();
        UpdateStatus({}, false);
    });

    // The action at position size - MinBrushSize stands for that size, and ReadSettings and
    // StepBrushSize index the group that way. The actions must therefore be added in rising order
    // without gaps.
    m_brushSizes = new QActionGroup(this);
    // Each size its own text, so that each menu item has its translation.
    const char *const sizeTexts[] = {QT_TR_NOOP("&1 px"), QT_TR_NOOP("&2 px"), QT_TR_NOOP("&3 px"),
                                     QT_TR_NOOP("&4 px"), QT_TR_NOOP("&5 px")};
    // The loop below indexes the texts by size, so a changed limit without a matching text must
    // not compile.
    static_assert(std::size(sizeTexts) == MaxBrushSize - MinBrushSize + 1);
    for (int size = MinBrushSize; size <= MaxBrushSize; ++size) {
        // The temporary behind qPrintable lives until the end of this statement, and NewAction
        // makes its own QString of the name, so no pointer is left dangling.
        QAction *action = NewAction(qPrintable(QStringLiteral("BrushSize%1px").arg(size)),
                                    tr(sizeTexts[size - MinBrushSize]));
        action->setCheckable(true);
        action->setChecked(size == 1);
        action->setData(size);
        m_brushSizes->addAction(action);
        connect(action, &QAction::triggered, this, [this] { ApplyBrush(); });
    }
    m_brushShapes = new QActionGroup(this);
    // Square must come first and round second: ApplyBrush and ReadSettings tell the shapes apart
    // by these positions.
    for (QAction *action :
         {NewAction("BrushSquare1", tr("S&quare Brush")), NewAction("BrushRound1", tr("&Round Brush"))}) {
        action->setCheckable(true);
        m_brushShapes->addAction(action);
        connect(action, &QAction::triggered, this, [this] { ApplyBrush(); });
    }
    m_brushShapes->actions().constFirst()->setChecked(true);
    BrushSmaller1 = NewAction("BrushSmaller1", tr("&Smaller Brush"), QKeySequence(Qt::Key_BracketLeft));
    BrushLarger1 = NewAction("BrushLarger1", tr("&Larger Brush"), QKeySequence(Qt::Key_BracketRight));
    connect(BrushSmaller1, &QAction::triggered, this, [this] { StepBrushSize(-1); });
    connect(BrushLarger1, &QAction::triggered, this, [this] { StepBrushSize(1); });
    m_patterns = new QActionGroup(this);
    // The index is stored as data because it is also the value of TPattern. Item 0, solid, is the
    // choice until the settings are read.
    for (std::size_t i = 0; i < std::size(PatternItems); ++i) {
        QAction *action = NewAction(PatternItems[i].action, tr(PatternItems[i].text));
        action->setCheckable(true);
        action->setChecked(i == 0);
        action->setData(static_cast<int>(i));
        m_patterns->addAction(action);
        connect(action, &QAction::triggered, this, [this] { ApplyOptions(); });
    }

    // Each command in two forms: on the whole picture, and on the selection's pixels.
    const auto command = [this](const char *name, const QString &text, const QKeySequence &key,
                                void (*onPicture)(TPicture &), void (*onSelection)(TPixelBlock &)) {
        // The captured function pointers are plain values, so the connection outlives this local
        // helper. Which of the two runs is decided in PictureCommand at the time of the click, by
        // whether there is a selection then.
        QAction *action = NewAction(name, text, key);
        // The menu text without its mnemonic mark names the undo step: "Flip &Horizontal" is shown
        // later as "Undo Flip Horizontal".
        const QString step = QString(text).remove(QLatin1Char('&'));
        connect(action, &QAction::triggered, this,
                [this, onPicture, onSelection, step] { PictureCommand(step, onPicture, onSelection); });
        return action;
    };
    // Ctrl+I imports in the main window too.
    ImportPicture1 =
        NewAction("ImportPicture1", tr("&Import Picture..."), QKeySequence(Qt::CTRL | Qt::Key_I));
    // An empty path means that no file was chosen, and nothing happens.
    connect(ImportPicture1, &QAction::triggered, this, [this] {
        const QString path = m_dialogs.OpenPictureName(this);
        if (!path.isEmpty())
            ImportPicture(path);
    });
    // A file dropped on the canvas takes the same path as one picked in the dialog, with the same
    // limits and error messages.
    connect(m_canvas, &TDrawingCanvas::FileDropped, this, &TDrawingEditor::ImportPicture);
    const struct {
        const char *name;
        const char *text;
        TGeneratorKind kind;
    } generators[] = {{"InsertLines1", QT_TR_NOOP("&Lines..."), TGeneratorKind::Lines},
                      {"InsertGrid1", QT_TR_NOOP("&Grid..."), TGeneratorKind::Grid},
                      {"InsertDots1", QT_TR_NOOP("&Dots..."), TGeneratorKind::Dots},
                      {"InsertChecklist1", QT_TR_NOOP("&Checklist..."), TGeneratorKind::Checklist},
                      {"InsertCalendar1", QT_TR_NOOP("C&alendar..."), TGeneratorKind::Calendar},
                      {"InsertFrames1", QT_TR_NOOP("&Frames..."), TGeneratorKind::Frames}};
    for (const auto &generator : generators) {
        QAction *action = NewAction(generator.name, tr(generator.text));
        // Copied out of the local table, which is gone by the time the action is triggered.
        const TGeneratorKind kind = generator.kind;
        connect(action, &QAction::triggered, this, [this, kind] { InsertGenerated(kind); });
        m_insertActions << action;
    }
    // An empty key sequence gives no shortcut: NewAction then skips both the key and the tool tip
    // that names it.
    Clear1 = command("Clear1", tr("&Clear"), {}, &PictureOps::Clear, &PictureOps::ClearBlock);
    Invert1 = command("Invert1", tr("I&nvert"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I),
                      &PictureOps::Invert, &PictureOps::InvertBlock);
    FlipHorizontal1 = command("FlipHorizontal1", tr("Flip &Horizontal"), {}, &PictureOps::FlipHorizontal,
                              &PictureOps::FlipBlockHorizontal);
    FlipVertical1 = command("FlipVertical1", tr("Flip &Vertical"), {}, &PictureOps::FlipVertical,
                            &PictureOps::FlipBlockVertical);
    // Without a selection the whole drawing turns about its middle, cut to
    // its size, as a selection of all of it would.
    RotateLeft1 = command("RotateLeft1", tr("Rotate 90\u00B0 L&eft"), {}, &PictureOps::RotateLeft,
                          &PictureOps::RotateBlockLeft);
    RotateRight1 = command("RotateRight1", tr("Rotate 90\u00B0 &Right"), {}, &PictureOps::RotateRight,
                           &PictureOps::RotateBlockRight);
    Rotate1 =
        command("Rotate1", tr("R&otate 180\u00B0"), {}, &PictureOps::Rotate180, &PictureOps::RotateBlock180);
    // One pixel for each use, with y growing downwards, so Shift Up is -1. The arrow keys are
    // combined with Alt.
    const struct {
        const char *name;
        const char *text;
        Qt::Key key;
        int dx, dy;
    } shifts[] = {{"ShiftLeft1", QT_TR_NOOP("Shift &Left"), Qt::Key_Left, -1, 0},
                  {"ShiftRight1", QT_TR_NOOP("Shift Ri&ght"), Qt::Key_Right, 1, 0},
                  {"ShiftUp1", QT_TR_NOOP("Shift &Up"), Qt::Key_Up, 0, -1},
                  {"ShiftDown1", QT_TR_NOOP("Shift &Down"), Qt::Key_Down, 0, 1}};
    for (const auto &shift : shifts) {
        QAction *action = NewAction(shift.name, tr(shift.text), QKeySequence(Qt::ALT | shift.key));
        // Copied for the same reason as the generator's kind above: the table ends with this
        // method.
        const int dx = shift.dx;
        const int dy = shift.dy;
        connect(action, &QAction::triggered, this, [this, dx, dy] { ShiftPicture(dx, dy); });
        m_shiftActions << action;
    }

    ZoomIn1 = NewAction("ZoomIn1", tr("Zoom &In"), QKeySequence(Qt::CTRL | Qt::Key_Plus));
    // On many keyboards plus is the shifted equals key, so Ctrl+= lets the user zoom in without
    // Shift.
    ZoomIn1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    ZoomOut1 = NewAction("ZoomOut1", tr("Zoom &Out"), QKeySequence(Qt::CTRL | Qt::Key_Minus));
    ZoomFit1 = NewAction("ZoomFit1", tr("&Fit in Window"), QKeySequence(Qt::CTRL | Qt::Key_0));
    ZoomActual1 = NewAction("ZoomActual1", tr("&Actual Size"), QKeySequence(Qt::CTRL | Qt::Key_1));
    // Any zoom the user asks for ends the automatic fitting in resizeEvent. These connections are
    // made before the ones that zoom, and slots run in the order they were connected, so the flag
    // is already cleared when the zoom changes.
    for (QAction *action : {ZoomIn1, ZoomOut1, ZoomFit1, ZoomActual1})
        connect(action, &QAction::triggered, this, [this] { m_zoomFollowsWindow = false; });
    connect(ZoomIn1, &QAction::triggered, this, [this] { SetZoom(m_canvas->Zoom() + 1); });
    connect(ZoomOut1, &QAction::triggered, this, [this] { SetZoom(m_canvas->Zoom() - 1); });
    connect(ZoomFit1, &QAction::triggered, this, [this] { ZoomToFit(); });
    connect(ZoomActual1, &QAction::triggered, this, [this] { SetZoom(1); });
    Grid1 = Toggle("Grid1", tr("&Grid"), true, QKeySequence(Qt::CTRL | Qt::Key_G));
    // Not kept in the settings, unlike the grid: it is off when an editor opens.
    ShowChanges1 = Toggle("ShowChanges1", tr("Show &Changes"), false);
    GridSpacing1 = NewAction("GridSpacing1", tr("Grid &Spacing..."));
    connect(GridSpacing1, &QAction::triggered, this, [this] { AskGridSpacing(); });
    SnapToGrid1 = Toggle("SnapToGrid1", tr("S&nap to Grid"), false);

    // Fills in tool tips for actions that have none of their own. It has to come after the actions
    // above are made; those with a key already have theirs, such as "Swap Colours (X)".
    for (QAction *action : findChildren<QAction *>())
        if (action->toolTip().isEmpty() || action->toolTip() == action->text())
            action->setToolTip(QString(action->text()).remove(QLatin1Char('&')));
    connect(m_canvas, &TDrawingCanvas::StateChanged, this, [this] { UpdateCommands(); });
    // The size is remembered because other calls rewrite the status line too. An invalid size
    // takes the measurement out of it again.
    connect(m_canvas, &TDrawingCanvas::DragSized, this, [this](QSize size) {
        m_dragSize = size;
        UpdateStatus({}, false);
    });
}

// Makes one action for each font, with its index in PixelText::Fonts() as data, and the bold and
// alignment choices. They all lead to ApplyTextStyle, which gathers the style afresh from what is
// checked.
void TDrawingEditor::CreateTextActions() {
    m_fontGroup = new QActionGroup(this);
    const std::vector<const PixelText::TPixelFont *> &fonts = PixelText::Fonts();
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        auto *action = new QAction(FontName(*fonts[i]), this);
        m_fontGroup->addAction(action);
        // Built from the font's id, not from its translated name, so the object name is the same
        // in each language.
        action->setObjectName(
            QStringLiteral("Font_%1").arg(QString::fromStdString(std::string(fonts[i]->Id()))));
        action->setCheckable(true);
        action->setData(static_cast<int>(i));
        connect(action, &QAction::triggered, this, [this, i] { SetTextFont(static_cast<int>(i)); });
    }
    // Ctrl+B is no typing key: it makes the text being typed bold or plain.
    TextBold1 = Toggle("TextBold1", tr("&Bold Text"), false, QKeySequence(Qt::CTRL | Qt::Key_B));
    // Toggle connected this to ApplyOptions, which does not read it. The text style has its own
    // path to the canvas, so that connection is replaced.
    disconnect(TextBold1, &QAction::toggled, this, nullptr);
    connect(TextBold1, &QAction::toggled, this, [this] { ApplyTextStyle(); });
    auto *align = new QActionGroup(this);
    AlignLeft1 = NewAction("AlignLeft1", tr("&Align Left"));
    AlignCentre1 = NewAction("AlignCentre1", tr("Align Ce&ntre"));
    AlignRight1 = NewAction("AlignRight1", tr("Align Ri&ght"));
    // Using triggered means that ReadSettings can check an alignment without applying a
    // half-restored style. SetTextFont applies it there once the font is known too.
    for (QAction *action : {AlignLeft1, AlignCentre1, AlignRight1}) {
        action->setCheckable(true);
        align->addAction(action);
        connect(action, &QAction::triggered, this, [this] { ApplyTextStyle(); });
    }
    AlignLeft1->setChecked(true);
}

// Gives the menu text of a font: the four ids known here are translated and carry a mnemonic mark,
// others show the font's own name as it is. Callers that put the name into a sentence strip the
// "&" first.
QString TDrawingEditor::FontName(const PixelText::TPixelFont &font) {
    const std::string_view id = font.Id();
    if (id == "tiny")
        return tr("&Tiny");
    if (id == "fixed")
        return tr("&Fixed Width");
    if (id == "body")
        return tr("Bo&dy Text");
    if (id == "title")
        return tr("T&itle");
    return QString::fromStdString(std::string(font.Name()));
}

// Checks the font's item and applies the style. An index outside the list changes nothing.
void TDrawingEditor::SetTextFont(int index) {
    const QList<QAction *> items = m_fontGroup->actions();
    if (index < 0 || index >= items.size())
        return;
    // When called by the action itself the item is checked already. From ReadSettings it is not,
    // and since checking emits no triggered, the style is applied explicitly next.
    items[index]->setChecked(true);
    ApplyTextStyle();
}

// Builds the complete style from the checked font, bold and alignment and hands it to the canvas.
// It needs at least one font, because index 0 is the fallback when none is checked.
void TDrawingEditor::ApplyTextStyle() {
    PixelText::TTextStyle style;
    const QAction *font = m_fontGroup->checkedAction();
    style.Font = PixelText::Fonts()[static_cast<std::size_t>(font ? font->data().toInt() : 0)];
    // Bold only where the font has it: elsewhere the item says so by being off.
    TextBold1->setEnabled(style.Font->HasBold());
    // The check mark itself is left alone when a font has no bold. Going from a bold font to one
    // without and back therefore brings bold back without another click.
    style.Bold = TextBold1->isChecked() && style.Font->HasBold();
    style.Align = AlignCentre1->isChecked()  ? PixelText::TAlign::Centre
                  : AlignRight1->isChecked() ? PixelText::TAlign::Right
                                             : PixelText::TAlign::Left;
    m_canvas->SetTextStyle(style);
    // The label is made in CreateLayout. Testing for it lets the style be set without one.
    if (m_status)
        UpdateStatus({}, false);
}

// Puts a button with a menu of the text choices right after the tools. It must run once the bar
// has its tools, and before CreateLayout names the buttons for assistive technology.
void TDrawingEditor::AddTextOptions(QToolBar *bar) {
    // One button beside the Text tool opens its options: the tool bar keeps room on small screens.
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("TextOptionsMenu"));
    menu->addActions(m_fontGroup->actions());
    menu->addSeparator();
    menu->addActions({TextBold1, AlignLeft1, AlignCentre1, AlignRight1});
    auto *options = new QAction(tr("Text Options"), this);
    options->setObjectName(QStringLiteral("TextOptions1"));
    options->setMenu(menu);
    // The bar begins with the tools, so the action at index m_toolActions.size() is the one that
    // follows them. With eight tools that is index 8, the separator, and the button lands between
    // it and Text. A null action makes insertAction append.
    QAction *after = m_toolActions.size() < static_cast<int>(bar->actions().size())
                         ? bar->actions().at(m_toolActions.size())
                         : nullptr;
    bar->insertAction(after, options);
    // The action does nothing by itself, so a click has to open the menu at once rather than only
    // the arrow or a long press.
    if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(options)))
        button->setPopupMode(QToolButton::InstantPopup);
}

// Arranges the existing actions in menus. The same QAction objects also go into the tool bars, so
// text, check mark and enabled state agree in both places. The bar gets an object name because
// CreateLayout looks it up.
void TDrawingEditor::CreateMenus() {
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("DrawingMenu"));
    const auto menu = [bar](const char *name, const QString &title) {
        QMenu *m = bar->addMenu(title);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    QMenu *edit = menu("DrawingEdit", tr("&Edit"));
    edit->addActions({Undo1, Redo1});
    edit->addSeparator();
    edit->addActions({Cut1, Copy1, Paste1, PasteInPlace1, Delete1, Deselect1});
    edit->addSeparator();
    edit->addAction(Repeat1);
    QMenu *tools = menu("DrawingTools", tr("&Tools"));
    tools->addActions(m_toolActions);
    tools->addSeparator();
    tools->addActions({PixelPerfect1, FilledShapes1, EightConnected1, MirrorLeftRight1, MirrorTopBottom1});
    tools->addSeparator();
    // The same font actions as in the Text Options button's menu, so a choice made in one is
    // checked in the other.
    QMenu *fonts = tools->addMenu(tr("F&ont"));
    fonts->setObjectName(QStringLiteral("DrawingFonts"));
    fonts->addActions(m_fontGroup->actions());
    tools->addAction(TextBold1);
    QMenu *alignment = tools->addMenu(tr("Ali&gnment"));
    alignment->setObjectName(QStringLiteral("DrawingAlignment"));
    alignment->addActions({AlignLeft1, AlignCentre1, AlignRight1});
    tools->addSeparator();
    QMenu *brush = tools->addMenu(tr("Brush Si&ze and Shape"));
    brush->setObjectName(QStringLiteral("DrawingBrush"));
    brush->addActions(m_brushSizes->actions());
    brush->addSeparator();
    brush->addActions(m_brushShapes->actions());
    brush->addSeparator();
    brush->addActions({BrushSmaller1, BrushLarger1});
    QMenu *patterns = tools->addMenu(tr("P&attern"));
    patterns->setObjectName(QStringLiteral("DrawingPattern"));
    patterns->addActions(m_patterns->actions());
    tools->addAction(TransparentWhite1);
    tools->addSeparator();
    tools->addAction(SwapColours1);
    QMenu *picture = menu("DrawingPicture", tr("&Picture"));
    picture->addAction(ImportPicture1);
    QMenu *insert = picture->addMenu(tr("In&sert"));
    insert->setObjectName(QStringLiteral("DrawingInsert"));
    insert->addActions(m_insertActions);
    picture->addSeparator();
    picture->addActions(
        {Clear1, Invert1, FlipHorizontal1, FlipVertical1, RotateLeft1, RotateRight1, Rotate1});
    picture->addSeparator();
    picture->addActions(m_shiftActions);
    QMenu *view = menu("DrawingView", tr("&View"));
    view->addActions({ZoomIn1, ZoomOut1, ZoomFit1, ZoomActual1});
    view->addSeparator();
    view->addActions({Grid1, GridSpacing1, SnapToGrid1, ShowChanges1});
    // The menus' keys work while the canvas has the focus.
    addActions(bar->actions());
}

// Stacks the menu bar, two tool bars, the canvas with its previews and the bottom row, and then
// connects the canvas's reports to the previews, the status line and the zoom.
void TDrawingEditor::CreateLayout() {
    auto *layout = new QVBoxLayout(this);
    // Found by the name CreateMenus gave it, so that method must have run first.
    layout->setMenuBar(findChild<QMenuBar *>(QStringLiteral("DrawingMenu")));

    m_tools = new QToolBar(this);
    m_tools->setObjectName(QStringLiteral("DrawingToolBar"));
    m_tools->setAccessibleName(tr("Tools"));
    m_tools->addActions(m_toolActions);
    m_tools->addSeparator();
    m_tools->addActions({PixelPerfect1, FilledShapes1, EightConnected1, MirrorLeftRight1, MirrorTopBottom1});
    m_tools->addSeparator();
    m_tools->addAction(SwapColours1);
    auto *viewTools = new QToolBar(this);
    viewTools->setObjectName(QStringLiteral("DrawingViewBar"));
    viewTools->setAccessibleName(tr("History and view"));
    viewTools->addActions({Undo1, Redo1});
    viewTools->addSeparator();
    viewTools->addActions({Invert1, FlipHorizontal1, FlipVertical1, Rotate1, RotateLeft1, RotateRight1});
    viewTools->addSeparator();
    viewTools->addActions({ZoomIn1, ZoomOut1, ZoomFit1, ZoomActual1});
    viewTools->addSeparator();
    viewTools->addActions({Grid1, ShowChanges1});
    // Comes before the loop below, so that the new button gets its accessible name and icon size
    // as well.
    AddTextOptions(m_tools);
    // Icons only, each named in its tool tip (name and key) and to assistive technology.
    for (QToolBar *bar : {m_tools, viewTools}) {
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        bar->setIconSize(ToolBarIconSize);
        for (QAction *action : bar->actions())
            if (QWidget *button = bar->widgetForAction(action))
                button->setAccessibleName(QString(action->text()).remove(QLatin1Char('&')));
        layout->addWidget(bar);
    }

    auto *middle = new QHBoxLayout;
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("CanvasArea"));
    m_scroll->setAccessibleName(tr("Drawing"));
    // The scroll area takes ownership of the canvas. It does not resize it, so after a change of
    // zoom the canvas must be given its new size with adjustSize().
    m_scroll->setWidget(m_canvas);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // The stretch gives spare width to the canvas rather than to the previews.
    middle->addWidget(m_scroll, 1);

    // The previews scroll where the screen is short: they never make the window taller than it.
    auto *sideArea = m_side = new QScrollArea(this);
    sideArea->setObjectName(QStringLiteral("PreviewArea"));
    sideArea->setAccessibleName(tr("Previews"));
    sideArea->setFrameShape(QFrame::NoFrame);
    // The previews get a common panel because a scroll area holds a single widget.
    auto *sidePanel = new QWidget(sideArea);
    auto *side = new QVBoxLayout(sidePanel);
    side->setContentsMargins(0, 0, 0, 0);
    m_preview1 = new TPicturePreview(1, this);
    m_preview1->setObjectName(QStringLiteral("Preview1"));
    m_preview1->setAccessibleName(tr("Drawing at actual size"));
    m_preview2 = new TPicturePreview(2, this);
    m_preview2->setObjectName(QStringLiteral("Preview2"));
    m_preview2->setAccessibleName(tr("Drawing at twice the size"));
    side->addWidget(m_preview1);
    side->addWidget(m_preview2);
    side->addStretch(1);
    sideArea->setWidget(sidePanel);
    sideArea->setWidgetResizable(true);
    // On a narrow screen the previews scroll sideways too, leaving the canvas its room.
    const int scrollBar = sideArea->verticalScrollBar()->sizeHint().width();
    // The least width shows the 1x preview whole, the greatest shows both. PlaceOnScreen lowers
    // the greatest to the least where the canvas gains a zoom step by it.
    sideArea->setMinimumWidth(m_preview1->sizeHint().width() + scrollBar);
    sideArea->setMaximumWidth(sidePanel->sizeHint().width() + scrollBar);
    middle->addWidget(sideArea);
    layout->addLayout(middle, 1);

    auto *bottom = new QHBoxLayout;
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("DrawingStatus"));
    m_status->setAccessibleName(tr("Status"));
    // A long status gives way on a narrow screen rather than widening the window.
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bottom->addWidget(m_status, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("DrawingButtons"));
    // Enter draws on the canvas; OK is pressed only by itself.
    for (QAbstractButton *button : buttons->buttons())
        if (auto *push = qobject_cast<QPushButton *>(button))
            push->setAutoDefault(false);
    // QDialog::accept ends in done(), where the settings are written.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Enter belongs to the canvas; Ctrl+Enter is OK from the keyboard.
    for (const QKeyCombination key : {Qt::CTRL | Qt::Key_Return, Qt::CTRL | Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, &QDialog::accept);
    buttons->button(QDialogButtonBox::Ok)->setToolTip(tr("OK (Ctrl+Enter)"));
    // Goes to the editor's own reject, which asks before changes are thrown away.
    connect(buttons, &QDialogButtonBox::rejected, this, &TDrawingEditor::reject);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);

    const auto showPicture = [this] {
        m_preview1->SetPicture(m_canvas->Picture());
        m_preview2->SetPicture(m_canvas->Picture());
    };
    // Called once by hand, since PictureChanged reports only later changes and the previews would
    // start out without the drawing.
    showPicture();
    connect(m_canvas, &TDrawingCanvas::PictureChanged, this, showPicture);
    connect(m_canvas, &TDrawingCanvas::PixelPointed, this,
            [this](TPixelPoint pixel, bool inside) { UpdateStatus(pixel, inside); });
    // This zoom comes from the user as well, so it ends the automatic fitting. The position is in
    // the canvas's coordinates, as SetZoom expects.
    connect(m_canvas, &TDrawingCanvas::ZoomAtRequested, this, [this](int steps, QPoint position) {
        m_zoomFollowsWindow = false;
        SetZoom(m_canvas->Zoom() + steps, position);
    });
}

// Gives the actions their icons from the program's resources: "Pencil1" gets
// ":/icons/drawing/pencil.svg", "Cut1" gets ":/icons/cut.svg". It searches the editor's children
// by name, so it must follow the making of the last action, the Text Options one in CreateLayout.
void TDrawingEditor::SetIcons() {
    for (const auto &[name, icon] : ActionIcons)
        if (auto *action = findChild<QAction *>(QString::fromLatin1(name)))
            action->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QString::fromLatin1(icon))));
    for (const auto &item : PatternItems)
        if (auto *action = findChild<QAction *>(QString::fromLatin1(item.action)))
            action->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QString::fromLatin1(item.icon))));
}

// Restores the choices of the last editor by setting the actions and then applying them. Window
// size and zoom are only noted here, for PlaceOnScreen.
void TDrawingEditor::ReadSettings() {
    const TDrawingEditorSettings s = ReadDrawingEditorSettings();
    // A toggle that changes here runs ApplyOptions at once, with the later ones still at their
    // defaults. That does no harm, because ApplyOptions is called again below when all of them are
    // set.
    PixelPerfect1->setChecked(s.PixelPerfect);
    FilledShapes1->setChecked(s.FilledShapes);
    EightConnected1->setChecked(s.EightConnected);
    Grid1->setChecked(s.Grid);
    SnapToGrid1->setChecked(s.SnapToGrid);
    TransparentWhite1->setChecked(s.TransparentWhite);
    m_canvas->SetGridSpacing(s.GridSpacing);
    // The size, and the pattern below, are used as list positions without a check, so the settings
    // must come back within range. With a MinBrushSize of 1, size 3 is item 2.
    m_brushSizes->actions().at(s.BrushSize - MinBrushSize)->setChecked(true);
    m_brushShapes->actions().at(s.BrushRound ? 1 : 0)->setChecked(true);
    m_patterns->actions().at(s.Pattern)->setChecked(true);
    // Checking brush and pattern items emits no triggered, so nothing has reached the canvas from
    // them yet.
    ApplyBrush();
    ApplyOptions();
    const PixelText::TPixelFont *font =
        s.TextFont.isEmpty() ? nullptr : PixelText::FindFont(s.TextFont.toStdString());
    // An empty name means that no font was saved and needs no word to the user. A name that is not
    // found is reported, but only once the window is up: showEvent shows the notice.
    if (!s.TextFont.isEmpty() && !font)
        m_fontNotice = tr("The Text tool has no font \"%1\" (named in the settings file); it uses %2.")
                           .arg(s.TextFont, FontName(*PixelText::Fonts().front()).remove(QLatin1Char('&')));
    const auto &fonts = PixelText::Fonts();
    // A font that was not found is a null pointer, which is not in the list, so the search ends at
    // fonts.end() and font 0 is used.
    const auto found = std::find(fonts.begin(), fonts.end(), font);
    TextBold1->setChecked(s.TextBold);
    // The numbers are those WriteSettings stores: 0 left, 1 centre, 2 right. Left is checked from
    // the start, and checking another unchecks it.
    AlignCentre1->setChecked(s.TextAlign == 1);
    AlignRight1->setChecked(s.TextAlign == 2);
    AlignLeft1->setChecked(s.TextAlign == 0);
    SetTextFont(found == fonts.end() ? 0 : static_cast<int>(found - fonts.begin()));
    m_savedSize = s.Size;
    m_savedZoom = s.Zoom;
    // Only a start value, 4 when no zoom was saved. PlaceOnScreen sets the real one when the
    // window is first shown.
    m_canvas->SetZoom(s.Zoom > 0 ? s.Zoom : 4);
}

// Collects the current choices for the next editor. done() calls it after OK and Cancel alike, so
// choices of tools and view outlast a discarded drawing. The mirror options and Show Changes are
// left out on purpose of the set restored by ReadSettings.
void TDrawingEditor::WriteSettings() const {
    TDrawingEditorSettings s;
    s.Size = size();
    s.Zoom = m_canvas->Zoom();
    s.Grid = Grid1->isChecked();
    s.PixelPerfect = PixelPerfect1->isChecked();
    s.FilledShapes = FilledShapes1->isChecked();
    s.EightConnected = EightConnected1->isChecked();
    // Saved by id, so that the choice does not depend on the font's position in the list.
    s.TextFont = QString::fromStdString(std::string(m_canvas->TextStyle().Font->Id()));
    // The check mark rather than the style in use: a wish for bold is kept even while the current
    // font has none.
    s.TextBold = TextBold1->isChecked();
    s.TextAlign = AlignCentre1->isChecked() ? 1 : AlignRight1->isChecked() ? 2 : 0;
    s.GridSpacing = m_canvas->GridSpacing();
    s.SnapToGrid = SnapToGrid1->isChecked();
    s.TransparentWhite = TransparentWhite1->isChecked();
    s.BrushSize = m_canvas->Brush().Size;
    s.BrushRound = m_canvas->Brush().Shape == TBrushShape::Round;
    s.Pattern = m_patterns->checkedAction() ? m_patterns->checkedAction()->data().toInt() : 0;
    WriteDrawingEditorSettings(s);
}

// Sends the whole set of options to the canvas, whichever of them changed. It reads all the
// toggles, so it must not run before CreateActions is through.
void TDrawingEditor::ApplyOptions() {
    m_canvas->SetPixelPerfect(PixelPerfect1->isChecked());
    m_canvas->SetFilledShapes(FilledShapes1->isChecked());
    m_canvas->SetEightConnected(EightConnected1->isChecked());
    m_canvas->SetSymmetry({MirrorLeftRight1->isChecked(), MirrorTopBottom1->isChecked()});
    m_canvas->SetGrid(Grid1->isChecked());
    m_canvas->SetShowChanges(ShowChanges1->isChecked());
    m_canvas->SetSnapToGrid(SnapToGrid1->isChecked());
    m_canvas->SetTransparentWhite(TransparentWhite1->isChecked());
    const QAction *pattern = m_patterns->checkedAction();
    m_canvas->SetPattern(static_cast<TPattern>(pattern ? pattern->data().toInt() : 0));
}

// Reads size and shape from the two groups and sets them as one brush. Round is item 1 of the
// shapes, as CreateActions added them.
void TDrawingEditor::ApplyBrush() {
    const QAction *size = m_brushSizes->checkedAction();
    const bool round = m_brushShapes->checkedAction() == m_brushShapes->actions().at(1);
    m_canvas->SetBrush({size ? size->data().toInt() : 1, round ? TBrushShape::Round : TBrushShape::Square});
    if (m_status)
        UpdateStatus({}, false);
}

// Steps from the canvas's present brush and stops at the limits: one step up from MaxBrushSize
// leaves it there.
void TDrawingEditor::StepBrushSize(int by) {
    const int size = std::clamp(m_canvas->Brush().Size + by, MinBrushSize, MaxBrushSize);
    // Keeps the menu's mark in step with the key. Checking does not emit triggered, hence the call
    // that follows.
    m_brushSizes->actions().at(size - MinBrushSize)->setChecked(true);
    ApplyBrush();
}

// Changes the zoom so that one point of the drawing stays where it is on the screen. The keep
// point is in canvas coordinates, and a negative x stands for the middle of the view. The zoom is
// held within the canvas's limits, and an unchanged zoom leaves the scroll position alone.
void TDrawingEditor::SetZoom(int zoom, QPoint keep) {
    zoom = std::clamp(zoom, TDrawingCanvas::MinZoom, TDrawingCanvas::MaxZoom);
    const int old = m_canvas->Zoom();
    if (zoom == old)
        return;
    // The point to keep in place: under the pointer, or the middle of the view.
    QScrollBar *h = m_scroll->horizontalScrollBar();
    QScrollBar *v = m_scroll->verticalScrollBar();
    // The point within the visible part, which is what must be the same before and after.
    const QPoint inView =
        keep.x() >= 0 ? m_canvas->mapTo(m_scroll->viewport(), keep) : m_scroll->viewport()->rect().center();
    // Turned into drawing pixels, with fractions, by dividing by the old zoom. This has to be
    // worked out before the canvas changes its scale.
    const QPointF onCanvas = QPointF(m_canvas->mapFrom(m_scroll->viewport(), inView)) / old;
    m_canvas->SetZoom(zoom);
    // The scroll bars' ranges follow the canvas's size. Without resizing it first, the values set
    // next would be cut to the old range.
    m_scroll->widget()->adjustSize();
    // Going from zoom 4 to 5 with the point at 200 on the canvas and 100 in the view: 200 / 4 is
    // pixel 50, which now lies at 250, so scrolling to 150 puts it at 100 in the view again.
    h->setValue(qRound(onCanvas.x() * zoom - inView.x()));
    v->setValue(qRound(onCanvas.y() * zoom - inView.y()));
    UpdateStatus({}, false);
}

// Finds the largest whole zoom at which the drawing fits the room both ways. The division drops
// fractions, so room for 3.9 drawings across and 5 down gives 3. The result is at least MinZoom,
// even where the drawing does not fit at that.
int TDrawingEditor::FittingZoom(QSize room) {
    const int zoom = std::min(room.width() / Width, room.height() / Height);
    return std::clamp(zoom, TDrawingCanvas::MinZoom, TDrawingCanvas::MaxZoom);
}

// Fits once, to the view as it is now. ZoomFit1 has cleared m_zoomFollowsWindow, so a later resize
// does not fit again.
void TDrawingEditor::ZoomToFit() {
    SetZoom(FittingZoom(m_scroll->viewport()->size()));
}

// Places the window at its first show only; hiding and showing it again keeps the size the user
// gave it.
void TDrawingEditor::showEvent(QShowEvent *event) {
    if (!m_placed) {
        m_placed = true;
        PlaceOnScreen();
        // Put off until the event loop runs again, so that the message opens over a window already
        // shown. The exchange empties the notice as it is handed over.
        if (!m_fontNotice.isEmpty())
            QTimer::singleShot(0, this, [this] { m_dialogs.Inform(this, std::exchange(m_fontNotice, {})); });
    }
    QDialog::showEvent(event);
}

void TDrawingEditor::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    // Made smaller to fit the screen after it was placed: the whole drawing stays in view.
    if (m_zoomFollowsWindow && m_canvas->Zoom() > FittingZoom(m_scroll->viewport()->size())) {
        // Only ever reduces the zoom here: a window made larger keeps its scale, and one where the
        // user chose the zoom is not touched.
        m_canvas->SetZoom(FittingZoom(m_scroll->viewport()->size()));
        UpdateStatus({}, false);
    }
}

// Chooses the window's size and first zoom. It measures what surrounds the canvas, gives the
// canvas the largest zoom the screen has room for unless a saved size fits, and then takes the
// zoom from the view that really results.
void TDrawingEditor::PlaceOnScreen() {
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Room for the window within the screen, less the frame a window manager
    // adds (as the main window's tells, where it is known yet).
    QSize frame;
    // With a parent whose frame is not known yet the difference is 0. Without a parent the default
    // QSize of -1 by -1 remains, which the QSize(1, 1) taken off below cancels, leaving the whole
    // available area.
    if (const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr)
        frame = owner->frameGeometry().size() - owner->geometry().size();
    // Not less than the window's own minimum, which the layout would insist on anyway.
    const QSize room =
        (screen->availableGeometry().size() - frame - QSize(1, 1)).expandedTo(minimumSizeHint());

    // The window's parts around the canvas: its size less the canvas area's view.
    resize(minimumSizeHint().expandedTo(QSize(640, 480)));
    // The window is not on the screen yet, so the layout must be made to run now. Otherwise the
    // sizes read next would be those from before the resize.
    layout()->activate();
    // A window of 700 by 560 with a view of 400 by 380 has 300 by 180 around the canvas. That
    // share is taken off the room to learn what the drawing can have.
    QSize chrome = size() - m_scroll->viewport()->size();
    // Where the screen is small, the canvas comes first: the previews beside
    // it then take no more than the 1x one's width, and scroll.
    const QSize narrowChrome = chrome - QSize(m_side->width() - m_side->minimumWidth(), 0);
    // The previews are narrowed only if the canvas gains at least one zoom step by it. On a roomy
    // screen both keep their full width.
    if (FittingZoom(room - narrowChrome) > FittingZoom(room - chrome)) {
        m_side->setMaximumWidth(m_side->minimumWidth());
        chrome = narrowChrome;
    }

    QSize windowSize;
    // A size saved on a larger screen is not used if it exceeds the room in either direction.
    if (m_savedSize.isValid() && m_savedSize.width() <= room.width() &&
        m_savedSize.height() <= room.height()) {
        windowSize = m_savedSize;
    } else {
        const int zoom = FittingZoom(room - chrome);
        // Just large enough for the drawing at that zoom, but not below the minimum and not beyond
        // the room.
        windowSize = (chrome + QSize(Width, Height) * zoom).expandedTo(minimumSizeHint()).boundedTo(room);
    }
    resize(windowSize);
    layout()->activate();
    // Measured again after the final resize, since a saved size can leave the canvas more or less
    // than was worked out above.
    const int fitting = FittingZoom(m_scroll->viewport()->size());
    // A zoom the user chose is kept while the drawing fits at it.
    m_zoomFollowsWindow = m_savedZoom <= 0 || m_savedZoom > fitting;
    // With a fitting zoom of 4, a saved 6 becomes 4 and goes on following the window, while a
    // saved 3 stays 3 and is left alone by resizeEvent.
    m_canvas->SetZoom(m_zoomFollowsWindow ? fitting : m_savedZoom);
    m_scroll->widget()->adjustSize();
    UpdateStatus({}, false);
}

// Writes the status line anew from the pointed pixel, a drag's size, the tool with its font or
// brush, the colours of the mouse buttons and the zoom. Callers with no pixel to report pass {}
// and false.
void TDrawingEditor::UpdateStatus(TPixelPoint pixel, bool inside) {
    // There are three cases: a pixel inside sets the text, the default point with false clears it,
    // and any other point outside leaves the last text standing.
    if (inside)
        m_pointed = tr("%1, %2").arg(pixel.X).arg(pixel.Y);
    else if (pixel == TPixelPoint{} && !inside)
        m_pointed.clear();
    const QString colours = m_canvas->ColoursSwapped() ? tr("left button white, right black")
                                                       : tr("left button black, right white");
    QStringList parts;
    if (!m_pointed.isEmpty())
        parts << tr("Pixel %1").arg(m_pointed);
    QString tool = TDrawingCanvas::ToolName(m_canvas->Tool());
    if (m_canvas->Tool() == TTool::Text) {
        // Reads the style from the canvas, so bold is mentioned only if the font really has it.
        const PixelText::TTextStyle &style = m_canvas->TextStyle();
        const QString font = FontName(*style.Font).remove(QLatin1Char('&'));
        tool = style.Bold ? tr("Text: %1, bold").arg(font) : tr("Text: %1").arg(font);
    } else if (m_canvas->Tool() == TTool::Pencil || m_canvas->Tool() == TTool::Eraser) {
        const TBrush brush = m_canvas->Brush();
        tool = brush.Shape == TBrushShape::Round ? tr("%1: %2 px round brush").arg(tool).arg(brush.Size)
                                                 : tr("%1: %2 px square brush").arg(tool).arg(brush.Size);
    }
    // DragSized sets this. An invalid size, with a negative side, means there is nothing to
    // measure.
    if (m_dragSize.isValid())
        parts << tr("%1 \u00D7 %2", "a shape's or selection's width and height in pixels")
                     .arg(m_dragSize.width())
                     .arg(m_dragSize.height());
    parts << tool << colours << tr("%1\u00D7").arg(m_canvas->Zoom());
    m_status->setText(parts.join(QStringLiteral("   ")));
}

// Brings the actions in line with the canvas: what can be undone and its name, what needs a
// selection, and which tool is checked. It runs on the canvas's StateChanged and after commands
// here.
void TDrawingEditor::UpdateCommands() {
    // The menu and the tool tips name the step, as the main window's Edit menu does.
    const auto name = [](QAction *action, const QString &verb, const QString &plainVerb, QString step,
                         const QKeySequence &key) {
        const QString keyText = key.toString(QKeySequence::NativeText);
        // With no step to name, the plain verb and the key are shown.
        if (step.isEmpty()) {
            action->setText(verb);
            action->setToolTip(tr("%1 (%2)").arg(plainVerb, keyText));
            return;
        }
        // An ampersand in a step's name is doubled so that the menu shows it instead of taking the
        // next letter as a mnemonic.
        action->setText(tr("%1 %2", "Undo or Redo, then the step it takes back or makes again")
                            .arg(verb, QString(step).replace(QLatin1Char('&'), QStringLiteral("&&"))));
        // The tool tip takes the name as it is, since mnemonics do not apply there. Passing the
        // three texts to arg() together keeps a "%1" inside a step's name from being filled in.
        action->setToolTip(tr("%1 %2 (%3)", "Undo or Redo, the step, the key").arg(plainVerb, step, keyText));
    };
    Undo1->setEnabled(m_canvas->CanUndo());
    name(Undo1, tr("&Undo"), tr("Undo"), m_canvas->UndoName(), Undo1->shortcut());
    Redo1->setEnabled(m_canvas->CanRedo());
    name(Redo1, tr("&Redo"), tr("Redo"), m_canvas->RedoName(), Redo1->shortcut());
    const bool selected = m_canvas->Selection().has_value();
    for (QAction *action : {Cut1, Copy1, Delete1, Deselect1, Repeat1})
        action->setEnabled(selected);
    // The canvas decides which tool is current, and the action follows. Checking it emits no
    // triggered, so this does not lead back to SetTool.
    for (QAction *action : m_toolActions)
        if (action->data().toInt() == static_cast<int>(m_canvas->Tool()))
            action->setChecked(true);
}

// Puts the selected pixels on the clipboard as an image, notes where they came from for Paste in
// Place, and deletes them from the drawing if cutting. Without a selection, or with an empty one,
// the clipboard is left as it is.
void TDrawingEditor::CopySelection(bool cut) {
    const std::optional<TPixelBlock> block = m_canvas->SelectedPixels();
    if (!block || block->Width <= 0 || block->Height <= 0)
        return;
    auto *piece = new QMimeData;
    piece->setImageData(blockImage(*block));
    // The clipboard now owns the data object, so it must not be deleted here. The pointer is used
    // below only to recognise it.
    QGuiApplication::clipboard()->setMimeData(piece);
    const TPixelRect place = *m_canvas->Selection();
    // Recorded after the clipboard has taken the new data and before a cut deletes the selection,
    // while its place can still be read.
    copiedPlace() = TCopiedPlace{*block, {place.Left, place.Top}, piece};
    if (cut)
        m_canvas->DeleteSelection();
    UpdateCommands();
}

// Pastes the clipboard's image as a floating piece, in its old place if asked and if it is still
// the piece copied by an editor, else at the default point. Without an image on the clipboard
// nothing changes.
void TDrawingEditor::PasteFromClipboard(bool inPlace) {
    const QMimeData *clip = QGuiApplication::clipboard()->mimeData();
    if (!HasClipboardImage(clip))
        return;
    try {
        const QImage corner = ClipboardImageCorner(clip);
        // The paste rule of the window: unscaled from the top-left corner, cut to a drawing.
        const TPicture picture = ImageToPicture(corner);
        // A picture larger than the drawing is cut to Width by Height, and a smaller one keeps its
        // size, so that no blank margin is pasted with it.
        const TPixelRect r{0, 0, std::min(corner.width(), Width), std::min(corner.height(), Height)};
        const TPixelBlock block = CopyBlock(picture, r);
        // The place goes with the pixels it was copied with: a picture copied since, here or in
        // another program, lands where Paste puts it.
        const std::optional<TCopiedPlace> &copied = copiedPlace();
        // The data must still exist, be the very object on the clipboard, and give the same
        // pixels. If one of these fails, Paste in Place acts as Paste does.
        const bool known =
            inPlace && copied && copied->Data && copied->Data == clip && copied->Block == block;
        m_canvas->PasteFloating(block, known ? copied->At : TPixelPoint{});
    } catch (const EClipboardError &error) {
        // The message leaves the drawing as it was. The updates below run in either case.
        m_dialogs.ShowError(this, error.Text());
    }
    UpdateCommands();
    UpdateStatus({}, false);
}

// Asks for the number of copies and the steps between them. open() returns at once, so the work is
// done in the accepted handler, and the dialog deletes itself when closed.
void TDrawingEditor::RepeatSelection() {
    const std::optional<TPixelRect> selection = m_canvas->Selection();
    if (!selection)
        return;
    auto *dialog = new TNumbersDialog(tr("Repeat"), this);
    dialog->setObjectName(QStringLiteral("RepeatDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // A checklist's rows by default: nine more copies, each right under the one before.
    dialog->AddNumber("Count", tr("&Copies:"), 1, Height, 9, false);
    // Negative steps place copies to the left or, below, upwards. By default a selection 12 pixels
    // high is repeated at 12, 24 and so on, the ninth copy 108 pixels down.
    dialog->AddNumber("StepX", tr("Step &across:"), -Width, Width, 0, true);
    dialog->AddNumber("StepY", tr("Step &down:"), -Height, Height, selection->Height, true);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        m_canvas->RepeatSelection(dialog->Number("Count"), dialog->Number("StepX"), dialog->Number("StepY"));
        UpdateCommands();
    });
    dialog->open();
}

// Asks how far apart the stronger grid lines are, starting from the present spacing. Cancelling
// leaves it unchanged, because only the accepted handler sets it.
void TDrawingEditor::AskGridSpacing() {
    auto *dialog = new TNumbersDialog(tr("Grid Spacing"), this);
    dialog->setObjectName(QStringLiteral("GridSpacingDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->AddNumber("Spacing", tr("&Stronger lines every:"), TDrawingCanvas::MinGridSpacing,
                      TDrawingCanvas::MaxGridSpacing, m_canvas->GridSpacing(), true);
    connect(dialog, &QDialog::accepted, this,
            [this, dialog] { m_canvas->SetGridSpacing(dialog->Number("Spacing")); });
    dialog->open();
}

// Reads and decodes a file, then lets the import dialog turn it into a drawing's pixels. Reading
// and decoding failures meet in one message, and the drawing is changed only when the dialog is
// accepted.
void TDrawingEditor::ImportPicture(const QString &path) {
    TFileReason error;
    // Files beyond MaxPictureBytes are refused here, with the reason left in error for the message
    // below.
    const std::optional<RegularFile> file = ReadRegularFile(path, MaxPictureBytes, &error);
    QImage picture;
    QImage corner;
    if (file) {
        try {
            // A large photo is decoded at a reduced size where its format allows,
            // never smaller than the drawing; the unscaled corner at full size.
            picture = DecodeWholePicture(file->bytes, QString(), QSize(Width, Height));
            corner = DecodePictureCorner(file->bytes, QString());
        } catch (const EPictureError &failure) {
            error = failure.Reason();
            // The whole picture may have been decoded before the corner failed. Clearing it lets
            // the one null test below catch both failures.
            picture = QImage();
        }
    }
    if (picture.isNull()) {
        m_dialogs.ShowError(
            this, tr("Cannot import %1: %2").arg(QDir::toNativeSeparators(path), WindowText(error)));
        return;
    }
    const std::optional<TPixelRect> selection = m_canvas->Selection();
    // Only the part of the selection that lies on the drawing counts, so the dialog fits the
    // picture to pixels that exist.
    const TPixelRect inside = selection ? Clipped(*selection) : TPixelRect{};
    auto *dialog = new TImportPictureDialog(picture, corner, QSize(inside.Width, inside.Height), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog says whether its result is meant for the selection or for the whole drawing. It
    // still exists at this point, as closing deletes it later.
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        m_canvas->PutPixels(dialog->Result(), dialog->IntoSelection());
        UpdateCommands();
    });
    dialog->open();
}

// Draws lines, a calendar or the like into the selection, or into the whole drawing without one.
// While the dialog is open the canvas shows a preview that follows its values: OK keeps it as one
// undo step, Cancel drops it.
void TDrawingEditor::InsertGenerated(TGeneratorKind kind) {
    const std::optional<TPixelRect> selection = m_canvas->Selection();
    const TPixelRect area = selection ? Clipped(*selection) : Whole;
    if (area.Empty())
        return; // a selection moved wholly off the drawing: nothing to draw into
    auto *dialog = new TGeneratorDialog(kind, QSize(area.Width, area.Height), selection.has_value(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The last values used for this kind are set before the first preview, so it shows them at
    // once.
    dialog->SetValues(ReadGeneratorSettings(TGeneratorDialog::SettingsName(kind)));
    // The area is copied and stays the one from the dialog's opening. The drawing function refers
    // to the local generator, so it must not be called after Preview returns.
    const auto preview = [this, dialog, area] {
        const Generators::TGenerator generator = dialog->Generator();
        m_canvas->Preview(
            [&generator, area](TPicture &picture) { Generators::Draw(picture, area, generator); });
    };
    preview();
    connect(dialog, &TGeneratorDialog::GeneratorChanged, this, preview);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        // The preview already on the canvas becomes the result, so nothing is drawn a second time.
        // The values are saved only on this path.
        m_canvas->KeepPreview(TGeneratorDialog::StepName(dialog->Kind()));
        WriteGeneratorSettings(TGeneratorDialog::SettingsName(dialog->Kind()), dialog->Values());
        UpdateCommands();
    });
    connect(dialog, &QDialog::rejected, this, [this] {
        m_canvas->DropPreview();
        UpdateCommands();
    });
    // Placed before it opens, so that it does not appear over the canvas and jump.
    placeBeside(dialog, this);
    dialog->open();
}

// Names the step by direction, looking at dx first, and shifts the selection's pixels or the whole
// drawing. The actions pass one pixel along one axis, so the name fits the movement.
void TDrawingEditor::ShiftPicture(int dx, int dy) {
    const QString step = dx < 0   ? tr("Shift Left")
                         : dx > 0 ? tr("Shift Right")
                         : dy < 0 ? tr("Shift Up")
                                  : tr("Shift Down");
    PictureCommand(
        step, [dx, dy](TPicture &picture) { PictureOps::Shift(picture, dx, dy); },
        [dx, dy](TPixelBlock &block) { PictureOps::ShiftBlock(block, dx, dy); });
}

// The one place that chooses between the two forms of a command: with a selection only its pixels
// change, otherwise the whole picture does. Both forms carry the step's name for undo.
void TDrawingEditor::PictureCommand(const QString &step, const std::function<void(TPicture &)> &onPicture,
                                    const std::function<void(TPixelBlock &)> &onSelection) {
    if (m_canvas->Selection())
        m_canvas->ApplyToSelection(step, onSelection);
    else
        m_canvas->Apply(step, onPicture);
}

// Scrolls when the canvas's cursor moves, so that it can be followed at a high zoom. The area's
// full width and height serve as margins around its centre: for one 8 wide, 8 to either side stay
// in view, more than the area itself.
void TDrawingEditor::KeepCursorInView() {
    connect(m_canvas, &TDrawingCanvas::CursorMoved, this, [this](QRect area) {
        m_scroll->ensureVisible(area.center().x(), area.center().y(), area.width(), area.height());
    });
}

// Cancel, Esc and closing the window come through here. Declining the question returns without
// calling the base class, so the editor stays open with its changes.
void TDrawingEditor::reject() {
    if (m_canvas->Changed() && !m_dialogs.Confirm(this, tr("Discard the changes to this drawing?")))
        return;
    QDialog::reject();
}

// The common end of accept and reject, so what must happen on every way out belongs here.
void TDrawingEditor::done(int result) {
    // A selection still floating is part of the picture handed back.
    m_canvas->Deselect();
    // Written while the window still has its size and the canvas its zoom, and before the base
    // class closes the dialog and reports the result.
    WriteSettings();
    TellSettingsFileNotice(m_dialogs, this);
    QDialog::done(result);
}
