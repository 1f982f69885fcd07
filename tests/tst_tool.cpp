// quillo-tool's verbs, run as a separate process the way scripts use it.

#include "PdbBuilder.h"
#include "QuilloCmp.h"
#include "ToolProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <limits>

#include <sys/resource.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// A mixed-models file: a drawing, a note with two lines and a Windows-1252 character, a drawing.
Bytes mixedFile() {
    // The count of 3 is written before any record, so a record added below needs it raised. Each
    // record of this kind opens with a byte, 1 for a drawing and 0 for a note, followed by the
    // name field.
    Bytes file = PdbHeader("G015G201", 3);
    AppendByte(file, 1);
    AppendNameField(file, "Circle");
    AppendPicture(file, PatternPicture(3));
    AppendByte(file, 0);
    // In Windows-1252 the byte E9 is é and 80 is the euro sign; the dump test expects both back as
    // Unicode. The space after \xe9 also ends the hex escape, which would otherwise swallow any
    // hex digit that followed.
    AppendNameField(file, "Caf\xe9 \x80");
    AppendZeroTerminated(file, "line \"one\"\nline\ttwo");
    AppendByte(file, 1);
    // Exactly sixteen bytes, as long as a name field can hold: a name of seventeen loses its last
    // byte when it is converted to kind 2. This one has to come back whole.
    AppendNameField(file, "Sixteen chars ab");
    AppendPicture(file, PatternPicture(4));
    return file;
}

// Gives lower-case hex with no separators, the form in which dump prints a picture, so that the
// two can be compared as strings.
QString hex(const TPicture &picture) {
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(picture.data()), int(picture.size())).toHex());
}

// Joins finished records behind a header whose count is taken from the list, so the two agree. The
// count is cast to 16 bits, so a list of more than 65535 records would wrap.
Bytes file(std::string_view code, const std::vector<Bytes> &records) {
    Bytes f = PdbHeader(code, static_cast<std::uint16_t>(records.size()));
    for (const Bytes &r : records)
        f.insert(f.end(), r.begin(), r.end());
    return f;
}

// A record of a kind 1 file. Its name ends with a zero byte instead of filling a fixed field, so
// it may be longer than sixteen bytes, and only this kind of record is built with a header value.
Bytes drawingRecord(std::int32_t headerValue, std::string_view name, int pattern) {
    Bytes r;
    AppendKind1Header(r, headerValue, 1);
    AppendZeroTerminated(r, name);
    AppendPicture(r, PatternPicture(pattern));
    return r;
}

// A record of a kind 3 file, the kind that mixes drawings and notes. Only one of the last two
// arguments is used: pattern for a drawing, text for a note; callers pass "" or 0 for the other.
Bytes modelRecord(bool drawing, std::string_view name, std::string_view text, int pattern) {
    Bytes r;
    AppendByte(r, drawing ? 1 : 0);
    AppendNameField(r, name);
    if (drawing)
        AppendPicture(r, PatternPicture(pattern));
    else
        AppendZeroTerminated(r, text);
    return r;
}

// A record of a kind 2 file. It is laid out as modelRecord lays out a drawing, but without the
// leading byte, as every record built for that kind is a drawing.
Bytes drawingModelRecord(std::string_view name, int pattern) {
    Bytes r;
    AppendNameField(r, name);
    AppendPicture(r, PatternPicture(pattern));
    return r;
}

// A record of a kind 4 file, the counterpart of drawingModelRecord for notes: again no leading
// byte, just the name field and the zero-terminated text.
Bytes noteModelRecord(std::string_view name, std::string_view text) {
    Bytes r;
    AppendNameField(r, name);
    AppendZeroTerminated(r, text);
    return r;
}

// The files convert starts from.
Bytes inputFile(const QString &name) {
    // The header values -1 and -2147483648 show whether the sign and the full 32-bit range survive
    // a conversion, and the first name is too long for a sixteen-byte field. Both are things that
    // only the kind 1 records here carry.
    if (name == QLatin1String("drawings"))
        return file("G010G201", {drawingRecord(-1, "A drawing name longer than sixteen bytes", 1),
                                 drawingRecord(std::numeric_limits<std::int32_t>::min(), "Lake", 2)});
    if (name == QLatin1String("drawing models"))
        return file("G013G201", {drawingModelRecord("Sun", 3), drawingModelRecord("Moon", 4)});
    // The last note has an empty text, so its record ends in a lone zero byte; it checks that such
    // a note is kept and that its 8-bit name passes through unchanged.
    if (name == QLatin1String("mixed"))
        return file("G015G201",
                    {modelRecord(true, "Grid", "", 5), modelRecord(false, "List", "milk\nbread", 0),
                     modelRecord(false, "Caf\xE9", "", 0)});
    if (name == QLatin1String("note models"))
        return file("G012G201", {noteModelRecord("Letter", "Dear ...,\n\nYours,\n")});
    // The name is seventeen bytes, one more than a name field holds: kind 1 keeps it, while kind 2
    // has to cut it to "Seventeen bytes!".
    if (name == QLatin1String("drawings with a long name"))
        return file("G010G201", {drawingRecord(0, "Seventeen bytes!!", 6)});
    // Long enough to have bytes at offset 60, where the type and creator are read, so the refusal
    // can quote eight x characters rather than complain of a short file.
    if (name == QLatin1String("not a model file"))
        return Bytes(100, 'x');
    // An unknown name gives empty contents, not an error, so a misspelt row name shows up only as
    // a failed conversion.
    return {};
}

// Everything the store holds but the ordinals, which a written file numbers anew.
QByteArray contents(const TQuilloDrawingDB &db) {
    // One line per entry, with its fields joined by bars, then one line of hex per picture. The
    // note "List" of the mixed input, for instance, gives 0|List|0|milk, a line break and bread.
    // Comparing two of these strings therefore compares the order of entries and pictures as well
    // as their values.
    QByteArray out;
    for (const auto &[ordinal, entry] : db.Entries()) {
        out += QByteArray::fromStdString(std::to_string(entry.HeaderValue) + '|' + std::string(entry.Name) +
                                         '|' + std::to_string(entry.ImageNumber) + '|' +
                                         std::string(entry.Text) + '\n');
    }
    for (const TPicture &picture : db.DrawingImages())
        out += QByteArray(reinterpret_cast<const char *>(picture.data()), qsizetype(picture.size())).toHex() +
               '\n';
    return out;
}

// A kind-3 file far larger than the small file systems of the full-disk case.
Bytes manyDrawings(int count) {
    // Each drawing gets a pattern of its own number, so the pictures are not all built from one
    // pattern. The count goes into a 16-bit field and must stay within 65535.
    Bytes f = PdbHeader("G015G201", static_cast<std::uint16_t>(count));
    for (int i = 0; i < count; ++i) {
        const Bytes r = modelRecord(true, "Drawing", "", i);
        f.insert(f.end(), r.begin(), r.end());
    }
    return f;
}

