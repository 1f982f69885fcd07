#pragma once
// The drawing editor's canvas: the picture at a whole-number zoom, each pixel
// a Zoom x Zoom square from the widget's top-left corner, and the tools that
// draw on it with the mouse or from the keyboard.
//
// The canvas owns the picture being edited and its history of steps (one per
// stroke, shape, fill, selection move or command). A selection that is moved,
// or changed by a command, floats over the picture, the place it left white,
// until it is put down: undoing, any other tool, a command on the whole
// picture, or taking the result.

#include "PictureOps.h"
#include "TextEntry.h"
#include "ZoomedPixels.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class TDrawingCanvas : public QWidget {
    Q_OBJECT
public:
    enum class TTool { Pencil, Eraser, Line, Rectangle, Ellipse, Fill, Select, Text };

    explicit TDrawingCanvas(const TPicture &picture, QWidget *parent = nullptr);

    // The tool's name as the user reads it, also the name of the steps it makes.
    static QString ToolName(TTool tool);

    // The picture as it stands, a floating selection where it floats.
    const TPicture &Picture() const { return m_picture; }
    bool Changed() const { return m_picture != m_original; }

    static constexpr int MinZoom = 1;
    static constexpr int MaxZoom = 16;
    int Zoom() const { return m_zoom; }
    void SetZoom(int zoom);
    // The pixel under a point of the widget (outside the picture for points outside it).
    TPixelPoint PixelAt(QPointF point) const;

    TTool Tool() const { return m_tool; }
    void SetTool(TTool tool);

    // Options of the tools and the view.
    void SetPixelPerfect(bool on) { m_pixelPerfect = on; }
    void SetFilledShapes(bool on) { m_filled = on; }
    void SetEightConnected(bool on) { m_eightConnected = on; }
    void SetSymmetry(PictureOps::TSymmetry symmetry) { m_symmetry = symmetry; }
    void SetGrid(bool on);
    // The spacing of the grid's stronger lines, 2 to 40 pixels: the grid points
    // that Snap to Grid takes, and the step of Shift+arrows.
    static constexpr int MinGridSpacing = 2;
    static constexpr int MaxGridSpacing = 40;
    int GridSpacing() const { return m_gridSpacing; }
    void SetGridSpacing(int spacing);
    // Shapes' corners and ends, a selection's edges, a moved selection's and a
    // text's top-left pixel go to the nearest grid point.
    void SetSnapToGrid(bool on) { m_snap = on; }
    // While on, the white pixels of a floating selection or text let what lies
    // under them show; a piece floating now is shown anew at once.
    void SetTransparentWhite(bool on);
    bool TransparentWhite() const { return m_transparentWhite; }
    // The Pencil's and the Eraser's brush.
    PictureOps::TBrush Brush() const { return m_brush; }
    void SetBrush(PictureOps::TBrush brush);
    // What Fill and the filled shapes fill with.
    void SetPattern(PictureOps::TPattern pattern) { m_pattern = pattern; }
    void SetShowChanges(bool on);
    // The left button draws black and the right white, or the other way round.
    void SwapColours() { m_swapped = !m_swapped; }
    bool ColoursSwapped() const { return m_swapped; }

    // The history of the editor's own steps.
    bool CanUndo() const { return !m_undo.empty() || FloatPending() || TextTyped(); }
    bool CanRedo() const { return !m_redo.empty(); }
    // The names of the steps Undo and Redo would take ("Line", "Fill"); empty when there is none.
    QString UndoName() const;
    QString RedoName() const;
    void Undo();
    void Redo();

    // A command on the whole picture, as one step of that name.
    void Apply(const QString &name, const std::function<void(TPicture &)> &command);
    // A command on the selected pixels, as one step of that name; nothing
    // without a selection. The selection is lifted and stays selected,
    // floating, so that commands can follow one another on it. A command
    // that changes the block's size (a quarter turn) leaves it centred where
    // it was; what reaches off the picture is kept until it is put down.
    void ApplyToSelection(const QString &name, const std::function<void(PictureOps::TPixelBlock &)> &command);

    // The selection: its rectangle (may reach off the picture while it floats).
    std::optional<TPixelRect> Selection() const { return m_selection; }
    // The selected pixels, for Copy; nothing without a selection.
    std::optional<PictureOps::TPixelBlock> SelectedPixels() const;
    // Makes the selected place white (a floating selection goes) as one step.
    void DeleteSelection();
    // Puts the floating selection down and forgets the selection.
    void Deselect();
    // A piece from the clipboard, floating at the top-left corner (or at `at`) until put down.
    void PasteFloating(const PictureOps::TPixelBlock &block, TPixelPoint at = {});
    // Edit > Repeat: count copies of the selection, each moved by (dx, dy) from
    // the one before, as one step (a floating selection is put down first, its
    // own step). The selection then lies on the last copy, put down, so that
    // another Repeat goes on from there; nothing without a selection.
    void RepeatSelection(int count, int dx, int dy);
    // Moves the selection by whole pixels, lifting it first.
    void NudgeSelection(int dx, int dy);
    // Puts pixels over the picture as one step: at the top-left corner, or
    // at the selection's (a floating selection is put down first).
    void PutPixels(const PictureOps::TPixelBlock &block, bool atSelection);

    // A preview drawn over the picture while a dialog's values change (Picture >
    // Insert). The first one puts down what is under way (a shape, a text, a
    // floating selection, each its own step) and keeps the picture as it then
    // stands; each one draws over that kept picture and shows the pixels that
    // changed. KeepPreview makes the last one a step of that name; DropPreview
    // brings the kept picture back. Either ends the preview.
    void Preview(const std::function<void(TPicture &)> &draw);
    void KeepPreview(const QString &name);
    void DropPreview();
    bool Previewing() const { return m_previewing; }

    // The Text tool: the font, bold and alignment of the text being typed and of the next one.
    const PixelText::TTextStyle &TextStyle() const { return m_textStyle; }
    void SetTextStyle(const PixelText::TTextStyle &style);
    // A text is being typed: every key that types goes into it.
    bool Typing() const { return m_text.has_value(); }
    const TTextEntry *TextEntry() const { return m_text ? &*m_text : nullptr; }
    // Starts a text with its top-left pixel there (within the selection, when
    // the pixel is in it), in black or white. A text under way is put down first.
    void BeginText(TPixelPoint at, bool black);
    // Puts the text being typed down on the picture, as one step.
    void PlaceText();
    // Drops the text being typed, leaving the picture as it was before it.
    void DropText();

    // The keyboard's pixel cursor.
    TPixelPoint Cursor() const { return m_cursor; }

    QSize sizeHint() const override;

