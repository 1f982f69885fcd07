#pragma once
// The drawing editor: a window of its own on one drawing, with the canvas,
// the tools, the whole-picture commands, its own undo history and the
// drawing at 1x and 2x beside it. OK hands the picture back (accepted);
// Cancel, Escape and the close box drop it, asking first when something was
// drawn. Its size, zoom and options are remembered in the settings file.

#include "DrawingCanvas.h"

#include <QDialog>

#include <functional>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QScrollArea;
class QToolBar;
class TDialogs;
class TPicturePreview;
enum class TGeneratorKind;

class TDrawingEditor : public QDialog {
    Q_OBJECT
public:
    TDrawingEditor(const QString &name, const TPicture &picture, TDialogs &dialogs,
                   QWidget *parent = nullptr);

    TDrawingCanvas *Canvas() const { return m_canvas; }
    // Import Picture on a file: read, then the conversion dialog.
    void ImportPicture(const QString &path);
    const TPicture &Picture() const { return m_canvas->Picture(); }
    // The font's name in the user's language, with its menu item's access key.
    static QString FontName(const PixelText::TPixelFont &font);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

public slots:
    void reject() override;

private:
    QAction *NewAction(const char *name, const QString &text, const QKeySequence &key = {});
    QAction *ToolAction(const char *name, const QString &text, const QKeySequence &key,
                        TDrawingCanvas::TTool tool);
    QAction *Toggle(const char *name, const QString &text, bool on, const QKeySequence &key = {});
    void CreateActions();
    void CreateTextActions();
    // The Text tool's font, bold and alignment, behind a button after the tools on a tool bar.
    void AddTextOptions(QToolBar *bar);
    void CreateMenus();
    void CreateLayout();
    void SetIcons();
    void ReadSettings();
    void WriteSettings() const;

    void SetZoom(int zoom, QPoint keep = QPoint(-1, -1));
    void ZoomToFit();
    // The largest zoom at which the whole drawing shows in a canvas area of that size.
    static int FittingZoom(QSize room);
    // The first showing: the window within the screen, the whole drawing in view.
    void PlaceOnScreen();
    void UpdateStatus(TPixelPoint pixel, bool inside);
    void UpdateCommands();
    void CopySelection(bool cut);
    // Paste floats the clipboard's picture at the top-left corner; Paste in
    // Place floats a piece copied from a drawing editor's selection where it
    // was copied from (any other picture where Paste puts it).
    void PasteFromClipboard(bool inPlace = false);
    // Edit > Repeat: the count and step asked in a small dialog, then the copies as one step.
    void RepeatSelection();
    // View > Grid Spacing: the spacing asked in a small dialog.
    void AskGridSpacing();
    // The brush's size and shape from Tools > Brush to the canvas.
    void ApplyBrush();
    void StepBrushSize(int by);
    void ShiftPicture(int dx, int dy);
    // Picture > Insert: the generator's dialog, its template shown on the canvas as the values
    // change, into the selection where there is one, else into the whole drawing; OK makes it
    // one step named for the generator, Cancel leaves the drawing as it was.
    void InsertGenerated(TGeneratorKind kind);
    // A Picture command: on the selected pixels where there is a selection, else on the whole picture.
    void PictureCommand(const QString &step, const std::function<void(TPicture &)> &onPicture,
                        const std::function<void(PictureOps::TPixelBlock &)> &onSelection);
    // The view scrolls to keep the keyboard's pixel cursor in sight.
    void KeepCursorInView();
    void ApplyOptions();
    // The Text tool's font, bold and alignment, from its menu items and tool bar to the canvas.
    void SetTextFont(int index);
    void ApplyTextStyle();

    TDialogs &m_dialogs;
    TDrawingCanvas *m_canvas = nullptr;
    QScrollArea *m_scroll = nullptr;
    QScrollArea *m_side = nullptr; // the previews
    TPicturePreview *m_preview1 = nullptr;
    TPicturePreview *m_preview2 = nullptr;
    QLabel *m_status = nullptr;
    QToolBar *m_tools = nullptr;
    QActionGroup *m_toolGroup = nullptr;
    QString m_pointed;
    QSize m_dragSize; // of the shape or selection being dragged (invalid: none)
    // The size and zoom remembered from the last time (invalid, 0: none).
    QSize m_savedSize;
    int m_savedZoom = 0;
    bool m_placed = false;
    // The zoom follows the window's size until the user chooses one.
    bool m_zoomFollowsWindow = false;

    QAction *Undo1 = nullptr;
    QAction *Redo1 = nullptr;
    QAction *Cut1 = nullptr;
    QAction *Copy1 = nullptr;
    QAction *Paste1 = nullptr;
    QAction *PasteInPlace1 = nullptr;
    QAction *Repeat1 = nullptr;
    QAction *Delete1 = nullptr;
    QAction *Deselect1 = nullptr;
    QList<QAction *> m_toolActions;
    QAction *PixelPerfect1 = nullptr;
    QAction *FilledShapes1 = nullptr;
    QAction *EightConnected1 = nullptr;
    QAction *MirrorLeftRight1 = nullptr;
    QAction *MirrorTopBottom1 = nullptr;
    QAction *SwapColours1 = nullptr;
    QAction *TransparentWhite1 = nullptr;
    QActionGroup *m_brushSizes = nullptr;  // Tools > Brush's sizes, 1 to 5 pixels
    QActionGroup *m_brushShapes = nullptr; // square, round
    QAction *BrushSmaller1 = nullptr;
    QAction *BrushLarger1 = nullptr;
    QActionGroup *m_patterns = nullptr;  // Tools > Pattern's items, in the order of TPattern
    QActionGroup *m_fontGroup = nullptr; // Tools > Font's items, one per font
    QAction *TextBold1 = nullptr;
    QAction *AlignLeft1 = nullptr;
    QAction *AlignCentre1 = nullptr;
    QAction *AlignRight1 = nullptr;
    QString m_fontNotice; // a font the settings name but no font has
    QAction *ImportPicture1 = nullptr;
    QAction *Clear1 = nullptr;
    QAction *Invert1 = nullptr;
    QAction *FlipHorizontal1 = nullptr;
    QAction *FlipVertical1 = nullptr;
    QAction *RotateLeft1 = nullptr;
    QAction *RotateRight1 = nullptr;
    QAction *Rotate1 = nullptr;
    QList<QAction *> m_shiftActions;
    QList<QAction *> m_insertActions; // Picture > Insert's generators
    QAction *ZoomIn1 = nullptr;
    QAction *ZoomOut1 = nullptr;
    QAction *ZoomFit1 = nullptr;
    QAction *ZoomActual1 = nullptr;
    QAction *Grid1 = nullptr;
    QAction *GridSpacing1 = nullptr;
    QAction *SnapToGrid1 = nullptr;
    QAction *ShowChanges1 = nullptr;
};
