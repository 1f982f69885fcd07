/*
 * Shows and edits a black and white picture at a whole-number zoom, by mouse, keyboard and typed
 * text, with undo. Input runs through BeginGesture, ContinueGesture and EndGesture, which draw
 * into m_picture at once and record one step at the end. Lifted pixels and a text being typed also
 * show in m_picture, each rebuilt from a copy taken before it, and become a step only when put
 * down. Commands such as Apply therefore call CancelGesture and Deselect first, so that the copy
 * they hand to Record is of a settled picture.
 */
#include "DrawingCanvas.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

using namespace PictureOps;

namespace {

const QColor CursorColour(0, 90, 220);

TPixelRect rectOf(const std::vector<TPixelPoint> &points) {
    TPixelRect r;
    for (const TPixelPoint &p : points)
        r = United(r, TPixelRect{p.X, p.Y, 1, 1});
    return r;
}

} // namespace

// The picture is kept twice: m_original stays as it was opened, for showing the changes against
// it, while m_picture is edited.
TDrawingCanvas::TDrawingCanvas(const TPicture &picture, QWidget *parent)
    : QWidget(parent), m_original(picture), m_picture(picture) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves would arrive only while a button is held, and PixelPointed could not
    // follow the pointer.
    setMouseTracking(true);
    // Qt does not clear the background of such a widget, so paintEvent has to cover the whole
    // exposed area. It can, because SetZoom fixes the widget's size to exactly the zoomed picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAcceptDrops(true);
    m_textStyle.Font = PixelText::Fonts().front();
    SetZoom(m_zoom);
}

QSize TDrawingCanvas::sizeHint() const {
    return {Width * m_zoom, Height * m_zoom};
}

void TDrawingCanvas::SetZoom(int zoom) {
    m_zoom = std::clamp(zoom, MinZoom, MaxZoom);
    setFixedSize(sizeHint());
    update();
}

// floor, not a plain cast, keeps positions left of or above the canvas outside the picture: at
// zoom 8, x = -3 gives -1, where a cast would give 0. A drag that leaves the widget does produce
// such positions, so callers must expect pixels outside the picture.
TPixelPoint TDrawingCanvas::PixelAt(QPointF point) const {
    return {static_cast<int>(std::floor(point.x() / m_zoom)),
            static_cast<int>(std::floor(point.y() / m_zoom))};
}

QRect TDrawingCanvas::WidgetRect(TPixelRect pixels) const {
    return {pixels.Left * m_zoom, pixels.Top * m_zoom, pixels.Width * m_zoom, pixels.Height * m_zoom};
}

void TDrawingCanvas::SetTool(TTool tool) {
    if (tool == m_tool)
        return;
    // This has to come before m_tool changes, since CancelGesture looks at m_tool to know what to
    // take back.
    CancelGesture();
    PlaceText();
    // The selection stays for the Text tool, which writes into it.
    if (tool == TTool::Select || tool == TTool::Text)
        PlaceFloating();
    else
        Deselect();
    m_tool = tool;
    if (tool == TTool::Text)
        setCursor(Qt::IBeamCursor);
    else
        unsetCursor();
}

void TDrawingCanvas::SetGrid(bool on) {
    m_grid = on;
    update();
}

void TDrawingCanvas::SetGridSpacing(int spacing) {
    // The spacing is more than a matter of looks: Snapped, DraggedSelection and the Shift+arrow
    // step use it too.
    m_gridSpacing = std::clamp(spacing, MinGridSpacing, MaxGridSpacing);
    update();
}

void TDrawingCanvas::SetTransparentWhite(bool on) {
    if (on == m_transparentWhite)
        return;
    m_transparentWhite = on;
    // What floats now is shown in the new mode at once: putting it down takes the mode in force.
    if (m_floating)
        MoveFloating(m_floatAt);
    ShowText();
}

void TDrawingCanvas::SetBrush(TBrush brush) {
    m_brush = {std::clamp(brush.Size, MinBrushSize, MaxBrushSize), brush.Shape};
}

void TDrawingCanvas::SetShowChanges(bool on) {
    m_showChanges = on;
    update();
}

// --- showing --------------------------------------------------------------

void TDrawingCanvas::Changed(TPixelRect pixels) {
    // Clipping comes first, so a change wholly outside the picture neither repaints nor emits
    // PictureChanged. Callers may pass rectangles that reach over the edge.
    const TPixelRect r = Clipped(pixels);
    if (r.Empty())
        return;
    update(WidgetRect(r));
    emit PictureChanged();
}

void TDrawingCanvas::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    const QRect exposed = event->rect();
    const int z = m_zoom;
    // The exposed widget area becomes an inclusive range of pixels, partly exposed ones included:
    // at zoom 8, x from 10 to 30 gives the pixels 1 to 3.
    const int x0 = std::max(0, exposed.left() / z);
    const int y0 = std::max(0, exposed.top() / z);
    const int x1 = std::min(Width - 1, exposed.right() / z);
    const int y1 = std::min(Height - 1, exposed.bottom() / z);
    if (x0 > x1 || y0 > y1)
        return;
    TZoomedLook look;
    look.Zoom = z;
    look.Ratio = devicePixelRatioF();
    // Below zoom 4 the grid is left out even when it is switched on.
    look.GridSpacing = m_grid && z >= 4 ? m_gridSpacing : 0;
    look.Original = m_showChanges ? &m_original : nullptr;
    m_zoomed.Paint(painter, m_picture, TPixelRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1}, look);

    if (m_selection) {
        // drawRect's outline lies one pixel beyond the rectangle's width and height, so one is
        // taken off to keep it inside. The white line under the black dashes keeps the frame
        // visible on black and on white pixels alike.
        const QRect r = WidgetRect(*m_selection).adjusted(0, 0, -1, -1);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(r);
        painter.setPen(QPen(QColor(0, 0, 0), 1, Qt::DashLine));
        painter.drawRect(r);
    }
    if (m_text) {
        const QRect r = WidgetRect(m_text->Rect()).adjusted(0, 0, -1, -1);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(r);
        painter.setPen(QPen(CursorColour, 1, Qt::DashLine));
        painter.drawRect(r);
        // The caret: a bar on the left edge of the column the next character starts in.
        const QRect caret = WidgetRect(m_text->CaretRect());
        painter.fillRect(caret.left(), caret.top(), std::max(2, z / 4), caret.height(), CursorColour);
    }
    if (m_gesture == TGesture::Keyboard) {
        painter.setPen(QPen(CursorColour, 1, Qt::DotLine));
        painter.drawRect(WidgetRect(TPixelRect{m_anchor.X, m_anchor.Y, 1, 1}).adjusted(0, 0, -1, -1));
    }
    if (m_showCursor && hasFocus()) {
        painter.setPen(QPen(CursorColour, 2));
        painter.drawRect(WidgetRect(TPixelRect{m_cursor.X, m_cursor.Y, 1, 1}).adjusted(1, 1, -1, -1));
    }
}

