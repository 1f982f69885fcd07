// File > Import and File > Export, and files dropped on the window: pictures
// and texts become items as quillo-tool create makes them, and the document
// goes into a folder as quillo-tool export writes it, by the same code.

#include "strtst.h"

#include "AnsiText.h"
#include "Dialogs.h"
#include "ErrorText.h"
#include "ItemFiles.h"
#include "ItemSelection.h"
#include "QuilloDocument.h"
#include "Settings.h"
#include "StorePaths.h"
#include "TextFiles.h"
#include "TreeView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QScopeGuard>
#include <QUrl>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The longest list of files a message shows; the rest are counted.
constexpr qsizetype MostListedFiles = 20;

const QString IndexFileName = QStringLiteral("index.json");

// What a drag of local files carries: one model file, which opens, or
// pictures, texts and folders, which are imported. Nothing else is taken, and
// a drag naming a file that is not UTF-8 is refused.
struct TDroppedFiles {
    QString model;
    QStringList items;
    QByteArray notUtf8; // the first such name, as it was dropped
};

TDroppedFiles droppedFiles(const QMimeData *data) {
    if (!data || !data->hasUrls())
        return {};
    QStringList paths;
    for (const QUrl &url : data->urls()) {
        if (!url.isLocalFile())
            return {};
        // Its %XX decoded as the bytes they are: toLocalFile reads bytes that
        // are not UTF-8 as U+FFFD, and that name may be another file's.
        QByteArray name = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        if (FirstNonUtf8Byte(name) >= 0)
            return {{}, {}, std::move(name)};
        paths << url.toLocalFile();
    }
    const auto isModelFile = [](const QString &path) {
        return path.endsWith(QLatin1String(".pdb"), Qt::CaseInsensitive);
    };
    if (std::none_of(paths.cbegin(), paths.cend(), isModelFile))
        return {{}, paths, {}};
    if (paths.size() == 1)
        return {paths.constFirst(), {}, {}};
    return {}; // a model file opens alone
}

// The wait cursor while something long runs: a file of many items takes seconds.
auto waitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return qScopeGuard([] { QApplication::restoreOverrideCursor(); });
}

// The entries the items read become, numbered from ordinal on as added
// entries are, exactly as AddReadItem would add them.
std::vector<TEntryCopy> entriesOf(const std::vector<TReadItem> &items, std::uint32_t ordinal) {
    std::vector<TEntryCopy> entries;
    entries.reserve(items.size());
    for (const TReadItem &item : items) {
        TEntryCopy &entry = entries.emplace_back();
        entry.Ordinal = ordinal++;
        entry.Name = item.name;
        entry.Drawing = item.drawing;
        if (item.drawing)
            entry.Picture = item.picture;
        else
            entry.Text = item.text;
    }
    return entries;
}

// A message's first letter as a sentence begins.
QString sentence(QString text) {
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

} // namespace

void TForm1::dragEnterEvent(QDragEnterEvent *event) {
    if (MayDropFiles(event->mimeData()))
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent *event) {
    if (!MayDropFiles(event->mimeData()))
        return;
    event->acceptProposedAction();
    DropFiles(event->mimeData());
}

bool TForm1::MayDropFiles(const QMimeData *mime) const {
    const TDroppedFiles dropped = droppedFiles(mime);
    return !dropped.model.isEmpty() || !dropped.items.isEmpty() || !dropped.notUtf8.isEmpty();
}

void TForm1::DropFiles(const QMimeData *mime) {
    const TDroppedFiles dropped = droppedFiles(mime);
    if (!dropped.notUtf8.isEmpty()) {
        Dialogs().ShowError(this, NotUtf8Message(dropped.notUtf8));
        return;
    }
    Guarded([this, &dropped] {
        if (!dropped.items.isEmpty())
            ImportFiles(dropped.items);
        else if (!dropped.model.isEmpty() &&
                 MayDiscardDocument(tr("Discard Changes and Open a Different File?")))
            OpenFile(dropped.model);
    });
}

