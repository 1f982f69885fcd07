// quillo-tool export and create, run as a separate process the way scripts use them.

#include "Ansi.h"
#include "ErrorText.h"
#include "ImageBytes.h"
#include "ItemFiles.h"
#include "PdbBuilder.h"
#include "PictureDecode.h"
#include "QuilloCmp.h"
#include "ToolProcess.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <map>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

#ifdef Q_OS_WIN
// Line end a note file is expected to have on this platform. exportThenCreate swaps every line
// feed of a stored text for it before comparing with the exported file, so its fixture texts must
// hold plain line feeds and no carriage returns.
const QByteArray LineEnd = "\r\n";
#else
const QByteArray LineEnd = "\n";
#endif

// One item of a fixture file; names and texts in Windows-1252.
struct Item {
    // Chooses which of the two contents modelFile writes: true takes the picture numbered by
    // pattern, false takes text. The other field is then ignored, so rows may leave it at its
    // default or fill both.
    bool drawing;
    std::string name;
    std::string text = {};
    int pattern = 0;
};

// A model file of that kind holding the items; kind 1 only drawings, kind 2 and 4 one sort.
Bytes modelFile(int kind, const std::vector<Item> &items) {
    // The kind is used directly as the index, so the empty string merely fills place 0. A kind
    // outside 1 to 4 is a caller's mistake, and nothing here catches it.
    static const char *const codes[] = {"", "G010G201", "G013G201", "G015G201", "G012G201"};
    // The count is stored in 16 bits: 65 535 items still fit, while 65 536 would wrap round to 0.
    // The largest fixture here has 1000.
    Bytes file = PdbHeader(codes[kind], static_cast<std::uint16_t>(items.size()));
    for (const Item &item : items) {
        // Kind 1 names are zero-terminated and may be of any length, which is why the
        // 300-character name in exportFileNames uses this kind. The other kinds put the name in a
        // field through AppendNameField.
        if (kind == 1) {
            AppendKind1Header(file, 0, 1);
            AppendZeroTerminated(file, item.name);
        } else {
            // Kind 3 mixes both sorts, so a byte before the name says which follows: 1 for a
            // drawing, 0 for a note. It has to agree with the branch taken below, or the reader
            // would take a picture for text.
            if (kind == 3)
                AppendByte(file, item.drawing ? 1 : 0);
            AppendNameField(file, item.name);
        }
        if (item.drawing)
            AppendPicture(file, PatternPicture(item.pattern));
        else
            AppendZeroTerminated(file, item.text);
    }
    return file;
}

// The size is passed along, so zero bytes inside the picture are kept, and the array is a copy
// that outlives the picture. Tests turn it into hex, which lets a failed comparison print both
// sides readably.
QByteArray bytesOf(const TPicture &picture) {
    return QByteArray(reinterpret_cast<const char *>(picture.data()), qsizetype(picture.size()));
}

// What a store holds, item by item, that export and create must carry: drawing
// or note, name, and the picture's bytes or the text.
QStringList itemsOf(const TQuilloDrawingDB &db) {
    // Builds one string per entry, such as "note List|milk". The ordinal is left out on purpose of
    // the comparison: two stores are equal when the same items come in the same order, whatever
    // ordinals they carry.
    QStringList items;
    for (const auto &[ordinal, entry] : db.Entries()) {
        // Image numbers count from 1, and an entry with none above 0 is a note. Image 2 is
        // therefore DrawingImages().at(1), and at() throws on a number beyond the stored pictures
        // instead of reading past them.
        const int image = entry.ImageNumber;
        items << (image > 0 ? QStringLiteral("drawing ") + QString::fromStdString(AnsiToUtf8(entry.Name)) +
                                  QLatin1Char('|') +
                                  QString::fromLatin1(bytesOf(db.DrawingImages().at(image - 1)).toHex())
                            : QStringLiteral("note ") + QString::fromStdString(AnsiToUtf8(entry.Name)) +
                                  QLatin1Char('|') + QString::fromStdString(AnsiToUtf8(entry.Text)));
    }
    return items;
}

// The picture an exported PNG shows, read pixel by pixel.
TPicture pictureInPng(const QString &path) {
    // An unreadable file gives a null image of width 0, so it takes the same way out as a picture
    // of the wrong size or one not stored at one bit per pixel: a blank picture is returned, which
    // then differs from any fixture that has a black pixel.
    const QImage image(path);
    TPicture picture{};
    if (image.width() != 160 || image.height() != 140 || image.depth() != 1)
        return picture;
    // The colour is read through pixelColor and not as the raw bit, so it does not matter which of
    // the two palette entries the PNG uses for black.
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 160; ++x)
            SetPixel(picture, x, y, image.pixelColor(x, y) == QColor(Qt::black));
    return picture;
}

// An unreadable file yields a fixed text in place of an empty array, so a missing file cannot pass
// for an empty one and the failed comparison shows what happened. runMeasured leans on this too,
// since the text does not parse as a number.
QByteArray fileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Opening for writing empties an existing file first, so fixtures can be overwritten. The local
// QFile closes on return, which flushes its buffer before a tool process started afterwards reads
// the file. A false result covers a failed open as well as a short write.
bool writeBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The format has an alpha channel, so the transparent fill used by the colour row stays
// transparent until the tool lays it over white.
QImage filled(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Black where x < width and y < height, white elsewhere.
TPicture blackBlock(int width, int height) {
    // Starts from a blank, all-white picture and sets the block's pixels one by one. Callers must
    // keep width within 160 and height within 140, since the loops do not clip.
    TPicture picture{};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixel(picture, x, y, true);
    return picture;
}

// Every entry of a folder tree with its bytes (a link: where it leads), to
// show that a refused command changed nothing.
QStringList snapshot(const QString &root) {
    // Entries are recorded relative to the root and compared as a whole list, so an added,
    // removed, renamed or altered entry each shows up. Permissions and times are not recorded.
    QStringList entries;
    // The System filter is what brings in named pipes and dangling links, and Hidden catches
    // temporary files with a leading dot. The iterator is not told to follow links, so a linked
    // folder is listed but not entered.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString name = QDir(root).relativeFilePath(info.filePath());
        // The link test must come before the file test, because isFile looks through a link at its
        // target. With the order swapped, a link replaced by a copy of its target could go
        // unnoticed.
        if (info.isSymLink())
            entries << name + QStringLiteral(" -> ") + info.symLinkTarget();
        else if (info.isFile())
            entries << name + QLatin1Char(' ') + QString::fromLatin1(fileBytes(info.filePath()).toHex());
        else
            entries << name;
    }
    // The iterator promises no order, so without sorting two snapshots of the same tree might
    // differ.
    entries.sort();
    return entries;
}

// Fails when something of that name already exists, so the caller has to remove it first. The mode
// is reduced by the process's umask, as for any new file.
bool makeFifo(const QString &path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

// The picture formats create reads, as the README and the manual page name them.
QStringList namedFormats() {
    // The order counts as well as the content: documentationNamesTheFormatsRead compares this list
    // with the tool's own, element by element, and then looks for the names joined in this order
    // in the documents.
    return {QStringLiteral("PNG"), QStringLiteral("JPEG"), QStringLiteral("GIF"), QStringLiteral("BMP"),
            QStringLiteral("ICO"), QStringLiteral("CUR"),  QStringLiteral("PBM"), QStringLiteral("PGM"),
            QStringLiteral("PPM"), QStringLiteral("XBM"),  QStringLiteral("XPM")};
}

// An index.json as export writes it, listing note files.
QByteArray indexListing(const QStringList &files) {
    // Every entry is a note called "n", and the files named need not exist. No text is included,
    // so what create stores has to come from the listed file itself.
    QJsonArray items;
    for (const QString &file : files)
        items.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("note")},
                                 {QStringLiteral("name"), QStringLiteral("n")},
                                 {QStringLiteral("file"), file}});
    return QJsonDocument(QJsonObject{{QStringLiteral("kind"), 4}, {QStringLiteral("items"), items}}).toJson();
}

// A sparse file of that size: it costs no disk.
bool sparseFile(const QString &path, qint64 size) {
    // Resizing a newly emptied file extends it without writing data, so its reported size is the
    // full one. That is what a size check sees, and a reader would get zeros.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

// The tool run as a process of its own, with its peak resident memory in KiB
// as /usr/bin/time measures it when the process ends (-1 when it cannot).
struct MeasuredRun {
    ToolRun run;
    qint64 peakKiB = -1;
};

const QString TimeProgram = QStringLiteral("/usr/bin/time");

// Runs the tool as a child of the time program and collects its exit code, both output streams and
// the peak figure. The report goes to a file called "peak" in dir, so that name must be free
// there; a second run in the same folder replaces the first one's report, which has been read by
// then.
MeasuredRun runMeasured(const QStringList &arguments, const QString &dir) {
    const QString report = QDir(dir).filePath(QStringLiteral("peak"));
    QProcess process;
    // The format %M asks for the largest resident size in KiB, and -o sends it to the report file.
    // Otherwise the figure would land in standard error, mixed with the messages the tests search.
    process.start(TimeProgram, QStringList{QStringLiteral("-f"), QStringLiteral("%M"), QStringLiteral("-o"),
                                           report, QStringLiteral(QUILLO_TOOL_PATH)} +
                                   arguments);
    MeasuredRun measured;
    // A run that lasts more than 60 seconds returns with peakKiB still at -1, so a caller that
    // checks the figure sees the failure. The second wait collects the killed process before the
    // QProcess goes out of scope.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return measured;
    }
    // time's own line comes first when the command fails; the figure is last.
    measured.run = {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                    process.readAllStandardOutput(), process.readAllStandardError()};
    bool ok = false;
    // For a failed command the report might read "Command exited with non-zero status 1", then
    // 43210; splitting at line feeds and taking the last part gives 43210. Splitting an empty
    // report still gives one empty part, so last() is valid and the conversion simply fails.
    const qint64 peak = fileBytes(report).trimmed().split('\n').last().toLongLong(&ok);
    // Keeps a failed conversion apart from a real figure: toLongLong returns 0 on failure, which
    // would otherwise look like a tiny peak.
    measured.peakKiB = ok ? peak : -1;
    return measured;
}

} // namespace

// Qt Test calls each slot below once, or once for every row that the slot of the same name ending
// in _data adds. Each such call makes its own temporary folder, so rows share no files and can run
// alone or in any order. The usual path is to write a fixture, run the tool, and check exit code,
// messages and resulting files, often by loading the result with LoadModel. Tests that need
// relative names start the tool with the folder as its working directory, because the messages
// repeat names as given; nulIsRefusedNeverCut calls ReadItemFiles directly.
class TestExport : public QObject {
    Q_OBJECT
private slots:
    void helpListsTheCommands() {
        const ToolRun help = RunTool({QStringLiteral("--help")});
        QCOMPARE(help.exitCode, 0);
        // The commands are searched for with their operands, so the help text must keep this
        // wording too. On a failure the second argument of the check names the command that was
        // not found.
        for (const char *command :
             {"dump FILE", "info FILE", "convert IN OUT", "export FILE DIR", "create OUT"})
            QVERIFY2(help.out.contains(command), command);
    }

