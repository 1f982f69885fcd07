// File > Import and File > Export, and files dropped on the window: pictures
// and texts become items as quillo-tool create makes them, and the document
// goes into a folder as quillo-tool export writes it, by the same code.

#include "strtst.h"

#include "AnsiText.h"
#include "Dialogs.h"
#include "ItemCommand.h"
#include "ItemFiles.h"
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
        choice = *asked;
        WriteImportChoice(choice);
    }
    TreeView1->EndLabelEdit(true);
    CommitNote();

    TItemFiles files;
    {
        const auto restore = waitCursor();
        files = ReadItemFiles(paths, choice, FQuilloDrawingDB1.Entries().size());
    }
    if (!files.items.empty()) {
        TQuilloDrawingDB &db = FQuilloDrawingDB1;
        const int first = static_cast<int>(db.Entries().size());
        std::vector<TEntryCopy> added;
        added.reserve(files.items.size());
        for (const TReadItem &item : files.items)
            added.push_back(db.CopyOfEntry(AddReadItem(db, item)));
        const QString step = added.size() == 1 ? tr("Import \"%1\"").arg(FromAnsi(added.front().Name))
                                               : tr("Import %n Items", nullptr, int(added.size()));
        RecordItemsAdded(step, first, std::move(added));
        ShowItemsFrom(first, files.items.front().drawing);
    }
    if (!files.errors.isEmpty()) {
        QStringList listed = files.errors.first(std::min(files.errors.size(), MostListedFiles));
        if (files.errors.size() > listed.size())
            listed << tr("and %n more", nullptr, int(files.errors.size() - listed.size()));
        Dialogs().ShowError(this,
                            tr("Not imported:") + QStringLiteral("\n\n") + listed.join(QLatin1Char('\n')));
    }
}

void TForm1::RecordItemsAdded(const QString &step, int first, std::vector<TEntryCopy> items) {
    FUndoHistory->Push(std::make_unique<TItemsCommand>(
        step, first, std::move(items),
        [this](int at, const auto &copies, bool present) { PutItems(at, copies, present); }));
}

void TForm1::PutItems(int first, const std::vector<TEntryCopy> &items, bool present) {
    TQuilloDrawingDB &db = FQuilloDrawingDB1;
    TreeView1->EndLabelEdit(false);
    ShowNoteText(QString());
    if (present) {
        for (std::size_t k = 0; k < items.size(); ++k)
            db.InsertEntry(first + static_cast<int>(k), items[k]);
    } else {
        // From the last, so that every index still names its item.
        for (auto k = static_cast<int>(items.size()) - 1; k >= 0; --k) {
            db.SetEntryIndex(first + k);
            db.DeleteEntry();
        }
    }
    ShowItemsFrom(first, items.empty() || items.front().Drawing);
}

void TForm1::ShowItemsFrom(int first, bool drawing) {
    SetSaveControls(!FQuilloDrawingDB1.Entries().empty(), true);
    DisableItemCommands();
    RebuildTree();
    if (first < static_cast<int>(FQuilloDrawingDB1.Entries().size()))
        SelectItem(first);
    else
        TreeView1->setCurrentItem(drawing ? DrawingsNode : NotesNode);
}

void TForm1::Export1Click() {
    TQuilloDrawingDB &db = FQuilloDrawingDB1;
    TreeView1->EndLabelEdit(true);
    CommitNote(); // what is typed is part of the text
    const QString dir = Dialogs().ExportFolderName(this);
    if (dir.isEmpty())
        return;
    // Never over the model file the document came from.
    const std::optional<FileIdentity> source =
        db.InputFile().empty() ? std::nullopt : IdentityOf(FromStorePath(db.InputFile()));
    bool exists = false;
    QString failure;
    {
        const auto restore = waitCursor();
        failure = ExportItems(db, dir, false, source, &exists);
    }
    if (exists) {
        if (!Dialogs().Confirm(this, tr("The folder %1 holds files of an earlier export. Replace them?")
                                         .arg(QDir::toNativeSeparators(dir))))
            return;
        const auto restore = waitCursor();
        failure = ExportItems(db, dir, true, source);
    }
    if (!failure.isEmpty())
        Dialogs().ShowError(this, sentence(failure) + QLatin1Char('.'));
}
