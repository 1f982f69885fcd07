/*
 * A small form of labelled number boxes above OK and Cancel. The caller adds the rows after
 * construction, each under a name, and reads the values back by the same names.
 */
#include "NumbersDialog.h"

#include "OnScreen.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

TNumbersDialog::TNumbersDialog(const QString &title, QWidget *parent) : QDialog(parent) {
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    m_form = new QFormLayout;
    layout->addLayout(m_form);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("NumbersButtons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // A small dialog, but at a large scale factor on a small screen it is kept within the screen.
    KeepOnScreen(this);
}

QSpinBox *TNumbersDialog::AddNumber(const char *name, const QString &label, int least, int most, int value,
                                    bool pixels) {
    auto *box = new QSpinBox(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(QString(label).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    // Range before value: a spin box starts with 0 to 99, so a value of 200 set first would be cut
    // to 99.
    box->setRange(least, most);
    box->setValue(value);
    if (pixels)
        box->setSuffix(tr(" px", "pixels, after a number"));
    m_form->addRow(label, box);
    m_numbers.insert(QString::fromLatin1(name), box);
    return box;
}

// An unknown name gives 0, which can't be told from a box that holds 0, so the spelling must match
// the one given to AddNumber().
int TNumbersDialog::Number(const char *name) const {
    const QSpinBox *box = m_numbers.value(QString::fromLatin1(name));
    return box ? box->value() : 0;
}