    // An item's name becomes a file name only where it is safe; the index keeps it whole.
    // The extension of each expected file says whether the item is a drawing or a note.
    void exportFileNames_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArrayList>("names");
        QTest::addColumn<QStringList>("files");
        // Streams one value per column in the order the columns were added above; a value of
        // another type or a missing one would make Qt Test stop with an error.
        const auto row = [](const char *tag, int kind, QByteArrayList names, QStringList files) {
            QTest::newRow(tag) << kind << names << files;
        };
        // The bytes 0xE9 and 0x80 are é and the euro sign in Windows-1252, so the file name has to
        // be converted to Unicode and not taken over byte by byte.
        row("plain and Windows-1252", 3, {"Sun", "Caf\xE9 \x80"},
            {QStringLiteral("001-Sun.png"), QStringLiteral("002-Caf\u00e9 \u20ac.txt")});
        // Each slash or backslash is expected to become an underscore, and dots at the very start
        // to go. So "..\\..\\x", which holds two backslashes, ends as "_.._x": the first pair of
        // dots is dropped while the inner pair, no longer able to climb, stays.
        row("path separators", 3, {"../evil", "a/b", "..\\..\\x", "/abs"},
            {QStringLiteral("001-_evil.png"), QStringLiteral("002-a_b.png"), QStringLiteral("003-_.._x.png"),
             QStringLiteral("004-_abs.png")});
        // Leading dots, trailing dots and blanks at either end are dropped. The names ".." and "."
        // have nothing left after that, so the item's sort takes their place: "drawing" for the
        // second item, "note" for the third.
        row("dots", 3, {".hidden", "..", ".", "trailing. ", "  spaced  "},
            {QStringLiteral("001-hidden.png"), QStringLiteral("002-drawing.png"),
             QStringLiteral("003-note.txt"), QStringLiteral("004-trailing.png"),
             QStringLiteral("005-spaced.png")});
        // Eight letters with seven forbidden characters between them give seven underscores, one
        // for each character, so neighbouring replacements are not merged.
        row("Windows' forbidden characters", 3, {"a<b>c:d\"e|f?g*h"},
            {QStringLiteral("001-a_b_c_d_e_f_g_h.png")});
        // Tab, line feed, 0x7F and 0x81 each become one underscore, hence the two at the end. The
        // byte 0x81 has no printable character in Windows-1252.
        row("control characters", 1, {"tab\there\nline\x7f\x81"},
            {QStringLiteral("001-tab_here_line__.png")});
        // Windows reserves these names in any letter case and even with an extension, so "nul.txt"
        // needs the underscore as well. A superscript digit, here 0xB9, counts like a plain one,
        // while CONSOLE and COM10 merely begin like reserved names and stay as they are.
        row("device names", 3, {"CON", "nul.txt", "com1", "LPT\xB9", "CONSOLE", "COM10"},
            {QStringLiteral("001-_CON.png"), QStringLiteral("002-_nul.txt.png"),
             QStringLiteral("003-_com1.png"), QStringLiteral("004-_LPT\u00b9.png"),
             QStringLiteral("005-CONSOLE.png"), QStringLiteral("006-COM10.png")});
        // With no name at all, the sort of the item names the file; the ordinal in front still
        // keeps two such files apart.
        row("empty names", 3, {"", ""}, {QStringLiteral("001-drawing.png"), QStringLiteral("002-note.txt")});
        // The ordinal makes the files differ, so no further suffix is needed for equal names.
        row("the same name twice", 3, {"Same", "Same"},
            {QStringLiteral("001-Same.png"), QStringLiteral("002-Same.png")});
        // Kind 1 is used since its names have no fixed field to fit. The file name keeps 64 of the
        // 300 characters, while the loop over the index in the test still expects all 300 there.
        row("a name too long for a file", 1, {QByteArray(300, 'x')},
            {QStringLiteral("001-") + QString(64, QLatin1Char('x')) + QStringLiteral(".png")});
        // With 1000 items every ordinal takes four digits, from 0001 to 1000. Three digits would
        // sort "1000" before "101", and a folder listing would no longer follow the order of the
        // items.
        QByteArrayList many;
        QStringList manyFiles;
        for (int i = 1; i <= 1000; ++i) {
            many << "n";
            manyFiles << QStringLiteral("%1-n.png").arg(i, 4, 10, QLatin1Char('0'));
        }
        row("ordinals widen to sort past 999", 3, many, manyFiles);
    }
    void exportFileNames() {
        QFETCH(int, kind);
        QFETCH(QByteArrayList, names);
        QFETCH(QStringList, files);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // All items get the same text and the same pattern; the expected file's extension decides
        // which one is written. The contents are not looked at here, since exportThenCreate does
        // that.
        std::vector<Item> items;
        for (qsizetype i = 0; i < names.size(); ++i)
            items.push_back({files[i].endsWith(QLatin1String(".png")), names[i].toStdString(), "text", 1});
        // The input lies next to the output folder, inside the temporary one. A name that managed
        // to climb out by one level would then show up as a third entry in the listing below.
        const QString in = dir.filePath(QStringLiteral("in.pdb"));
        QVERIFY(WriteFile(in.toStdString(), modelFile(kind, items)));

        const QString out = dir.filePath(QStringLiteral("out"));
        const ToolRun run = RunTool({QStringLiteral("export"), in, out});
        // Even names that had to be changed are no cause for a warning: standard error must be
        // empty, as well as the exit code 0.
        QVERIFY2(run.exitCode == 0 && run.err.isEmpty(), run.err.constData());

        // Nothing lands outside DIR, and DIR holds just the items and the index.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("in.pdb"), QStringLiteral("out")}));
        // The listing must match exactly, so a leftover temporary file fails the test as surely as
        // a missing item. Sorting puts the numbered names before "index.json", as the sorted
        // listing does.
        QStringList expected = files;
        expected << QStringLiteral("index.json");
        expected.sort();
        QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                 expected);

        const QJsonObject index =
            QJsonDocument::fromJson(fileBytes(out + QStringLiteral("/index.json"))).object();
        QCOMPARE(index.value(QStringLiteral("kind")).toInt(), kind);
        const QJsonArray listed = index.value(QStringLiteral("items")).toArray();
        // Checked before the loop, which would otherwise read entries that are not there.
        QCOMPARE(listed.size(), files.size());
        for (qsizetype i = 0; i < files.size(); ++i) {
            const QJsonObject item = listed.at(i).toObject();
            // Ordinals in the index count from 1, like the number at the front of the file name,
            // while the loop counts from 0.
            QCOMPARE(item.value(QStringLiteral("ordinal")).toInt(), i + 1);
            QCOMPARE(item.value(QStringLiteral("file")).toString(), files[i]);
            QCOMPARE(item.value(QStringLiteral("type")).toString(), files[i].endsWith(QLatin1String(".png"))
                                                                        ? QStringLiteral("drawing")
                                                                        : QStringLiteral("note"));
            // The index must hold the untouched name, converted to Unicode. This is what lets
            // create restore "a/b" although its file is called "002-a_b.png".
            QCOMPARE(item.value(QStringLiteral("name")).toString(),
                     QString::fromStdString(AnsiToUtf8(names[i].toStdString())));
        }
    }

    // Each kind exports its pictures and texts as they are, and creating from the
    // export folder gives the same items back, names included.
    void exportThenCreate_data() {
        QTest::addColumn<int>("kind");
        // The kind given to create, which may differ from the input's: kind 1 is not accepted
        // there, as createFailures checks, so its drawings go into kind 2, which holds drawings
        // too.
        QTest::addColumn<int>("createKind");
        QTest::newRow("kind 1") << 1 << 2;
        QTest::newRow("kind 2") << 2 << 2;
        QTest::newRow("kind 3") << 3 << 3;
        QTest::newRow("kind 4") << 4 << 4;
    }
    void exportThenCreate() {
        QFETCH(int, kind);
        QFETCH(int, createKind);
        // The fixtures pick names that a file name alone could not bring back: one with a slash,
        // one climbing out of its folder, an empty one, two alike, and "Sixteen chars ab", which
        // has 16 characters where a name taken from a file is cut at 15. Getting them back proves
        // that create reads them from the index.
        const std::map<int, std::vector<Item>> fixtures = {
            {1, {{true, "Lake", "", 1}, {true, "a/b", "", 2}}},
            {2, {{true, "Sun", "", 3}, {true, "Sun", "", 4}}},
            {3,
             {{true, "Sixteen chars ab", "", 5},
              {false, "Caf\xE9 \x80", "milk\nbread\n\xE9", 0},
              {false, "", "", 0},
              {true, "../evil", "", 6}}},
            {4, {{false, "Letter", "Dear ...,\n\nYours,\n", 0}}},
        };
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString in = dir.filePath(QStringLiteral("in.pdb"));
        QVERIFY(WriteFile(in.toStdString(), modelFile(kind, fixtures.at(kind))));
        // Neither level exists yet, so export has to make the parent folder as well.
        const QString out = dir.filePath(QStringLiteral("new/folder"));
        const ToolRun exported = RunTool({QStringLiteral("export"), in, out});
        QVERIFY2(exported.exitCode == 0, exported.err.constData());

        // Loaded from the fixture and not from anything the tool wrote, so an error in export
        // cannot hide itself by appearing on both sides of the comparison.
        const TQuilloDrawingDB before = LoadModel(in);
        const QJsonArray listed = QJsonDocument::fromJson(fileBytes(out + QStringLiteral("/index.json")))
                                      .object()
                                      .value(QStringLiteral("items"))
                                      .toArray();
        QCOMPARE(listed.size(), qsizetype(before.Entries().size()));
        // Walks index and store side by side: entry i of the one must describe entry i of the
        // other. The size check above keeps both accesses in range.
        for (qsizetype i = 0; i < listed.size(); ++i) {
            const TEntry entry = before.Entries()[std::size_t(i)].second;
            const QString file =
                QDir(out).filePath(listed.at(i).toObject().value(QStringLiteral("file")).toString());
            // A number above 0 counts from 1, hence the subtraction for the vector. The kind of
            // entry also decides how the file is read: as a PNG or as plain bytes.
            const int image = entry.ImageNumber;
            if (image > 0) {
                QCOMPARE(pictureInPng(file), before.DrawingImages()[std::size_t(image) - 1]);
            } else {
                // The file is expected in UTF-8 with the platform's line ends. replace changes
                // this local array in place, which is why it is not const; the store's own text is
                // untouched.
                QByteArray text = QByteArray::fromStdString(AnsiToUtf8(entry.Text));
                QCOMPARE(fileBytes(file), text.replace("\n", LineEnd));
            }
        }

        const QString created = dir.filePath(QStringLiteral("created.pdb"));
        const ToolRun run = RunTool(
            {QStringLiteral("create"), created, QStringLiteral("--kind"), QString::number(createKind), out});
        QVERIFY2(run.exitCode == 0 && run.err.isEmpty(), run.err.constData());
        const TQuilloDrawingDB after = LoadModel(created);
        // The kind is compared on its own because itemsOf leaves it out: a kind 1 drawing file and
        // the kind 2 file made from it give equal lists.
        QCOMPARE(int(after.FileKind()), createKind);
        QCOMPARE(itemsOf(after), itemsOf(before));
    }

    // Existing files stay unless --force is given; a refusal writes nothing at all.
    void exportKeepsExistingFiles() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString in = dir.filePath(QStringLiteral("in.pdb"));
        QVERIFY(
            WriteFile(in.toStdString(), modelFile(3, {{true, "Sun", "", 1}, {false, "List", "milk", 0}})));
        const QString out = dir.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(out));
        // The name the second item will get, from ordinal 2 and the name "List". It must match
        // exactly, or the old file would be no obstacle and the refusal would not happen.
        const QString note = out + QStringLiteral("/002-List.txt");
        QVERIFY(writeBytes(note, "old"));

        const ToolRun refused = RunTool({QStringLiteral("export"), in, out});
        QCOMPARE(refused.exitCode, 1);
        // The message must name the file in the way and the option that allows replacing it.
        QVERIFY2(refused.err.contains("002-List.txt") && refused.err.contains("--force"),
                 refused.err.constData());
        // The clash is with the second item, yet 001-Sun.png must not be there either. So export
        // has to look at all its targets before it writes the first.
        QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("002-List.txt")});
        QCOMPARE(fileBytes(note), QByteArray("old"));

        // A file replaced keeps its permission bits, as any save does.
        const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        // Narrower than what a newly created file would usually get, so bits that survive the save
        // must have been carried over on purpose.
        QVERIFY(QFile::setPermissions(note, ownerOnly));
        const ToolRun forced = RunTool({QStringLiteral("export"), in, out, QStringLiteral("--force")});
        QVERIFY2(forced.exitCode == 0, forced.err.constData());
        QCOMPARE(fileBytes(note), QByteArray("milk"));
        // Qt reports the current user's rights next to the owner's, and here they are the same
        // person. Masking the user bits leaves just the owner bits that were set.
        QCOMPARE(QFile::permissions(note) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), ownerOnly);
        // The three are the drawing, the note and the index.
        QCOMPARE(QDir(out).entryList(QDir::Files).size(), 3);

        // Not even --force writes through a link: it could point anywhere.
        const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.txt"));
        QVERIFY(writeBytes(elsewhere, "mine"));
        // The link needs the name to be free, since QFile::link does not replace an existing file.
        QVERIFY(QFile::remove(note));
        QVERIFY(QFile::link(elsewhere, note));
        const ToolRun linked = RunTool({QStringLiteral("export"), in, out, QStringLiteral("--force")});
        QCOMPARE(linked.exitCode, 1);
        QVERIFY2(linked.err.contains("002-List.txt"), linked.err.constData());
        // The file behind the link must be unchanged. Checking the exit code alone would not show
        // a write that happened before the refusal.
        QCOMPARE(fileBytes(elsewhere), QByteArray("mine"));

        // Nor over a named pipe, which a save would replace with a plain file.
        QVERIFY(QFile::remove(note));
        QVERIFY(::mkfifo(QFile::encodeName(note).constData(), 0644) == 0);
        const ToolRun piped = RunTool({QStringLiteral("export"), in, out, QStringLiteral("--force")}, 10000);
        QCOMPARE(piped.exitCode, 1);
        QVERIFY2(piped.err.contains("002-List.txt"), piped.err.constData());
        // The name must still be there without being a regular file. Looking at its attributes
        // does not open the pipe, so this check cannot block.
        QVERIFY(QFileInfo(note).exists() && !QFileInfo(note).isFile());
    }

    void exportFailures_data() {
        QTest::addColumn<QStringList>("arguments");
        // The rows keep two sorts of failure apart: 1 when the call is well formed but the files
        // stand in the way, 2 when the call itself is wrong.
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("FILE missing")
            << QStringList{QStringLiteral("export"), QStringLiteral("missing.pdb"), QStringLiteral("out")}
            << 1 << QStringLiteral("Cannot open file missing.pdb: No such file or directory");
        // The same file serves as FILE and DIR. Reading it works, so the failure has to come from
        // making the folder, and in.pdb must survive.
        QTest::newRow("DIR is a file")
            << QStringList{QStringLiteral("export"), QStringLiteral("in.pdb"), QStringLiteral("in.pdb")} << 1
            << QStringLiteral("Cannot make the folder in.pdb: Not a directory");
        QTest::newRow("DIR missing") << QStringList{QStringLiteral("export"), QStringLiteral("in.pdb")} << 2
                                     << QStringLiteral("export takes FILE DIR; DIR is missing.");
        QTest::newRow("--kind") << QStringList{QStringLiteral("export"), QStringLiteral("in.pdb"),
                                               QStringLiteral("out"), QStringLiteral("--kind=3")}
                                << 2 << QStringLiteral("--kind is for convert and create, not export.");
    }
    void exportFailures() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("in.pdb")).toStdString(),
                          modelFile(3, {{true, "Sun", "", 1}})));
        QProcess process;
        // The rows use bare names and the expected messages quote them bare, so the tool has to
        // run inside the temporary folder.
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(QUILLO_TOOL_PATH), arguments);
        QVERIFY(process.waitForFinished(60000));
        const QByteArray err = process.readAllStandardError();
        QVERIFY2(process.exitCode() == exitCode, err.constData());
        QVERIFY2(err.contains(message.toUtf8()), err.constData());
        // No folder may be left behind, also where "out" was a valid name and the failure lay
        // elsewhere.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("in.pdb")});
    }

    // Pictures go in as the editor pastes them: unscaled,
    // top-left, cut at 160 x 140, over white, dark pixels black.
    void createReducesPictures_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("picture");

        // One row of four pixels, each a separate case; everything beyond the fourth is outside
        // the image and must come out white.
        QImage coloured = filled(4, 1, Qt::transparent);
        coloured.setPixelColor(0, 0, QColor(255, 0, 0));    // dark red: black
        coloured.setPixelColor(1, 0, QColor(255, 255, 0));  // yellow: white
        coloured.setPixelColor(2, 0, QColor(0, 0, 0, 0));   // transparent black: white
        coloured.setPixelColor(3, 0, QColor(0, 0, 0, 200)); // mostly opaque black: black
        TPicture colouredPicture{};
        // The expected black pixels are the first and the last of the four. The last has alpha
        // 200, so blending it over white in plain 8-bit terms leaves 55 of 255, still dark.
        SetPixel(colouredPicture, 0, 0, true);
        SetPixel(colouredPicture, 3, 0, true);
        QTest::newRow("colours and transparency")
            << QStringLiteral("coloured.png") << EncodedImage(coloured, "PNG") << bytesOf(colouredPicture);

        QImage large = filled(300, 200, Qt::white);
        {
            // The block ends the painter before the image is encoded; a painter still active on
            // the image would get in the way of other uses of it.
            QPainter painter(&large);
            painter.fillRect(0, 0, 10, 10, Qt::black);
            // From (159, 139) the rectangle runs to the far corner, 159 + 141 = 300 and 139 + 61 =
            // 200. Scaling the picture down would spread the black over many pixels, while a cut
            // leaves the single one expected below.
            painter.fillRect(159, 139, 141, 61, Qt::black); // only its corner pixel is inside
        }
        TPicture largePicture = blackBlock(10, 10);
        SetPixel(largePicture, 159, 139, true);
        QTest::newRow("larger than 160 x 140")
            << QStringLiteral("large.png") << EncodedImage(large, "PNG") << bytesOf(largePicture);

        QTest::newRow("BMP") << QStringLiteral("small.bmp") << EncodedImage(filled(8, 3, Qt::black), "BMP")
                             << bytesOf(blackBlock(8, 3));
        // JPEG loses detail, but an evenly black area stays dark enough for the threshold, so
        // exact comparison still works here.
        QTest::newRow("JPEG") << QStringLiteral("photo.jpg")
                              << EncodedImage(filled(40, 20, Qt::black), "JPEG")
                              << bytesOf(blackBlock(40, 20));
        // One black pixel; Qt writes no GIF, so the bytes are made here.
        const QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
                             ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                             35);
        // The array was given its length, 35, because it contains zero bytes; built from the
        // literal alone, it would end at the first of them.
        QTest::newRow("GIF") << QStringLiteral("dot.gif") << gif << bytesOf(blackBlock(1, 1));
        // The extension says nothing about the format, so the PNG has to be recognised by its
        // content.
        QTest::newRow("a picture under another name")
            << QStringLiteral("drawing.data") << EncodedImage(filled(2, 2, Qt::black), "PNG")
            << bytesOf(blackBlock(2, 2));
    }
    void createReducesPictures() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, picture);
        // Catches an image that could not be encoded, for instance for want of a Qt image plugin,
        // before the tool is blamed for refusing an empty file.
        QVERIFY(!bytes.isEmpty());
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString item = dir.filePath(fileName);
        QVERIFY(writeBytes(item, bytes));
        const QString out = dir.filePath(QStringLiteral("out.pdb"));
        const ToolRun run = RunTool({QStringLiteral("create"), out, item});
        QVERIFY2(run.exitCode == 0 && run.err.isEmpty(), run.err.constData());
        const TQuilloDrawingDB db = LoadModel(out);
        // No --kind was given, so this also fixes the default.
        QCOMPARE(int(db.FileKind()), 3); // as a new document in the editor
        QCOMPARE(db.Entries().size(), std::size_t(1));
        // The item is named by its file without the last extension: "photo.jpg" gives "photo".
        QCOMPARE(db.Entries()[0].second.Name, QFileInfo(fileName).completeBaseName().toStdString());
        // Compares all pixels, so white beyond the source image is checked along with the black
        // inside it.
        QCOMPARE(bytesOf(db.DrawingImages().at(0)).toHex(), picture.toHex());
    }

    // Exactly the formats the README and the manual page name are read, each
    // as Paste takes it; SVG, TIFF and WebP are refused, whether Qt has a
    // reader for them here or not.
    void createReadsTheNamedFormats_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("read");
        // Eight by three pixels, the same for every format, so that one expected picture serves
        // all the accepted rows.
        const QImage black = filled(8, 3, Qt::black);
        for (const QString &format : namedFormats()) {
            if (format == QLatin1String("GIF"))
                continue; // Qt writes no GIF: below
            // The lower-case format is the file's extension as well, so "PBM" becomes picture.pbm.
            // The row is named after the format, which tells at once which one failed.
            QTest::newRow(qPrintable(format)) << QStringLiteral("picture.") + format.toLower()
                                              << EncodedImage(black, qPrintable(format)) << true;
        }
        // An 8 x 3 black GIF, made here.
        QTest::newRow("GIF") << QStringLiteral("picture.gif")
                             << QByteArray(
                                    "GIF89a\x08\x00\x03\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
                                    ",\x00\x00\x00\x00\x08\x00\x03\x00\x00\x02\x05\x84\x8f\xa9\xcb\x50\x00;",
                                    38)
                             << true;
        // An SVG rectangle is black unless told otherwise, so a reader for SVG would produce just
        // the picture the accepted rows expect. A refusal is therefore due to the tool's choice of
        // formats and not to an empty result.
        QTest::newRow("SVG") << QStringLiteral("picture.svg")
                             << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='8' height='3'>"
                                           "<rect width='8' height='3'/></svg>")
                             << false;
        // The length is given by hand here and for WebP, since both literals contain zero bytes
        // that would otherwise end the array early.
        QTest::newRow("TIFF") << QStringLiteral("picture.tiff")
                              << QByteArray("II*\0\x08\0\0\0\x01\0\x00\x01\x03\0\x01\0\0\0\x08\0\0\0\0\0\0\0",
                                            26)
                              << false;
        QTest::newRow("WebP")
            << QStringLiteral("picture.webp")
            << QByteArray("RIFF\x1a\0\0\0WEBPVP8L\x0d\0\0\0\x2f\x07\xc0\x00\x00\x00\x00\x00\x00\x00"
                          "\x00\x00\x00",
                          33)
            << false;
    }
    void createReadsTheNamedFormats() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, read);
        QVERIFY(!bytes.isEmpty());
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString item = dir.filePath(fileName);
        QVERIFY(writeBytes(item, bytes));
        const QString out = dir.filePath(QStringLiteral("out.pdb"));
        const ToolRun run = RunTool({QStringLiteral("create"), out, item});
        // A refused format must be named as a picture that cannot be read, with its file name, as
        // in "picture.svg as a picture". The test returns here, since there is no model file to
        // load.
        if (!read) {
            QVERIFY2(
                run.exitCode == 1 &&
                    run.err.contains("picture." + QFileInfo(fileName).suffix().toUtf8() + " as a picture"),
                run.err.constData());
            return;
        }
        QVERIFY2(run.exitCode == 0 && run.err.isEmpty(), run.err.constData());
        QCOMPARE(bytesOf(LoadModel(out).DrawingImages().at(0)).toHex(), bytesOf(blackBlock(8, 3)).toHex());
    }

    // The README and the manual page name exactly the formats read (above), in
    // one list, and claim no more.
    void documentationNamesTheFormatsRead() {
        // Takes the list from the program's own function, so a format added there without a
        // matching change in namedFormats and in both documents fails here.
        QStringList names;
        // The function lists "jpg" beside the format it stands for; counting both would give
        // twelve names against the eleven documented.
        for (const QByteArray &format : ReadPictureFormats())
            if (format != "jpg") // another name for JPEG
                names << QString::fromLatin1(format).toUpper();
        QCOMPARE(names, namedFormats());
        // Joins all but the last name with commas and sets the last one off with "or", giving a
        // text that ends in "PPM, XBM or XPM".
        const QString list =
            names.mid(0, names.size() - 1).join(QLatin1String(", ")) + QStringLiteral(" or ") + names.last();
        for (const QString &document :
             {QStringLiteral("../README.md"), QStringLiteral("../resources/man/quillo-tool.1")}) {
            // The paths are relative to where the test's source lies. An empty result means the
            // file was not found, which would otherwise look like a document that lacks the list.
            const QString path = QFINDTESTDATA(document);
            QVERIFY2(!path.isEmpty(), qPrintable(document));
            const QString text = QString::fromUtf8(fileBytes(path));
            // The list must stand in the text exactly as joined, blanks included. If a document
            // wraps it over two lines, the line break takes the place of a blank and the search
            // fails.
            QVERIFY2(text.contains(list), qPrintable(document + QStringLiteral(" does not name ") + list));
            QVERIFY2(!text.contains(QLatin1String("any format Qt reads")), qPrintable(document));
        }
    }

    // --fit and --dither: the same conversions as the drawing editor's Import
    // Picture; the defaults are Paste's rule (createReducesPictures).
    void createConvertsPictures_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QImage>("image");
        QTest::addColumn<QByteArray>("picture");
        // Builds the expected picture by asking the given function about every pixel. For the row
        // fitted inside, 320 x 70 halves to 160 x 35, which leaves 140 - 35 = 105 white rows: 52
        // above and 53 below, so black covers rows 52 to 86.
        const auto pictureWhere = [](const std::function<bool(int, int)> &black) {
            TPicture picture{};
            for (int y = 0; y < 140; ++y)
                for (int x = 0; x < 160; ++x)
                    SetPixel(picture, x, y, black(x, y));
            return bytesOf(picture);
        };
        // Naming the defaults must change nothing: a picture 300 wide and 20 high is cut to 160 x
        // 20 and not scaled.
        const QStringList paste{QStringLiteral("--fit"), QStringLiteral("corner"), QStringLiteral("--dither"),
                                QStringLiteral("threshold")};
        QTest::newRow("the defaults named")
            << paste << filled(300, 20, Qt::black) << bytesOf(blackBlock(160, 20));
        // Scaled by half to 160 x 35, centred: white margins top and bottom.
        QTest::newRow("inside a wide picture")
            << QStringList{QStringLiteral("--fit"), QStringLiteral("inside")} << filled(320, 70, Qt::black)
            << pictureWhere([](int, int y) { return y >= 52 && y < 87; });
        // To fill the height, 70 rows double to 140 and the width grows to 640. Of this 160
        // columns are kept, with 240 cut off on each side. The black half ends at column 320, so
        // 320 - 240 = 80 black columns remain.
        QImage leftHalf = filled(320, 70, Qt::white);
        // The painter is a temporary and ends with this statement, so the image is free again when
        // the row copies it.
        QPainter(&leftHalf).fillRect(0, 0, 160, 70, Qt::black);
        QTest::newRow("fill a wide picture, cropped evenly")
            << QStringList{QStringLiteral("--fit"), QStringLiteral("fill")} << leftHalf
            << pictureWhere([](int x, int) { return x < 80; });
        // Stripes of black and white halved are half the light.
        QImage stripes(320, 280, QImage::Format_RGB32);
        // Even columns are black and odd ones white, so halving the 320 columns puts one of each
        // into every target pixel, for an even grey.
        for (int x = 0; x < 320; ++x)
            for (int y = 0; y < 280; ++y)
                stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        // In Floyd-Steinberg dithering the first pixel at 0.5 turns white and leaves an error of
        // -0.5. Its right neighbour gets 7/16 of that, falls to about 0.28 and turns black.
        // Carried on, this gives a chessboard whose black pixels are those with an odd sum of x
        // and y.
        QTest::newRow("floyd inside")
            << QStringList{QStringLiteral("--dither"), QStringLiteral("floyd"), QStringLiteral("--fit"),
                           QStringLiteral("inside")}
            << stripes << pictureWhere([](int x, int y) { return (x + y) % 2 == 1; });
        // 188 is just over half the light: the 4 x 4 matrix's eight lowest cells white.
        QTest::newRow("bayer4 at the corner")
            << QStringList{QStringLiteral("--dither"), QStringLiteral("bayer4")}
            << filled(160, 140, QColor(188, 188, 188)) << pictureWhere([](int x, int y) {
                   // Holds the numbers 0 to 15 as ranks in which cells turn white with rising
                   // light. The grey value 188 of 255 is about 0.503 in linear light, so 8 of 16
                   // ranks are passed: 0 to 7 are white, 8 to 15 black.
                   static const int matrix[4][4] = {
                       {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
                   // The row comes first, so the index is y before x; the matrix is not symmetric,
                   // and swapping them would give another pattern. Pixel (1, 0) has rank 8 and is
                   // black, while pixel (0, 1) has rank 12 and is black as well, but (2, 0) has
                   // rank 2 and is white.
                   return matrix[y % 4][x % 4] >= 8;
               });
    }
    void createConvertsPictures() {
        QFETCH(QStringList, options);
        QFETCH(QImage, image);
        QFETCH(QByteArray, picture);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString item = dir.filePath(QStringLiteral("picture.png"));
        // PNG keeps each value exactly, which the row with grey 188 depends on, as it lies just
        // above the half.
        QVERIFY(writeBytes(item, EncodedImage(image, "PNG")));
        const QString out = dir.filePath(QStringLiteral("out.pdb"));
        // The options follow the item here, while other tests put them before it, so the tool has
        // to accept them in either place.
        const ToolRun run = RunTool(QStringList{QStringLiteral("create"), out, item} + options);
        QVERIFY2(run.exitCode == 0 && run.err.isEmpty(), run.err.constData());
        QCOMPARE(bytesOf(LoadModel(out).DrawingImages().at(0)).toHex(), picture.toHex());
    }

    // Text files become notes: UTF-8 to Windows-1252, every line end a single line
    // feed, named by the file name without extension, cut to 15 characters.
    void createNotes_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("text");
        // The text "a\r\nb\rc\n\r\nd\r" holds all three line ends. The pair counts as one, so no
        // blank line appears after "a", while the line feed and the pair after "c" are two ends
        // and keep the blank line between.
        QTest::newRow("CRLF and lone CR") << QStringLiteral("List.txt") << QByteArray("a\r\nb\rc\n\r\nd\r")
                                          << QByteArray("List") << QByteArray("a\nb\nc\n\nd\n");
        // The arrow has no place in Windows-1252 and becomes a question mark, while the euro sign
        // has one, 0x80. The extension in capitals must not end up in the name.
        QTest::newRow("Windows-1252 characters")
            << QStringLiteral("Caf\u00e9 \u20ac.TXT") << QByteArray("cr\xC3\xA8me \xE2\x82\xAC \xE2\x86\x92")
            << QByteArray("Caf\xE9 \x80") << QByteArray("cr\xE8me \x80 ?");
        // The three bytes of the mark announce the encoding and must not become part of the note.
        QTest::newRow("byte order mark") << QStringLiteral("bom.txt") << QByteArray("\xEF\xBB\xBFhi")
                                         << QByteArray("bom") << QByteArray("hi");
        // The literal is split after the mark because a hex escape takes in every hex digit that
        // follows: "\xFEc" would be read as one number. The length is given since half of the
        // bytes of plain letters in UTF-16 are zero.
        QTest::newRow("UTF-16 little-endian") << QStringLiteral("le.txt")
                                              << QByteArray("\xFF\xFE"
                                                            "c\0a\0f\0\xE9\0\r\0\n\0\xAC\x20",
                                                            16)
                                              << QByteArray("le") << QByteArray("caf\xE9\n\x80");
        // The character takes two UTF-16 units, 0xD83D and 0xDE00, yet must become one question
        // mark and not two.
        QTest::newRow("UTF-16 big-endian, a character beyond U+FFFF")
            << QStringLiteral("be.txt") << QByteArray("\xFE\xFF\0h\xD8\x3D\xDE\x00\0!", 10)
            << QByteArray("be") << QByteArray("h?!");
    }
    void createNotes() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, text);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString item = dir.filePath(fileName);
        QVERIFY(writeBytes(item, content));
        const QString out = dir.filePath(QStringLiteral("out.pdb"));
        const ToolRun run =
            RunTool({QStringLiteral("create"), out, QStringLiteral("--kind"), QStringLiteral("4"), item});
        QVERIFY2(run.exitCode == 0 && run.err.isEmpty(), run.err.constData());
        const TQuilloDrawingDB db = LoadModel(out);
        QCOMPARE(db.Entries().size(), std::size_t(1));
        // Compared as bytes, since name and text are in Windows-1252 and a conversion might hide a
        // difference.
        QCOMPARE(QByteArrayView(db.Entries()[0].second.Name).toByteArray(), name);
        QCOMPARE(QByteArrayView(db.Entries()[0].second.Text).toByteArray(), text);
    }

    // A file's name is cut to 15 characters, as a typed name is, and an index's
    // to the 16 a name field holds (so that export and create give back every
    // name a model file of kinds 2 to 4 holds); what was cut is listed on
    // standard error, each whole name shortened.
    void createListsTheNamesItCuts_data() {
        QTest::addColumn<QString>("fileName"); // empty: the item comes from a folder's index
        QTest::addColumn<QString>("indexName");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("listed"); // standard error's lines after the heading

        // The name has exactly 15 characters, the longest a file name can give unchanged. An empty
        // list means that standard error stays empty, without even the heading.
        QTest::newRow("15 characters: kept whole, nothing said")
            << QStringLiteral("Daily log notes.txt") << QString() << QByteArray("Daily log notes")
            << QByteArray();
        // The cut falls right after a blank. The blank is kept, and the quotation marks in the
        // message make it visible.
        QTest::newRow("16 characters: the kept blank shows")
            << QStringLiteral("Daily log note s.txt") << QString() << QByteArray("Daily log note ")
            << QByteArray("  \"Daily log note s\" -> \"Daily log note \"\n");
        // Only the last extension is taken off, so ".v2" belongs to the name and shows in the
        // message, although the cut drops it.
        QTest::newRow("dots in the name")
            << QStringLiteral("A very long file name.v2.txt") << QString() << QByteArray("A very long fil")
            << QByteArray("  \"A very long file name.v2\" -> \"A very long fil\"\n");
        // The first character is two units long in UTF-16 but fills one place of the 15: with the
        // blank, "sixteen", a blank and "chars" that makes 1 + 1 + 7 + 1 + 5. Counting units would
        // lose the final "s".
        QTest::newRow("a character beyond U+FFFF counts once")
            << QStringLiteral("\U0001F600 sixteen chars!.txt") << QString() << QByteArray("? sixteen chars")
            << QByteArray("  \"\xF0\x9F\x98\x80 sixteen chars!\" -> \"? sixteen chars\"\n");
        // A name from an index may keep 16 characters, one more than a file name. At 40 characters
        // the whole name is still shown in the message, with no ellipsis.
        QTest::newRow("an index's name of 40 characters")
            << QString() << QStringLiteral("Forty characters long, from the index ok")
            << QByteArray("Forty characters")
            << QByteArray("  \"Forty characters long, from the index ok\" -> \"Forty characters\"\n");
        // The message shows 40 characters and an ellipsis, so an overlong name cannot flood
        // standard error. Together with the row before, this fixes where the shortening starts.
        QTest::newRow("an index's name of a million characters")
            << QString() << QString(1'000'000, QLatin1Char('x')) << QByteArray(16, 'x')
            << "  \"" + QByteArray(40, 'x') + "\xE2\x80\xA6\" -> \"" + QByteArray(16, 'x') + "\"\n";
    }
    void createListsTheNamesItCuts() {
        QFETCH(QString, fileName);
        QFETCH(QString, indexName);
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, listed);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir d(dir.path());
        QString item = d.filePath(fileName);
        // Without a file name the item is a folder, laid out by hand: one note file and an index
        // that gives it the long name. The file on disk keeps a short name, since a million
        // characters would not fit a file name.
        if (fileName.isEmpty()) {
            item = d.filePath(QStringLiteral("folder"));
            QVERIFY(d.mkdir(QStringLiteral("folder")));
            QVERIFY(writeBytes(d.filePath(QStringLiteral("folder/001-n.txt")), "text"));
            const QJsonObject entry{{QStringLiteral("type"), QStringLiteral("note")},
                                    {QStringLiteral("name"), indexName},
                                    {QStringLiteral("file"), QStringLiteral("001-n.txt")}};
            QVERIFY(writeBytes(
                d.filePath(QStringLiteral("folder/index.json")),
                QJsonDocument(QJsonObject{{QStringLiteral("items"), QJsonArray{entry}}}).toJson()));
        } else {
            QVERIFY(writeBytes(item, "text"));
        }
        const QString out = d.filePath(QStringLiteral("out.pdb"));
        const ToolRun run = RunTool({QStringLiteral("create"), out, item});
        // Cutting a name is no failure. The file is written and the exit code is 0, with the list
        // on standard error as mere information.
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const QByteArray heading =
            "quillo-tool: Names are cut to 15 characters (16 from an export's index); these were cut:\n";
        // The whole output is compared, so any further message fails the test, as does a heading
        // without entries.
        QCOMPARE(run.err, listed.isEmpty() ? QByteArray() : heading + listed);
        const TQuilloDrawingDB db = LoadModel(out);
        QCOMPARE(db.Entries().size(), std::size_t(1));
        QCOMPARE(QByteArrayView(db.Entries()[0].second.Name).toByteArray(), stored);
    }

    // The items are counted as soon as the arguments and each index are known,
    // before any item's file is read: a model file holds at most 65 535. The
    // files named here do not exist, so reading one says "Cannot read".
    void createCountsItemsBeforeReadingThem_data() {
        QTest::addColumn<int>("files");  // plain files given before the folder, each m.png
        QTest::addColumn<int>("listed"); // items the folder's index lists, each gone.png; -1: no folder
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("notRead"); // a file never to be read
        // The folder alone exceeds the limit, so the message speaks of its index and of no other
        // items.
        QTest::newRow("an index of 70 000 items")
            << 0 << 70'000 << "index.json lists 70000 items, more than the 65535 a model file holds"
            << "gone.png";
        // Here the limit is passed by the arguments themselves, with no folder in play.
        QTest::newRow("65 536 files")
            << 65'536 << -1 << "65536 files are given, more than the 65535 items a model file holds"
            << "m.png";
        // One file and 65 535 listed items make 65 536, one too many. The message counts what was
        // there before the folder, here 1.
        QTest::newRow("an index with a file beside it: the folder refused whole")
            << 1 << 65'535
            << "index.json lists 65535 items; with the others given or already there (1) that is more than "
               "the "
               "65535 a model file holds"
            << "gone.png";
        // The largest number allowed. Reading does start then, and it stops at the first file,
        // which does not exist; that message shows that the count was accepted.
        QTest::newRow("an index of as many as a file holds: read")
            << 0 << 65'535 << "Cannot read folder/gone.png"
            << "";
        QTest::newRow("as many files as a file holds: read") << 65'535 << -1 << "Cannot read m.png"
                                                             << "";
    }
    void createCountsItemsBeforeReadingThem() {
        QFETCH(int, files);
        QFETCH(int, listed);
        QFETCH(QString, message);
        QFETCH(QString, notRead);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir d(dir.path());
        QStringList arguments{QStringLiteral("create"), QStringLiteral("out.pdb")};
        // The same short name is repeated, since whether the files differ plays no part in
        // counting. It also keeps the command line small: 65 536 names of 6 bytes, ending zero
        // included, take 393 216 bytes.
        for (int i = 0; i < files; ++i)
            arguments << QStringLiteral("m.png");
        if (listed >= 0) {
            QVERIFY(d.mkdir(QStringLiteral("folder")));
            QJsonArray items;
            const QJsonObject entry{{QStringLiteral("type"), QStringLiteral("drawing")},
                                    {QStringLiteral("name"), QStringLiteral("p")},
                                    {QStringLiteral("file"), QStringLiteral("gone.png")}};
            // Every entry is alike, and so is its file. An index with repeated files is thus
            // counted by entries and not by distinct names.
            for (int i = 0; i < listed; ++i)
                items.append(entry);
            QVERIFY(writeBytes(d.filePath(QStringLiteral("folder/index.json")),
                               QJsonDocument(QJsonObject{{QStringLiteral("items"), items}}).toJson()));
            arguments << QStringLiteral("folder");
        }
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(QUILLO_TOOL_PATH), arguments);
        QVERIFY(process.waitForFinished(60000));
        const QByteArray err = process.readAllStandardError();
        QCOMPARE(process.exitCode(), 1);
        // The output is cut to 1000 bytes for the report, since a failure here could bring
        // thousands of lines.
        QVERIFY2(err.contains(message.toUtf8()), err.left(1000).constData());
        // A message about a file that could not be read goes on with a colon after the name.
        // Searching with the colon finds such a message and not just any mention of the name.
        if (!notRead.isEmpty())
            QVERIFY2(!err.contains(notRead.toUtf8() + ':'), err.left(1000).constData());
        QVERIFY(!QFileInfo::exists(d.filePath(QStringLiteral("out.pdb"))));
    }

    // A NUL ends a name or a text in the store: an index that holds one, or a
    // path that does (a dropped file:// address may), is refused, never cut.
    void nulIsRefusedNeverCut_data() {
        QTest::addColumn<QString>("entry"); // the index's one entry, as JSON; empty: the path holds the NUL
        QTest::addColumn<QString>("message");
        // In the raw string the escape stays as written, six characters, and becomes a NUL when
        // the JSON is parsed. The index file itself thus contains no zero byte.
        QTest::newRow("in an index's name") << R"({"type": "note", "name": "ab\u0000cd", "file": "a"})"
                                            << "gives a a name with a NUL character";
        QTest::newRow("in an index's text")
            << R"({"type": "note", "name": "ab", "file": "a", "text": "x\u0000y"})"
            << "gives a a text with a NUL character";
        // The name is shown with the visible symbol U+2400 in place of the NUL, so the message is
        // not cut short at that very point.
        QTest::newRow("in an index's file name")
            << R"({"type": "note", "name": "ab", "file": "a\u0000.txt"})"
            << "not a drawing or note file in its folder: \"a\u2400.txt\"";
        // An empty entry tells the test to put the NUL in the path. This is why the test calls
        // ReadItemFiles itself: a process receives its arguments as zero-terminated strings and
        // could not be given such a path.
        QTest::newRow("in a path") << QString() << "a\u2400b.txt: a file name ends at its NUL character";
    }
    void nulIsRefusedNeverCut() {
        QFETCH(QString, entry);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir d(dir.path());
        // The file a name cut at its NUL would lead to.
        QVERIFY(writeBytes(d.filePath(QStringLiteral("a")), "text of a"));
        // The part before the NUL is "a", the file just written. Were the path cut there, the read
        // would succeed with the wrong file, and the check for no items would catch it.
        QString path = d.filePath(QStringLiteral("a") + QChar(0) + QStringLiteral("b.txt"));
        if (!entry.isEmpty()) {
            QVERIFY(writeBytes(d.filePath(QStringLiteral("index.json")),
                               R"({"kind": 4, "items": [)" + entry.toUtf8() + "]}"));
            // The folder is given in place of the path, so the entry is reached through its
            // index.json.
            path = dir.path();
        }
        const TItemFiles files = ReadItemFiles({path});
        QVERIFY(files.items.empty());
        // One error and no items: the faulty entry must neither be dropped silently nor be
        // reported twice.
        QCOMPARE(files.errors.size(), 1);
        const QString shown = WindowText(files.errors.front());
        QVERIFY2(shown.contains(message), qPrintable(shown));
    }

    // Anything create cannot do exits 1 (2 for a wrong call) and writes nothing.
    void createFailures_data() {
        QTest::addColumn<QString>("outName");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // Turns plain literals into the list of arguments, read as UTF-8. The empty list in the
        // row without items is valid too.
        const auto args = [](std::initializer_list<const char *> list) {
            QStringList result;
            for (const char *a : list)
                result << QString::fromUtf8(a);
            return result;
        };
        // A good picture stands before the faulty one here and in the next rows, so the failure
        // comes with an item already read, and still no file may be written.
        QTest::newRow("unreadable picture")
            << "out.pdb" << args({"pic.png", "broken.png"}) << 1 << "broken.png";
        QTest::newRow("picture too large to decode")
            << "out.pdb" << args({"pic.png", "wide.png"}) << 1 << "wide.png as a picture";
        // The sizes are written out: 67 108 864 bytes are 64 MiB, and the file is one byte larger.
        // The file is made from MaxPictureBytes, so a change of that constant needs new numbers
        // here.
        QTest::newRow("picture file too large")
            << "out.pdb" << args({"pic.png", "huge.bmp"}) << 1
            << "Cannot read huge.bmp: it takes 67108865 bytes; at most 67108864 are read";
        QTest::newRow("missing item") << "out.pdb" << args({"missing.png"}) << 1
                                      << "Cannot read missing.png: No such file or directory";
        QTest::newRow("note into kind 2")
            << "out.pdb" << args({"--kind", "2", "pic.png", "note.txt"}) << 1 << "Kind 2 holds only drawings";
        QTest::newRow("drawing into kind 4")
            << "out.pdb" << args({"--kind", "4", "note.txt", "pic.png"}) << 1 << "Kind 4 holds only notes";
        // The name of OUT alone leads to the refusal, since the item is a proper note.
        QTest::newRow("the handheld's own database")
            << "QuilloNoteModelDB.pdb" << args({"note.txt"}) << 1 << "handheld's own databases";
        // The letters "caf" take offsets 0 to 2, so the first byte that is not UTF-8 is at 3.
        QTest::newRow("text not in UTF-8")
            << "out.pdb" << args({"latin1.txt"}) << 1
            << "Cannot read latin1.txt as a note: not UTF-8 text: byte 0xE9 at byte offset 3";
        QTest::newRow("a folder without an index")
            << "out.pdb" << args({"plain"}) << 1 << "without the index.json";
        // The listed file does exist one level up, so the refusal cannot come from a missing file.
        QTest::newRow("an index naming a file outside its folder")
            << "out.pdb" << args({"climbing"}) << 1 << "../note.txt";
        QTest::newRow("OUT is one of the items") << "pic.png" << args({"pic.png"}) << 1 << "the same file as";
        // Taking the extension off ".pdb" leaves nothing to name the database by.
        QTest::newRow("no database name") << ".pdb" << args({"pic.png"}) << 1 << "without a name";
        // Kind 1 can be read and exported but not created, and asking for it counts as a wrong
        // call, hence exit code 2.
        QTest::newRow("--kind 1") << "out.pdb" << args({"--kind", "1", "pic.png"}) << 2
                                  << "--kind takes 2, 3 or 4 for create, not \"1\".";
        QTest::newRow("--force") << "out.pdb" << args({"--force", "pic.png"}) << 2
                                 << "--force is for export, not create.";
        QTest::newRow("no item") << "out.pdb" << args({}) << 2
                                 << "create takes OUT ITEM...; ITEM is missing.";
        QTest::newRow("--dither unknown")
            << "out.pdb" << args({"--dither", "halftone", "pic.png"}) << 2
            << "--dither takes threshold, bayer4, bayer8, floyd or atkinson, not \"halftone\"";
        // The value is meant to be matched by letter case: "inside" is accepted elsewhere,
        // "Inside" is not.
        QTest::newRow("--fit unknown") << "out.pdb" << args({"--fit", "Inside", "pic.png"}) << 2
                                       << "--fit takes corner, inside or fill, not \"Inside\"";
    }
    void createFailures() {
        QFETCH(QString, outName);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir d(dir.path());
        // Kept in memory for the last check, which compares the file with it byte for byte.
        const QByteArray png = EncodedImage(filled(2, 2, Qt::black), "PNG");
        QVERIFY(writeBytes(d.filePath(QStringLiteral("pic.png")), png));
        QVERIFY(writeBytes(d.filePath(QStringLiteral("note.txt")), "text"));
        QVERIFY(writeBytes(d.filePath(QStringLiteral("broken.png")), "\x89PNG not really"));
        QVERIFY(writeBytes(d.filePath(QStringLiteral("latin1.txt")), "caf\xE9"));
        // The header promises a width of 2 to the 28th power, 268 435 456 pixels, and no picture
        // data follows. The file is tiny, so the limit on the file's size does not apply and the
        // declared dimensions have to be what is refused.
        QVERIFY(writeBytes(d.filePath(QStringLiteral("wide.png")),
                           PngSignature() + PngHeaderChunk(1u << 28, 1) + PngEndChunk()));
        QFile huge(d.filePath(QStringLiteral("huge.bmp"))); // sparse: costs no disk
        // One byte above the limit, the smallest size to be refused.
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(MaxPictureBytes + 1));
        huge.close();
        QVERIFY(d.mkdir(QStringLiteral("plain")));
        QVERIFY(d.mkdir(QStringLiteral("climbing")));
        // The entry climbs to note.txt in the parent folder, which is written above.
        QVERIFY(
            writeBytes(d.filePath(QStringLiteral("climbing/index.json")),
                       R"({"kind": 3, "items": [{"type": "note", "name": "x", "file": "../note.txt"}]})"));
        // Taken once all fixtures are in place, so what the list gains afterwards was left by the
        // tool.
        const QStringList before = d.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(QUILLO_TOOL_PATH),
                      QStringList{QStringLiteral("create"), outName} + arguments);
        QVERIFY(process.waitForFinished(60000));
        const QByteArray err = process.readAllStandardError();
        QVERIFY2(process.exitCode() == exitCode, err.constData());
        QVERIFY2(err.contains(message.toUtf8()), err.constData());
        // Compares names, which reveals a new model file or a forgotten temporary one. Contents
        // are not covered by it.
        QCOMPARE(d.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        // In one row pic.png is OUT as well as an item. It would keep its name even if it were
        // overwritten, so its bytes are compared too.
        QCOMPARE(fileBytes(d.filePath(QStringLiteral("pic.png"))), png);
    }

    // Every file is bounded by its size before anything is read: in a 1 GiB
    // address space, sparse files of gigabytes are refused at once, and a note
    // file within its bound that memory cannot hold is refused too, never an abort.
    void filesBoundedBeforeReading_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("reason");
        const qint64 gib = qint64{1} << 30;
        // Builds the expected reason from the size and the limit; for the 3 GiB picture the first
        // number is 3221225472.
        const auto tooLarge = [](qint64 size, qint64 bound) {
            return QStringLiteral("it takes %1 bytes; at most %2 are read").arg(size).arg(bound);
        };
        QTest::newRow("picture of 3 GiB") << "big.png" << 3 * gib << tooLarge(3 * gib, MaxPictureBytes);
        QTest::newRow("note larger than any note")
            << "huge.txt" << 5 * gib << tooLarge(5 * gib, MaxNoteFileBytes);
        // The size is within the limit for notes, so the size check lets it pass, but not within
        // the address space of 1 GiB the test allows. The failed allocation has to end in a
        // message.
        QTest::newRow("note of 3 GiB, beyond the memory")
            << "big.txt" << 3 * gib
            << QStringLiteral("there is not enough memory to read its %1 bytes").arg(3 * gib);
    }
    void filesBoundedBeforeReading() {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer reserves more address space than the limit allows");
#else
        QFETCH(QString, name);
        QFETCH(qint64, size);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString item = dir.filePath(name);
        QVERIFY(sparseFile(item, size));
        const QString out = dir.filePath(QStringLiteral("out.pdb"));
        QProcess process;
        // Runs in the child process after the fork and before the tool is started, so the limit
        // holds for the tool and not for the test. Code here should keep to plain system calls, as
        // this one does.
        process.setChildProcessModifier([] {
            const rlimit limit{rlim_t{1} << 30, rlim_t{1} << 30};
            ::setrlimit(RLIMIT_AS, &limit);
        });
        process.start(QStringLiteral(QUILLO_TOOL_PATH), {QStringLiteral("create"), out, item});
        QVERIFY(process.waitForFinished(60000));
        const QByteArray err = process.readAllStandardError();
        // An uncaught failure to allocate would end the process by a signal. Asking for a normal
        // exit tells that apart from a refusal with code 1.
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 1, err.constData());
        QVERIFY2(err.contains(QStringLiteral("Cannot read %1: %2").arg(item, reason).toUtf8()),
                 err.constData());
        QVERIFY(!QFileInfo::exists(out));
