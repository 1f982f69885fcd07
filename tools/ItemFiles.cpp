#include "ItemFiles.h"

#include "Ansi.h"
#include "AtomicSave.h"
#include "BuiltInDatabases.h"
#include "ModelWriter.h"
#include "PictureCorner.h"
#include "QtAnsi.h"
#include "QuilloCmp.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeDatabase>
#include <QStringDecoder>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <vector>

namespace {

const QString IndexFileName = QStringLiteral("index.json");
// Names the editor gives are cut here, as its Rename does.
constexpr qsizetype MaxNameLength = 15;
// Far below any file system's limit, with room for the ordinal and extension.
constexpr qsizetype MaxFileNameLength = 64;

void fail(const QString &message) {
    std::fprintf(stderr, "quillo-tool: %s\n", message.toLocal8Bit().constData());
}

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

QByteArray pngBytes(const TPicture &picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.write(PictureToImage(picture));
    return bytes;
}

QByteArray noteBytes(std::string_view ansiText) {
    QByteArray text = QByteArray::fromStdString(AnsiToUtf8(ansiText));
#ifdef Q_OS_WIN
    text.replace("\n", "\r\n");
#endif
    return text;
}

std::vector<std::uint8_t> toVector(const QByteArray &bytes) {
    return {bytes.begin(), bytes.end()};
}

// One item create puts into the new file, in the store's own bytes.
struct Item {
    QString path;
    bool drawing = false;
    std::string name;
    TPicture picture{};
    std::string text;
};

// Read as a pasted picture is, within the same bounds: only the top-left
// corner a drawing keeps is decoded.
std::optional<TPicture> readPicture(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    // One byte more than a picture may take tells a file that is too large.
    const QByteArray bytes = file.read(MaxPictureBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    if (bytes.size() > MaxPictureBytes) {
        fail(QStringLiteral("%1 is larger than the %2 MiB a picture may take")
                 .arg(path)
                 .arg(MaxPictureBytes >> 20));
        return std::nullopt;
    }
    try {
        const QString mimeType = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
        return ImageToPicture(DecodePictureCorner(bytes, mimeType));
    } catch (const EPictureError &error) {
        fail(QStringLiteral("cannot read %1 as a picture: %2").arg(path, QString::fromUtf8(error.what())));
        return std::nullopt;
    }
}

// The note's text: UTF-8 with any line ends, as single line feeds in Windows-1252.
std::optional<std::string> readNote(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    // Stateless, so that a sequence cut off at the end counts as an error too; a
    // leading byte order mark is dropped.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        // Read on, it would turn every accented letter of another encoding into '?'.
        fail(QStringLiteral("%1 is not UTF-8 text").arg(path));
        return std::nullopt;
    }
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return ToAnsi(text);
}

std::optional<Item> readItem(const QString &path, bool drawing, std::string name) {
    Item item{path, drawing, std::move(name), {}, {}};
    if (drawing) {
        const std::optional<TPicture> picture = readPicture(path);
        if (!picture)
            return std::nullopt;
        item.picture = *picture;
    } else {
        std::optional<std::string> text = readNote(path);
        if (!text)
            return std::nullopt;
        item.text = std::move(*text);
    }
    return item;
}

// A folder export wrote: its items in index order, under the names the index keeps.
bool readExportFolder(const QString &folder, std::vector<Item> &items) {
    const QDir dir(folder);
    const QString indexPath = dir.filePath(IndexFileName);
    QFile indexFile(indexPath);
    if (!indexFile.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("%1 is a folder without the %2 that export writes").arg(folder, IndexFileName));
        return false;
    }
    QJsonParseError error;
    const QJsonDocument index = QJsonDocument::fromJson(indexFile.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !index.isObject() ||
        !index.object().value(QStringLiteral("items")).isArray()) {
        fail(QStringLiteral("%1 is not an index written by export").arg(indexPath));
        return false;
    }
    for (const QJsonValue &value : index.object().value(QStringLiteral("items")).toArray()) {
        const QJsonObject entry = value.toObject();
        const QString type = entry.value(QStringLiteral("type")).toString();
        const QString file = entry.value(QStringLiteral("file")).toString();
        // The index is only read, never trusted: it names files in this folder and nothing else.
        const bool plainName = !file.isEmpty() && !file.startsWith(QLatin1Char('.')) &&
                               !file.contains(QLatin1Char('/')) && !file.contains(QLatin1Char('\\')) &&
                               !file.contains(QLatin1Char(':'));
        if (!plainName || (type != QLatin1String("drawing") && type != QLatin1String("note"))) {
            fail(QStringLiteral("%1 lists an item that is not a drawing or note file in its folder: \"%2\"")
                     .arg(indexPath, file));
            return false;
        }
        std::optional<Item> item = readItem(dir.filePath(file), type == QLatin1String("drawing"),
                                            ToAnsi(entry.value(QStringLiteral("name")).toString()));
        if (!item)
            return false;
        items.push_back(std::move(*item));
    }
    return true;
}

