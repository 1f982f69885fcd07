/*
 * Asks for a placement and a dithering method in two drop-down boxes and returns them as one
 * value. The constructor fills the boxes and selects the initial choice; Choice reads them back
 * through the number stored with each item, so captions and their order carry no meaning.
 */
#include "PictureChoiceDialog.h"

#include "ImportPictureDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QComboBox *newChoice(QWidget *parent, const char *name, const QString &accessibleName) {
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(accessibleName);
    return box;
}
} // namespace

TPictureChoiceDialog::TPictureChoiceDialog(const TPictureChoice &initial, QWidget *parent)
    : QDialog(parent), m_placement(newChoice(this, "Placement", tr("Placement"))),
      m_method(newChoice(this, "Method", tr("Method"))) {
    setObjectName(QStringLiteral("PictureChoiceDialog"));
    setWindowTitle(tr("Import Pictures"));
    // The captions come from TImportPictureDialog, so both dialogs name a choice alike. The enum
    // value goes along as item data, which findData and Choice rely on.
    for (const TPlacement placement : {TPlacement::Corner, TPlacement::Inside, TPlacement::Fill})
        m_placement->addItem(TImportPictureDialog::PlacementCaption(placement), static_cast<int>(placement));
    for (const TDitherMethod method : {TDitherMethod::Threshold, TDitherMethod::Bayer4, TDitherMethod::Bayer8,
                                       TDitherMethod::FloydSteinberg, TDitherMethod::Atkinson})
        m_method->addItem(TImportPictureDialog::MethodCaption(method), static_cast<int>(method));
    m_placement->setCurrentIndex(m_placement->findData(static_cast<int>(initial.placement)));
    m_method->setCurrentIndex(m_method->findData(static_cast<int>(initial.method)));

    auto *form = new QFormLayout;
    // The ampersand gives the label a shortcut key that moves the focus to its box.
    form->addRow(tr("&Placement:"), m_placement);
    form->addRow(tr("&Method:"), m_method);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("How pictures become drawings:"), this);
    layout->addWidget(label);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

TPictureChoice TPictureChoiceDialog::Choice() const {
    // This reads the boxes as they stand, even after Cancel, so the caller has to look at the
    // dialog's result first.
    return {static_cast<TPlacement>(m_placement->currentData().toInt()),
            static_cast<TDitherMethod>(m_method->currentData().toInt())};
}
