// Bad files, failing saves, a broken settings file or one that is not a
// regular file, and file names that are not UTF-8: an error box or a partial
// document, never a crash, and never less on disk than before.

#include "EditorFixture.h"
#include "PdbFormat.h"
#include "Settings.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

const QString NotAQuilloFile = QStringLiteral("Not a Quillo File");

// One small valid file of each kind, and the offsets where one of its parts
// ends and the next begins: the code, the header, the record list, and each
// field of each record (a picture also at its middle).
struct SmallFile {
    Bytes bytes;
    std::vector<std::size_t> boundaries;
};

SmallFile smallFileWithBoundaries(int kind) {
    static const std::map<int, std::pair<const char *, std::uint16_t>> headers = {
        {1, {"G010G201", 2}}, {2, {"G013G201", 1}}, {3, {"G015G201", 3}}, {4, {"G012G201", 2}}};
    const auto [code, count] = headers.at(kind);
    SmallFile small{PdbHeader(code, count), {}};
    Bytes &file = small.bytes;
    small.boundaries = {0, Pdb::TypeOffset + Pdb::CodeLength, Pdb::HeaderLength,
                        Pdb::HeaderLength + Pdb::RecordListEntryLength * count, file.size()};
    const auto mark = [&small] { small.boundaries.push_back(small.bytes.size()); };
    const auto picture = [&](int seed) {
        small.boundaries.push_back(file.size() + Pdb::PictureBytes / 2);
        AppendPicture(file, PatternPicture(seed));
        mark();
    };
    const auto field = [&](auto append) {
        append();
        mark();
    };
    switch (kind) {
    case 1:
        field([&] { AppendKind1Header(file, 1, 1); });
        field([&] { AppendZeroTerminated(file, "Sketch"); });
        picture(1);
        field([&] { AppendKind1Header(file, 2, 0); }); // dropped
        field([&] { AppendZeroTerminated(file, "No picture"); });
        break;
    case 2:
        field([&] { AppendNameField(file, "Model"); });
        picture(2);
        break;
    case 3:
        field([&] { AppendByte(file, 0); });
        field([&] { AppendNameField(file, "List"); });
        field([&] { AppendZeroTerminated(file, "milk\neggs"); });
        field([&] { AppendByte(file, 0); });
        field([&] { AppendNameField(file, "Sixteen chars ab"); });
        field([&] { AppendZeroTerminated(file, ""); });
        field([&] { AppendByte(file, 2); }); // a note too
        field([&] { AppendNameField(file, "Other"); });
        field([&] { AppendZeroTerminated(file, "text"); });
        break;
    default:
        field([&] { AppendNameField(file, "A"); });
        field([&] { AppendZeroTerminated(file, "first"); });
        field([&] { AppendNameField(file, "B"); });
        field([&] { AppendZeroTerminated(file, "second note"); });
        break;
    }
    return small;
}

Bytes smallFile(int kind) {
    return smallFileWithBoundaries(kind).bytes;
}

// The lengths at which a file is cut: each boundary, and a byte either side of it.
std::set<std::size_t> lengthsAround(const SmallFile &small) {
    std::set<std::size_t> lengths;
    for (const std::size_t boundary : small.boundaries)
        for (const std::size_t length : {boundary - 1, boundary, boundary + 1})
            if (length <= small.bytes.size()) // boundary - 1 wraps at 0
                lengths.insert(length);
    return lengths;
}

struct ToolRun {
    int exitCode;
    QString err;
};