QString TDrawingCanvas::ToolName(TTool tool) {
    switch (tool) {
    case TTool::Pencil:
        return tr("Pencil");
    case TTool::Eraser:
        return tr("Eraser");
    case TTool::Line:
        return tr("Line");
    case TTool::Rectangle:
        return tr("Rectangle");
    case TTool::Ellipse:
        return tr("Ellipse");
    case TTool::Fill:
        return tr("Fill");
    case TTool::Select:
        return tr("Select");
    case TTool::Text:
        return tr("Text");
    }
    return {};
}

// --- the history ----------------------------------------------------------

void TDrawingCanvas::Record(const TPicture &before, const QString &name) {
    // The one way a new step enters the history. It is called after the change, with the picture
    // as it was before; a change that left every pixel the same makes no step and keeps the redo
    // steps. A real one empties m_redo, whose pictures no longer follow from the present one.
    if (before == m_picture)
        return;
    m_undo.push_back({before, name});
    m_redo.clear();
    emit StateChanged();
}

// Names what Undo would take back now. A typed text or a pending float is not in m_undo yet, but
// Undo puts it down first and then undoes just that step, so its name comes before the last
// recorded one.
QString TDrawingCanvas::UndoName() const {
    if (TextTyped())
        return ToolName(TTool::Text);
    if (FloatPending())
        return m_floatStep;
    return m_undo.empty() ? QString() : m_undo.back().Name;
}

QString TDrawingCanvas::RedoName() const {
    return m_redo.empty() ? QString() : m_redo.back().Name;
}

void TDrawingCanvas::Undo() {
    CancelGesture();
    // Puts down a text or float that is under way, which records it as a step; that step is then
    // the one undone below.
    Deselect();
    if (m_undo.empty())
        return;
    // An entry in m_undo holds the picture before its step, one in m_redo the picture after it. So
    // the present picture moves over under the same name, and Redo can swap it back.
    m_redo.push_back({m_picture, m_undo.back().Name});
    m_picture = m_undo.back().Picture;
    m_undo.pop_back();
    ChangedAll();
    emit StateChanged();
}

void TDrawingCanvas::Redo() {
    CancelGesture();
    // If this records a pending text or float, m_redo is emptied by that and there is nothing left
    // to redo.
    Deselect();
    if (m_redo.empty())
        return;
    // Pushed directly and not through Record, which would clear the redo steps that remain.
    m_undo.push_back({m_picture, m_redo.back().Name});
    m_picture = m_redo.back().Picture;
    m_redo.pop_back();
    ChangedAll();
    emit StateChanged();
}

// Runs a command on the whole picture as one step. What was floating or being typed is put down
// first and so becomes a step of its own, before the copy for this one is taken.
void TDrawingCanvas::Apply(const QString &name, const std::function<void(TPicture &)> &command) {
    CancelGesture();
    Deselect();
    const TPicture before = m_picture;
    command(m_picture);
    ChangedAll();
    Record(before, name);
}

// Runs a command on the selected pixels alone and leaves them floating. A move made before is
// recorded first by SettleFloating; then Lift takes the pixels up if they do not float yet. Undo
// thus takes back the move and the command separately.
void TDrawingCanvas::ApplyToSelection(const QString &name,
                                      const std::function<void(TPixelBlock &)> &command) {
    if (!m_selection)
        return;
    CancelGesture();
    SettleFloating();
    Lift();
    const TPicture before = m_picture;
    // Remembered before the command runs, as the command may change the block's size, for example
    // by turning it; the new block is then centred on the old place.
    const TPixelRect was{m_floatAt.X, m_floatAt.Y, m_block.Width, m_block.Height};
    command(m_block);
    MoveFloating(CentredOn(was, m_block.Width, m_block.Height));
    // The command is a step of its own: a move from here on is another.
    m_liftBase = m_picture;
    m_floatStep = tr("Move");
    Record(before, name);
}

// --- the selection ----------------------------------------------------------

void TDrawingCanvas::Lift() {
    // Makes the selection float. m_liftBase is the picture as it was, for the history, and m_under
    // is the picture with the selection's place whitened, which shows wherever the block is not.
    // m_picture itself stays unchanged until MoveFloating, so lifting without moving records
    // nothing. Lifting twice would whiten pixels again, hence the guard.
    if (m_floating || !m_selection)
        return;
    m_liftBase = m_picture;
    m_floatStep = tr("Move");
    m_block = CopyBlock(m_picture, *m_selection);
    m_selection = Clipped(*m_selection);
    m_under = m_picture;
    FillRect(m_under, *m_selection, false); // the place it leaves is white
    m_floatAt = {m_selection->Left, m_selection->Top};
    m_floating = true;
    emit StateChanged();
}

