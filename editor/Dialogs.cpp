#include "Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

QString ModelFileFilter() {
    return QFileDialog::tr("PDB Files (*.pdb);;All Files (*)");
}

bool TQtDialogs::Confirm(QWidget *parent, const QString &text) {
    // With No the only button of its role, Qt makes it the Escape button.
    return QMessageBox::question(parent, QApplication::applicationDisplayName(), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

void TQtDialogs::Inform(QWidget *parent, const QString &text) {
    QMessageBox::information(parent, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

void TQtDialogs::ShowError(QWidget *parent, const QString &text) {
    QMessageBox::critical(parent, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

QString TQtDialogs::OpenFileName(QWidget *parent, const QString &initialPath) {
    QFileDialog dialog(parent, QFileDialog::tr("Open"), initialPath, ModelFileFilter());
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("pdb"));
    if (!initialPath.isEmpty())
        dialog.selectFile(initialPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString TQtDialogs::SaveFileName(QWidget *parent, const QString &initialPath) {
    QFileDialog dialog(parent, QFileDialog::tr("Save As"), initialPath, ModelFileFilter());
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdb"));
    if (!initialPath.isEmpty())
        dialog.selectFile(initialPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
