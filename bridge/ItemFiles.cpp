#include "ItemFiles.h"

#include "Ansi.h"
#include "AnsiText.h"
#include "AtomicSave.h"
#include "ExportIndex.h"
#include "ItemNames.h"
#include "PdbFormat.h"
#include "PictureDecode.h"
#include "PictureImage.h"
#include "PictureOps.h"
#include "PicturePng.h"
#include "QuilloCmp.h"
#include "RegularFiles.h"
#include "TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeDatabase>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <new>
#include <optional>
#include <stop_token>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

// Far below any file system's limit, with room for the ordinal and extension.
constexpr qsizetype MaxFileNameLength = 64;

bool isDeviceName(const QString &name) {
    // Windows takes the part before the first dot as the device, whatever follows.
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList devices = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                        QStringLiteral("NUL")};
    if (devices.contains(stem))
        return true;
    if (stem.size() != 4 || !(stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))))
        return false;
    const QChar digit = stem.at(3);
    return (digit >= QLatin1Char('0') && digit <= QLatin1Char('9')) || digit == QChar(0xB9) ||
           digit == QChar(0xB2) || digit == QChar(0xB3);
}

std::vector<std::uint8_t> toVector(const QByteArray &bytes) {
    return {bytes.begin(), bytes.end()};
}

// The drawings' PNGs, encoded on a thread of their own a little ahead of the
// files being written: encoding then takes the second core while the writing
// waits for the file system.
class PngsAhead {
public:
    // The pictures in the order Next hands out their PNGs; they must outlive this.
    explicit PngsAhead(std::vector<const TPicture *> pictures)
        : m_pictures(std::move(pictures)), m_pngs(m_pictures.size()),
          m_thread([this](const std::stop_token &stop) { Encode(stop); }) {}
    ~PngsAhead() = default; // the thread is stopped and joined first, as it is declared last
    PngsAhead(const PngsAhead &) = delete;
    PngsAhead &operator=(const PngsAhead &) = delete;

    // The next picture's PNG, once it is encoded. Throws what encoding it threw.
    std::vector<std::uint8_t> Next() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_ready > m_next || m_error; });
        if (m_ready <= m_next)
            std::rethrow_exception(m_error);
        return std::move(m_pngs[m_next++]);
    }

private:
    void Encode(const std::stop_token &stop) {
        for (std::size_t k = 0; k < m_pictures.size() && !stop.stop_requested(); ++k) {
            std::vector<std::uint8_t> png;
            std::exception_ptr error;
            try {
                png = PictureToPng(*m_pictures[k]);
            } catch (...) {
                error = std::current_exception();
            }
            {
                const std::lock_guard lock(m_mutex);
                if (error) {
                    m_error = error;
                } else {
                    m_pngs[k] = std::move(png);
                    ++m_ready;
                }
            }
            m_changed.notify_one();
            if (error)
                return;
        }
    }

    const std::vector<const TPicture *> m_pictures;
    std::vector<std::vector<std::uint8_t>> m_pngs;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_ready = 0; // how many PNGs are encoded
    std::size_t m_next = 0;  // how many Next handed out
    std::exception_ptr m_error;
    std::jthread m_thread;
};

// The picture in one bit, as the choice says. Paste's rule, and any method at
// the corner, decode only the corner a drawing keeps; the other placements
// need the whole picture (a large JPEG decoded at a reduced size).
TPicture toPicture(const QByteArray &bytes, const QString &mimeType, const TPictureChoice &choice) {
    const TPictureChoice paste;
    if (choice.placement == paste.placement && choice.method == paste.method)
        return ImageToPicture(DecodePictureCorner(bytes, mimeType));
    TPrepareSettings prepare;
    prepare.Placement = choice.placement;
    const QImage image = choice.placement == TPlacement::Corner
                             ? DecodePictureCorner(bytes, mimeType)
                             : DecodeWholePicture(bytes, mimeType, prepare.Target);
    TConvertSettings settings;
    settings.Method = choice.method;
    TPicture picture{};
    PictureOps::PasteBlock(picture, ConvertPicture(TPreparedPicture(image, prepare), settings), {0, 0});
    return picture;
}