void TDrawingCanvas::MoveFloating(TPixelPoint topLeft) {
    const TPixelRect before = m_selection.value_or(TPixelRect{});
    m_floatAt = topLeft;
    // Each move starts over from m_under, so what the block covered at its last place comes back.
    // m_block is not cut when it hangs over the edge and shows again in full once it is moved
    // back.
    m_picture = m_under;
    PasteBlock(m_picture, m_block, topLeft, m_transparentWhite);
    m_selection = TPixelRect{topLeft.X, topLeft.Y, m_block.Width, m_block.Height};
    // The selection's frame lies beside its pixels: repaint one pixel around.
    const TPixelRect moved = United(before, *m_selection);
    Changed(TPixelRect{moved.Left - 1, moved.Top - 1, moved.Width + 2, moved.Height + 2});
}

// Ends the floating without ending the selection. There is nothing to paste, since MoveFloating
// has already drawn the block into m_picture; only the step from m_liftBase is left to record, and
// Record drops it if the block lies where it was.
void TDrawingCanvas::PlaceFloating() {
    PlaceText();
    if (!m_floating)
        return;
    m_floating = false;
    Record(m_liftBase, m_floatStep);
    emit StateChanged();
}

// Records the moves made so far as a step while the block goes on floating, so that what follows
// is a step of its own.
void TDrawingCanvas::SettleFloating() {
    if (!FloatPending())
        return;
    // Copies are taken because both fields are set anew before Record, whose StateChanged lets
    // others ask about the canvas at once.
    const TPicture before = m_liftBase;
    const QString name = m_floatStep;
    m_liftBase = m_picture;
    m_floatStep = tr("Move");
    Record(before, name);
}

// Also puts down a text being typed, by way of PlaceFloating. The frame lies beside the selected
// pixels, so the repaint reaches one pixel further on each side.
void TDrawingCanvas::Deselect() {
    PlaceFloating();
    if (m_selection) {
        const TPixelRect r = *m_selection;
        m_selection.reset();
        update(WidgetRect(TPixelRect{r.Left - 1, r.Top - 1, r.Width + 2, r.Height + 2}));
        emit StateChanged();
    }
}

std::optional<TPixelBlock> TDrawingCanvas::SelectedPixels() const {
    if (!m_selection)
        return std::nullopt;
    // While it floats, the block is the full source: the picture lacks what hangs over the edge,
    // and with transparent white it shows the pixels beneath instead of the block's white ones.
    if (m_floating)
        return m_block;
    return CopyBlock(m_picture, *m_selection);
}

void TDrawingCanvas::DeleteSelection() {
    if (!m_selection)
        return;
    CancelGesture();
    // For a float, the step starts from before it was lifted, so a move and the deletion after it
    // are undone together. A paste deleted before it was put down gives back the very picture it
    // started from and leaves no step at all.
    const TPicture before = m_floating ? m_liftBase : m_picture;
    if (m_floating) {
        m_picture = m_under;
        m_floating = false;
    } else {
        FillRect(m_picture, *m_selection, false);
    }
    const TPixelRect r = *m_selection;
    m_selection.reset();
    Changed(TPixelRect{r.Left - 1, r.Top - 1, r.Width + 2, r.Height + 2});
    Record(before, tr("Delete"));
    emit StateChanged();
}

void TDrawingCanvas::PasteFloating(const TPixelBlock &block, TPixelPoint at) {
    CancelGesture();
    // Puts down what was there before, so that the paste starts from a settled picture.
    // CancelGesture has to run before m_tool is set to Select, because it goes by the tool the
    // gesture was begun with.
    Deselect();
    m_tool = TTool::Select;
    m_liftBase = m_picture;
    m_floatStep = tr("Paste");
    // Unlike in Lift, nothing is whitened: pasted pixels come from elsewhere and leave no gap
    // behind.
    m_under = m_picture;
    m_block = block;
    m_floating = true;
    MoveFloating(at);
    emit StateChanged();
}

void TDrawingCanvas::RepeatSelection(int count, int dx, int dy) {
    if (!m_selection)
        return;
    CancelGesture();
    PlaceText();
    // Taken before PlaceFloating: afterwards the pixels would be read back from the picture,
    // without the parts over the edge and mixed with what lies beneath.
    const std::optional<TPixelBlock> block = SelectedPixels();
    const TPixelPoint from{m_selection->Left, m_selection->Top};
    // A pending move becomes a step of its own here, so undoing the repeat leaves the block where
    // it had been moved to.
    PlaceFloating();
    const TPicture before = m_picture;
    const TPixelRect last = RepeatBlock(m_picture, *block, from, count, dx, dy, m_transparentWhite);
    const TPixelRect was = *m_selection;
    // The selection moves on to the last copy, as far as it lies on the picture.
    const TPixelRect now = Clipped(last);
    if (now.Empty())
        m_selection.reset();
    else
        m_selection = now;
    ChangedAll();
    update(WidgetRect(TPixelRect{was.Left - 1, was.Top - 1, was.Width + 2, was.Height + 2}));
    Record(before, tr("Repeat"));
    emit StateChanged();
}

void TDrawingCanvas::NudgeSelection(int dx, int dy) {
    if (!m_selection)
        return;
    Lift();
    MoveFloating({m_floatAt.X + dx, m_floatAt.Y + dy});
}

void TDrawingCanvas::PutPixels(const TPixelBlock &block, bool atSelection) {
    CancelGesture();
    PlaceFloating();
    // The selection as the import dialog was told it: the part inside the picture.
    const TPixelRect place = atSelection && m_selection ? Clipped(*m_selection) : TPixelRect{};
    const TPixelPoint at{place.Left, place.Top};
    const TPicture before = m_picture;
    PasteBlock(m_picture, block, at);
    ChangedAll();
    Record(before, tr("Import Picture"));
}