void TForm1::Import1Click() {
    const QStringList paths = Dialogs().OpenItemFileNames(this);
    if (!paths.isEmpty())
        ImportFiles(paths);
}

void TForm1::ImportFiles(const QStringList &chosen) {
    // A folder export wrote is chosen by its index.
    QStringList paths;
    for (const QString &path : chosen) {
        const QFileInfo info(path);
        paths << (info.fileName() == IndexFileName && !info.isDir() ? info.absolutePath() : path);
    }
    TPictureChoice choice = ReadImportChoice();
    const bool pictures = std::any_of(paths.cbegin(), paths.cend(), [](const QString &path) {
        return !QFileInfo(path).isDir() && !IsNoteFileName(path);
    });
    if (pictures) {
        const std::optional<TPictureChoice> asked = Dialogs().AskPictureChoice(this, choice);
        if (!asked)
            return;
        // Written only when changed: the settings file is saved whole and
        // flushed to the disk, which takes longer than importing a picture.
        if (*asked != choice) {
            choice = *asked;
            WriteImportChoice(choice);
        }
    }
    CommitPendingEdits();

    TItemFiles files;
    {
        const auto restore = waitCursor();
        files = ReadItemFiles(paths, choice, FDocument->Store().Entries().size());
    }
    if (!files.items.empty()) {
        std::vector<TEntryCopy> added =
            entriesOf(files.items, static_cast<std::uint32_t>(FDocument->Count() + 1));
        const QString step = added.size() == 1 ? tr("Import \"%1\"").arg(FromAnsi(added.front().Name))
                                               : tr("Import %n Items", nullptr, int(added.size()));
        const int first = FDocument->AddItems(std::move(added), step);
        ShowItemsFrom(first, files.items.front().drawing);
    }
    if (!files.errors.empty()) {
        QStringList listed;
        for (const TFileError &error : files.errors) {
            if (listed.size() == MostListedFiles)
                break;
            listed << WindowText(error);
        }
        const auto errors = qsizetype(files.errors.size());
        if (errors > listed.size())
            listed << tr("and %n more", nullptr, int(errors - listed.size()));
        Dialogs().ShowError(this,
                            tr("Not imported:") + QStringLiteral("\n\n") + listed.join(QLatin1Char('\n')));
    }
}

void TForm1::ShowItemsFrom(int first, bool drawing) {
    SetSaveControls(FDocument->Count() > 0, true);
    DisableItemCommands();
    if (first < FDocument->Count())
        SelectItem(first);
    else
        SelectRoot(drawing);
}

void TForm1::Export1Click() {
    const TQuilloDrawingDB &db = FDocument->Store();
    CommitPendingEdits(); // what is typed is part of the text
    const QString dir = Dialogs().ExportFolderName(this);
    if (dir.isEmpty())
        return;
    // Never over the model file the document came from.
    const std::optional<FileIdentity> source =
        db.InputFile().empty() ? std::nullopt : IdentityOf(FromStorePath(db.InputFile()));
    // Several items selected: those alone; otherwise every item.
    std::vector<int> only = FSelection->SelectedEntries();
    if (only.size() < 2)
        only.clear();
    bool exists = false;
    std::optional<TFileError> failure;
    {
        const auto restore = waitCursor();
        failure = ExportItems(db, dir, false, source, &exists, only);
    }
    if (exists) {
        if (!Dialogs().Confirm(this, tr("The folder %1 holds files of an earlier export. Replace them?")
                                         .arg(QDir::toNativeSeparators(dir))))
            return;
        const auto restore = waitCursor();
        failure = ExportItems(db, dir, true, source, nullptr, only);
    }
    if (failure)
        Dialogs().ShowError(this, sentence(WindowText(*failure)) + QLatin1Char('.'));
}