// One item to be read from a file, before the file is read.
struct TPlannedItem {
    QString path;
    bool drawing = false;
    QString name;                                // as given; cut to nameLength characters when read
    std::size_t nameLength = MaxEntryNameLength; // Pdb::NameFieldLength for an index's name
    std::optional<QString> exactText;
    LastLink lastLink = LastLink::Follow;
};

// Reads item files, keeping what went wrong rather than stopping at it.
struct TItemReader {
    std::vector<TFileError> errors;

    void fail(TFileErrorCode code, const QString &path, TFileReason reason = {}) {
        errors.push_back({.Code = code, .Path = path, .Reason = std::move(reason)});
    }

    // Read as a pasted picture is, within the same bounds.
    std::optional<TPicture> readPicture(const QString &path, LastLink lastLink, const TPictureChoice &choice,
                                        std::vector<TReadFile> &read) {
        TFileReason error;
        const std::optional<RegularFile> file = ReadRegularFile(path, MaxPictureBytes, &error, lastLink);
        if (!file) {
            fail(TFileErrorCode::CannotRead, path, error);
            return std::nullopt;
        }
        read.push_back({path, file->identity});
        try {
            const QString mimeType =
                QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
            return toPicture(file->bytes, mimeType, choice);
        } catch (const EPictureError &refused) {
            fail(TFileErrorCode::CannotReadPicture, path, refused.Reason());
            return std::nullopt;
        }
    }

    // The note's text in Windows-1252 with every line end a single line feed, as
    // from a file typed anywhere. exact: what export wrote this file from, when
    // the file cannot carry it (carriage returns); it is taken as long as the
    // file still says the same, line ends aside, so that an edited file wins.
    std::optional<std::string> readNote(const QString &path, LastLink lastLink,
                                        const std::optional<std::string> &exact,
                                        std::vector<TReadFile> &read) {
        TFileReason error;
        const std::optional<RegularFile> file = ReadRegularFile(path, MaxNoteFileBytes, &error, lastLink);
        if (!file) {
            fail(TFileErrorCode::CannotRead, path, error);
            return std::nullopt;
        }
        read.push_back({path, file->identity});
        // Read on past a fault, it would turn every accented letter of another
        // encoding into '?', or cut the text at a NUL.
        const std::optional<QString> text = DecodeNoteFile(file->bytes, &error);
        if (!text) {
            fail(TFileErrorCode::CannotReadNote, path, error);
            return std::nullopt;
        }
        const QString unified = UnifyLineEnds(*text);
        if (exact && unified == UnifyLineEnds(QString::fromUtf8(NoteFileBytes(*exact))))
            return *exact;
        return ToAnsi(unified);
    }

    std::optional<TReadItem> readItem(const TPlannedItem &planned, std::vector<TReadFile> &read,
                                      const TPictureChoice &choice) {
        const QString &path = planned.path;
        TReadItem item{path, planned.drawing, {}, {}, {}, {}};
        bool cut = false;
        item.name = ItemNameFrom(planned.name, planned.nameLength, &cut);
        if (cut)
            item.wholeName = planned.name;
        // The bounds on what is read leave room for a file that still does not
        // fit the memory there is: that file is refused, the rest go on.
        try {
            if (planned.drawing) {
                const std::optional<TPicture> picture = readPicture(path, planned.lastLink, choice, read);
                if (!picture)
                    return std::nullopt;
                item.picture = *picture;
            } else {
                const std::optional<std::string> exact =
                    planned.exactText ? std::optional(ToAnsi(*planned.exactText)) : std::nullopt;
                std::optional<std::string> text = readNote(path, planned.lastLink, exact, read);
                if (!text)
                    return std::nullopt;
                item.text = std::move(*text);
            }
        } catch (const std::bad_alloc &) {
            fail(TFileErrorCode::NoMemoryForFile, path);
            return std::nullopt;
        }
        return item;
    }