// --- previews ---------------------------------------------------------------

void TDrawingCanvas::Preview(const std::function<void(TPicture &)> &draw) {
    // Shows the outcome of a command that is still being adjusted. Only the first call settles the
    // canvas and keeps m_previewBase; each call draws on that base anew, so trying 1, then 2, then
    // 3 shows the effect of 3 and not of all three in turn. KeepPreview or DropPreview has to end
    // it.
    if (!m_previewing) {
        CancelGesture();
        PlaceFloating();
        m_previewBase = m_picture;
        m_previewing = true;
    }
    const TPicture shown = m_picture;
    m_picture = m_previewBase;
    draw(m_picture);
    // Only the pixels that differ from the last preview are painted again: a value changed
    // by the spin box's arrow keys is shown at once.
    Changed(Difference(shown, m_picture));
}

void TDrawingCanvas::KeepPreview(const QString &name) {
    if (!m_previewing)
        return;
    m_previewing = false;
    // However many values were tried, the history gets one step, from the picture before the first
    // preview to the one shown now.
    Record(m_previewBase, name);
}

void TDrawingCanvas::DropPreview() {
    if (!m_previewing)
        return;
    m_previewing = false;
    const TPicture shown = m_picture;
    m_picture = m_previewBase;
    Changed(Difference(shown, m_picture));
}

// --- text -----------------------------------------------------------------

void TDrawingCanvas::SetTextStyle(const PixelText::TTextStyle &style) {
    m_textStyle = style;
    if (!m_textStyle.Font)
        m_textStyle.Font = PixelText::Fonts().front();
    if (m_text) {
        m_text->SetStyle(style);
        ShowText();
    }
}

void TDrawingCanvas::BeginText(TPixelPoint at, bool black) {
    CancelGesture();
    PlaceText();
    PlaceFloating();
    // A click in the selection writes into it: from its top-left pixel, aligned within its width.
    int boxWidth = 0;
    // The place is read from the selection here because Deselect below clears it. With boxWidth
    // left at 0 there is no box to align within.
    if (m_selection && m_selection->Contains(at)) {
        const TPixelRect box = Clipped(*m_selection);
        at = {box.Left, box.Top};
        boxWidth = box.Width;
    } else {
        at = Snapped(at);
    }
    Deselect();
    // The base for every redraw of this text and for its undo step, so it is taken only after
    // Deselect has settled the picture.
    m_textBase = m_picture;
    m_text.emplace(at, boxWidth, black, m_textStyle);
    m_textShown = {};
    setAttribute(Qt::WA_InputMethodEnabled, true);
    QGuiApplication::inputMethod()->update(Qt::ImEnabled);
    ShowText();
    emit StateChanged();
}

void TDrawingCanvas::ShowText() {
    if (!m_text)
        return;
    // The whole text is drawn again from the picture without it, so letters that were deleted,
    // moved or restyled leave no pixels behind.
    m_picture = m_textBase;
    const PictureOps::TPixelBlock &ink = m_text->Rendered().Ink;
    const TPixelPoint at = m_text->At();
    // Only the letters' pixels: a label on ruled paper leaves the rules showing between them.
    for (int y = 0; y < ink.Height; ++y)
        for (int x = 0; x < ink.Width; ++x)
            if (ink.At(x, y) && Inside({at.X + x, at.Y + y}))
                SetPixel(m_picture, at.X + x, at.Y + y, m_text->Black());
    // The block's frame and the caret lie beside its pixels: repaint one pixel around.
    const TPixelRect now = United(m_text->Rect(), m_text->CaretRect());
    const TPixelRect dirty = United(m_textShown, now);
    m_textShown = now;
    Changed(TPixelRect{dirty.Left - 1, dirty.Top - 1, dirty.Width + 2, dirty.Height + 2});
    update(WidgetRect(TPixelRect{dirty.Left - 1, dirty.Top - 1, dirty.Width + 2, dirty.Height + 2}));
}

// Ends the typing and keeps the letters, which ShowText has already drawn. If no pixel differs
// from m_textBase, as after a click with nothing typed, Record adds no step.
void TDrawingCanvas::PlaceText() {
    if (!m_text)
        return;
    // Cleared before Record, so that whoever answers its StateChanged finds no text under way any
    // more.
    m_text.reset();
    setAttribute(Qt::WA_InputMethodEnabled, false);
    QGuiApplication::inputMethod()->update(Qt::ImEnabled);
    const TPixelRect shown = m_textShown;
    update(WidgetRect(TPixelRect{shown.Left - 1, shown.Top - 1, shown.Width + 2, shown.Height + 2}));
    Record(m_textBase, ToolName(TTool::Text));
    emit StateChanged();
}

// The counterpart of PlaceText for Escape: the picture goes back to m_textBase and nothing is
// recorded.
void TDrawingCanvas::DropText() {
    if (!m_text)
        return;
    m_picture = m_textBase;
    const TPixelRect shown = m_textShown;
    m_text.reset();
    setAttribute(Qt::WA_InputMethodEnabled, false);
    QGuiApplication::inputMethod()->update(Qt::ImEnabled);
    Changed(TPixelRect{shown.Left - 1, shown.Top - 1, shown.Width + 2, shown.Height + 2});
    emit StateChanged();
}

void TDrawingCanvas::TypeText(const QString &text) {
    if (!m_text)
        return;
    bool typed = false;
    // UTF-32 gives one value per character, where the QString may hold a surrogate pair for it.
    for (const char32_t character : text.toUcs4()) {
        // Only what the fonts can draw: control characters and characters no font has are left out.
        if (character < 0x20 || (character >= 0x7F && character < 0xA0) ||
            !m_text->Style().Font->Covers(character))
            continue;
        // Insert stands first on purpose: with typed in front, the || would skip every Insert
        // after the first that succeeded.
        typed = m_text->Insert(character) || typed;
    }
    if (typed) {
        ShowText();
        emit StateChanged();
    }
}