signals:
    // The picture changed within the rectangle (for the previews).
    void PictureChanged();
    // The history or the selection changed (for the commands' enabled state).
    void StateChanged();
    // The pointer or the keyboard cursor is over a pixel (or left the picture).
    void PixelPointed(TPixelPoint pixel, bool inside);
    // A shape or a selection being dragged has this size in pixels (an invalid size: the drag ended).
    void DragSized(QSize size);
    // The keyboard's pixel cursor moved: the rectangle of the widget to keep in view.
    void CursorMoved(QRect area);
    // Ctrl+wheel: zoom in (steps > 0) or out, keeping the point under the pointer.
    void ZoomAtRequested(int steps, QPoint position);
    // A file was dropped on the canvas.
    void FileDropped(const QString &path);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool event(QEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    void BeginGesture(TPixelPoint pixel, bool black, Qt::KeyboardModifiers modifiers);
    void ContinueGesture(TPixelPoint pixel, Qt::KeyboardModifiers modifiers);
    void EndGesture(TPixelPoint pixel, Qt::KeyboardModifiers modifiers);
    void CancelGesture();
    void StrokeTo(TPixelPoint pixel);
    void PlotStrokePixel(TPixelPoint pixel);
    void DrawShape(TPixelPoint end, Qt::KeyboardModifiers modifiers);
    void PutPixelAtCursor(bool black);
    // The pixel, moved to the nearest grid point while Snap to Grid is on.
    TPixelPoint Snapped(TPixelPoint pixel) const;
    // The selection a drag from the anchor to the pixel makes: with Snap to
    // Grid, whole grid cells, at least one.
    TPixelRect DraggedSelection(TPixelPoint pixel) const;

    // A key while a text is typed; whether the text took it.
    bool TypeKey(const QKeyEvent *event);
    // Whether the text being typed would take the key (before shortcuts see it).
    bool TextTakesKey(const QKeyEvent *event) const;
    // The text's ink drawn over the picture beneath it, after an edit or a move.
    void ShowText();
    bool TextTyped() const { return m_text && !m_text->Text().empty(); }
    void TypeText(const QString &text);

    void Lift();
    void MoveFloating(TPixelPoint topLeft);
    void PlaceFloating();
    // A move or paste of the floating selection not yet on the history.
    bool FloatPending() const { return m_floating && m_picture != m_liftBase; }
    // Records the floating selection's move or paste so far as its own step; it floats on.
    void SettleFloating();
    void StrokeFromLastDrawn(TPixelPoint pixel);
    // The keys that move the pixel cursor (or a selection); false for other keys.
    bool MoveByKey(int key, Qt::KeyboardModifiers modifiers);

    // A step ended: the picture before it goes on the history under the step's name.
    void Record(const TPicture &before, const QString &name);
    // The picture changed within the pixel rectangle: shown anew there.
    void Changed(TPixelRect pixels);
    void ChangedAll() { Changed(PictureOps::Whole); }
    QRect WidgetRect(TPixelRect pixels) const;
    void MoveCursor(TPixelPoint pixel);

    TPicture m_original;
    TPicture m_picture;
    TZoomedPixels m_zoomed;
    int m_zoom = 4;
    TTool m_tool = TTool::Pencil;
    bool m_pixelPerfect = true;
    bool m_filled = false;
    bool m_eightConnected = false;
    PictureOps::TSymmetry m_symmetry;
    bool m_grid = true;
    int m_gridSpacing = 8;
    bool m_snap = false;
    bool m_transparentWhite = true;
    PictureOps::TBrush m_brush;
    PictureOps::TPattern m_pattern = PictureOps::TPattern::Solid;
    bool m_showChanges = false;
    bool m_swapped = false;

    // A step of the history: the picture on the other side of it, and its name.
    struct TStep {
        TPicture Picture;
        QString Name;
    };
    std::vector<TStep> m_undo;
    std::vector<TStep> m_redo;

    // The gesture under way: a drag of the mouse, or two Enters from the keyboard.
    enum class TGesture { None, Mouse, Keyboard };
    TGesture m_gesture = TGesture::None;
    bool m_black = true;
    TPixelPoint m_anchor;
    TPixelPoint m_last;
    TPicture m_base; // the picture when the gesture began
    std::vector<TPixelPoint> m_stroke;
    TPixelRect m_shapeRect; // pixels the shape shown last covers
    bool m_movingSelection = false;
    TPixelPoint m_floatStart;
    // The last pixel the Pencil or the Eraser drew: Shift+click draws a line from it.
    std::optional<TPixelPoint> m_lastDrawn;

    std::optional<TPixelRect> m_selection;
    bool m_floating = false;
    PictureOps::TPixelBlock m_block;
    TPicture m_under;      // the picture beneath a floating selection
    TPicture m_liftBase;   // the picture before the selection was lifted
    TPixelPoint m_floatAt; // the floating piece's top-left pixel
    QString m_floatStep;   // the step that puts it down: a move or a paste

    PixelText::TTextStyle m_textStyle;
    std::optional<TTextEntry> m_text;
    TPicture m_textBase;    // the picture beneath the text being typed
    TPixelRect m_textShown; // the pixels its block and caret covered when last shown
    bool m_movingText = false;

    bool m_previewing = false;
    TPicture m_previewBase; // the picture beneath the preview

    TPixelPoint m_cursor{Pdb::PictureWidth / 2, Pdb::PictureHeight / 2};
    bool m_showCursor = false;
};