#endif
    }

    // A picture stays within the paste bounds on every path. One longer on a
    // side than is decoded is refused before its rows are read; scaled, one of
    // the longest side takes room for the drawing, not for its height; a GIF
    // whose frame is far larger than its screen is refused before the frame
    // is allocated.
    void picturesWithinThePasteBounds_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("fit");
        QTest::addColumn<QString>("refusal");     // empty: a black column down the middle
        QTest::addColumn<qint64>("allowanceKiB"); // above the tool's own peak on a tiny picture
        // The expected size in the message is that of the frame, not of the smaller screen the GIF
        // declares.
        const QString gifRefusal =
            QStringLiteral("the picture is 5600 x 5600 pixels, more than is decoded at once");
        const QString tallRefusal =
            QStringLiteral("the picture is 1 x %1 pixels, longer on a side than is decoded at once");
        // One shifted by 24 is 16 777 216 rows, the height that the message has to name. All rows
        // allow 16 384 KiB, that is 16 MiB, above the baseline.
        QTest::newRow("tall PNG, fit inside")
            << "tall.png" << TallPng() << "inside" << tallRefusal.arg(1 << 24) << qint64{16384};
        QTest::newRow("tall BMP, fit inside")
            << "tall.bmp" << TallBmp() << "inside" << tallRefusal.arg(16'000'000) << qint64{16384};
        QTest::newRow("tall BMP, corner")
            << "tall.bmp" << TallBmp() << "corner" << tallRefusal.arg(16'000'000) << qint64{16384};
        // The longest side still accepted, so here the picture is converted. The memory allowance
        // stays the same as for the refused ones.
        QTest::newRow("PNG of the longest side, fit inside")
            << "side.png" << TallPng(MaxDecodedPictureSide) << "inside" << QString() << qint64{16384};
        QTest::newRow("BMP of the longest side, fit inside")
            << "side.bmp" << TallBmp(MaxDecodedPictureSide) << "inside" << QString() << qint64{16384};
        QTest::newRow("GIF frame beyond its screen, corner")
            << "odd.gif" << GifFrameBeyondItsScreen() << "corner" << gifRefusal << qint64{16384};
        QTest::newRow("GIF frame beyond its screen, fit inside")
            << "odd.gif" << GifFrameBeyondItsScreen() << "inside" << gifRefusal << qint64{16384};
    }
    void picturesWithinThePasteBounds() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, fit);
        QFETCH(QString, refusal);
        QFETCH(qint64, allowanceKiB);
        // Without the time program there is no figure to judge by, so the test is skipped and not
        // failed.
        if (!QFileInfo(TimeProgram).isExecutable())
            QSKIP("/usr/bin/time (Debian: time) measures the tool's peak memory");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir d(dir.path());
        QVERIFY(
            writeBytes(d.filePath(QStringLiteral("tiny.png")), EncodedImage(filled(2, 2, Qt::black), "PNG")));
        QVERIFY(writeBytes(d.filePath(name), bytes));
        const QString out = d.filePath(QStringLiteral("out.pdb"));

        // Measures the tool on a 2 x 2 picture with the same option. What program and libraries
        // take anyway is thereby known and can be subtracted, whatever the machine.
        const MeasuredRun base = runMeasured({QStringLiteral("create"), QStringLiteral("--fit"), fit, out,
                                              d.filePath(QStringLiteral("tiny.png"))},
                                             dir.path());
        // A figure of -1 means the measuring failed. As a baseline it would distort the difference
        // below, so the test stops here.
        QVERIFY2(base.run.exitCode == 0 && base.peakKiB > 0, base.run.err.constData());
        // Both runs write to the same name, and the second should start as the first did, with no
        // file there.
        QVERIFY(QFile::remove(out));
        const MeasuredRun run = runMeasured(
            {QStringLiteral("create"), QStringLiteral("--fit"), fit, out, d.filePath(name)}, dir.path());
        if (refusal.isEmpty()) {
            QVERIFY2(run.run.exitCode == 0, run.run.err.constData());
            TPicture column{};
            // A picture one pixel wide and very tall shrinks to a single column over the full
            // height. Centred in 160 columns it lies at (160 - 1) / 2, which is 79 in whole
            // numbers.
            for (int y = 0; y < Pdb::PictureHeight; ++y)
                SetPixel(column, (Pdb::PictureWidth - 1) / 2, y, true);
            const TQuilloDrawingDB db = LoadModel(out);
            QCOMPARE(db.DrawingImages().size(), std::size_t{1});
            QVERIFY(db.DrawingImages().front() == column);
        } else {
            QVERIFY2(run.run.exitCode == 1 && run.run.err.contains(refusal.toUtf8()),
                     run.run.err.constData());
        }
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer's own memory drowns the figure.
        Q_UNUSED(allowanceKiB);
