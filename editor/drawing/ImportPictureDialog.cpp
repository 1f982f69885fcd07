/*
 * Turns a picture into one block of one-bit pixels per dithering method and lets the user pick
 * one. Prepare() places the picture for the chosen placement, target and crop and ends in
 * Convert(), which runs each method in Methods on the prepared picture and hands the block to its
 * preview. A change of placement, target or crop therefore goes through Prepare(), a slider change
 * through Convert() alone. A drag on a preview comes back as a signal that moves the shared crop.
 * A method's enum value serves as button id, preview index and result index at once.
 */
#include "ImportPictureDialog.h"

#include "OnScreen.h"
#include "PictureImage.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

using namespace PictureOps;

// One method's result at 1:1 with its name below; a button of the method
// group, and the place to drag the crop of a filled placement.
class TConvertPreview : public QAbstractButton {
    Q_OBJECT
public:
    TConvertPreview(const QString &caption, QWidget *parent) : QAbstractButton(parent) {
        setText(caption);
        setCheckable(true);
        setFocusPolicy(Qt::StrongFocus);
    }
    void SetBlock(const TPixelBlock &block) {
        // A new QImage is uninitialised, so the loop writes clear pixels as well as set ones. In
        // this format setPixel takes an index into the colour table, not a colour.
        m_image = QImage(block.Width, block.Height, QImage::Format_Mono);
        m_image.setColorTable(PictureColours());
        for (int y = 0; y < block.Height; ++y)
            for (int x = 0; x < block.Width; ++x)
                m_image.setPixel(x, y, block.At(x, y) ? 1 : 0);
        // The block's size differs between the whole drawing and a selection, so the layout has to
        // ask for the hint again.
        updateGeometry();
        update();
    }
    // Before the first SetBlock() the hint is based on Width by Height; the dialog's constructor
    // relies on that when it arranges the previews ahead of any result. A 100 x 64 picture gives
    // 120 + 12 = 132 wide, and 64 + 18 plus one line of text high.
    QSize sizeHint() const override {
        const QSize picture = m_image.isNull() ? QSize(Width, Height) : m_image.size();
        return {std::max(picture.width(), 120) + 2 * Margin,
                picture.height() + 2 * Margin + fontMetrics().height() + Margin};
    }

signals:
    void Dragged(QPoint delta);

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        const QPoint at((width() - m_image.width()) / 2, Margin);
        if (isChecked())
            painter.fillRect(rect(), palette().highlight());
        else if (hasFocus())
            painter.fillRect(rect(), palette().midlight());
        painter.drawImage(at, m_image);
        painter.setPen(isChecked() ? palette().highlightedText().color() : palette().text().color());
        painter.drawText(QRect(0, Margin + m_image.height(), width(), height() - Margin - m_image.height()),
                         Qt::AlignCenter, text());
    }
    void mousePressEvent(QMouseEvent *event) override {
        // Remembered before the base class handles the press, which still picks the method, so a
        // drag also selects the result it starts on.
        m_last = event->position().toPoint();
        QAbstractButton::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent *event) override {
        if (event->buttons() & Qt::LeftButton) {
            const QPoint now = event->position().toPoint();
            // The step since the last move event, not since the press: the receiver adds each step
            // to the crop it already has.
            emit Dragged(now - m_last);
            m_last = now;
        }
        QAbstractButton::mouseMoveEvent(event);
    }

private:
    static constexpr int Margin = 6;
    QImage m_image;
    QPoint m_last;
};

namespace {
// Must follow the enum's values from 0 upwards: previews and results are appended in this order
// but looked up by enum value.
const TDitherMethod Methods[] = {TDitherMethod::Threshold, TDitherMethod::Bayer4, TDitherMethod::Bayer8,
                                 TDitherMethod::FloydSteinberg, TDitherMethod::Atkinson};

} // namespace

QString TImportPictureDialog::MethodCaption(TDitherMethod method) {
    switch (method) {
    case TDitherMethod::Threshold:
        return TImportPictureDialog::tr("Threshold");
    case TDitherMethod::Bayer4:
        return TImportPictureDialog::tr("Bayer 4 \u00D7 4");
    case TDitherMethod::Bayer8:
        return TImportPictureDialog::tr("Bayer 8 \u00D7 8");
    case TDitherMethod::FloydSteinberg:
        return TImportPictureDialog::tr("Floyd\u2013Steinberg");
    case TDitherMethod::Atkinson:
        return TImportPictureDialog::tr("Atkinson");
    }
    return {};
}

// The placement box shows a longer text for Fill, with the hint about dragging, so this caption is
// not what it lists there.
QString TImportPictureDialog::PlacementCaption(TPlacement placement) {
    switch (placement) {
    case TPlacement::Inside:
        return tr("Fit inside");
    case TPlacement::Fill:
        return tr("Fill");
    case TPlacement::Corner:
        return tr("Top-left corner, unscaled");
    }
    return {};
}