    // The path of the file an export folder lists under that name, with no link
    // left in it: a link is followed only to a file inside the folder. Empty, after
    // saying why, for a link that leads anywhere else.
    QString fileInFolder(const QDir &dir, const QString &file) {
        const QString path = dir.filePath(file);
        const QFileInfo info(path);
        if (!info.isSymLink())
            return path;
        const QString target = info.canonicalFilePath();
        if (target.isEmpty() || !target.startsWith(dir.canonicalPath() + QLatin1Char('/'))) {
            fail(TFileErrorCode::LinkOutOfFolder, path);
            return {};
        }
        return target;
    }

    // The items of a folder export wrote, in index order under the names the
    // index keeps, from its index alone: no item's file is read yet.
    // otherItems: how many items there are besides the folder's.
    std::vector<TPlannedItem> planExportFolder(const QString &folder, std::size_t otherItems,
                                               std::vector<TReadFile> &read) {
        const QDir dir(folder);
        const QString indexPath = dir.filePath(ExportIndexFileName());
        const QFileInfo indexInfo(indexPath);
        if (!indexInfo.exists() && !indexInfo.isSymLink()) {
            fail(TFileErrorCode::FolderWithoutIndex, folder);
            return {};
        }
        const QString indexFile = fileInFolder(dir, ExportIndexFileName());
        if (indexFile.isEmpty())
            return {};
        TFileReason readError;
        const std::optional<RegularFile> indexBytes =
            ReadRegularFile(indexFile, MaxNoteFileBytes, &readError, LastLink::Refuse);
        if (!indexBytes) {
            fail(TFileErrorCode::CannotRead, indexPath, readError);
            return {};
        }
        read.push_back({indexPath, indexBytes->identity});
        TFileReason indexError;
        const std::optional<std::vector<TIndexItem>> listed =
            ParseExportIndex(indexBytes->bytes, otherItems, &indexError);
        if (!listed) {
            fail(TFileErrorCode::IndexRefused, indexPath, indexError);
            return {};
        }
        std::vector<TPlannedItem> items;
        items.reserve(listed->size());
        for (const TIndexItem &entry : *listed) {
            const QString path = fileInFolder(dir, entry.file);
            if (path.isEmpty())
                return {};
            // A name field holds 16 bytes without its zero: an index keeps every
            // such name, so export followed by create gives it back whole.
            items.push_back(
                {path, entry.drawing, entry.name, Pdb::NameFieldLength, entry.exactText, LastLink::Refuse});
        }
        return items;
    }
};

// What one path given to ReadItemFiles stands for: its items, or why it gives none.
struct TPlannedPath {
    std::vector<TPlannedItem> items;
    TItemReader reader;
};

// Whether path counts as one item: a folder counts as many as its index lists.
// A name with a NUL is not looked up (it is refused below).
bool isItemFile(const QString &path) {
    return path.contains(QChar(0)) || !QFileInfo(path).isDir();
}

TFileError tooManyFiles(std::size_t files, std::size_t present) {
    return {.Code = TFileErrorCode::TooManyFiles,
            .Number = qint64(files),
            .Other = qint64(present),
            .Limit = qint64(Pdb::MaxRecords)};
}

} // namespace

QString SafeFileName(const QString &name, const QString &fallback) {
    static const QString forbidden = QStringLiteral("/\\<>:\"|?*");
    QString safe;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool control = u < 0x20 || (u >= 0x7F && u <= 0x9F);
        safe += control || forbidden.contains(c) ? QLatin1Char('_') : c;
    }
    safe.truncate(MaxFileNameLength);
    // Leading dots hide a file or climb out of the folder; trailing dots and
    // spaces are dropped by Windows.
    qsizetype start = 0;
    while (start < safe.size() && (safe.at(start) == QLatin1Char('.') || safe.at(start) == QLatin1Char(' ')))
        ++start;
    qsizetype end = safe.size();
    while (end > start && (safe.at(end - 1) == QLatin1Char('.') || safe.at(end - 1) == QLatin1Char(' ')))
        --end;
    safe = safe.mid(start, end - start);
    if (safe.isEmpty())
        return fallback;
    if (isDeviceName(safe))
        safe.prepend(QLatin1Char('_'));
    return safe;
}