#else
        // The difference is what the picture itself cost. A decoder that held the huge image or
        // frame in full would go far beyond the allowance.
        QVERIFY2(run.peakKiB - base.peakKiB <= allowanceKiB,
                 qPrintable(QStringLiteral("%1 KiB at the peak, %2 KiB on a tiny picture")
                                .arg(run.peakKiB)
                                .arg(base.peakKiB)));
#endif
    }

    // create reads only regular files, and from an export folder only files in
    // that folder: a named pipe or a device is refused at once (it would wait or
    // never end), and so is a link out of the folder.
    void createReadsOnlyRegularFilesInTheFolder_data() {
        // Steps divided by "|", each a word with its operands: "fifo PATH" makes a named pipe,
        // "link PATH TARGET" a symbolic link, and "index FILE..." rewrites the folder's index to
        // list those files. An empty text leaves the standard layout as it is.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::newRow("a named pipe as a picture") << "fifo pipe.png" << QStringList{"pipe.png"}
                                                   << "pipe.png: it is a named pipe, not a regular file";
        QTest::newRow("a named pipe as a note")
            << "fifo pipe.txt" << QStringList{"pipe.txt"} << "pipe.txt: it is a named pipe";
        // Reading /dev/zero yields bytes without end, so the refusal has to come from the type of
        // file, before any reading.
        QTest::newRow("a device as a note")
            << "" << QStringList{"/dev/zero"} << "/dev/zero: it is a device, not a regular file";
        QTest::newRow("a device as a picture") << "" << QStringList{"/dev/zero"} << "it is a device";
        QTest::newRow("a link to a device")
            << "link zero.txt /dev/zero" << QStringList{"zero.txt"} << "it is a device";
        // The order of the steps does not matter here, as they touch different files, but both are
        // needed: the pipe is reached through the index.
        QTest::newRow("the index lists a named pipe")
            << "index 001-n.txt|fifo folder/001-n.txt" << QStringList{"folder"} << "it is a named pipe";
        QTest::newRow("the index is a named pipe")
            << "fifo folder/index.json" << QStringList{"folder"} << "index.json: it is a named pipe";
        // The target is relative to the link's own folder, so ../note.txt leads to the file with
        // the text "outside".
        QTest::newRow("the index lists a link out of the folder")
            << "index 001-n.txt|link folder/001-n.txt ../note.txt" << QStringList{"folder"}
            << "leading outside its folder";
        QTest::newRow("the index lists a link to a device")
            << "index 001-n.txt|link folder/001-n.txt /dev/zero" << QStringList{"folder"}
            << "leading outside its folder";
        // The index outside lists 002-n.txt, which the folder does have. Followed, the link would
        // give a working export, so the refusal rests on where the link leads.
        QTest::newRow("the index is a link out of the folder")
            << "link folder/index.json ../index.json" << QStringList{"folder"}
            << "leading outside its folder";
        // No such subfolder is made; the name has to be refused for its form, before the file is
        // looked for.
        QTest::newRow("the index names a file in a subfolder")
            << "index sub/001-n.txt" << QStringList{"folder"} << "\"sub/001-n.txt\"";
        // The counterpart to the refusals: a link whose target stays in the folder is read, and
        // the note gets the text of 002-n.txt.
        QTest::newRow("the index lists a link inside the folder")
            << "index 001-n.txt|link folder/001-n.txt 002-n.txt" << QStringList{"folder"} << "";
    }
    void createReadsOnlyRegularFilesInTheFolder() {
        QFETCH(QString, setup);
        QFETCH(QStringList, items);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir d(dir.path());
        QVERIFY(d.mkdir(QStringLiteral("folder")));
        // The texts "outside" and "inside" tell where a note came from, should one be created.
        QVERIFY(writeBytes(d.filePath(QStringLiteral("note.txt")), "outside"));
        QVERIFY(writeBytes(d.filePath(QStringLiteral("index.json")),
                           indexListing({QStringLiteral("002-n.txt")})));
        QVERIFY(writeBytes(d.filePath(QStringLiteral("folder/002-n.txt")), "inside"));
        // A valid index to begin with, so a row that replaces one file fails for that file alone.
        QVERIFY(writeBytes(d.filePath(QStringLiteral("folder/index.json")),
                           indexListing({QStringLiteral("002-n.txt")})));
        for (const QString &step : setup.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            const QStringList words = step.split(QLatin1Char(' '));
            const QString path = d.filePath(words.at(1));
            if (words.first() == QLatin1String("fifo")) {
                // Succeeds when the file was removed or had not been there, since some rows put
                // the pipe in place of an existing file and others do not. A file that remains
                // would make mkfifo fail.
                QVERIFY(QFile::remove(path) || !QFileInfo::exists(path));
                QVERIFY(makeFifo(path));
            } else if (words.first() == QLatin1String("link")) {
                // The result is ignored because often there is nothing to remove; a file that
                // could not be removed makes the link fail in the next step.
                QFile::remove(path);
                // The target is passed on as written, not made absolute, so that relative targets
                // such as 002-n.txt are resolved from the link's folder and /dev/zero stays as it
                // is.
                QVERIFY(QFile::link(words.at(2), path));
            } else {
                QVERIFY(
                    writeBytes(d.filePath(QStringLiteral("folder/index.json")), indexListing(words.mid(1))));
            }
        }
        // Taken after the setup, so that the pipes and links made by the steps belong to the
        // expected state.
        const QStringList before = snapshot(dir.path());
        const QString out = d.filePath(QStringLiteral("out.pdb"));
        QStringList arguments{QStringLiteral("create"), out, QStringLiteral("--kind=4")};
        // Absolute items such as /dev/zero go through unchanged; the others are placed in the
        // temporary folder.
        for (const QString &item : items)
            arguments << (item.startsWith(QLatin1Char('/')) ? item : d.filePath(item));

        const ToolRun run = RunTool(arguments, 10000);
        if (message.isEmpty()) {
            QVERIFY2(run.exitCode == 0, run.err.constData());
            const TQuilloDrawingDB db = LoadModel(out);
            QCOMPARE(QByteArrayView(db.Entries()[0].second.Text).toByteArray(), QByteArray("inside"));
            return;
        }
        QVERIFY2(run.exitCode == 1, run.err.constData());
        QVERIFY2(run.err.contains(message.toUtf8()), run.err.constData());
        // The whole tree must be the same, which includes that no out.pdb was made and that the
        // pipes are still pipes.
        QCOMPARE(snapshot(dir.path()), before);
    }

    // Written over, an input would be lost before it was read whole: create
    // and export refuse any name that leads to one of their inputs.
    void neverWritesOverItsInputs_data() {
        // At most one step: "link NEW EXISTING" makes a symbolic link, "hard NEW EXISTING" a
        // second name for the same file. Empty means the names in the arguments already coincide.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("create: OUT a link to an ITEM")
            << "link out.pdb note.txt" << QStringList{"create", "out.pdb", "note.txt"};
        // Two hard links have different paths and neither refers to the other, so comparing paths,
        // even resolved ones, would not do. The files themselves have to be compared.
        QTest::newRow("create: OUT a hard link to an ITEM")
            << "hard out.pdb note.txt" << QStringList{"create", "out.pdb", "note.txt"};
        QTest::newRow("create: OUT the index of a folder")
            << "" << QStringList{"create", "folder/index.json", "folder"};
        // The folder is the argument, and the file is known as an input only through the index.
        // The check therefore has to cover what the index lists, too.
        QTest::newRow("create: OUT a file the folder lists")
            << "" << QStringList{"create", "folder/002-List.txt", "folder"};
        QTest::newRow("create: OUT a link to the index")
            << "link out.pdb folder/index.json" << QStringList{"create", "out.pdb", "folder"};
        // The model file is given the name of the index inside DIR. Export would read it and then
        // write its own index over it, and --force must not allow that.
        QTest::newRow("export: FILE inside DIR under a name export writes")
            << "hard folder/index.json in.pdb"
            << QStringList{"export", "folder/index.json", "folder", "--force"};
        // FILE and DIR look unrelated here, but 001-Sun.png, which export is about to replace, is
        // the input under another name.
        QTest::newRow("export: a file of DIR a hard link to FILE")
            << "hard folder/001-Sun.png in.pdb" << QStringList{"export", "in.pdb", "folder", "--force"};
    }
    void neverWritesOverItsInputs() {
        QFETCH(QString, setup);
        QFETCH(QStringList, arguments);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir d(dir.path());
        const QString in = d.filePath(QStringLiteral("in.pdb"));
        QVERIFY(
            WriteFile(in.toStdString(), modelFile(3, {{true, "Sun", "", 1}, {false, "List", "milk", 0}})));
        // A real export comes first, so the folder holds 001-Sun.png, 002-List.txt and index.json,
        // the names the rows refer to.
        QVERIFY(RunTool({QStringLiteral("export"), in, d.filePath(QStringLiteral("folder"))}).exitCode == 0);
        QVERIFY(writeBytes(d.filePath(QStringLiteral("note.txt")), "note"));
        const QStringList words = setup.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!words.isEmpty()) {
            const QString path = d.filePath(words.at(1));
            // Some rows put the link in the place of an exported file, and neither kind of link
            // can be made over an existing name.
            QFile::remove(path);
            // Both calls take the existing file first and the new name second. Unlike in the test
            // before, the target is made absolute, so it does not depend on the folder the link
            // lies in.
            if (words.first() == QLatin1String("link"))
                QVERIFY(QFile::link(d.filePath(words.at(2)), path));
            else
                QVERIFY(::link(QFile::encodeName(d.filePath(words.at(2))).constData(),
                               QFile::encodeName(path).constData()) == 0);
        }
        const QStringList before = snapshot(dir.path());

        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(QUILLO_TOOL_PATH), arguments);
        QVERIFY(process.waitForFinished(60000));
        const QByteArray err = process.readAllStandardError();
        QVERIFY2(process.exitCode() == 1, err.constData());
        // The first wording is create's and export's way of naming a clash, the second speaks of
        // the file being read; either shows that the refusal came from this check and not from
        // another fault.
        QVERIFY2(err.contains("the same file as") || err.contains("never writes over the file it reads"),
                 err.constData());
        // Includes the contents behind links and hard links, so an input that was emptied or
        // changed is noticed under each of its names.
        QCOMPARE(snapshot(dir.path()), before);
    }

    // A note file must be text a note can hold: where it is not, the file and
    // the byte offset are named and nothing is written.
    void noteFilesRefused_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // A literal passed as the content ends at its first zero byte, so rows that contain one
        // build the array themselves with its length.
        const auto row = [](const char *tag, QByteArray content, const char *message) {
            QTest::newRow(tag) << content << QString::fromLatin1(message);
        };
        row("Latin-1", "caf\xE9", "not UTF-8 text: byte 0xE9 at byte offset 3");
        // The byte 0xC0 cannot begin any valid UTF-8 character, so the offset is that of the byte
        // itself, after the "a" at 0.
        row("overlong form", "a\xC0\xAF", "byte 0xC0 at byte offset 1");
        // The three bytes would stand for U+D800, half of a surrogate pair, which UTF-8 does not
        // allow. The offset names the first of them.
        row("encoded surrogate", "ab\xED\xA0\x80z", "byte 0xED at byte offset 2");
        // The lead byte 0xF4 is valid as such, but with 0x90 after it the character would be
        // U+110000, one beyond the last.
        row("beyond U+10FFFF", "\xF4\x90\x80\x80", "byte 0xF4 at byte offset 0");
        row("stray continuation byte", "ok \x80", "byte 0x80 at byte offset 3");
        // The byte 0xE2 announces three bytes and just two are there. The offset is where the
        // unfinished character begins, not where the file ends.
        row("cut off at the end", "abc\xE2\x82", "byte 0xE2 at byte offset 3");
        row("NUL", QByteArray("ab\0cd", 5), "a NUL character at byte offset 2");
        // Offsets count from the start of the file, mark included: three bytes of the mark and the
        // "a" put the NUL at 4.
        row("NUL after a byte order mark",
            QByteArray("\xEF\xBB\xBF"
                       "a\0",
                       5),
            "NUL character at byte offset 4");
        // Here too the offset counts bytes, not characters: the mark and the "a" take two each,
        // which again gives 4.
        row("UTF-16 NUL",
            QByteArray("\xFF\xFE"
                       "a\0\0\0",
                       6),
            "NUL character at byte offset 4");
        // The unit 0xD800 needs a second half after it, but "a" follows. Its place right after the
        // mark is offset 2.
        row("UTF-16 lone surrogate",
            QByteArray("\xFF\xFE\x00\xD8"
                       "a\0",
                       6),
            "half a character at byte offset 2");
        // After the mark and one whole unit a single byte is left over, at offset 4 of five bytes.
        row("UTF-16 cut off", QByteArray("\xFE\xFF\0a\0", 5), "cut off inside a character at byte offset 4");
    }
    void noteFilesRefused() {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString item = dir.filePath(QStringLiteral("bad.txt"));
        QVERIFY(writeBytes(item, content));
        const QString out = dir.filePath(QStringLiteral("out.pdb"));
        const ToolRun run = RunTool({QStringLiteral("create"), out, item});
        QVERIFY2(run.exitCode == 1, run.err.constData());
        // The message has to name the file as it was given and say that it was read as a note,
        // next to the reason with its offset.
        QVERIFY2(run.err.contains(item.toUtf8() + " as a note: ") && run.err.contains(message.toUtf8()),
                 run.err.constData());
        QVERIFY(!QFileInfo::exists(out));
    }

    // Notes come back byte for byte, carriage returns included, while a file
    // edited by hand after the export is read as typed, its line ends unified.
    void exportThenCreateKeepsEveryByteOfNotes_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("edited"); // null: the file is left as export wrote it
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("CR LF") << QByteArray("a\r\nb") << QByteArray() << QByteArray("a\r\nb");
        QTest::newRow("lone CR") << QByteArray("a\rb") << QByteArray() << QByteArray("a\rb");
        QTest::newRow("only a CR") << QByteArray("\r") << QByteArray() << QByteArray("\r");
        // Ends with a lone carriage return and has two before a line feed, so a conversion that
        // merely turned line feeds into pairs and back could not restore it.
        QTest::newRow("all kinds mixed") << QByteArray("1\r\n2\n3\r4\r\r\n\xE9\r") << QByteArray()
                                         << QByteArray("1\r\n2\n3\r4\r\r\n\xE9\r");
        // The words differ from the exported ones, so the file counts, with its line end turned
        // into a line feed as in createNotes.
        QTest::newRow("edited afterwards")
            << QByteArray("a\rb") << QByteArray("new\r\ntext") << QByteArray("new\ntext");
        // An editor may save all lines with the same end. As nothing else differs, the original
        // text with its mixed line ends is expected back, not the unified form.
        QTest::newRow("saved again with other line ends, words unchanged")
            << QByteArray("a\r\nb\nc") << QByteArray("a\r\nb\r\nc") << QByteArray("a\r\nb\nc");
    }
    void exportThenCreateKeepsEveryByteOfNotes() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, edited);
        QFETCH(QByteArray, expected);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString in = dir.filePath(QStringLiteral("in.pdb"));
        QVERIFY(WriteFile(in.toStdString(), modelFile(4, {{false, "Note", text.toStdString(), 0}})));
        const QString folder = dir.filePath(QStringLiteral("folder"));
        const ToolRun exported = RunTool({QStringLiteral("export"), in, folder});
        QVERIFY2(exported.exitCode == 0, exported.err.constData());
        // Tests for null and not for empty, so a row could also stand for a file that was edited
        // down to nothing.
        if (!edited.isNull())
            QVERIFY(writeBytes(folder + QStringLiteral("/001-Note.txt"), edited));
        const QString out = dir.filePath(QStringLiteral("out.pdb"));
        const ToolRun created = RunTool({QStringLiteral("create"), out, folder});
        QVERIFY2(created.exitCode == 0, created.err.constData());
        const TQuilloDrawingDB db = LoadModel(out);
        QCOMPARE(QByteArrayView(db.Entries()[0].second.Text).toByteArray(), expected);
    }

    // export --force stopped half way (here by a file-size limit) leaves no
    // index naming files that are not what it says: the old one is gone, so
    // create refuses the folder instead of mixing two exports.
    void exportForceStoppedHalfWay() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString first = dir.filePath(QStringLiteral("first.pdb"));
        const QString second = dir.filePath(QStringLiteral("second.pdb"));
        QVERIFY(WriteFile(first.toStdString(), modelFile(4, {{false, "Old", "old text", 0}})));
        // The first note is a single byte and the second 5000, so a limit of 2000 bytes per file
        // lets the one through and stops the other, after the export has begun to write.
        QVERIFY(WriteFile(second.toStdString(), modelFile(4, {{false, "Small", "x", 0},
                                                              {false, "Big", std::string(5000, 'b'), 0}})));
        const QString folder = dir.filePath(QStringLiteral("folder"));
        QVERIFY(RunTool({QStringLiteral("export"), first, folder}).exitCode == 0);

        QProcess process;
        // Going over the limit sends the signal XFSZ, which by default kills the process. The
        // shell ignores it first, and that setting survives exec, so the write fails with an error
        // the tool can report. The extra "sh" fills $0, so that "$@" starts with the tool's path.
        process.start(QStringLiteral("sh"),
                      {QStringLiteral("-c"), QStringLiteral("trap '' XFSZ; exec prlimit --fsize=2000 \"$@\""),
                       QStringLiteral("sh"), QStringLiteral(QUILLO_TOOL_PATH), QStringLiteral("export"),
                       second, folder, QStringLiteral("--force")});
        QVERIFY(process.waitForFinished(60000));
        const QByteArray err = process.readAllStandardError();
        QVERIFY2(process.exitCode() == 1 && err.contains("002-Big.txt"), err.constData());
        // Proves that the export did stop half way and not before its first file.
        QCOMPARE(fileBytes(folder + QStringLiteral("/001-Small.txt")), QByteArray("x"));
        // The list shows three things: the earlier export's note is left alone, no part of the big
        // note remains, hidden or not, and index.json is gone. The old index has to be removed
        // before the new files are written.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("001-Old.txt"), QStringLiteral("001-Small.txt")}));
        const ToolRun created =
            RunTool({QStringLiteral("create"), dir.filePath(QStringLiteral("out.pdb")), folder});
        QVERIFY2(created.exitCode == 1 && created.err.contains("without the index.json"),
                 created.err.constData());
    }

    // Files keep their order, and a folder from export mixes with single files.
    void createKeepsTheOrderOfItems() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString in = dir.filePath(QStringLiteral("in.pdb"));
        QVERIFY(WriteFile(in.toStdString(),
                          modelFile(3, {{false, "From export", "x", 0}, {true, "Too", "", 2}})));
        // Exported first, then given as the middle one of three arguments, so its items have to be
        // placed between those of the two single files.
        const QString folder = dir.filePath(QStringLiteral("folder"));
        QVERIFY(RunTool({QStringLiteral("export"), in, folder}).exitCode == 0);
        QVERIFY(writeBytes(dir.filePath(QStringLiteral("first.txt")), "1"));
        QVERIFY(writeBytes(dir.filePath(QStringLiteral("last.png")),
                           EncodedImage(filled(1, 1, Qt::black), "PNG")));
        const QString out = dir.filePath(QStringLiteral("out.pdb"));
        // No kind is named, and the default kind 3 can take the notes and drawings together.
        const ToolRun run = RunTool({QStringLiteral("create"), out, dir.filePath(QStringLiteral("first.txt")),
                                     folder, dir.filePath(QStringLiteral("last.png"))});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const TQuilloDrawingDB db = LoadModel(out);
        QStringList names;
        for (const auto &entry : db.Entries())
            names << QString::fromUtf8(QByteArrayView(entry.second.Name));
        // The folder's two items appear at its place in the argument list and in the order of its
        // index. The single files are named after themselves, without extension.
        QCOMPARE(names, (QStringList{QStringLiteral("first"), QStringLiteral("From export"),
                                     QStringLiteral("Too"), QStringLiteral("last")}));
    }
};

// Needs no display, since images are read and painted in memory alone. The include after it brings
// in the code Qt's moc generates for the class above, which is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TestExport)
#include "tst_export.moc"