TImportPictureDialog::TImportPictureDialog(const QImage &picture, const QImage &corner, QSize selection,
                                           QWidget *parent)
    : QDialog(parent), m_picture(picture), m_corner(corner), m_selection(selection) {
    setObjectName(QStringLiteral("ImportPictureDialog"));
    setWindowTitle(tr("Import Picture"));
    // Everything but OK and Cancel scrolls where the screen is too small for it.
    auto *outer = new QVBoxLayout(this);
    auto *area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("ImportArea"));
    area->setAccessibleName(tr("Import settings and results"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto *content = new QWidget(area);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *top = new QHBoxLayout;
    auto *placementLabel = new QLabel(tr("&Placement:"), this);
    m_placement = new QComboBox(this);
    m_placement->setObjectName(QStringLiteral("Placement"));
    m_placement->setAccessibleName(tr("Placement"));
    // The enum value travels as item data, and Prepare() and MoveCrop() read that instead of the
    // index, so the items may be reordered.
    m_placement->addItem(PlacementCaption(TPlacement::Inside), static_cast<int>(TPlacement::Inside));
    m_placement->addItem(tr("Fill (drag a result to move the crop)"), static_cast<int>(TPlacement::Fill));
    m_placement->addItem(PlacementCaption(TPlacement::Corner), static_cast<int>(TPlacement::Corner));
    placementLabel->setBuddy(m_placement);
    top->addWidget(placementLabel);
    top->addWidget(m_placement);
    top->addStretch(1);
    layout->addLayout(top);
    // On a row of their own: beside the placement they would make the dialog too wide for a small screen.
    auto *into = new QHBoxLayout;
    m_intoWhole = new QRadioButton(tr("Into the &whole drawing"), this);
    m_intoWhole->setObjectName(QStringLiteral("IntoWhole"));
    m_intoSelection = new QRadioButton(tr("Into the s&election"), this);
    m_intoSelection->setObjectName(QStringLiteral("IntoSelection"));
    // With no selection this button can't be picked, so Prepare() never takes an empty m_selection
    // as its target.
    m_intoSelection->setEnabled(!selection.isEmpty());
    (selection.isEmpty() ? m_intoWhole : m_intoSelection)->setChecked(true);
    into->addWidget(m_intoWhole);
    into->addWidget(m_intoSelection);
    into->addStretch(1);
    layout->addLayout(into);

    auto *grid = new QGridLayout;
    // Sliders hold whole numbers, hundredths of the real value: gamma runs from 0.20 to 5.00 and
    // starts at 1.00.
    m_brightness = NewSlider("Brightness", tr("&Brightness"), -100, 100, 0, grid, 0);
    m_contrast = NewSlider("Contrast", tr("&Contrast"), -100, 100, 0, grid, 1);
    m_gamma = NewSlider("Gamma", tr("&Gamma"), 20, 500, 100, grid, 2);
    m_threshold = NewSlider("Threshold", tr("&Threshold"), 0, 100, 50, grid, 3);
    layout->addLayout(grid);

    // The results side by side, in as many rows as the screen's width asks.
    auto *results = new QGridLayout;
    const QScreen *screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    m_methods = new QButtonGroup(this);
    int column = 0;
    int row = 0;
    for (const TDitherMethod method : Methods) {
        auto *preview = new TConvertPreview(MethodCaption(method), this);
        preview->setObjectName(QStringLiteral("Result_") + MethodName(method));
        preview->setAccessibleName(tr("%1 result").arg(MethodCaption(method)));
        m_methods->addButton(preview, static_cast<int>(method));
        connect(preview, &TConvertPreview::Dragged, this, &TImportPictureDialog::MoveCrop);
        // Wraps when one more preview would not fit. With a hint 268 wide, a spacing of 6 and a
        // screen of 1024, the third needs 3 * 274 + 60 = 882 and stays, the fourth needs 1156 and
        // starts a row. The column test keeps a preview wider than the screen from leaving an
        // empty row.
        if (column > 0 &&
            (column + 1) * (preview->sizeHint().width() + results->spacing()) + 60 > screenWidth) {
            column = 0;
            ++row;
        }
        results->addWidget(preview, row, column++);
        m_previews << preview;
    }
    // One button is checked from the start and the exclusive group keeps it so, which Method() and
    // Result() depend on.
    m_previews.value(static_cast<int>(TDitherMethod::FloydSteinberg))->setChecked(true);
    layout->addLayout(results);

    // Set only once the layout is filled; QScrollArea wants the layout in place before it takes
    // the widget.
    area->setWidget(content);
    // As large as its content, as far as the screen allows.
    const QSize wanted = content->sizeHint();
    // On a screen of 1024 x 768 the area asks for at most 921 x 537, which leaves height for the
    // buttons below it.
    area->setMinimumSize(
        std::min(wanted.width(), screenWidth * 9 / 10),
        std::min(wanted.height(), (screen ? screen->availableGeometry().height() : 768) * 7 / 10));
    outer->addWidget(area, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(buttons);
    KeepOnScreen(this);

    // Connected last, so that setting the initial values above does not start a conversion on a
    // half-built dialog.
    connect(m_placement, &QComboBox::currentIndexChanged, this, [this] { Prepare(); });
    // The two radio buttons exclude each other, so this one toggles on either choice and one
    // connection is enough.
    connect(m_intoWhole, &QRadioButton::toggled, this, [this] { Prepare(); });
    for (QSlider *slider : {m_brightness, m_contrast, m_gamma, m_threshold})
        connect(slider, &QSlider::valueChanged, this, [this] { Convert(); });
    // Fills m_results, so Result() is valid even if the user changes nothing.
    Prepare();
}

// Adds one row of caption, slider and value text. The lambda keeps the name pointer for as long as
// the label lives, so pass a string literal, not a temporary buffer.
QSlider *TImportPictureDialog::NewSlider(const char *name, const QString &label, int minimum, int maximum,
                                         int value, QGridLayout *grid, int row) {
    auto *caption = new QLabel(label, this);
    auto *slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setAccessibleName(QString(label).remove(QLatin1Char('&')));
    // Range before value: a slider's default maximum of 99 would cut gamma's 100 down.
    slider->setRange(minimum, maximum);
    slider->setValue(value);
    caption->setBuddy(slider);
    auto *shown = new QLabel(this);
    shown->setObjectName(QString::fromLatin1(name) + QStringLiteral("Value"));
    // Room for the widest percentage, so the column keeps its width while a slider moves.
    shown->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("-100 %")));
    const auto show = [shown, slider, name] {
        // In the user's own way of writing numbers: "1,50" in German.
        const QLocale locale;
        shown->setText(qstrcmp(name, "Gamma") == 0
                           ? locale.toString(slider->value() / 100.0, 'f', 2)
                           : QStringLiteral("%1 %").arg(locale.toString(slider->value())));
    };
    show();
    connect(slider, &QSlider::valueChanged, shown, show);
    grid->addWidget(caption, row, 0);
    grid->addWidget(slider, row, 1);
    grid->addWidget(shown, row, 2);
    return slider;
}