ToolRun runTool(const QStringList &arguments, const QStringList &prefix = {}) {
    QProcess process;
    if (prefix.isEmpty()) {
        process.start(QStringLiteral(QUILLO_TOOL_PATH), arguments);
    } else {
        QStringList all = prefix.mid(1);
        all << QStringLiteral(QUILLO_TOOL_PATH) << arguments;
        process.start(prefix.first(), all);
    }
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

// As root every file is readable and every folder writable; an unprivileged
// user makes those faults real again.
QStringList unprivileged() {
    if (geteuid() != 0)
        return {};
    return {QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
            QStringLiteral("--clear-groups")};
}

QByteArray readAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int itemNodes(TWindow &w) {
    return childCount(w.drawings()) + childCount(w.notes());
}

// What is at path, taken without following it, and what a link leads to:
// enough to tell that nothing there was replaced or written.
QString whatIsAt(const QString &path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("nothing");
    QString what = QStringLiteral("mode %1, inode %2, device %3, size %4")
                       .arg(status.st_mode, 0, 8)
                       .arg(status.st_ino)
                       .arg(status.st_rdev)
                       .arg(status.st_size);
    if (S_ISLNK(status.st_mode)) {
        const QString target = QFile::symLinkTarget(path);
        what += QStringLiteral(" -> %1: %2").arg(target, whatIsAt(target));
    } else if (S_ISREG(status.st_mode)) {
        what += QStringLiteral(", bytes ") + QString::fromLatin1(readAll(path).toHex());
    }
    return what;
}

// A device that reads as endless zeros, as /dev/zero does, made in a
// temporary folder: a system file is never put at risk. Root only.
bool makeZeroDevice(const QString &path) {
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 5)) == 0;
}

// The settings file's place in a configuration folder of its own, for one test.
class TOwnConfigFolder {
public:
    TOwnConfigFolder() : m_old(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()));
    }
    ~TOwnConfigFolder() { qputenv("XDG_CONFIG_HOME", m_old); }
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};

// A name Qt reads with U+FFFD in place of its odd byte, and the name it reads
// that way: its twin, which is another file.
const QByteArray NotUtf8Name = QByteArrayLiteral("n\xFF.pdb");
const QString TwinName = QStringLiteral("n\uFFFD.pdb");

QString notUtf8Message(const QString &shownPath) {
    return QStringLiteral("\"%1\" is not UTF-8; the editor takes file names in UTF-8 only, so that a file is "
                          "never read or written under another name.")
        .arg(shownPath);
}

} // namespace

class TestFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // Reachable by the unprivileged user of the permission cases.
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                                QFile::ExeGroup);
        m_config = m_dir.filePath(QStringLiteral("config"));
        QDir().mkpath(m_config);
        QFile::setPermissions(m_config, QFileDevice::Permissions(0x7777));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_config));
    }

    // Files that are not model files, or not files: an error box in the window,
    // which is left with an empty document, and one line from the tool that
    // names the file and the reason.
    void badFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("special"); // "", "directory", "missing", "unreadable"
        QTest::addColumn<QString>("error");   // the window's; empty: opens
        QTest::addColumn<QString>("toolError");
        QTest::addColumn<int>("entries");
        const auto bytes = [](const Bytes &b) {
            return QByteArray(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()));
        };
        Bytes oneOff = smallFile(3);
        oneOff[63] = 'g'; // G015G201 with one character in another case
        Bytes creator = smallFile(3);
        creator[67] = '2';
        const QString notModel = QStringLiteral("%1 is not a Quillo model file ");
        const QString cannotOpen = QStringLiteral("Cannot open file %1");
        QTest::addRow("empty") << "empty.pdb" << QByteArray() << "" << NotAQuilloFile
                               << notModel + "(the file is empty)" << 0;
        QTest::addRow("one-byte")
            << "one.pdb" << QByteArray(1, 'G') << "" << NotAQuilloFile
            << notModel +
                   "(the file is only 1 byte long, too short to hold the type and creator at offset 60)"
            << 0;
        QTest::addRow("67-bytes")
            << "short.pdb" << bytes(smallFile(3)).left(67) << "" << NotAQuilloFile
            << notModel +
                   "(the file is only 67 bytes long, too short to hold the type and creator at offset 60)"
            << 0;
        QTest::addRow("68-bytes-header-only") << "header.pdb" << bytes(smallFile(3)).left(68) << ""
                                              << ""
                                              << "" << 0;
        QTest::addRow("code-differs-in-case")
            << "case.pdb" << bytes(oneOff) << "" << NotAQuilloFile
            << notModel + "(type and creator at offset 60 read \"G01gG201\")" << 0;
        QTest::addRow("creator-differs")
            << "creator.pdb" << bytes(creator) << "" << NotAQuilloFile
            << notModel + "(type and creator at offset 60 read \"G015G202\")" << 0;
        QTest::addRow("all-0xff")
            << "ff.pdb" << QByteArray(4096, '\xff') << "" << NotAQuilloFile
            << notModel + "(type and creator at offset 60 read \"\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\")"
            << 0;
        QTest::addRow("count-65535-no-records")
            << "many.pdb" << bytes(PdbHeader("G012G201", 0)).left(78).replace(76, 2, "\xff\xff") << ""
            << ""
            << "%1 ends early: 0 item(s) incomplete, 65535 missing" << 0;
        QTest::addRow("directory") << "folder.pdb" << QByteArray() << "directory" << cannotOpen
                                   << cannotOpen + ": it is a folder, not a regular file" << 0;
        QTest::addRow("missing") << "missing.pdb" << QByteArray() << "missing" << cannotOpen
                                 << cannotOpen + ": No such file or directory" << 0;
        QTest::addRow("unreadable") << "locked.pdb" << bytes(smallFile(4)) << "unreadable" << cannotOpen
                                    << cannotOpen + ": Permission denied" << 0;
        QTest::addRow("non-ascii-name")
            << "Zeichnungen \u00e4\u00f6\u00fc \u0416.pdb" << bytes(smallFile(4)) << ""
            << ""
            << "" << 2;
    }
    void badFiles() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, special);
        QFETCH(QString, error);
        QFETCH(QString, toolError);
        QFETCH(int, entries);
        const QString path = m_dir.filePath(name);
        if (special == QLatin1String("directory")) {
            QVERIFY(QDir().mkpath(path));
        } else if (special != QLatin1String("missing")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        if (special == QLatin1String("unreadable"))
            QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        const QString message = error.contains(QLatin1String("%1")) ? error.arg(path) : error;

        // The tool; an unreadable file needs an unprivileged user to be unreadable.
        const QStringList as = special == QLatin1String("unreadable") ? unprivileged() : QStringList();
        const ToolRun tool = runTool({QStringLiteral("info"), path}, as);
        QCOMPARE(tool.exitCode, error.isEmpty() ? 0 : 1);
        // One line, naming the file and the reason.
        QCOMPARE(tool.err, toolError.isEmpty()
                               ? QString()
                               : QStringLiteral("quillo-tool: ") + toolError.arg(path) + QLatin1Char('\n'));

        // The window, after a document was open.
        if (special == QLatin1String("unreadable") && geteuid() == 0)
            QSKIP("the window test runs in this process, and root reads every file");
        const QString good = m_dir.filePath(QStringLiteral("good.pdb"));
        QVERIFY(WriteFile(good.toStdString(), smallFile(3)));
        TWindow w;
        w.open(good);
        w.select(child(w.notes(), 0));
        w.open(path);
        QCOMPARE(w.dialogs.errors, error.isEmpty() ? QStringList() : QStringList{message + QLatin1Char('.')});
        QCOMPARE(int(w.db().Entries().size()), entries);
        QCOMPARE(itemNodes(w), entries);
        QCOMPARE(w.form.EditIndex(), -1);
        QVERIFY(!w.action("sbDelete")->isEnabled());
    }

    // A small file of each kind cut at and beside each boundary between its
    // parts: a partial document or "Not a Quillo File", never more entries than
    // the whole file has. The store's own test reads every length; here each
    // cut goes through the whole window and the tool.
    void everyTruncation_data() {
        QTest::addColumn<int>("kind");
        for (int kind = 1; kind <= 4; ++kind)
            QTest::addRow("kind-%d", kind) << kind;
    }
    void everyTruncation() {
        QFETCH(int, kind);
        const SmallFile small = smallFileWithBoundaries(kind);
        const Bytes &whole = small.bytes;
        const QString path = m_dir.filePath(QStringLiteral("cut-%1.pdb").arg(kind));
        TWindow w;
        std::size_t wholeEntries = 0;
        const std::set<std::size_t> lengths = lengthsAround(small);
        for (auto length = lengths.rbegin(); length != lengths.rend(); ++length) {
            const QByteArray where = "at length " + QByteArray::number(qulonglong(*length));
            QVERIFY(WriteFile(path.toStdString(), Bytes(whole.begin(), whole.begin() + long(*length))));
            w.dialogs.errors.clear();
            w.open(path);
            if (*length == whole.size())
                wholeEntries = w.db().Entries().size();
            const bool refused = *length < Pdb::TypeOffset + Pdb::CodeLength;
            QVERIFY2(w.dialogs.errors ==
                         (refused ? QStringList{NotAQuilloFile + QLatin1Char('.')} : QStringList()),
                     where.constData());
            QVERIFY2(w.db().Entries().size() <= wholeEntries, where.constData());
            QCOMPARE(itemNodes(w), int(w.db().Entries().size()));
            // The loaded items can be shown.
            for (const QModelIndex &root : {w.drawings(), w.notes()})
                for (int i = 0; i < childCount(root); ++i)
                    w.select(child(root, i));
            QVERIFY2(w.dialogs.errors.size() <= 1, where.constData());

            const ToolRun tool = runTool({QStringLiteral("info"), path});
            QVERIFY2(tool.exitCode == (refused ? 1 : 0), where.constData());
        }
        QVERIFY(wholeEntries > 0);
    }

    // A save that cannot finish leaves the file on disk byte for byte as it was.
    void failedSaveKeepsTheFile_data() {
        QTest::addColumn<QString>("fault");
        QTest::addRow("folder-not-writable") << QStringLiteral("folder");
        QTest::addRow("disk-full") << QStringLiteral("full");
        QTest::addRow("crash-during-the-write") << QStringLiteral("crash");
    }
    void failedSaveKeepsTheFile() {
        QFETCH(QString, fault);
        const QString folder = m_dir.filePath(QStringLiteral("save-") + fault);
        QVERIFY(QDir().mkpath(folder));
        QFile::setPermissions(folder, QFileDevice::Permissions(0x7777));
        const QString source = QDir(folder).filePath(QStringLiteral("source.pdb"));
        const QString target = QDir(folder).filePath(QStringLiteral("target.pdb"));
        QVERIFY(WriteFile(source.toStdString(), smallFile(2)));
        QVERIFY(WriteFile(target.toStdString(), smallFile(4)));
        QFile::setPermissions(source, QFileDevice::Permissions(0x6666));
        QFile::setPermissions(target, QFileDevice::Permissions(0x6666));
        const QByteArray before = readAll(target);

        QStringList arguments{source, target};
        QStringList prefix;
        if (fault == QLatin1String("folder")) {
            prefix = unprivileged();
            if (prefix.isEmpty())
                QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            else // readable and enterable, not writable, for the unprivileged user
                QFile::setPermissions(folder, QFileDevice::Permissions(0x7555));
        } else {
            arguments << QStringLiteral("--file-size-limit") << QStringLiteral("1000");
            if (fault == QLatin1String("crash"))
                arguments << QStringLiteral("--crash-at-limit");
        }
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString config = folder + QStringLiteral("-config"); // writable by the child's user
        QDir().mkpath(config);
        QFile::setPermissions(config, QFileDevice::Permissions(0x7777));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), config);
        child.setProcessEnvironment(environment);
        if (prefix.isEmpty()) {
            child.start(QStringLiteral(QUILLO_SAVE_CHILD_PATH), arguments);
        } else {
            prefix << QStringLiteral(QUILLO_SAVE_CHILD_PATH) << arguments;
            child.start(prefix.takeFirst(), prefix);
        }
        QVERIFY(child.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        QFile::setPermissions(folder, QFileDevice::Permissions(0x7777));

        if (fault == QLatin1String("crash")) {
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        } else {
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 1, qPrintable(output));
            QVERIFY2(output.contains(target), qPrintable(output)); // the error names the file
        }
        QCOMPARE(readAll(target), before);
        QCOMPARE(QFile::exists(target), true);
    }

    // The settings file broken in two ways: Open still works, the dialog starts empty.
    void brokenSettingsFile_data() {
        QTest::addColumn<bool>("directory");
        QTest::addRow("corrupt") << false;
        QTest::addRow("a-folder-in-its-place") << true;
    }
    void brokenSettingsFile() {
        QFETCH(bool, directory);
        const QString ini = SettingsFilePath();
        QFile::remove(ini);
        QDir(ini).removeRecursively();
        if (directory) {
            QVERIFY(QDir().mkpath(ini));
        } else {
            QFile file(ini);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("\xff\xfe[SETT\nFileName\x01=\n[[[\x00\x00garbage", 30);
        }
        const QString good = m_dir.filePath(QStringLiteral("good.pdb"));
        QVERIFY(WriteFile(good.toStdString(), smallFile(3)));
        TWindow w;
        w.open(good);
        QCOMPARE(w.dialogs.openInitialPaths, QStringList{QString()});
        QCOMPARE(itemNodes(w), 3);
        if (directory) {
            // Left alone as any file that is not a regular one, and said once.
            QVERIFY2(w.dialogs.errors.isEmpty(), qPrintable(w.dialogs.errors.join(u'\n')));
            QCOMPARE(w.dialogs.informs.size(), 1);
            QVERIFY2(w.dialogs.informs.first().contains(QStringLiteral("it is a folder, not a regular file")),
                     qPrintable(w.dialogs.informs.first()));
        } else {
            QVERIFY(w.dialogs.errors.isEmpty());
            QCOMPARE(ReadLastOpenedFile(), good);
        }
        QDir(ini).removeRecursively();
        QFile::remove(ini);
    }

    // Anything but a regular file where the settings file goes is left alone:
    // never read (a named pipe would hold the window for ever), never replaced
    // (a write through a link puts a new file in the place of the device, or
    // of the file, it leads to), and said once in the run.
    void settingsFileNotRegular_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said");
        QTest::addRow("named-pipe") << "pipe"
                                    << "it is a named pipe, not a regular file";
        QTest::addRow("named-pipe-as-its-lock") << "pipe-lock"
                                                << "it is a named pipe, not a regular file";
        QTest::addRow("device") << "device"
                                << "it is a device, not a regular file";
        QTest::addRow("link-to-a-device") << "link-to-device"
                                          << "it is a link, and a write would put a new file";
        QTest::addRow("link-to-a-regular-file") << "link-to-file"
                                                << "it is a link, and a write would put a new file";
        QTest::addRow("larger-than-the-bound")
            << "large"
            << "it takes 1048577 bytes; a settings file takes at most 1048576";
    }
    void settingsFileNotRegular() {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        TOwnConfigFolder config;
        QVERIFY(config.isValid());
        const QString ini = SettingsFilePath();
        QVERIFY(ini.startsWith(config.path()));
        const QString elsewhere = QDir(config.path()).filePath(QStringLiteral("elsewhere"));
        const QByteArray remembered = "[SETTINGS]\nFileName=" + QFile::encodeName(m_dir.path()) + "/x.pdb\n";
        if (kind == QLatin1String("pipe")) {
            QVERIFY(::mkfifo(QFile::encodeName(ini).constData(), 0600) == 0);
        } else if (kind == QLatin1String("pipe-lock")) {
            // Read by QSettings before it writes the settings file beside it.
            QVERIFY(::mkfifo(QFile::encodeName(ini + QStringLiteral(".lock")).constData(), 0600) == 0);
        } else if (kind == QLatin1String("device")) {
            if (!makeZeroDevice(ini))
                QSKIP("making a device node needs root");
        } else if (kind == QLatin1String("link-to-device")) {
            // Not a link to /dev/zero: without the mend, a write would replace it.
            if (!makeZeroDevice(elsewhere))
                QSKIP("making a device node needs root");
            QVERIFY(QFile::link(elsewhere, ini));
        } else if (kind == QLatin1String("link-to-file")) {
            QFile target(elsewhere);
            QVERIFY(target.open(QIODevice::WriteOnly) && target.write(remembered) == remembered.size());
            target.close();
            QVERIFY(QFile::link(elsewhere, ini));
        } else {
            QFile large(ini);
            QVERIFY(large.open(QIODevice::WriteOnly) && large.write(remembered) == remembered.size());
            QVERIFY(large.resize(MaxSettingsFileBytes + 1));
        }
        const QString before = whatIsAt(ini);
        // No temporary file or lock of a write is left either.
        const auto entries = [&config] {
            return QDir(config.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        };
        const QStringList entriesBefore = entries();

        const QString good = m_dir.filePath(QStringLiteral("good.pdb"));
        QVERIFY(WriteFile(good.toStdString(), smallFile(3)));
        TWindow w;
        w.open(good); // reads the last file, writes it and the recent list
        QCOMPARE(itemNodes(w), 3);
        QCOMPARE(w.dialogs.openInitialPaths, QStringList{QString()}); // nothing read
        QMenu *recent = w.form.findChild<QMenu *>(QStringLiteral("OpenRecent1"));
        emit recent->aboutToShow();
        QCOMPARE(recent->actions().size(), 1);
        QVERIFY(!recent->actions().first()->isEnabled()); // "No recent files"
        // The drawing editor's and Import's settings take the same way.
        TDrawingEditorSettings drawingEditor;
        drawingEditor.Size = QSize(300, 200);
        drawingEditor.Zoom = 5;
        WriteDrawingEditorSettings(drawingEditor);
        QCOMPARE(ReadDrawingEditorSettings().Zoom, 0);
        WriteImportChoice(TPictureChoice{});
        ReadImportChoice();
        w.open(good);

        QVERIFY2(w.dialogs.errors.isEmpty(), qPrintable(w.dialogs.errors.join(u'\n')));
        QCOMPARE(w.dialogs.informs.size(), 1);
        QVERIFY2(w.dialogs.informs.first().contains(said), qPrintable(w.dialogs.informs.first()));
        QVERIFY2(w.dialogs.informs.first().contains(ini), qPrintable(w.dialogs.informs.first()));
        QCOMPARE(whatIsAt(ini), before);
        QCOMPARE(entries(), entriesBefore);
        // Once in the run: another window says nothing more about it.
        TWindow other;
        other.open(good);
        QVERIFY(other.dialogs.informs.isEmpty());
        QCOMPARE(whatIsAt(ini), before);
    }

    // A settings file that is not UTF-8: Qt reads its odd byte as U+FFFD, so
    // the file it names would be the twin. Such names are not taken; the same
    // file naming the twin in UTF-8 is.
    void settingsFileNamesNotUtf8_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("taken");
        QTest::addRow("odd-byte") << NotUtf8Name << false;
        QTest::addRow("the-twin-in-utf8") << TwinName.toUtf8() << true;
    }
    void settingsFileNamesNotUtf8() {
        QFETCH(QByteArray, name);
        QFETCH(bool, taken);
        TOwnConfigFolder config;
        QVERIFY(config.isValid());
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString twin = QDir(dir.path()).filePath(TwinName);
        QVERIFY(WriteFile(twin.toStdString(), smallFile(3)));
        const QByteArray path = QFile::encodeName(dir.path()) + '/' + name;
        QFile ini(SettingsFilePath());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[SETTINGS]\nFileName=" + path + "\n[RECENT]\nFiles=" + path + "\n");
        ini.close();

        TWindow w;
        w.action("Open1")->trigger(); // the dialog is cancelled
        QMenu *recent = w.form.findChild<QMenu *>(QStringLiteral("OpenRecent1"));
        emit recent->aboutToShow();
        QStringList offered;
        for (QAction *item : recent->actions())
            offered << item->toolTip();
        QCOMPARE(w.dialogs.openInitialPaths, QStringList{taken ? twin : QString()});
        QCOMPARE(offered, QStringList{taken ? twin : QStringLiteral("No recent files")});
        if (taken) {
            QVERIFY(w.dialogs.informs.isEmpty());
        } else {
            QCOMPARE(w.dialogs.informs.size(), 1);
            QVERIFY2(
                w.dialogs.informs.first().contains(QStringLiteral("is not UTF-8 text (byte \\xFF at byte "
                                                                  "offset %1)")
                                                       .arg(20 + dir.path().size() + 2)),
                qPrintable(w.dialogs.informs.first()));
        }
        QCOMPARE(itemNodes(w), 0);
    }

    // A name that is not UTF-8 on the command line, as main() receives it, is
    // refused: it never opens its twin, and Save cannot write over the twin.
    // The twin's own name opens it.
    void startFileNameNotUtf8_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("refused");
        QTest::addRow("odd-byte") << NotUtf8Name << true;
        QTest::addRow("the-twin-in-utf8") << TwinName.toUtf8() << false;
    }
    void startFileNameNotUtf8() {
        QFETCH(QByteArray, name);
        QFETCH(bool, refused);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString twin = QDir(dir.path()).filePath(TwinName);
        QVERIFY(WriteFile(twin.toStdString(), smallFile(3)));
        const QByteArray twinBytes = readAll(twin);
        TWindow w;
        w.form.OpenStartFile(QFile::encodeName(dir.path()) + '/' + name);
        if (!refused) {
            QVERIFY(w.dialogs.errors.isEmpty());
            QCOMPARE(QString::fromStdString(w.db().InputFile()), twin);
            QCOMPARE(itemNodes(w), 3);
            return;
        }
        QCOMPARE(w.dialogs.errors, QStringList{notUtf8Message(dir.path() + QStringLiteral("/n\\xFF.pdb"))});
        QCOMPARE(itemNodes(w), 0);
        QVERIFY(w.db().InputFile().empty());
        w.action("sbNewPic")->trigger();
        w.action("Save2")->trigger(); // asks for a name, which is not given
        QCOMPARE(w.dialogs.saveInitialPaths.size(), 1);
        QCOMPARE(readAll(twin), twinBytes);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{TwinName});
    }

    // A drop naming a file that is not UTF-8 (%FF in its address): refused
    // with the same message, whether it would open (a model file) or be
    // imported (a text), and alone or among others.
    void dropOfANameNotUtf8_data() {
        QTest::addColumn<QByteArrayList>("addresses"); // each after the folder's file:// address
        QTest::addColumn<QString>("shown");
        QTest::addRow("model-file") << QByteArrayList{"/n%FF.pdb"} << "/n\\xFF.pdb";
        QTest::addRow("note-file") << QByteArrayList{"/n%FF.txt"} << "/n\\xFF.txt";
        QTest::addRow("note-file-after-a-good-one")
            << QByteArrayList{"/ok.txt", "/n%FF.txt"} << "/n\\xFF.txt";
    }
    void dropOfANameNotUtf8() {
        QFETCH(QByteArrayList, addresses);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const QString &file : {TwinName, QStringLiteral("n\uFFFD.txt"), QStringLiteral("ok.txt")})
            QVERIFY(WriteFile(QDir(dir.path()).filePath(file).toStdString(),
                              file.endsWith(QLatin1String(".pdb")) ? smallFile(3) : Bytes{'h', 'i'}));
        QByteArray list;
        for (const QByteArray &address : addresses)
            list += QUrl::fromLocalFile(dir.path()).toEncoded() + address + "\r\n";
        QMimeData data;
        data.setData(QStringLiteral("text/uri-list"), list);
        TWindow w;
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w.form, &enter);
        QVERIFY(enter.isAccepted()); // taken, to be refused with a word
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w.form, &dropped);
        QCOMPARE(w.dialogs.errors, QStringList{notUtf8Message(dir.path() + shown)});
        QCOMPARE(itemNodes(w), 0);
        QVERIFY(w.db().InputFile().empty());
    }

private:
    QTemporaryDir m_dir;
    QString m_config;
};

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
