#include "Dialogs.h"

#include "PictureChoiceDialog.h"
#include "PictureCorner.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

QString ModelFileFilter() {
    return QFileDialog::tr("PDB Files (*.pdb);;All Files (*)");
}

bool TQtDialogs::Confirm(QWidget *parent, const QString &text) {
    // With No the only button of its role, Qt makes it the Escape button.
    return QMessageBox::question(parent, QApplication::applicationDisplayName(), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

TSaveAnswer TQtDialogs::AskToSave(QWidget *parent, const QString &text) {
    switch (QMessageBox::question(parent, QApplication::applicationDisplayName(), text,
                                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                  QMessageBox::Save)) {
    case QMessageBox::Save:
        return TSaveAnswer::Save;
    case QMessageBox::Discard:
        return TSaveAnswer::Discard;
    default:
        return TSaveAnswer::Cancel;
    }
}

void TQtDialogs::Inform(QWidget *parent, const QString &text) {
    QMessageBox::information(parent, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

void TQtDialogs::ShowError(QWidget *parent, const QString &text) {
    QMessageBox::critical(parent, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

namespace {
// The open and save dialogs differ only in their title and whether the file must exist.
QString askForFile(QWidget *parent, const QString &title, const char *name, bool save,
                   const QString &initialPath) {
    QFileDialog dialog(parent, title, initialPath, ModelFileFilter());
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("pdb"));
    if (!initialPath.isEmpty())
        dialog.selectFile(initialPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
} // namespace

QString TQtDialogs::OpenFileName(QWidget *parent, const QString &initialPath) {
    return askForFile(parent, QFileDialog::tr("Open"), "OpenDialog1", false, initialPath);
}

// Asks before replacing an existing file (QFileDialog's default).
QString TQtDialogs::SaveFileName(QWidget *parent, const QString &initialPath) {
    return askForFile(parent, QFileDialog::tr("Save As"), "SaveDialog1", true, initialPath);
}

QString TQtDialogs::OpenPictureName(QWidget *parent) {
    QStringList patterns;
    for (const QByteArray &format : ReadPictureFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    QFileDialog dialog(parent, QFileDialog::tr("Import Picture"), QString(),
                       QFileDialog::tr("Pictures (%1);;All Files (*)").arg(patterns.join(QLatin1Char(' '))));
    dialog.setObjectName(QStringLiteral("PictureDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString TQtDialogs::AskText(QWidget *parent, const QString &title, const QString &label,
                            const QString &text) {
    bool ok = false;
    const QString answer = QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, &ok);
    return ok ? answer : QString();
}

// Asks before replacing an existing file (QFileDialog's default).
QString TQtDialogs::SaveItemFileName(QWidget *parent, const QString &suggested, bool picture) {
    QFileDialog dialog(
        parent, picture ? QFileDialog::tr("Export Picture") : QFileDialog::tr("Export Text"), QString(),
        picture ? QFileDialog::tr("PNG Pictures (*.png)") : QFileDialog::tr("Text Files (*.txt)"));
    dialog.setObjectName(QStringLiteral("ExportDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(picture ? QStringLiteral("png") : QStringLiteral("txt"));
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QStringList TQtDialogs::OpenItemFileNames(QWidget *parent) {
    QStringList patterns;
    for (const QByteArray &format : ReadPictureFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    patterns << QStringLiteral("*.txt") << QStringLiteral("index.json");
    QFileDialog dialog(
        parent, QCoreApplication::translate("TDialogs", "Import"), QString(),
        QCoreApplication::translate("TDialogs", "Pictures, Texts and Exported Folders (%1);;All Files (*)")
            .arg(patterns.join(QLatin1Char(' '))));
    dialog.setObjectName(QStringLiteral("ImportDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

std::optional<TPictureChoice> TQtDialogs::AskPictureChoice(QWidget *parent, const TPictureChoice &initial) {
    TPictureChoiceDialog dialog(initial, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Choice();
}

QString TQtDialogs::ExportFolderName(QWidget *parent) {
    QFileDialog dialog(parent, QCoreApplication::translate("TDialogs", "Export"));
    dialog.setObjectName(QStringLiteral("ExportFolderDialog1"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