std::optional<TFileError> ExportItems(const TQuilloDrawingDB &db, const QString &dir, bool force,
                                      const std::optional<FileIdentity> &source, bool *exists,
                                      const std::vector<int> &only) {
    const auto failed = [](TFileErrorCode code, const QString &path, TFileReason reason = {}) {
        return TFileError{.Code = code, .Path = path, .Reason = std::move(reason)};
    };
    struct Planned {
        QString fileName;
        const TPicture *picture = nullptr; // a drawing's, encoded as it is written
        std::vector<std::uint8_t> bytes;   // a note's or the index's
    };
    std::vector<Planned> planned;
    QJsonArray indexItems;
    const int entries = static_cast<int>(db.Entries().size());
    const int count = only.empty() ? entries : static_cast<int>(only.size());
    // Wide enough that the files sort in the store's order.
    const int width = std::max<int>(3, static_cast<int>(QString::number(count).size()));
    for (int k = 0; k < count; ++k) {
        const int i = only.empty() ? k : only[std::size_t(k)];
        if (i < 0 || i >= entries)
            continue;
        const bool drawing = db.IsDrawingAt(i);
        const int ordinal = k + 1;
        const QString name = FromAnsi(db.NameAt(i));
        const std::string_view text = db.TextAt(i);
        const QString fileName =
            QStringLiteral("%1-%2.%3")
                .arg(ordinal, width, 10, QLatin1Char('0'))
                .arg(SafeFileName(name, drawing ? QStringLiteral("drawing") : QStringLiteral("note")),
                     drawing ? QStringLiteral("png") : QStringLiteral("txt"));
        // A drawing whose picture is missing is white, as a save writes it.
        if (drawing)
            planned.push_back({fileName, &db.PictureAt(i), {}});
        else
            planned.push_back({fileName, nullptr, toVector(NoteFileBytes(text))});
        QJsonObject indexItem{
            {QStringLiteral("ordinal"), ordinal},
            {QStringLiteral("name"), name},
            {QStringLiteral("type"), drawing ? QStringLiteral("drawing") : QStringLiteral("note")},
            {QStringLiteral("file"), fileName},
        };
        // create makes every line end of a text file a line feed, so the index
        // keeps the exact text of a note that holds carriage returns.
        if (!drawing && text.find('\r') != std::string_view::npos)
            indexItem.insert(QStringLiteral("text"), FromAnsi(text));
        indexItems.append(indexItem);
    }
    const QJsonObject index{{QStringLiteral("kind"), int(db.FileKind())},
                            {QStringLiteral("items"), indexItems}};
    // Last, so that an index in the folder means every item was written.
    planned.push_back(
        {ExportIndexFileName(), nullptr, toVector(QJsonDocument(index).toJson(QJsonDocument::Indented))});

    // Everything is checked before the first file is written, so a refusal leaves the folder as it was.
    const QDir target(dir);
    // One look at each name: a folder of many files is slow to search.
    for (const Planned &p : planned) {
        const QString path = target.filePath(p.fileName);
        struct stat existing {};
        if (::lstat(QFile::encodeName(path).constData(), &existing) != 0)
            continue;
        // A save would write through a link, wherever it points.
        if (!S_ISREG(existing.st_mode))
            return failed(TFileErrorCode::NotAPlainFile, path);
        if (source && FileIdentity{existing.st_dev, existing.st_ino} == source)
            return failed(TFileErrorCode::IsTheModelFile, path);
        if (!force) {
            if (exists)
                *exists = true;
            return failed(TFileErrorCode::AlreadyExists, path);
        }
    }
    std::error_code made;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(dir).toStdString()), made);
    if (made)
        return failed(TFileErrorCode::CannotMakeFolder, dir, SystemReason(made.value()));
    // An index in the folder says that the files it lists were all written.
    // The old one goes first: if a file fails half way, none is left to name
    // files that are not what it says.
    const QString indexPath = target.filePath(ExportIndexFileName());
    QFile oldIndex(indexPath);
    if (oldIndex.exists() && !oldIndex.remove())
        return failed(TFileErrorCode::CannotReplace, indexPath, ReportedBy(oldIndex));
    // The items go to the disk together, before the index: waiting for the
    // disk after each small file took most of an export's time.
    const Planned indexFile = std::move(planned.back());
    planned.pop_back();
    std::vector<const TPicture *> pictures;
    for (const Planned &p : planned)
        if (p.picture)
            pictures.push_back(p.picture);
    try {
        PngsAhead pngs(std::move(pictures));
        for (Planned &p : planned) {
            const QString path = target.filePath(p.fileName);
            const std::vector<std::uint8_t> bytes = p.picture ? pngs.Next() : std::move(p.bytes);
            if (std::optional<TFileReason> failure = SaveAtomicallyUnsynced(path, bytes))
                return failed(TFileErrorCode::CannotWrite, path, std::move(*failure));
        }
    } catch (const std::exception &error) {
        // A PNG that could not be made (memory ran out): said as the exception says it.
        return failed(TFileErrorCode::CannotWrite, dir,
                      {.Code = TFileReasonCode::Reported, .Detail = QString::fromUtf8(error.what())});
    }
    if (std::optional<TFileReason> synced = SyncFolder(dir))
        return failed(TFileErrorCode::CannotWrite, dir, std::move(*synced));
    if (std::optional<TFileReason> failure = SaveAtomically(indexPath, indexFile.bytes))
        return failed(TFileErrorCode::CannotWrite, indexPath, std::move(*failure));
    return std::nullopt;
}

