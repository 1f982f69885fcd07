#include "fHelpScreen.h"

#include <QFile>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>

namespace {

// Sizes at 96 dots per inch.
constexpr int ClientWidth = 429;
constexpr int ClientHeight = 291;

// The getting-started text, one line of the file per line of text.
QString gettingStartedText() {
    QFile file(
        THelpScreen::tr(":/GettingStarted.txt", "the file of the getting-started text in this language"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(file.readAll());
    // The file's own line end after its last line.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

} // namespace

THelpScreen::THelpScreen(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HelpScreen"));
    setWindowTitle(tr("Template Editor Help"));
    setFixedSize(ClientWidth, ClientHeight);
    // A dialog border: a close box, but no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setAccessibleName(tr("Getting started"));
    RichEdit1->setGeometry(10, 8, 409, 241);
    // The text's lines are broken to fit the box in a narrow 8-point face; a
    // wider one would wrap each long line in two.
    RichEdit1->setFont(QFont(QStringLiteral("Arial"), 8));
    RichEdit1->setAcceptRichText(false);
    RichEdit1->setLineWrapMode(QTextEdit::WidgetWidth);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab moves on to the OK button; Enter stays in the text.
    RichEdit1->setTabChangesFocus(true);
    RichEdit1->setPlainText(gettingStartedText());

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), tr("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(184, 259, 61, 25);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    setTabOrder(RichEdit1, BitBtn1);
    // Focus at the first showing; later showings give it back to the control
    // that had it when the window was closed.
    RichEdit1->setFocus();
}

// Shown again where the user left it; only the first showing is centred.
void THelpScreen::hideEvent(QHideEvent *event) {
    setAttribute(Qt::WA_Moved);
    QDialog::hideEvent(event);
}
