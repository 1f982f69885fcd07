/*
 * Puts questions, notices and errors to the user, and asks for file names, a line of text or a
 * picture choice, in modal dialogs that block the caller until they close. The message boxes share
 * one path: messageBox has NewMessageBox trim the text and build the box, runs it, and hands back
 * the button pressed, which Confirm and AskToSave turn into their own answers. The other methods
 * build their dialog on the stack, run it and read the result before it is destroyed. Cancelling
 * is no error: it comes back as an empty text, an empty list or no value, which the caller must
 * check for.
 */
#include "Dialogs.h"

#include "Maker.h"
#include "OnScreen.h"
#include "PictureChoiceDialog.h"
#include "PictureDecode.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#include <algorithm>

// Qt splits the filters at ";;" and offers the first one at the start. A translation must keep the
// patterns in brackets, as Qt matches files by them.
QString ModelFileFilter() {
    return QFileDialog::tr("PDB Files (*.pdb);;All Files (*)");
}

namespace {

// What a message box shows at most: a list of hundreds of names, or one name
// of millions of characters, must leave the box on the screen and the window
// responsive. The whole text, up to a bound, is under Show Details.
constexpr int MaxShownLines = 20;
// Counted in QChar units, not in width on the screen.
constexpr int MaxShownLineLength = 160;
constexpr qsizetype MaxDetailLength = 64 * 1024;

// The ellipsis counts towards the bound: a line of 200 characters becomes its first 159 and the
// ellipsis, 160 in all.
QString shortLine(const QString &line) {
    return line.size() <= MaxShownLineLength ? line : line.left(MaxShownLineLength - 1) + QChar(0x2026);
}

} // namespace

// The caller owns the box and has still to show it. The parent may delete it too, so the returned
// pointer must not outlive the parent.
std::unique_ptr<QMessageBox> NewMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton) {
    // The text is left empty here, as the whole of it may be too long to lay out; only the trimmed
    // lines are set further down.
    auto owned = std::make_unique<QMessageBox>(icon, ProgramTitle(), QString(), buttons, parent);
    QMessageBox &box = *owned;
    // Without this Qt guesses the format, and a name that looks like HTML would be shown as
    // markup.
    box.setTextFormat(Qt::PlainText);
    QStringList lines = text.split(QLatin1Char('\n'));
    // Either bound is enough: a single line of 161 characters also gets shortened and put under
    // Show Details.
    const bool long_ = lines.size() > MaxShownLines ||
                       std::any_of(lines.cbegin(), lines.cend(),
                                   [](const QString &line) { return line.size() > MaxShownLineLength; });
    if (long_) {
        // The question or the reason usually ends the text: the last lines stay.
        constexpr int Head = MaxShownLines - 4;
        // 16 first lines, the line that counts the hidden ones and 3 last lines make the 20
        // allowed.
        constexpr int Tail = 3;
        if (lines.size() > MaxShownLines) {
            const QStringList tail = lines.mid(lines.size() - Tail);
            // At least 2, since this runs from 21 lines on: 21 - 16 - 3 = 2. A text of 50 lines
            // hides 31.
            const qsizetype hidden = lines.size() - Head - Tail;
            // The tail has to be copied before this cuts it off.
            lines = lines.mid(0, Head);
            lines << QCoreApplication::translate("TDialogs", "(%n more lines under Show Details)", nullptr,
                                                 int(hidden))
                  << tail;
        }
        for (QString &line : lines)
            line = shortLine(line);
        // Taken from the untouched text, not from the shortened lines, so the details also hold
        // what was left out above.
        box.setDetailedText(text.size() <= MaxDetailLength ? text
                                                           : text.left(MaxDetailLength) + QChar(0x2026));
    }
    box.setText(lines.join(QLatin1Char('\n')));
    // With NoButton the choice of the default is left to Qt.
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    KeepOnScreen(&box);
    return owned;
}

