#include "MEAbout.h"

#include "Maker.h"
#include "OnScreen.h"
#include "UrlLabel.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {

// Sizes at 96 dots per inch.
constexpr int ClientWidth = 308;
constexpr int ClientHeight = 213;
constexpr QSize PictureSize(80, 70);
constexpr int TitlePointSize = 10;

// Sized to its text, as the caption decides.
QLabel *newLabel(QWidget *parent, const char *name, const QString &text, QPoint at, const QFont &font) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->move(at);
    label->adjustSize();
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("About"));
    setFixedSize(ClientWidth, ClientHeight);
    // A dialog border: a close box, but no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    KeepOnScreen(this);

    QFont titleFont = font();
    titleFont.setPointSize(TitlePointSize);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAccessibleName(tr("About Quillo Template Editor"));
    // Lowered outside, raised inside: an etched groove.
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setGeometry(8, 8, 291, 161);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setAccessibleName(tr("Quillo Template Editor picture"));
    ProgramIcon->setGeometry(QRect(QPoint(8, 8), PictureSize));
    ProgramIcon->setScaledContents(true);
    // Drawn for the screen's density, so that it stays sharp at 2x.
    ProgramIcon->setPixmap(QIcon(QStringLiteral(":/about.svg")).pixmap(PictureSize, devicePixelRatioF()));

    ProductName = newLabel(Panel1, "ProductName", tr("Quillo Template Editor"), {106, 16}, titleFont);
    Version = newLabel(Panel1, "Version", tr("Version %1").arg(QStringLiteral(QUILLO_VERSION)), {106, 40},
                       titleFont);
    Copyright = newLabel(Panel1, "Copyright", tr("Copyright \u00A9"), {8, 96}, titleFont);

    UrlLabel1 = new TUrlLabel(Panel1);
    UrlLabel1->setObjectName(QStringLiteral("UrlLabel1"));
    UrlLabel1->setText(MakerName());
    UrlLabel1->SetURL(MakerUrl());
    UrlLabel1->setAccessibleName(MakerName());
    UrlLabel1->setAccessibleDescription(tr("Link to %1").arg(MakerUrl()));
    QFont linkFont = UrlLabel1->font();
    linkFont.setPointSize(TitlePointSize);
    UrlLabel1->setFont(linkFont);
    UrlLabel1->move(105, 96);
    UrlLabel1->adjustSize();

    OKButton = new QPushButton(tr("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(116, 180, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    // The only control that takes the focus.
    OKButton->setFocus();
}

// Shown again where the user left it; only the first showing is centred.
void TAboutBox::hideEvent(QHideEvent *event) {
    setAttribute(Qt::WA_Moved);
    QDialog::hideEvent(event);
}