int AddReadItem(TQuilloDrawingDB &db, const TReadItem &item) {
    const int index = db.AddEntry(item.drawing);
    db.SetNameAt(index, item.name);
    if (item.drawing)
        db.SetPictureAt(index, item.picture);
    else
        db.SetTextAt(index, item.text);
    return index;
}

bool IsNoteFileName(const QString &path) {
    return QFileInfo(path).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
}

TItemFiles ReadItemFiles(const QStringList &paths, const TPictureChoice &choice, std::size_t present) {
    TItemFiles result;
    // Counted before anything is read, folders by their indexes below.
    const auto files = std::size_t(std::count_if(paths.cbegin(), paths.cend(), isItemFile));
    if (present > Pdb::MaxRecords || files > Pdb::MaxRecords - present) {
        result.errors.push_back(tooManyFiles(files, present));
        return result;
    }
    std::size_t counted = present + files;
    std::vector<TPlannedPath> planned(std::size_t(paths.size()));
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString &path = paths.at(i);
        TPlannedPath &plan = planned[std::size_t(i)];
        if (path.contains(QChar(0))) {
            plan.reader.fail(TFileErrorCode::NulInFileName, path);
        } else if (!isItemFile(path)) {
            plan.items = plan.reader.planExportFolder(path, counted, result.read);
            counted += plan.items.size();
        } else {
            plan.items.push_back({path, !IsNoteFileName(path), QFileInfo(path).completeBaseName(),
                                  MaxEntryNameLength, std::nullopt, LastLink::Follow});
        }
    }
    // Only now is any item's file read.
    for (TPlannedPath &plan : planned) {
        std::vector<TReadItem> items;
        for (const TPlannedItem &item : plan.items) {
            std::optional<TReadItem> read = plan.reader.readItem(item, result.read, choice);
            if (!read)
                break; // the path gives nothing
            items.push_back(std::move(*read));
        }
        if (plan.reader.errors.empty())
            std::move(items.begin(), items.end(), std::back_inserter(result.items));
        std::move(plan.reader.errors.begin(), plan.reader.errors.end(), std::back_inserter(result.errors));
    }
    return result;
}