namespace {

int messageBox(QWidget *parent, QMessageBox::Icon icon, const QString &text,
               QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
    // The temporary pointer lives to the end of this statement, so the box is destroyed only once
    // exec has returned.
    return NewMessageBox(parent, icon, text, buttons, defaultButton)->exec();
}

} // namespace

bool TQtDialogs::Confirm(QWidget *parent, const QString &text) {
    // With No the only button of its role, Qt makes it the Escape button.
    return messageBox(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                      QMessageBox::Yes) == QMessageBox::Yes;
}

TSaveAnswer TQtDialogs::AskToSave(QWidget *parent, const QString &text) {
    switch (messageBox(parent, QMessageBox::Question, text,
                       QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save)) {
    case QMessageBox::Save:
        return TSaveAnswer::Save;
    case QMessageBox::Discard:
        return TSaveAnswer::Discard;
    // Whatever is not a clear Save or Discard counts as Cancel, so closing the box never discards
    // changes.
    default:
        return TSaveAnswer::Cancel;
    }
}

void TQtDialogs::Inform(QWidget *parent, const QString &text) {
    messageBox(parent, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

void TQtDialogs::ShowError(QWidget *parent, const QString &text) {
    messageBox(parent, QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

namespace {
// The open and save dialogs differ only in their title and whether the file must exist.
QString askForFile(QWidget *parent, const QString &title, const char *name, bool save,
                   const QString &initialPath) {
    QFileDialog dialog(parent, title, initialPath, ModelFileFilter());
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Added only to a name typed without a suffix: "notes" becomes "notes.pdb".
    dialog.setDefaultSuffix(QStringLiteral("pdb"));
    if (!initialPath.isEmpty())
        dialog.selectFile(initialPath);
    // An empty result thus means that no file was chosen.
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
    // A format "png" gives the pattern "*.png"; Qt wants the patterns of one filter separated by
    // spaces, hence the join below.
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
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(text);
    KeepOnScreen(&dialog);
    // A cancelled dialog and an accepted empty field both give an empty text, so a caller testing
    // for emptiness treats them alike.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

// Asks before replacing an existing file (QFileDialog's default).
QString TQtDialogs::SaveItemFileName(QWidget *parent, const QString &suggested, bool picture) {
    QFileDialog dialog(
        parent, picture ? QFileDialog::tr("Export Picture") : QFileDialog::tr("Export Text"), QString(),
        picture ? QFileDialog::tr("PNG Pictures (*.png)") : QFileDialog::tr("Text Files (*.txt)"));
    dialog.setObjectName(QStringLiteral("ExportDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Follows the same flag as the title and the filter, so "cat" is saved as "cat.png" or
    // "cat.txt".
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
    // Picking an index.json is how an exported folder is chosen, as this dialog selects files and
    // not folders.
    patterns << QStringLiteral("*.txt") << QStringLiteral("index.json");
    QFileDialog dialog(
        parent, QCoreApplication::translate("TDialogs", "Import"), QString(),
        QCoreApplication::translate("TDialogs", "Pictures, Texts and Exported Folders (%1);;All Files (*)")
            .arg(patterns.join(QLatin1Char(' '))));
    dialog.setObjectName(QStringLiteral("ImportDialog1"));
    // Unlike ExistingFile, this lets several files be picked at once.
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

std::optional<TPictureChoice> TQtDialogs::AskPictureChoice(QWidget *parent, const TPictureChoice &initial) {
    TPictureChoiceDialog dialog(initial, parent);
    KeepOnScreen(&dialog);
    // No value tells a cancelled dialog apart from one accepted with the initial choice unchanged.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Choice();
}

QString TQtDialogs::ExportFolderName(QWidget *parent) {
    QFileDialog dialog(parent, QCoreApplication::translate("TDialogs", "Export"));
    dialog.setObjectName(QStringLiteral("ExportFolderDialog1"));
    // The result is a folder's path; the option below keeps plain files out of the list.
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