// Decides which keys belong to the text. event() and TypeKey both ask it, so a key kept from the
// shortcuts is also one that gets typed. Shift and the keypad flag are masked out, as neither
// changes whose key it is.
bool TDrawingCanvas::TextTakesKey(const QKeyEvent *event) const {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        return modifiers == Qt::NoModifier || modifiers == Qt::ControlModifier;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return modifiers == Qt::NoModifier; // Ctrl+Enter is OK
    default:
        break;
    }
    // Every key that types a character types it, the tools' letters too.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

// Returns whether the key was used up; keyPressEvent asks it first, so that Space, Enter and the
// arrows go to the text while there is one. DropText and TypeText emit StateChanged themselves, so
// those two ways out return early.
bool TDrawingCanvas::TypeKey(const QKeyEvent *event) {
    if (!m_text || !TextTakesKey(event))
        return false;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    using TMove = TTextEntry::TMove;
    const auto caret = [this](TMove move) {
        if (m_text->MoveCaret(move))
            ShowText();
    };
    // Ctrl+arrows move the text as a floating selection moves: by a pixel, with Shift by 8.
    const auto nudge = [this, shift](int dx, int dy) {
        const int step = shift ? 8 : 1;
        m_text->MoveTo({m_text->At().X + dx * step, m_text->At().Y + dy * step});
        ShowText();
    };
    switch (event->key()) {
    case Qt::Key_Escape:
        DropText();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_text->NewLine();
        ShowText();
        break;
    case Qt::Key_Backspace:
        if (m_text->Backspace())
            ShowText();
        break;
    case Qt::Key_Delete:
        if (m_text->Delete())
            ShowText();
        break;
    case Qt::Key_Left:
        ctrl ? nudge(-1, 0) : caret(TMove::Left);
        break;
    case Qt::Key_Right:
        ctrl ? nudge(1, 0) : caret(TMove::Right);
        break;
    case Qt::Key_Up:
        ctrl ? nudge(0, -1) : caret(TMove::Up);
        break;
    case Qt::Key_Down:
        ctrl ? nudge(0, 1) : caret(TMove::Down);
        break;
    case Qt::Key_Home:
        caret(ctrl ? TMove::Start : TMove::LineStart);
        break;
    case Qt::Key_End:
        caret(ctrl ? TMove::End : TMove::LineEnd);
        break;
    default:
        TypeText(event->text());
        return true;
    }
    emit StateChanged();
    return true;
}

void TDrawingCanvas::inputMethodEvent(QInputMethodEvent *event) {
    // Characters made with dead keys or a compose sequence.
    if (m_text && !event->commitString().isEmpty())
        TypeText(event->commitString());
    event->accept();
}

QVariant TDrawingCanvas::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled:
        // The input method is on only while a text is typed; otherwise it could swallow the
        // letters that serve as shortcuts.
        return m_text.has_value();
    case Qt::ImCursorRectangle:
        return m_text ? QVariant(WidgetRect(m_text->CaretRect())) : QVariant();
    default:
        return QWidget::inputMethodQuery(query);
    }
}