TConvertSettings TImportPictureDialog::Settings(TDitherMethod method) const {
    TConvertSettings settings;
    settings.Method = method;
    settings.Tone.Brightness = m_brightness->value() / 100.0;
    settings.Tone.Contrast = m_contrast->value() / 100.0;
    settings.Tone.Gamma = m_gamma->value() / 100.0;
    settings.Threshold = m_threshold->value() / 100.0;
    return settings;
}

// The crop is kept while another placement is chosen, so going back to Fill finds it where it was.
// Only the corner placement reads m_corner.
void TImportPictureDialog::Prepare() {
    TPrepareSettings settings;
    settings.Placement = static_cast<TPlacement>(m_placement->currentData().toInt());
    settings.Crop = m_crop;
    if (IntoSelection())
        settings.Target = m_selection;
    m_prepared = TPreparedPicture(settings.Placement == TPlacement::Corner ? m_corner : m_picture, settings);
    Convert();
}

void TImportPictureDialog::Convert() {
    m_results.clear();
    for (const TDitherMethod method : Methods) {
        m_results.push_back(ConvertPicture(m_prepared, Settings(method)));
        m_previews.value(static_cast<int>(method))->SetBlock(m_results.back());
    }
}

// The crop is a fraction from 0 to 1 of the part that sticks out, so a drag in pixels is divided
// by that overflow. A 400 x 200 picture filling 100 x 100 is scaled to 200 x 100 and overflows by
// 100 across; dragging 10 right from 0.5 gives 0.4.
void TImportPictureDialog::MoveCrop(QPoint delta) {
    if (static_cast<TPlacement>(m_placement->currentData().toInt()) != TPlacement::Fill)
        return;
    // The crop moves with the pointer: dragging right shows more of the left.
    const QSize target = m_prepared.Size();
    // At least 1, since the axis that fits exactly has an overflow of 0 and the other formula can
    // even turn negative.
    const double overflowX =
        std::max(1.0, m_picture.width() * double(target.height()) / m_picture.height() - target.width());
    const double overflowY =
        std::max(1.0, m_picture.height() * double(target.width()) / m_picture.width() - target.height());
    m_crop.setX(std::clamp(m_crop.x() - delta.x() / overflowX, 0.0, 1.0));
    m_crop.setY(std::clamp(m_crop.y() - delta.y() / overflowY, 0.0, 1.0));
    Prepare();
}

bool TImportPictureDialog::IntoSelection() const {
    return m_intoSelection->isChecked();
}

TDitherMethod TImportPictureDialog::Method() const {
    return static_cast<TDitherMethod>(m_methods->checkedId());
}

// The reference points into m_results, which the next Convert() clears; copy the block if it must
// outlive that or the dialog.
const TPixelBlock &TImportPictureDialog::Result() const {
    return m_results.at(static_cast<std::size_t>(m_methods->checkedId()));
}

#include "ImportPictureDialog.moc"