QString kindHolds(int kind) {
    return kind == fkDrawingModels ? QStringLiteral("only drawings") : QStringLiteral("only notes");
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

int ExportModel(const QString &file, const QString &dir, bool force) {
    TQuilloDrawingDB db;
    db.SetInputFile(ToStorePath(file));
    try {
        db.LoadFile();
    } catch (const std::exception &error) {
        fail(FromStorePath(error.what()));
        return 1;
    }

    struct Planned {
        QString fileName;
        QByteArray bytes;
    };
    std::vector<Planned> planned;
    QJsonArray indexItems;
    const TEntryList &entries = db.Entries();
    // Wide enough that the files sort in the store's order.
    const int width = std::max<int>(3, static_cast<int>(QString::number(entries.size()).size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TEntry entry = entries[i].second;
        const int imageNumber = entry.ImageNumber;
        const bool drawing = imageNumber > 0;
        const int ordinal = static_cast<int>(i) + 1;
        const QString name = FromAnsi(entry.Name);
        const QString fileName =
            QStringLiteral("%1-%2.%3")
                .arg(ordinal, width, 10, QLatin1Char('0'))
                .arg(SafeFileName(name, drawing ? QStringLiteral("drawing") : QStringLiteral("note")),
                     drawing ? QStringLiteral("png") : QStringLiteral("txt"));
        // A drawing whose picture is missing is white, as a save writes it.
        const auto &images = db.DrawingImages();
        const TPicture picture = drawing && static_cast<std::size_t>(imageNumber) <= images.size()
                                     ? images[static_cast<std::size_t>(imageNumber) - 1]
                                     : TPicture{};
        planned.push_back({fileName, drawing ? pngBytes(picture) : noteBytes(entry.Text)});
        indexItems.append(QJsonObject{
            {QStringLiteral("ordinal"), ordinal},
            {QStringLiteral("name"), name},
            {QStringLiteral("type"), drawing ? QStringLiteral("drawing") : QStringLiteral("note")},
            {QStringLiteral("file"), fileName},
        });
    }
    const QJsonObject index{{QStringLiteral("kind"), int(db.FileKind())},
                            {QStringLiteral("items"), indexItems}};
    // Last, so that an index in the folder means every item was written.
    planned.push_back({IndexFileName, QJsonDocument(index).toJson(QJsonDocument::Indented)});

    // Everything is checked before the first file is written, so a refusal leaves the folder as it was.
    const QDir target(dir);
    for (const Planned &p : planned) {
        const QFileInfo info(target.filePath(p.fileName));
        if (info.isSymLink() || (info.exists() && !info.isFile())) {
            // A save would write through a link, wherever it points.
            fail(QStringLiteral("%1 is not a plain file; it is not replaced").arg(info.filePath()));
            return 1;
        }
        if (info.exists() && !force) {
            fail(QStringLiteral("%1 already exists; --force replaces the files export writes")
                     .arg(info.filePath()));
            return 1;
        }
    }
    if (!QDir().mkpath(dir)) {
        fail(QStringLiteral("cannot make the folder %1").arg(dir));
        return 1;
    }
    for (const Planned &p : planned) {
        const QString path = target.filePath(p.fileName);
        const QString failure = SaveAtomically(path, toVector(p.bytes));
        if (!failure.isEmpty()) {
            fail(QStringLiteral("cannot write %1: %2").arg(path, failure));
            return 1;
        }
    }
    return 0;
}

int CreateModel(const QString &out, const QStringList &itemPaths, int kind) {
    if (IsBuiltInDatabase(ToStorePath(out))) {
        fail(QStringLiteral("%1 is the name of one of the handheld's own databases; choose another name")
                 .arg(QFileInfo(out).fileName()));
        return 1;
    }
    std::vector<Item> items;
    for (const QString &path : itemPaths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            if (!readExportFolder(path, items))
                return 1;
            continue;
        }
        // Every other file is tried as a picture, so any format Qt reads will do.
        const bool note = info.suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
        std::optional<Item> item =
            readItem(path, !note, ToAnsi(info.completeBaseName()).substr(0, MaxNameLength));
        if (!item)
            return 1;
        items.push_back(std::move(*item));
    }
    const QString outPath = QFileInfo(out).absoluteFilePath();
    for (const Item &item : items) {
        if (QFileInfo(item.path).absoluteFilePath() == outPath) {
            fail(QStringLiteral("%1 is both an item and the file to write").arg(out));
            return 1;
        }
        if (item.drawing ? kind == fkNoteModels : kind == fkDrawingModels) {
            fail(QStringLiteral("kind %1 holds %2; %3 is a %4")
                     .arg(QString::number(kind), kindHolds(kind), item.path,
                          item.drawing ? QStringLiteral("drawing") : QStringLiteral("note")));
            return 1;
        }
    }

    TQuilloDrawingDB db;
    const auto written = static_cast<TFileKind>(kind);
    db.SetFileKind(written);
    std::vector<std::uint8_t> bytes;
    try {
        for (const Item &item : items) {
            db.SetEntryIndex(db.AddEntry(item.drawing));
            db.SetEntryName(item.name);
            if (item.drawing)
                db.SetBitmap(item.picture);
            else
                db.SetEntryText(item.text);
        }
        const std::string databaseName = ToAnsi(QFileInfo(out).completeBaseName());
        bytes =
            WriteModel(db, written, databaseName, PalmSecondsFromUnix(QDateTime::currentSecsSinceEpoch()));
    } catch (const std::exception &error) {
        fail(FromStorePath(error.what()));
        return 1;
    }
    const QString failure = SaveAtomically(out, bytes);
    if (!failure.isEmpty()) {
        fail(QStringLiteral("cannot write %1: %2").arg(out, failure));
        return 1;
    }

    // Only names from an export folder can be longer; file names were cut already.
    const std::vector<std::string> cut = NamesCutBy(db, written);
    if (!cut.empty()) {
        fail(QStringLiteral("kind %1 keeps names of at most 16 bytes; these were cut:").arg(kind));
        for (const std::string &name : cut)
            std::fprintf(stderr, "  %s -> %s\n", AnsiToUtf8(name).c_str(),
                         AnsiToUtf8(name.substr(0, 16)).c_str());
    }
    return 0;
}