bool TDrawingCanvas::event(QEvent *event) {
    // While a text is typed, the keys that type win over the editor's shortcuts (B, E, X, Del…).
    if (event->type() == QEvent::ShortcutOverride && m_text &&
        TextTakesKey(static_cast<QKeyEvent *>(event))) {
        // Accepting a ShortcutOverride tells Qt not to look for a shortcut, and the key then
        // arrives as an ordinary key press, where TypeKey takes it.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

// --- gestures -------------------------------------------------------------

void TDrawingCanvas::BeginGesture(TPixelPoint pixel, bool black, Qt::KeyboardModifiers modifiers) {
    // The eraser turns the colour round: the button that draws black with the pencil, as well as
    // Enter, draws white with it.
    m_black = m_tool == TTool::Eraser ? !black : black;
    m_anchor = pixel;
    m_last = pixel;
    m_base = m_picture;
    m_shapeRect = {};
    m_stroke.clear();
    if (m_tool == TTool::Select) {
        m_movingSelection = m_selection && m_selection->Contains(pixel);
        if (m_movingSelection) {
            // Once lifted, the block's top-left is kept as the start of the drag, and
            // ContinueGesture works out each place from it.
            Lift();
            m_floatStart = m_floatAt;
        } else {
            Deselect();
        }
        m_gesture = TGesture::Mouse;
        return;
    }
    // The Text tool returns before the Deselect below, which would put down the text being
    // dragged. BeginText leaves m_gesture at None: a click is all it needs, and the release then
    // does nothing.
    if (m_tool == TTool::Text) {
        // A drag on the text moves it; a click elsewhere puts it down and starts another there.
        m_movingText = m_text && m_text->Rect().Contains(pixel);
        if (m_movingText) {
            m_floatStart = m_text->At();
            m_gesture = TGesture::Mouse;
        } else {
            BeginText(pixel, black);
        }
        return;
    }
    Deselect();
    m_base = m_picture;
    if (m_tool == TTool::Line || m_tool == TTool::Rectangle || m_tool == TTool::Ellipse)
        m_anchor = Snapped(pixel);
    switch (m_tool) {
    case TTool::Pencil:
    case TTool::Eraser:
        m_gesture = TGesture::Mouse;
        // With Shift the stroke is joined to the last one by a straight line; before anything has
        // been drawn, Shift has no effect.
        if ((modifiers & Qt::ShiftModifier) && m_lastDrawn)
            StrokeFromLastDrawn(pixel);
        else
            PlotStrokePixel(pixel);
        break;
    case TTool::Fill: {
        TPixelRect changed;
        // The fill starts once from each mirrored place of the click, and all of them together
        // make one step.
        for (const TPixelPoint &start : Mirrored({pixel}, m_symmetry))
            changed =
                United(changed,
                       PatternFill(m_picture, start, m_black,
                                   m_eightConnected ? TConnectivity::Eight : TConnectivity::Four, m_pattern));
        Changed(changed);
        Record(m_base, ToolName(m_tool));
        return; // one click is the whole gesture
    }
    default:
        m_gesture = TGesture::Mouse;
        DrawShape(m_anchor, modifiers);
        break;
    }
}

void TDrawingCanvas::ContinueGesture(TPixelPoint pixel, Qt::KeyboardModifiers modifiers) {
    switch (m_tool) {
    case TTool::Pencil:
    case TTool::Eraser:
        StrokeTo(pixel);
        break;
    case TTool::Select:
        if (m_movingSelection) {
            // The place is the start plus the whole way from the anchor, not from the last move,
            // so snapping cannot add up errors. Example: a block at X 10, gripped at 13 and
            // dragged to 20, goes to 17 before snapping.
            MoveFloating(
                Snapped({m_floatStart.X + pixel.X - m_anchor.X, m_floatStart.Y + pixel.Y - m_anchor.Y}));
        } else {
            const TPixelRect before = m_selection.value_or(TPixelRect{});
            m_selection = DraggedSelection(pixel);
            const TPixelRect r = United(before, *m_selection);
            update(WidgetRect(TPixelRect{r.Left - 1, r.Top - 1, r.Width + 2, r.Height + 2}));
        }
        if (m_selection)
            emit DragSized(QSize(m_selection->Width, m_selection->Height));
        break;
    case TTool::Text:
        if (m_movingText && m_text) {
            m_text->MoveTo(
                Snapped({m_floatStart.X + pixel.X - m_anchor.X, m_floatStart.Y + pixel.Y - m_anchor.Y}));
            ShowText();
        }
        break;
    case TTool::Fill:
        break;
    default:
        DrawShape(Snapped(pixel), modifiers);
        break;
    }
    m_last = pixel;
}

void TDrawingCanvas::EndGesture(TPixelPoint pixel, Qt::KeyboardModifiers modifiers) {
    if (m_gesture == TGesture::None)
        return;
    // The release counts as a last move, since the pointer may have come here without a move event
    // of its own.
    ContinueGesture(pixel, modifiers);
    m_gesture = TGesture::None;
    emit DragSized({});
    if (m_tool == TTool::Select) {
        if (!m_movingSelection && m_selection && m_selection->Empty())
            m_selection.reset();
        update();
        emit StateChanged();
        return;
    }
    if (m_tool == TTool::Text) {
        m_movingText = false; // the text is put down later, as one step with its typing
        return;
    }
    // Where the next Shift+click will start its line; a fill or a shape does not change it.
    if ((m_tool == TTool::Pencil || m_tool == TTool::Eraser) && !m_stroke.empty())
        m_lastDrawn = m_stroke.back();
    Record(m_base, ToolName(m_tool));
}

// Takes back what the gesture drew. Commands call it before they touch the picture: cancelled
// afterwards, a pencil stroke or a shape would put m_base back and wipe out their change.
void TDrawingCanvas::CancelGesture() {
    if (m_gesture == TGesture::None)
        return;
    m_gesture = TGesture::None;
    emit DragSized({});
    if (m_tool == TTool::Text) {
        // Only the drag is undone; the text goes back to where it was gripped and can still be
        // typed on.
        if (m_movingText && m_text) {
            m_text->MoveTo(m_floatStart);
            ShowText();
        }
        m_movingText = false;
    } else if (m_tool != TTool::Select) {
        m_picture = m_base;
        ChangedAll();
    }
    update();
}

// Adds one point to the stroke and draws it at once with the brush and its mirror images. m_stroke
// holds the points the pointer passed, not the brush's pixels.
void TDrawingCanvas::PlotStrokePixel(TPixelPoint pixel) {
    m_stroke.push_back(pixel);
    Changed(SetPixels(m_picture, Mirrored(BrushPoints(pixel, m_brush), m_symmetry), m_black));
    // A freehand line stays one pixel thin: the corner of an L-shaped step
    // goes back to what it was before the stroke. A wider brush has no such corners.
    if (m_pixelPerfect && m_brush.Size == 1 && m_stroke.size() >= 3) {
        const std::vector<TPixelPoint> tail(m_stroke.end() - 3, m_stroke.end());
        // Two points left of three means the middle one was a corner. Example: after (0,0), (1,0),
        // (1,1) the pixel (1,0) gets back its value from m_base and leaves m_stroke, so the next
        // test starts from (0,0), (1,1).
        if (PixelPerfect(tail).size() == 2) {
            const TPixelPoint corner = tail[1];
            for (const TPixelPoint &p : Mirrored({corner}, m_symmetry))
                if (Inside(p))
                    SetPixel(m_picture, p.X, p.Y, PixelIsBlack(m_base, p.X, p.Y));
            Changed(rectOf(Mirrored({corner}, m_symmetry)));
            m_stroke.erase(m_stroke.end() - 2);
        }
    }
}

// Shift+click: the stroke starts as a straight line from the last pixel drawn.
void TDrawingCanvas::StrokeFromLastDrawn(TPixelPoint pixel) {
    PlotStrokePixel(*m_lastDrawn);
    // The stroke's position is set back to the old point, so that StrokeTo draws the whole line
    // from there; the clicked pixel then becomes the last one, ready for the drag to go on.
    m_last = *m_lastDrawn;
    StrokeTo(pixel);
    m_last = pixel;
}

void TDrawingCanvas::StrokeTo(TPixelPoint pixel) {
    if (pixel == m_last)
        return;
    // The pointer skips pixels when it moves fast: join the two positions.
    const std::vector<TPixelPoint> line = LinePoints(m_last, pixel);
    // From 1, because line[0] is m_last, which is in the stroke already; plotted again, it would
    // spoil the test for corners.
    for (std::size_t i = 1; i < line.size(); ++i)
        PlotStrokePixel(line[i]);
}

// Draws the shape from m_anchor to end in place of the one shown before. Shift limits a line's
// direction or makes the box square; Ctrl takes the anchor as the centre of a box. With both, the
// corner is made square first and the box is then built around the centre.
void TDrawingCanvas::DrawShape(TPixelPoint end, Qt::KeyboardModifiers modifiers) {
    const bool constrain = modifiers & Qt::ShiftModifier;
    const bool fromCentre = modifiers & Qt::ControlModifier;
    // A filled shape's inside takes the pattern; its outline is drawn in the colour over it.
    std::vector<TPixelPoint> points;
    std::vector<TPixelPoint> inside;
    TPixelRect box;
    if (m_tool == TTool::Line) {
        const TPixelPoint to = constrain ? ConstrainedEnd(m_anchor, end) : end;
        box = RectFromCorners(m_anchor, to);
        points = LinePoints(m_anchor, to);
    } else {
        const TPixelPoint corner = constrain ? SquareCorner(m_anchor, end) : end;
        box = fromCentre ? RectFromCentre(m_anchor, corner) : RectFromCorners(m_anchor, corner);
        const auto shape = m_tool == TTool::Rectangle ? &RectanglePoints : &EllipsePoints;
        const bool patterned = m_filled && m_pattern != TPattern::Solid;
        // With a pattern only the outline goes into points, and the filled form into inside. A
        // solid fill needs no second set, so there points holds the whole shape.
        points = shape(box, m_filled && !patterned);
        if (patterned)
            inside = Mirrored(shape(box, true), m_symmetry);
    }
    // Sent before mirroring, so it is the size of the shape being dragged and not of all its
    // images.
    emit DragSized(QSize(box.Width, box.Height));
    points = Mirrored(points, m_symmetry);
    // The shape shown before goes: the picture as it was, then the new shape.
    const TPixelRect shown = United(rectOf(points), rectOf(inside));
    const TPixelRect dirty = United(m_shapeRect, shown);
    const TPixelRect clip = Clipped(dirty);
    // Only the part that the old or the new shape touches is copied back from m_base, not the
    // whole picture at each move of the pointer.
    if (!clip.Empty())
        PasteBlock(m_picture, CopyBlock(m_base, clip), {clip.Left, clip.Top});
    SetPatternPixels(m_picture, inside, m_black, m_pattern);
    SetPixels(m_picture, points, m_black);
    m_shapeRect = shown;
    Changed(dirty);
}

void TDrawingCanvas::PutPixelAtCursor(bool black) {
    // Comes before the copy, so that a float or text put down here is not counted in this pixel's
    // step.
    Deselect();
    const TPicture before = m_picture;
    const std::vector<TPixelPoint> points = Mirrored(BrushPoints(m_cursor, m_brush), m_symmetry);
    Changed(SetPixels(m_picture, points, black));
    m_lastDrawn = m_cursor;
    // Space draws with any tool but the eraser as a pencil would, and the step is named
    // accordingly.
    Record(before, ToolName(m_tool == TTool::Eraser ? TTool::Eraser : TTool::Pencil));
}

TPixelPoint TDrawingCanvas::Snapped(TPixelPoint pixel) const {
    return m_snap ? SnappedToGrid(pixel, m_gridSpacing) : pixel;
}

TPixelRect TDrawingCanvas::DraggedSelection(TPixelPoint pixel) const {
    if (!m_snap)
        return Clipped(RectFromCorners(m_anchor, pixel));
    // The edges lie on grid lines: a grid point's pixel is the first one of its cell.
    const int s = m_gridSpacing;
    const TPixelPoint a = Snapped(m_anchor);
    TPixelPoint b = Snapped(pixel);
    // Both points may snap to the same grid line, which would leave no width. The selection then
    // takes one cell on the pointer's side: with spacing 10 and both at 20, a pointer at 20 or
    // beyond gives 20 to 30, one before it 10 to 20.
    if (b.X == a.X)
        b.X = a.X + (pixel.X >= a.X ? s : -s);
    if (b.Y == a.Y)
        b.Y = a.Y + (pixel.Y >= a.Y ? s : -s);
    // The differences take no extra one: the edges 20 and 30 enclose the ten pixels 20 to 29.
    return Clipped({std::min(a.X, b.X), std::min(a.Y, b.Y), std::abs(b.X - a.X), std::abs(b.Y - a.Y)});
}

// --- input ------------------------------------------------------------------

void TDrawingCanvas::mousePressEvent(QMouseEvent *event) {
    // A second button pressed during a drag must not begin another gesture over the first, nor may
    // a click break into a shape begun by keyboard.
    if (m_gesture != TGesture::None ||
        (event->button() != Qt::LeftButton && event->button() != Qt::RightButton))
        return;
    m_showCursor = false;
    const bool left = event->button() == Qt::LeftButton;
    // The left button draws black and the right one white, or the other way round when m_swapped
    // is set.
    BeginGesture(PixelAt(event->position()), left != m_swapped, event->modifiers());
}

void TDrawingCanvas::mouseMoveEvent(QMouseEvent *event) {
    const TPixelPoint pixel = PixelAt(event->position());
    emit PixelPointed(pixel, Inside(pixel));
    if (m_gesture == TGesture::Mouse)
        ContinueGesture(pixel, event->modifiers());
}

void TDrawingCanvas::mouseReleaseEvent(QMouseEvent *event) {
    if (m_gesture == TGesture::Mouse)
        EndGesture(PixelAt(event->position()), event->modifiers());
}

void TDrawingCanvas::leaveEvent(QEvent *event) {
    emit PixelPointed({}, false);
    QWidget::leaveEvent(event);
}

void TDrawingCanvas::wheelEvent(QWheelEvent *event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        event->ignore(); // the scroll area scrolls
        return;
    }
    // angleDelta counts eighths of a degree, and a usual wheel's notch is 15 degrees, hence 120: a
    // turn of 240 asks for two steps.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        emit ZoomAtRequested(steps, event->position().toPoint());
    event->accept();
}

void TDrawingCanvas::focusInEvent(QFocusEvent *event) {
    // The cursor is painted only while the canvas has the focus, so its pixel is repainted when
    // the focus comes and when it goes.
    update(WidgetRect(TPixelRect{m_cursor.X, m_cursor.Y, 1, 1}));
    QWidget::focusInEvent(event);
}

void TDrawingCanvas::focusOutEvent(QFocusEvent *event) {
    update(WidgetRect(TPixelRect{m_cursor.X, m_cursor.Y, 1, 1}));
    QWidget::focusOutEvent(event);
}

namespace {
// The one local file a drag carries, or nothing.
QString droppedFile(const QMimeData *data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().constFirst().isLocalFile())
        return {};
    return data->urls().constFirst().toLocalFile();
}
} // namespace