// A file that is not a regular one, made in dir (or the system's own device
// when no node can be made). What was made is returned; the caller checks it
// is left as it was.
QString specialFile(const QDir &dir, const QString &kind) {
    // The name is fixed, so one folder can take one special file; a second call in the same folder
    // would find the name in use.
    const QString path = dir.filePath(QStringLiteral("special"));
    const QByteArray name = QFile::encodeName(path);
    // When the node cannot be made, control falls past the other tests to the empty string at the
    // end, which the caller checks before it runs the tool.
    if (kind == QLatin1String("named pipe") && ::mkfifo(name.constData(), 0644) == 0)
        return path;
    if (kind == QLatin1String("folder") && dir.mkdir(QStringLiteral("special")))
        return path;
    // Device 1,3 is Linux's null device, so the node made here and the fallback /dev/null behave
    // alike when they are written to.
    if (kind == QLatin1String("device")) {
        // A node of its own, so that a fault replaces nothing of the system's.
        if (::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
            return path;
        return QStringLiteral("/dev/null"); // only root can replace it, and only root can mknod
    }
    // The prefix is ten characters long, so "link to a device" leaves "device" for the inner call.
    // That call makes the target under the name "special", and the link beside it is what the
    // caller gets as OUT.
    if (kind.startsWith(QLatin1String("link to a "))) {
        const QString target = specialFile(dir, kind.mid(10));
        const QString link = dir.filePath(QStringLiteral("link"));
        return QFile::link(target, link) ? link : QString();
    }
    return {};
}

// Type, inode and device number: a file replaced by a save differs in one of them.
QString fileState(const QString &path) {
    // lstat describes a link itself, not what it points at. A caller that cares about both has to
    // ask twice, once for the link and once for the resolved path.
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("missing");
    return QStringLiteral("%1 %2 %3").arg(status.st_mode).arg(status.st_ino).arg(status.st_rdev);
}

QString ownerAndMode(const QString &path) {
    // stat follows links here, unlike in fileState. The mask 07777 drops the file type but keeps
    // the set-user-ID, set-group-ID and sticky bits, and the mode is printed as at least four
    // octal digits: user and group 65534 with mode 0600 give "65534:65534 0600".
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("missing");
    return QStringLiteral("%1:%2 %3")
        .arg(status.st_uid)
        .arg(status.st_gid)
        .arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'));
}

// Either program, run as a script runs it. The editor answers these calls
// before it needs a display; what Qt's start-up keeps until the end is no
// leak of its own.
ToolRun runProgram(const QString &program, const QStringList &arguments, const QString &folder) {
    // The exit status and both outputs are collected after the program ends. Its working folder is
    // set as well, because callers pass bare names such as a.pdb, and anything wrongly written
    // under such a name should land in the test's folder.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // A program that does not start, runs for more than a minute or dies from a signal gives a
    // default ToolRun without its output, so callers see a failed comparison of status or text. A
    // program still running is killed when the QProcess goes out of scope.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace

// Each private slot is a test, and a slot whose name ends in _data supplies the rows for the one
// without it. Files put in m_dir stay there for later rows and tests, so the names that tests
// expect to be absent, such as missing.pdb, must not be created there. Tests that list a folder's
// contents use a QTemporaryDir of their own, where nothing from another test can change the count.
class TestTool : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test and each row. A failure here skips the test itself, so no
    // test goes on to write to a path in a folder that could not be made.
    void init() { QVERIFY(m_dir.isValid()); }

    // The file's bytes are built by mixedFile and not by the tool, so a mistake shared by the
    // tool's reader and writer cannot hide here.
    void dumpShowsTheStoreAfterLoading() {
        const QString path = m_dir.filePath(QStringLiteral("mixed.pdb"));
        QVERIFY(WriteFile(path.toStdString(), mixedFile()));
        const ToolRun run = RunTool({QStringLiteral("dump"), path});
        QCOMPARE(run.exitCode, 0);
        QJsonParseError error;
        const QJsonObject dump = QJsonDocument::fromJson(run.out, &error).object();
        // The note's text holds double quotes and its name two characters outside ASCII, so the
        // output parses only if dump escapes the former and writes the latter as UTF-8.
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        QCOMPARE(dump.value(QStringLiteral("kind")).toInt(), 3);
        QCOMPARE(dump.value(QStringLiteral("entryIndex")).toInt(), 0);
        const QJsonArray entries = dump.value(QStringLiteral("entries")).toArray();
        QCOMPARE(entries.size(), 3);
        const QJsonObject note = entries.at(1).toObject();
        // Ordinals, header values and image numbers are JSON strings, while kind and entryIndex
        // are numbers. toString gives an empty string for a number, so these lines check the type
        // too. Ordinals start at 1: the entry at index 1 is "2".
        QCOMPARE(note.value(QStringLiteral("ordinal")).toString(), QStringLiteral("2"));
        QCOMPARE(note.value(QStringLiteral("headerValue")).toString(), QStringLiteral("0"));
        QCOMPARE(note.value(QStringLiteral("name")).toString(), QStringLiteral("Caf\u00e9 \u20ac"));
        // A note has no picture and reports 0; the numbering of pictures starts at 1.
        QCOMPARE(note.value(QStringLiteral("imageNumber")).toString(), QStringLiteral("0"));
        QCOMPARE(note.value(QStringLiteral("text")).toString(), QStringLiteral("line \"one\"\nline\ttwo"));
        QCOMPARE(entries.at(2).toObject().value(QStringLiteral("name")).toString(),
                 QStringLiteral("Sixteen chars ab"));
        // Image numbers count pictures, not entries. This is the third entry but the second
        // drawing, so it has number 2 and its picture is at index 1 of the pictures array.
        QCOMPARE(entries.at(2).toObject().value(QStringLiteral("imageNumber")).toString(),
                 QStringLiteral("2"));
        const QJsonArray pictures = dump.value(QStringLiteral("pictures")).toArray();
        QCOMPARE(pictures.size(), 2);
        QCOMPARE(pictures.at(0).toString(), hex(PatternPicture(3)));
        QCOMPARE(pictures.at(1).toString(), hex(PatternPicture(4)));
    }

    // For the same file as the dump test, 2 drawings and 1 note must add up to the 3 entries. All
    // five values are JSON numbers here; toInt would give 0 for a string.
    void infoCountsTheItems() {
        const QString path = m_dir.filePath(QStringLiteral("mixed.pdb"));
        QVERIFY(WriteFile(path.toStdString(), mixedFile()));
        const ToolRun run = RunTool({QStringLiteral("info"), path});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject info = QJsonDocument::fromJson(run.out).object();
        QCOMPARE(info.value(QStringLiteral("kind")).toInt(), 3);
        QCOMPARE(info.value(QStringLiteral("entries")).toInt(), 3);
        QCOMPARE(info.value(QStringLiteral("drawings")).toInt(), 2);
        QCOMPARE(info.value(QStringLiteral("notes")).toInt(), 1);
        QCOMPARE(info.value(QStringLiteral("pictures")).toInt(), 2);
    }

    // A file that ends early: what it holds is listed, standard error says what
    // is missing, and the status is still success.
    void cutShortFileIsReported_data() {
        // Both verbs must report the damage, as each of them lists a file's contents and neither
        // may pass a short file off as a whole one.
        QTest::addColumn<QString>("verb");
        QTest::newRow("info") << QStringLiteral("info");
        QTest::newRow("dump") << QStringLiteral("dump");
    }
    void cutShortFileIsReported() {
        QFETCH(QString, verb);
        const QString path = m_dir.filePath(QStringLiteral("short.pdb"));
        // Four records promised: a whole note, a drawing cut in its picture, two absent.
        Bytes file = PdbHeader("G015G201", 4);
        AppendByte(file, 0);
        AppendNameField(file, "Note");
        AppendZeroTerminated(file, "text");
        AppendByte(file, 1);
        AppendNameField(file, "Cut");
        // These few bytes stand where a whole picture belongs. One takes over two kilobytes, going
        // by the 40 drawings of the full-disk test that come to about 110 KiB.
        Append(file, "half a picture");
        QVERIFY(WriteFile(path.toStdString(), file));
        const ToolRun run = RunTool({verb, path});
        QCOMPARE(run.exitCode, 0);
        // The warning must not get into standard output: a script still has to find valid JSON
        // there, and fromJson gives a null document when the parse fails.
        QVERIFY(!QJsonDocument::fromJson(run.out).isNull());
        // Of the four promised records one is whole, one is begun but cut, and two never start: 4
        // = 1 + 1 + 2.
        QVERIFY2(run.err.contains("1 item(s) incomplete, 2 missing"), run.err.constData());

        // The counterpart: a whole file at the same path must give no warning, or a tool that
        // always warned would pass.
        QVERIFY(WriteFile(path.toStdString(), mixedFile()));
        QVERIFY(RunTool({verb, path}).err.isEmpty());
    }

    // The reader's memory follows what the file holds, not its size: a sparse
    // file of 6 GB holding one note reads within a 1 GB address space.
    void sparseFileReadsInBoundedMemory() {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer reserves more address space than the limit allows");
#else
        const QString path = m_dir.filePath(QStringLiteral("sparse.pdb"));
        // The header promises one record, so the zeros that the resize adds behind it are not
        // records and must not be counted or reported.
        Bytes file = PdbHeader("G012G201", 1);
        AppendNameField(file, "Only");
        AppendZeroTerminated(file, "one note");
        QVERIFY(WriteFile(path.toStdString(), file));
        // Extending the file writes no data, so the 6442450944 bytes take next to no disk space.
        // The qint64 matters: a plain int 6 shifted by 30 bits would overflow.
        QVERIFY(QFile::resize(path, qint64{6} << 30));
        QProcess process;
        // The modifier runs in the child process before the tool is started, so the limit of
        // 1073741824 bytes binds the tool and not this test. Reading or mapping the whole file at
        // once would need six times that and fail.
        process.setChildProcessModifier([] {
            const rlimit limit{rlim_t{1} << 30, rlim_t{1} << 30};
            ::setrlimit(RLIMIT_AS, &limit);
        });
        process.start(QStringLiteral(QUILLO_TOOL_PATH), {QStringLiteral("info"), path});
        QVERIFY(process.waitForFinished(60000));
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        QCOMPARE(QJsonDocument::fromJson(process.readAllStandardOutput())[QLatin1String("notes")].toInt(), 1);
#endif
    }

    // A file that cannot be read: exit 1 and one line naming the file and the reason.
    void failures_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // Only the paths are made here, as the rows are built before failures() runs; that
        // function writes bad.pdb, and missing.pdb is left absent on purpose.
        const QString bad = m_dir.filePath(QStringLiteral("bad.pdb"));
        const QString missing = m_dir.filePath(QStringLiteral("missing.pdb"));
        QTest::addRow("not-a-model-file")
            << QStringList{QStringLiteral("info"), bad}
            << bad + QStringLiteral(" is not a Quillo model file (type and creator at offset 60 read "
                                    "\"\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\")");
        QTest::addRow("missing-file")
            << QStringList{QStringLiteral("dump"), missing}
            << QStringLiteral("Cannot open file %1: No such file or directory").arg(missing);
        // On Linux a folder can be opened for reading, so the system gives no error at that point.
        // The reason in this message has to come from a check by the tool itself.
        QTest::addRow("directory")
            << QStringList{QStringLiteral("info"), m_dir.path()}
            << QStringLiteral("Cannot open file %1: it is a folder, not a regular file").arg(m_dir.path());
        QTest::addRow("convert: IN not a model file")
            << QStringList{QStringLiteral("convert"), bad, m_dir.filePath(QStringLiteral("out.pdb"))}
            << bad + QStringLiteral(" is not a Quillo model file (type and creator at offset 60 read "
                                    "\"\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\")");
        // The missing input must be what is reported, so this row also shows that export gets as
        // far as reading FILE and gives the same message as dump does.
        QTest::addRow("export: FILE missing")
            << QStringList{QStringLiteral("export"), missing, m_dir.filePath(QStringLiteral("out"))}
            << QStringLiteral("Cannot open file %1: No such file or directory").arg(missing);
    }

    void failures() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // Written anew for every row, also for those that do not use it. Its 200 bytes of FF reach
        // past offset 60, and none of them is printable, which is why the expected message shows
        // eight escapes.
        QVERIFY(WriteFile(m_dir.filePath(QStringLiteral("bad.pdb")).toStdString(), Bytes(200, 0xFF)));
        const ToolRun run = RunTool(arguments);
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        // The whole of standard error is compared, so a second line or a stray warning from a
        // library fails the test as surely as a wrong message.
        QCOMPARE(QString::fromUtf8(run.err), QStringLiteral("quillo-tool: ") + message + QLatin1Char('\n'));
    }

    // A wrong call of either program: one line that says what was wrong and
    // where the help is, exit status 2, nothing done.
    void wrongCalls_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QString tool = QStringLiteral(QUILLO_TOOL_PATH);
        const QString editor = QStringLiteral(QUILLO_EDITOR_PATH);
        // Splits at single spaces, so "info a.pdb" becomes two arguments, and an argument with a
        // space in it cannot be written this way. None of the files named in these rows exists: a
        // tool that looked for them first would exit with 1 instead of 2.
        const auto args = [](const char *line) { return QString::fromLatin1(line).split(QLatin1Char(' ')); };
        // An empty list, not args(""), which would pass one empty argument and so be a different
        // wrong call.
        QTest::addRow("no arguments")
            << tool << QStringList()
            << "No command given; the commands are dump, info, convert, export and create.";
        QTest::addRow("unknown command")
            << tool << args("show a.pdb")
            << "Unknown command \"show\"; the commands are dump, info, convert, export and create.";
        QTest::addRow("file missing") << tool << args("info") << "info takes FILE; FILE is missing.";
        QTest::addRow("OUT missing") << tool << args("convert in.pdb")
                                     << "convert takes IN OUT; OUT is missing.";
        QTest::addRow("no ITEM") << tool << args("create out.pdb")
                                 << "create takes OUT ITEM...; ITEM is missing.";
        QTest::addRow("one too many")
            << tool << args("info a.pdb b.pdb") << "info takes FILE only, not \"b.pdb\" too.";
        // An option that exists but belongs to other verbs is refused, not ignored, and the
        // message names the verbs that do take it. The two rows below do the same for --force and
        // --dither.
        QTest::addRow("--kind not taken")
            << tool << args("info a.pdb --kind 3") << "--kind is for convert and create, not info.";
        QTest::addRow("--force not taken")
            << tool << args("create out.pdb a.png --force") << "--force is for export, not create.";
        QTest::addRow("--dither not taken")
            << tool << args("convert a.pdb b.pdb --dither floyd") << "--dither is for create, not convert.";
        // The permitted kinds depend on the verb: create leaves out kind 1, while convert, in the
        // next row, takes all four.
        QTest::addRow("--kind 1 for create") << tool << args("create out.pdb a.png --kind 1")
                                             << "--kind takes 2, 3 or 4 for create, not \"1\".";
        QTest::addRow("--kind x") << tool << args("convert a.pdb b.pdb --kind x")
                                  << "--kind takes 1, 2, 3 or 4 for convert, not \"x\".";
        // The wording with single quotes is that of Qt's command-line parser, as in the "Unknown
        // option" rows, so a change of Qt's text would fail these rows.
        QTest::addRow("--kind without a value")
            << tool << args("convert a.pdb b.pdb --kind") << "Missing value after '--kind'.";
        QTest::addRow("--fit unknown") << tool << args("create out.pdb a.png --fit stretch")
                                       << "--fit takes corner, inside or fill, not \"stretch\".";
        QTest::addRow("unknown option") << tool << args("--frobnicate") << "Unknown option 'frobnicate'.";
        // The message must name the whole word. Read as a bundle of one-letter options, it would
        // be reported letter by letter.
        QTest::addRow("a word after one dash")
            << tool << args("-frobnicate") << "Unknown option 'frobnicate'.";
        QTest::addRow("--help-all is no option")
            << tool << args("--help-all") << "Unknown option 'help-all'.";
        // The editor follows the same rules for its messages and its exit status, so its rows go
        // through the same checks.
        QTest::addRow("editor: unknown option")
            << editor << args("--frobnicate a.pdb") << "Unknown option 'frobnicate'.";
        QTest::addRow("editor: two files")
            << editor << args("a.pdb b.pdb") << "One file at a time, not \"b.pdb\" too.";
        QTest::addRow("editor: --help-all is no option")
            << editor << args("--help-all") << "Unknown option 'help-all'.";
    }
    void wrongCalls() {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const ToolRun run = runProgram(program, arguments, m_dir.path());
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        // The program's name appears twice in the expected line, and passing both values to one
        // arg() call fills every place in a single pass. For example: quillo-tool: info takes
        // FILE; FILE is missing. Try "quillo-tool --help".
        const QString name = QFileInfo(program).fileName();
        QCOMPARE(QString::fromUtf8(run.err),
                 QStringLiteral("%1: %2 Try \"%1 --help\".\n").arg(name, message));
    }

    // The help of either program fits 80 columns and lists only options that
    // work: Qt's --help-all, which neither takes, is not among them.
    void help_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("listed");
        QTest::addRow("quillo-tool") << QStringLiteral(QUILLO_TOOL_PATH)
                                     << QStringList{
                                            QStringLiteral("dump FILE"), QStringLiteral("convert IN OUT"),
                                            QStringLiteral("create OUT ITEM..."), QStringLiteral("--dither")};
        QTest::addRow("quillo-editor")
            << QStringLiteral(QUILLO_EDITOR_PATH) << QStringList{QStringLiteral("[file]")};
    }
    void help() {
        QFETCH(QString, program);
        QFETCH(QStringList, listed);
        const ToolRun run = runProgram(program, {QStringLiteral("--help")}, m_dir.path());
        QCOMPARE(run.exitCode, 0);
        const QString help = QString::fromUtf8(run.out);
        // Help that was asked for is a success: it goes to standard output with status 0, unlike
        // the pointer to it after a wrong call, which goes to standard error with status 2.
        QVERIFY(help.startsWith(QStringLiteral("Usage: ")));
        for (const QString &line : help.split(QLatin1Char('\n')))
            QVERIFY2(line.size() <= 80, qPrintable(line));
        // --version is added here and not in the rows because both programs must list it.
        for (const QString &text : listed + QStringList{QStringLiteral("--version")})
            QVERIFY2(help.contains(text), qPrintable(help));
        QVERIFY2(!help.contains(QStringLiteral("--help-all")), qPrintable(help));
    }

    void version() {
        const ToolRun version = RunTool({QStringLiteral("--version")});
        QCOMPARE(version.exitCode, 0);
        // Compared in full, so a change of the version number has to be made here too.
        QCOMPARE(version.out, QByteArray("quillo-tool 1.01\n"));
    }

    // export and create are done by quillo-tool-pictures. A quillo-tool that
    // cannot find it says where it looked and writes nothing; the verbs it does
    // itself still work.
    void pictureVerbsWithoutTheirProgram() {
        // The tool looks for its helper relative to its own folder, in ../libexec/quillo. The
        // extra level "alone" keeps that place inside m_dir, where nothing has put a helper.
        const QString folder = m_dir.filePath(QStringLiteral("alone/bin"));
        QVERIFY(QDir().mkpath(folder));
        const QString tool = folder + QStringLiteral("/quillo-tool");
        // QFile::copy carries over the permissions, so the copy can be run, but it does not
        // replace an existing file: a copy left by an earlier call would make it fail.
        QVERIFY(QFile::copy(QStringLiteral(QUILLO_TOOL_PATH), tool));
        const QString note = m_dir.filePath(QStringLiteral("note.txt"));
        QFile noteFile(note);
        QVERIFY(noteFile.open(QIODevice::WriteOnly) && noteFile.write("A note") == 6);
        // Closed before the tool starts, so that the six bytes are in the file and no longer in
        // this process's buffer.
        noteFile.close();
        const QString out = m_dir.filePath(QStringLiteral("made.pdb"));

        // The lone copy must fail at starting the helper, with the path it tried and the system's
        // reason; the check below that OUT does not exist shows that it had not begun to write.
        const ToolRun create = runProgram(tool, {QStringLiteral("create"), out, note}, m_dir.path());
        QCOMPARE(create.exitCode, 1);
        QCOMPARE(QString::fromUtf8(create.err),
                 QStringLiteral(
                     "quillo-tool: Cannot run %1/alone/libexec/quillo/quillo-tool-pictures: No such file "
                     "or directory\n")
                     .arg(m_dir.path()));
        QVERIFY(!QFile::exists(out));

        // The built tool does find its helper and makes the same file from the same arguments, so
        // the failure above was due to the helper alone. The lone copy then reads the result with
        // info, which needs no helper.
        const ToolRun made = RunTool({QStringLiteral("create"), out, note});
        QCOMPARE(made.exitCode, 0);
        const ToolRun info = runProgram(tool, {QStringLiteral("info"), out}, m_dir.path());
        QCOMPARE(info.exitCode, 0);
        // Without --kind, create writes kind 3 even for a single note. The text is compared byte
        // for byte, so spacing, key order and the final line break count as well.
        QCOMPARE(info.out, QByteArray(R"({"kind": 3, "entries": 1, "drawings": 0, "notes": 1, "pictures": 0})"
                                      "\n"));
    }

    // Converted in its own kind, every file reads back exactly as it was read.
    void convertedFileReadsBackTheSame_data() {
        // One input for each of the four kinds, so that every record layout is both read and
        // written.
        QTest::addColumn<QString>("input");
        QTest::newRow("kind 1") << "drawings";
        QTest::newRow("kind 2") << "drawing models";
        QTest::newRow("kind 3") << "mixed";
        QTest::newRow("kind 4") << "note models";
    }
    void convertedFileReadsBackTheSame() {
        QFETCH(QString, input);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString in = dir.filePath(QStringLiteral("in.pdb"));
        // The database name comes from OUT's name, in the handheld's 8-bit characters.
        const QString out = dir.filePath(QStringLiteral("Caf\u00e9 \u20ac.models.pdb"));
        QVERIFY(WriteFile(in.toStdString(), inputFile(input)));

        const ToolRun run = RunTool({QStringLiteral("convert"), in, out});
        QVERIFY2(run.exitCode == 0 && run.err.isEmpty(), run.err.constData());

        // Both files are loaded in this process, so the comparison does not rest on what the tool
        // says about its own output.
        const TQuilloDrawingDB before = LoadModel(in);
        const TQuilloDrawingDB after = LoadModel(out);
        QCOMPARE(after.FileKind(), before.FileKind());
        QCOMPARE(contents(after), contents(before));
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // A PDB file starts with its database name in a field of 32 bytes. Only the last suffix is
        // dropped from OUT's name, so ".models" stays. The two non-ASCII characters take one byte
        // each, which makes 13 bytes, and zeros must fill the other 19.
        QCOMPARE(written.read(32), QByteArray("Caf\xE9 \x80.models").leftJustified(32, '\0'));
    }

    // Exit status, the kind written (0: OUT keeps what it held before) and what
    // standard error names.
    void convertStatuses_data() {
        // The columns are read together: an empty errorHas means that standard error must be
        // empty, and an empty input or outName means that the file is not made or the argument is
        // not given.
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("outName");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("writtenKind");
        QTest::addColumn<QString>("errorHas");

        const QString out = QStringLiteral("out.pdb");
        const auto kind = [](const char *k) {
            return QStringList{QStringLiteral("--kind"), QLatin1String(k)};
        };
        QTest::newRow("own kind") << "mixed" << QStringList() << out << 0 << 3 << "";
        QTest::newRow("--kind 3 for drawings") << "drawing models" << kind("3") << out << 0 << 3 << "";
        // These two rows belong together. Seventeen bytes fit kind 1's zero-terminated name, so
        // nothing is said; kind 2's field holds sixteen, so the name is cut. That still counts as
        // success, but both names are shown.
        QTest::newRow("long name: kind 1 keeps it")
            << "drawings with a long name" << QStringList() << out << 0 << 1 << "";
        QTest::newRow("long name: kind 2 cuts it and says so")
            << "drawings with a long name" << kind("2") << out << 0 << 2
            << "\"Seventeen bytes!!\" -> \"Seventeen bytes!\"";
        // An item that the chosen kind cannot hold stops the whole conversion: it is not dropped
        // with a warning, as a cut name would be. The status is 1, because the call was well
        // formed and the contents were at fault.
        QTest::newRow("kind 4 holds no drawing") << "mixed" << kind("4") << out << 1 << 0 << "cannot hold";
        QTest::newRow("kind 1 holds no note") << "mixed" << kind("1") << out << 1 << 0 << "cannot hold";
        QTest::newRow("--kind 0") << "mixed" << kind("0") << out << 2 << 0 << "not \"0\"";
        QTest::newRow("--kind 5") << "mixed" << kind("5") << out << 2 << 0 << "not \"5\"";
        QTest::newRow("--kind x") << "mixed" << kind("x") << out << 2 << 0 << "not \"x\"";
        // An empty value after the equals sign is a wrong value, quoted as "", and not a missing
        // one.
        QTest::newRow("--kind empty")
            << "mixed" << QStringList{QStringLiteral("--kind=")} << out << 2 << 0 << "not \"\"";
        QTest::newRow("OUT missing") << "mixed" << QStringList() << "" << 2 << 0 << "OUT is missing";
        QTest::newRow("IN missing") << "" << QStringList() << out << 1 << 0 << "Cannot open file";
        QTest::newRow("IN not a model file")
            << "not a model file" << QStringList() << out << 1 << 0
            << "in.pdb is not a Quillo model file (type and creator at offset 60 read \"xxxxxxxx\")";
        // The reserved names are refused whatever the case of their letters or of the suffix. They
        // are matched whole: the row with a 2 at the end of the name is accepted.
        QTest::newRow("the handheld's drawings")
            << "mixed" << QStringList() << "quilloDrawingDB.PDB" << 1 << 0 << "handheld's own databases";
        QTest::newRow("the handheld's alarms")
            << "mixed" << QStringList() << "QUILLOALARMDB.pdb" << 1 << 0 << "handheld's own databases";
        QTest::newRow("a name like the handheld's")
            << "mixed" << QStringList() << "QuilloDrawingDB2.pdb" << 0 << 3 << "";
        // With the suffix taken off, nothing is left to name the database by.
        QTest::newRow("no database name") << "mixed" << QStringList() << ".pdb" << 1 << 0 << "without a name";
        QTest::newRow("no such folder")
            << "mixed" << QStringList() << "missing/out.pdb" << 1 << 0 << "Cannot write";
    }
    void convertStatuses() {
        QFETCH(QString, input);
        QFETCH(QStringList, options);
        QFETCH(QString, outName);
        QFETCH(int, exitCode);
        QFETCH(int, writtenKind);
        QFETCH(QString, errorHas);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString in = dir.filePath(QStringLiteral("in.pdb"));
        if (!input.isEmpty())
            QVERIFY(WriteFile(in.toStdString(), inputFile(input)));
        const QString out = dir.filePath(outName);
        QFile old(out);
        // Puts three known bytes in OUT's place. This comes out false when no OUT is given, or
        // when its folder does not exist and the file cannot be opened, and the checks below then
        // expect no old file.
        const bool hadOld = !outName.isEmpty() && old.open(QIODevice::WriteOnly) && old.write("old") == 3;
        old.close();

        QStringList arguments{QStringLiteral("convert"), in};
        if (!outName.isEmpty())
            arguments << out;
        const ToolRun run = RunTool(arguments + options);
        QVERIFY2(run.exitCode == exitCode, run.err.constData());
        // A successful run must be silent unless the row expects a warning, so an unexpected
        // message fails even when the status is right.
        QVERIFY2(errorHas.isEmpty() ? run.err.isEmpty() : run.err.contains(errorHas.toUtf8()),
                 run.err.constData());
        // On success the kind is read from the file itself; otherwise OUT must still hold "old",
        // which would show a tool that empties OUT before it finds the error.
        if (writtenKind != 0) {
            QCOMPARE(int(LoadModel(out).FileKind()), writtenKind);
        } else if (hadOld) {
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("old"));
        }
        // IN and OUT are the only files allowed. A normal row gives 1 + 1 = 2, whether OUT was
        // replaced or kept; "IN missing" gives 0 + 1 and "no such folder" 1 + 0. Hidden files are
        // counted because a temporary file may well have a name starting with a dot.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(),
                 qsizetype(!input.isEmpty()) + qsizetype(hadOld)); // no temporary file left behind
    }

    // A disk that fills up during the write (a file-size limit, with the signal it
    // raises ignored as on a full disk): exit 1, and OUT keeps what it held.
    void convertOnAFullDisk() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString in = dir.filePath(QStringLiteral("in.pdb"));
        const QString out = dir.filePath(QStringLiteral("out.pdb"));
        QVERIFY(WriteFile(in.toStdString(), inputFile(QStringLiteral("mixed"))));
        QVERIFY(WriteFile(out.toStdString(), Bytes{'o', 'l', 'd'}));
        QProcess process;
        // An ignored signal stays ignored across exec, so the write past 1000 bytes fails with an
        // error instead of killing the tool. The second "sh" becomes $0, which leaves "$@" to
        // begin with the tool's path. A single drawing is larger than the limit, so the write
        // cannot succeed.
        process.start(QStringLiteral("sh"),
                      {QStringLiteral("-c"), QStringLiteral("trap '' XFSZ; exec prlimit --fsize=1000 \"$@\""),
                       QStringLiteral("sh"), QStringLiteral(QUILLO_TOOL_PATH), QStringLiteral("convert"), in,
                       out});
        QVERIFY(process.waitForFinished(60000));
        const QByteArray err = process.readAllStandardError();
        // Checked before the status, because an exit code means nothing if the process was ended
        // by a signal.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(process.exitCode() == 1, err.constData());
        QVERIFY2(err.contains(out.toUtf8()), err.constData());
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("old"));
    }

    // OUT that is not a regular file is refused before anything is written and
    // left as it is: a save would put a plain file in place of a device or a
    // named pipe, and must not wait on a pipe either.
    void outputMustBeARegularFile_data() {
        QTest::addColumn<QString>("verb");
        QTest::addColumn<QString>("kind");
        // Two verbs with five kinds of file each make ten rows, so convert and create are held to
        // the same rule.
        for (const QString &verb : {QStringLiteral("convert"), QStringLiteral("create")})
            for (const QString &kind :
                 {QStringLiteral("named pipe"), QStringLiteral("device"), QStringLiteral("folder"),
                  QStringLiteral("link to a named pipe"), QStringLiteral("link to a device")})
                QTest::addRow("%s, %s", qPrintable(verb), qPrintable(kind)) << verb << kind;
    }
    void outputMustBeARegularFile() {
        QFETCH(QString, verb);
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir d(dir.path());
        const QString in = d.filePath(QStringLiteral("in.pdb"));
        QVERIFY(WriteFile(in.toStdString(), inputFile(QStringLiteral("mixed"))));
        const QString note = d.filePath(QStringLiteral("note.txt"));
        QVERIFY(WriteFile(note.toStdString(), Bytes{'h', 'i'}));
        const QString out = specialFile(d, kind);
        QVERIFY(!out.isEmpty());
        // For a link this is the file behind it, and for the rest it is OUT itself. Both states go
        // into one string because a save could replace either the link or its target.
        const QString target = QFileInfo(out).canonicalFilePath();
        const QString before = fileState(out) + QLatin1Char('|') + fileState(target);
        // QDir::System is needed: without it, pipes and device files are left out of the listing
        // and their loss would go unseen.
        const QStringList listed = d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

        // convert takes IN before OUT, while create takes OUT first. Opening a named pipe for
        // writing waits for a reader, and none comes here, so a tool that simply opened OUT would
        // hang.
        const ToolRun run = RunTool(verb == QLatin1String("convert") ? QStringList{verb, in, out}
                                                                     : QStringList{verb, out, note},
                                    10000);
        QVERIFY2(run.exitCode == 1, run.err.constData());
        QVERIFY2(run.err.contains("not a regular file") && run.err.contains(out.toUtf8()),
                 run.err.constData());
        QCOMPARE(fileState(out) + QLatin1Char('|') + fileState(target), before);
        QCOMPARE(d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System), listed);
    }

    // The same file under another name is still convert's input.
    void convertNeverWritesOverItsInput_data() {
        // The rows get steadily harder to detect: the same text, another spelling of the path, a
        // link that resolves to IN, and a second directory entry for the same inode. For the last
        // one comparing resolved paths is not enough.
        QTest::addColumn<QString>("how");
        QTest::newRow("the same name") << "same";
        QTest::newRow("another path") << "dotted";
        QTest::newRow("a link to IN") << "symlink";
        QTest::newRow("a hard link to IN") << "hardlink";
    }
    void convertNeverWritesOverItsInput() {
        QFETCH(QString, how);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir d(dir.path());
        const QString in = d.filePath(QStringLiteral("in.pdb"));
        const Bytes original = inputFile(QStringLiteral("drawings"));
        QVERIFY(WriteFile(in.toStdString(), original));
        QString out = d.filePath(QStringLiteral("out.pdb"));
        if (how == QLatin1String("same"))
            out = in;
        else if (how == QLatin1String("dotted"))
            out = d.filePath(QStringLiteral("./in.pdb"));
        else if (how == QLatin1String("symlink"))
            QVERIFY(QFile::link(in, out));
        else
            QVERIFY(::link(QFile::encodeName(in).constData(), QFile::encodeName(out).constData()) == 0);
        // Taken after the links are made and compared after the run. It holds the inode, so even a
        // replacement with the same bytes would show.
        const QString before = fileState(in);

        // Kind 2 would write other bytes, so a write over IN could not go unseen.
        const ToolRun run = RunTool({QStringLiteral("convert"), in, out, QStringLiteral("--kind=2")});
        QVERIFY2(run.exitCode == 1, run.err.constData());
        QVERIFY2(run.err.contains("the same file as"), run.err.constData());
        QCOMPARE(fileState(in), before);
        QFile file(in);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The state alone would not reveal a write into the existing file, which keeps its inode,
        // so the bytes are compared as well.
        QCOMPARE(file.readAll(),
                 QByteArray(reinterpret_cast<const char *>(original.data()), qsizetype(original.size())));
    }

    // Output that cannot be written is an error a script sees: the tool is
    // not killed in silence by a closed pipe, nor does it exit 0 on a full disk.
    void standardOutputThatCannotBeWritten_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("closedPipe");
        QTest::addColumn<QString>("message");
        const QString file = m_dir.filePath(QStringLiteral("mixed.pdb"));
        // Four commands with two kinds of failure each make eight rows. --help and --version are
        // among them because their few bytes may sit in a buffer until the program ends, where a
        // failed write is easily missed.
        const QList<QStringList> commands = {{QStringLiteral("dump"), file},
                                             {QStringLiteral("info"), file},
                                             {QStringLiteral("--help")},
                                             {QStringLiteral("--version")}};
        for (const QStringList &command : commands) {
            QTest::addRow("%s, full disk", qPrintable(command.first()))
                << command << false << QStringLiteral("No space left on device");
            QTest::addRow("%s, closed pipe", qPrintable(command.first()))
                << command << true << QStringLiteral("Broken pipe");
        }
    }
    void standardOutputThatCannotBeWritten() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, closedPipe);
        QFETCH(QString, message);
        QVERIFY(WriteFile(m_dir.filePath(QStringLiteral("mixed.pdb")).toStdString(), mixedFile()));
        // A pipe whose reader has gone before the tool starts, so that every
        // write fails, however little the command prints.
        int pipeEnds[2] = {-1, -1};
        // The pipe is made for every row, though only the closed-pipe rows use it, so the closing
        // below need not depend on the case.
        QVERIFY(::pipe(pipeEnds) == 0);
        ::close(pipeEnds[0]);
        QProcess process;
        if (closedPipe) {
            // Runs in the child just before the tool starts: it lays the write end over standard
            // output, so the tool writes to the broken pipe and not to QProcess.
            process.setChildProcessModifier([writeEnd = pipeEnds[1]] {
                ::dup2(writeEnd, STDOUT_FILENO);
                // As a shell starts it, whatever this test process does with the signal.
                std::signal(SIGPIPE, SIG_DFL);
            });
        } else {
            // On Linux every write to this device fails with "No space left on device", so no full
            // disk is needed.
            process.setStandardOutputFile(QStringLiteral("/dev/full"));
        }
        process.start(QStringLiteral(QUILLO_TOOL_PATH), arguments);
        // The result is kept and checked after the close, because a failing QVERIFY returns at
        // once and would leave the write end open in the test process.
        const bool finished = process.waitForFinished(10000);
        ::close(pipeEnds[1]);
        QVERIFY(finished);
        const QByteArray err = process.readAllStandardError();
        // SIGPIPE was set back to its default, which ends a process, so a normal exit shows that
        // the tool deals with the signal itself.
        QVERIFY2(process.exitStatus() == QProcess::NormalExit, "ended by a signal");
        QVERIFY2(process.exitCode() == 1, err.constData());
        QVERIFY2(err.contains("standard output") && err.contains(message.toUtf8()), err.constData());
    }

    // Qt would read such a name with U+FFFD in place of the odd byte, and write
    // or read another file than the one named.
    void namesThatAreNotUtf8AreRefused_data() {
        QTest::addColumn<QString>("command");     // $bad is "out\xFE"
        QTest::addColumn<QByteArrayList>("made"); // by the command's own preparation
        QTest::newRow("convert OUT") << "\"$tool\" convert in.pdb \"$bad.pdb\"" << QByteArrayList{};
        // The cp in front makes the odd-named input, so that name belongs in the second column: it
        // must be the only addition to the folder.
        QTest::newRow("convert IN") << "cp in.pdb \"$bad.pdb\" && \"$tool\" convert \"$bad.pdb\" out.pdb"
                                    << QByteArrayList{"out\xFE.pdb"};
        QTest::newRow("create OUT") << "\"$tool\" create \"$bad.pdb\" note.txt" << QByteArrayList{};
        QTest::newRow("create ITEM") << "cp note.txt \"$bad.txt\" && \"$tool\" create out.pdb \"$bad.txt\""
                                     << QByteArrayList{"out\xFE.txt"};
        QTest::newRow("export DIR") << "\"$tool\" export in.pdb \"$bad\"" << QByteArrayList{};
        QTest::newRow("dump FILE") << "cp in.pdb \"$bad.pdb\" && \"$tool\" dump \"$bad.pdb\""
                                   << QByteArrayList{"out\xFE.pdb"};
    }
    void namesThatAreNotUtf8AreRefused() {
        QFETCH(QString, command);
        QFETCH(QByteArrayList, made);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir d(dir.path());
        QVERIFY(WriteFile(d.filePath(QStringLiteral("in.pdb")).toStdString(), mixedFile()));
        QVERIFY(WriteFile(d.filePath(QStringLiteral("note.txt")).toStdString(), Bytes{'h', 'i'}));
        // A shell builds the name because QProcess takes its arguments as QString, which cannot
        // carry the lone byte FE; printf makes it from octal 376. The tool's status is saved
        // first, so that the listing and the clean-up after it do not hide it.
        QProcess process;
        process.setWorkingDirectory(dir.path());
        // Standard output is the folder afterwards, name by name as raw bytes.
        process.start(
            QStringLiteral("sh"),
            {QStringLiteral("-c"),
             QStringLiteral("tool=\"$1\"; bad=$(printf 'out\\376'); ") + command +
                 QStringLiteral(
                     " >/dev/null; status=$?; ls -A; rm -f \"$bad.pdb\" \"$bad.txt\"; exit $status"),
             QStringLiteral("sh"), QStringLiteral(QUILLO_TOOL_PATH)});
        QVERIFY(process.waitForFinished(60000));
        const QByteArray err = process.readAllStandardError();
        QVERIFY2(process.exitCode() == 1, err.constData());
        // The name must be shown with its odd byte spelt out as \xFE, so the message itself stays
        // readable text. This also tells the tool's refusal from a failed cp, which could end with
        // status 1 too.
        QVERIFY2(err.contains("\"out\\xFE") && err.contains("is not UTF-8"), err.constData());
        // Nothing written, under either name.
        QByteArrayList listed = process.readAllStandardOutput().split('\n');
        // The line break after the last name leaves an empty piece at the end of the split.
        listed.removeAll(QByteArray());
        // ls orders names by the locale, so both lists are sorted by bytes before they are
        // compared.
        std::sort(listed.begin(), listed.end());
        QByteArrayList expected = made + QByteArrayList{"in.pdb", "note.txt"};
        std::sort(expected.begin(), expected.end());
        QCOMPARE(listed, expected);
    }

    // A disk that is really full, not a size limit: a small file system of
    // its own, mounted where only the tool sees it.
    void fullDiskIsNamed() {
        if (::geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString in = dir.filePath(QStringLiteral("in.pdb"));
        QVERIFY(WriteFile(in.toStdString(), manyDrawings(40))); // about 110 KiB
        const QString small = dir.filePath(QStringLiteral("small"));
        QVERIFY(QDir().mkpath(small));
        QProcess process;
        // unshare gives the shell a mount namespace of its own, so the mount is gone when the
        // shell ends and the test's folder stays as it was. The roughly 110 KiB cannot fit in 64
        // KiB. Status 77 stands for a failed mount, apart from the 0, 1 and 2 that the tool uses.
        process.start(QStringLiteral("unshare"),
                      {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                       QStringLiteral("mount -t tmpfs -o size=64k tmpfs \"$1\" || exit 77; "
                                      "\"$2\" convert \"$3\" \"$1/out.pdb\"; status=$?; ls -A \"$1\"; "
                                      "exit $status"),
                       QStringLiteral("sh"), small, QStringLiteral(QUILLO_TOOL_PATH), in});
        QVERIFY(process.waitForFinished(60000));
        const QByteArray err = process.readAllStandardError();
        // A system that forbids the namespace or the mount skips the test, since the tool was not
        // run at all in that case.
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() == 77 ||
            err.startsWith("unshare"))
            QSKIP(qPrintable(QStringLiteral("no file system of its own: ") + QString::fromLocal8Bit(err)));
        QVERIFY2(process.exitCode() == 1, err.constData());
        QVERIFY2(err.contains("Cannot write") && err.contains("No space left on device"), err.constData());
        // The output is what ls -A found on the small file system, so it must be empty; convert
        // prints nothing there itself.
        QCOMPARE(process.readAllStandardOutput(), QByteArray()); // no half file, no temporary file
    }

    // Saving over a file keeps its permission bits and its owner and group,
    // but never passes on set-user-ID or set-group-ID to the new contents.
    void savingKeepsOwnerAndMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("owner"); // uid:gid given to OUT before the save
        QTest::addColumn<bool>("unprivileged");
        QTest::addColumn<QString>("expected");
        // An expected value of four characters is a mode alone; the test puts the current user and
        // group in front. The modes are octal literals, so their leading zero must stay.
        QTest::newRow("read-only for others") << 0640 << "" << false << "0640";
        QTest::newRow("group-writable") << 0664 << "" << false << "0664";
        // 04755 is 0755 with the set-user-ID bit, and 02750 in the next row is 0750 with the
        // set-group-ID bit. Only the top digit may be lost; the nine permission bits stay.
        QTest::newRow("set-user-ID dropped") << 04755 << "" << false << "0755";
        QTest::newRow("set-group-ID dropped") << 02750 << "" << false << "0750";
        QTest::newRow("another user's file stays theirs")
            << 0600 << "65534:65534" << false << "65534:65534 0600";
        // Not root: the group cannot be given to root, and the save goes on.
        QTest::newRow("a saver who may not give the file away")
            << 0664 << "65534:0" << true << "65534:65534 0664";
    }
    void savingKeepsOwnerAndMode() {
        QFETCH(int, mode);
        QFETCH(QString, owner);
        QFETCH(bool, unprivileged);
        QFETCH(QString, expected);
        // Only the rows that name an owner need root, so the first four run for any user.
        if (!owner.isEmpty() && ::geteuid() != 0)
            QSKIP("giving a file to another user needs root");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Open to the unprivileged saver.
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0777) == 0);
        const QString in = dir.filePath(QStringLiteral("in.pdb"));
        const QString out = dir.filePath(QStringLiteral("out.pdb"));
        QVERIFY(WriteFile(in.toStdString(), inputFile(QStringLiteral("mixed"))));
        QVERIFY(WriteFile(out.toStdString(), Bytes{'o', 'l', 'd'}));
        const QByteArray outName = QFile::encodeName(out);
        // "65534:0" is split at the colon into user 65534 and group 0.
        if (!owner.isEmpty())
            QVERIFY(::chown(outName.constData(), owner.section(QLatin1Char(':'), 0, 0).toUInt(),
                            owner.section(QLatin1Char(':'), 1, 1).toUInt()) == 0);
        // This must come after the chown, because changing a file's owner can clear its
        // set-user-ID and set-group-ID bits.
        QVERIFY(::chmod(outName.constData(), static_cast<mode_t>(mode)) == 0);
        // "0640" becomes "0:0 0640" when root runs the test, for instance. The value is changed in
        // this call's own copy, not in the row.
        if (expected.size() == 4) // the owner is the saver's own
            expected.prepend(QStringLiteral("%1:%2 ").arg(::geteuid()).arg(::getegid()));

        QStringList command{QStringLiteral(QUILLO_TOOL_PATH), QStringLiteral("convert"), in, out};
        // setpriv drops both ids to 65534 and clears the extra groups before it starts the tool.
        // Without the last step the tool might still belong to group 0 and could keep OUT's group,
        // and the expected 65534:65534 would not come out.
        if (unprivileged)
            command = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
                                  QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")} +
                      command;
        QProcess process;
        process.start(command.first(), command.mid(1));
        QVERIFY(process.waitForFinished(60000));
        const QByteArray err = process.readAllStandardError();
        QVERIFY2(process.exitCode() == 0, err.constData());
        // Three entries show that the converted file did take the place of "old"; the owner and
        // mode alone would also match if nothing had been written.
        QCOMPARE(LoadModel(out).Entries().size(), std::size_t(3));
        QCOMPARE(ownerAndMode(out), expected);
    }

private:
    // Made together with the test object, so the _data slots can already put its path in their
    // rows, and removed with all its contents when the object is destroyed.
    QTemporaryDir m_dir;
};

// Starts the tests with a QCoreApplication, so no display is needed. The moc include has to stay
// after the class, because a Q_OBJECT class defined in a .cpp file gets its generated code from
// there.
QTEST_GUILESS_MAIN(TestTool)
#include "tst_tool.moc"
