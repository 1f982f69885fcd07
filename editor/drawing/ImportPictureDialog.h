#pragma once
// Import Picture: a picture from a file turned into one-bit pixels for the
// drawing, every method shown side by side at 1:1 and live as the placement
// and the tone change; the one picked is the result.

#include "PictureConvert.h"

#include <QDialog>
#include <QImage>

class QButtonGroup;
class QComboBox;
class QLabel;
class QRadioButton;
class QSlider;
class TConvertPreview;

class TImportPictureDialog : public QDialog {
    Q_OBJECT
public:
    // picture: the whole picture (perhaps decoded at a reduced size, never
    // smaller than a drawing); corner: its top-left corner as decoded at full
    // size, for the unscaled placement; selection: the size of the drawing's
    // selection, or empty when there is none.
    TImportPictureDialog(const QImage &picture, const QImage &corner, QSize selection,
                         QWidget *parent = nullptr);

    // The names the window shows for the methods and the placements.
    static QString MethodCaption(TDitherMethod method);
    static QString PlacementCaption(TPlacement placement);

    // The chosen method's pixels: the whole drawing's size, or the selection's.
    const PictureOps::TPixelBlock &Result() const;
    bool IntoSelection() const;
    TDitherMethod Method() const;

private:
    QSlider *NewSlider(const char *name, const QString &label, int minimum, int maximum, int value,
                       class QGridLayout *grid, int row);
    void Prepare();
    void Convert();
    TConvertSettings Settings(TDitherMethod method) const;
    void MoveCrop(QPoint delta);

    QImage m_picture;
    QImage m_corner;
    QSize m_selection;
    TPreparedPicture m_prepared;
    QPointF m_crop{0.5, 0.5};

    QComboBox *m_placement = nullptr;
    QRadioButton *m_intoWhole = nullptr;
    QRadioButton *m_intoSelection = nullptr;
    QSlider *m_brightness = nullptr;
    QSlider *m_contrast = nullptr;
    QSlider *m_gamma = nullptr;
    QSlider *m_threshold = nullptr;
    QButtonGroup *m_methods = nullptr;
    QList<TConvertPreview *> m_previews;
    std::vector<PictureOps::TPixelBlock> m_results;
};