void TDrawingCanvas::dragEnterEvent(QDragEnterEvent *event) {
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TDrawingCanvas::dropEvent(QDropEvent *event) {
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    emit FileDropped(path);
}

void TDrawingCanvas::MoveCursor(TPixelPoint pixel) {
    const TPixelPoint old = m_cursor;
    // The keyboard cursor is kept inside the picture, unlike the pointer's pixel, which may lie
    // outside.
    m_cursor = {std::clamp(pixel.X, 0, Width - 1), std::clamp(pixel.Y, 0, Height - 1)};
    m_showCursor = true;
    update(WidgetRect(TPixelRect{old.X, old.Y, 1, 1}));
    update(WidgetRect(TPixelRect{m_cursor.X, m_cursor.Y, 1, 1}));
    emit PixelPointed(m_cursor, true);
    emit CursorMoved(WidgetRect(TPixelRect{m_cursor.X, m_cursor.Y, 1, 1}));
    // A shape begun with Enter follows the cursor just as one begun with a button follows the
    // pointer.
    if (m_gesture == TGesture::Keyboard)
        ContinueGesture(m_cursor, Qt::NoModifier);
}

// The arrows move by a pixel, and with Shift by the spacing of the grid's
// stronger lines; with the Select tool they move the selection, if there is one.
// Home and End go to the row's ends, Page Up and Page Down to the column's,
// Ctrl+Home and Ctrl+End to the picture's top-left and bottom-right corners.
bool TDrawingCanvas::MoveByKey(int key, Qt::KeyboardModifiers modifiers) {
    const int Far = m_gridSpacing;
    int dx = 0;
    int dy = 0;
    switch (key) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        break;
    }
    if (dx || dy) {
        if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)
            return false;
        const int step = modifiers == Qt::ShiftModifier ? Far : 1;
        // During a keyboard gesture the arrows have to move the cursor even with the Select tool,
        // or the selection being drawn could not be given its second corner.
        if (m_selection && m_tool == TTool::Select && m_gesture == TGesture::None)
            NudgeSelection(dx * step, dy * step);
        else
            MoveCursor({m_cursor.X + dx * step, m_cursor.Y + dy * step});
        return true;
    }
    const bool plain = modifiers == Qt::NoModifier;
    const bool control = modifiers == Qt::ControlModifier;
    TPixelPoint to = m_cursor;
    if (key == Qt::Key_Home && plain)
        to.X = 0;
    else if (key == Qt::Key_End && plain)
        to.X = Width - 1;
    else if (key == Qt::Key_PageUp && plain)
        to.Y = 0;
    else if (key == Qt::Key_PageDown && plain)
        to.Y = Height - 1;
    else if (key == Qt::Key_Home && control)
        to = {0, 0};
    else if (key == Qt::Key_End && control)
        to = {Width - 1, Height - 1};
    else
        return false;
    MoveCursor(to);
    return true;
}

void TDrawingCanvas::keyPressEvent(QKeyEvent *event) {
    if (TypeKey(event))
        return;
    // Arrows and Enter on the number pad carry the keypad flag; without it they match the same
    // tests as the main keys.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (MoveByKey(event->key(), modifiers))
        return;
    if (event->key() == Qt::Key_Space && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
        // Space puts black and Shift+Space white, whatever the tool.
        PutPixelAtCursor(modifiers == Qt::NoModifier);
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        switch (m_tool) {
        case TTool::Pencil:
        case TTool::Eraser:
            PutPixelAtCursor(m_tool == TTool::Pencil);
            break;
        case TTool::Fill:
            BeginGesture(m_cursor, true, Qt::NoModifier);
            break;
        case TTool::Text:
            BeginText(m_cursor, !m_swapped);
            break;
        default:
            // Two points: the first Enter sets the start, the second ends the shape.
            if (m_gesture == TGesture::Keyboard) {
                EndGesture(m_cursor, Qt::NoModifier);
            } else if (m_gesture == TGesture::None) {
                BeginGesture(m_cursor, true, Qt::NoModifier);
                // BeginGesture has set Mouse. As Keyboard, the gesture ignores the pointer's moves
                // and releases, and follows MoveCursor until the second Enter.
                m_gesture = TGesture::Keyboard;
            }
            break;
        }
        update();
        return;
    }
    if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier &&
        (m_gesture != TGesture::None || m_selection)) {
        // Escape first drops what is under way; only then does it close the editor.
        if (m_gesture != TGesture::None)
            CancelGesture();
        else
            Deselect();
        return;
    }
    // An Escape with nothing left to drop comes this far, and the base class ignores it, so it
    // goes on to the parent.
    QWidget::keyPressEvent(event);
}
