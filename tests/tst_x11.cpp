// End to end on a real X server with a window manager: a picture copied by
// another program reaches a drawing once the editor becomes active again, and
// the editor's copy reaches other programs; a deleted item comes back with
// Ctrl+Z; every key of the windows runs its command from where the focus is;
// drawing, typing and a template inserted in the drawing editor are saved.
// Run by run-on-x.sh.

#include "DrawingEditor.h"
#include "EditorFixture.h"
#include "Generators.h"
#include "ImageBytes.h"
#include "PdbBuilder.h"
#include "PictureImage.h"
#include "PictureOps.h"
#include "ThumbnailView.h"
#include "TreeView.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>

#include <QBuffer>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QPoint>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>

namespace {

QByteArray run(const QString &program, const QStringList &arguments, const QByteArray &input = {}) {
    QProcess process;
    process.start(program, arguments);
    if (!input.isEmpty()) {
        process.write(input);
        process.closeWriteChannel();
    }
    process.waitForFinished(10000);
    return process.readAllStandardOutput();
}

QByteArray xdotool(const QStringList &arguments) {
    return run(QStringLiteral("xdotool"), arguments).trimmed();
}

// Polls until the predicate holds; an X server and a window manager answer in their own time.
template <typename F> bool eventuallyWithin(int milliseconds, F predicate) {
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        if (predicate())
            return true;
        QThread::msleep(100);
    }
    return false;
}

template <typename F> bool eventually(F predicate) {
    return eventuallyWithin(15000, predicate);
}

// Puts a PNG on the clipboard the way a paint program does; xclip keeps serving it.
void offerPng(const QImage &image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                 QStringLiteral("image/png"), QStringLiteral("-i")});
    xclip.write(png);
    xclip.closeWriteChannel();
    xclip.waitForFinished(10000); // xclip forks a server, which takes the clipboard a moment later
}

// Whether xclip's server, rather than the editor, holds the clipboard now.
bool xclipOwnsTheClipboard() {
    const QByteArray targets =
        run(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                      QStringLiteral("-t"), QStringLiteral("TARGETS"), QStringLiteral("-o")});
    return targets.contains("image/png") && !targets.contains("application/x-qt-image");
}

QImage clipboardPng() {
    return QImage::fromData(run(QStringLiteral("xclip"),
                                {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                 QStringLiteral("-t"), QStringLiteral("image/png"), QStringLiteral("-o")}),
                            "PNG");
}

TPicture toPicture(const QImage &image) {
    TPicture picture{};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < std::min(rgb.height(), 140); ++y)
        for (int x = 0; x < std::min(rgb.width(), 160); ++x)
            if (qGray(rgb.pixel(x, y)) < 128)
                SetPixel(picture, x, y, true);
    return picture;
}

// Starts the editor on a model file with settings of its own and waits for its
// window, which it activates; returns the window's id (empty on failure).
QByteArray startEditor(QProcess &editor, const QTemporaryDir &dir, const QString &model) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("LANGUAGE"),
                       QStringLiteral("en")); // the titles it looks for are English
    editor.setProcessEnvironment(environment);
    editor.start(QStringLiteral(QUILLO_EDITOR_PATH), model.isEmpty() ? QStringList() : QStringList{model});
    if (!editor.waitForStarted())
        return {};
    QByteArray window;
    eventually([&] {
        window = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                          QStringLiteral("Quillo Template Editor$")})
                     .split('\n')
                     .value(0);
        return !window.isEmpty();
    });
    if (!window.isEmpty())
        eventually([&] {
            xdotool(
                {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::fromLatin1(window)});
            return xdotool({QStringLiteral("getactivewindow")}) == window;
        });
    return window;
}

// Real mouse drags in a window, from one point to the next with the button held.
void drag(const QString &window, const QList<QPoint> &points) {
    QStringList arguments;
    for (int i = 0; i < points.size(); ++i) {
        arguments << QStringLiteral("mousemove") << QStringLiteral("--window") << window
                  << QString::number(points[i].x()) << QString::number(points[i].y());
        if (i == 0)
            arguments << QStringLiteral("mousedown") << QStringLiteral("1");
        arguments << QStringLiteral("sleep") << QStringLiteral("0.1");
    }
    arguments << QStringLiteral("mouseup") << QStringLiteral("1");
    xdotool(arguments);
}

TPicture savedPicture(const QString &path) {
    TQuilloDrawingDB db;
    db.SetInputFile(path.toStdString());
    db.LoadFile();
    return db.Entries().empty() ? TPicture{} : db.PictureAt(0);
}

// Counts the key releases this process receives: once a key's release has
// come, its press has been handled.
class TKeyReleases : public QObject {
public:
    TKeyReleases() { QCoreApplication::instance()->installEventFilter(this); }
    int Count() const { return m_count; }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::KeyRelease)
            ++m_count;
        return false;
    }

private:
    int m_count = 0;
};

// Presses keys with xdotool, through the X server to the focused window, as
// a user's keyboard does; this process goes on handling its events meanwhile.
// One key at a time, as a person types them: each once the window has had the
// one before and shown the menu it opened. Sent in one go, a key could reach a
// menu that a slow build (the sanitizers') had not yet opened, and stay in the
// menu above it.
void pressKeys(const QStringList &keys) {
    const TKeyReleases releases;
    for (const QString &key : keys) {
        const int before = releases.Count();
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), key});
        xdotool.waitForStarted();
        QDeadlineTimer deadline(10000);
        while (xdotool.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            xdotool.waitForFinished(10);
        }
        // A key that went to another program's window never comes: not long.
        QDeadlineTimer handled(2000);
        while (releases.Count() == before && !handled.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (QWidget *popup = QApplication::activePopupWidget(); popup && !QTest::qWaitForWindowExposed(popup))
            qWarning("the menu %s opened did not show", qPrintable(key));
    }
}

// Which commands of a window its keys run. Every action of the window is cut
// from its handler and records its name instead; a key of its own (one no
// command has) follows each key pressed, so that once it has come, the key
// before it has been handled too.
class TCommandRecorder {
public:
    explicit TCommandRecorder(QWidget *window) : m_window(window) {
        for (QAction *action : window->findChildren<QAction *>()) {
            QObject::disconnect(action, &QAction::triggered, window, nullptr);
            QObject::connect(action, &QAction::triggered, window,
                             [this, action] { m_ran << action->objectName(); });
        }
        auto *marker = new QShortcut(QKeySequence(Qt::Key_F12), window);
        QObject::connect(marker, &QShortcut::activated, window, [this] { m_marked = true; });
    }
    // Every command may run: a key of a disabled command would reach the focused control instead.
    void enableAll() {
        for (QAction *action : m_window->findChildren<QAction *>())
            action->setEnabled(true);
    }
    // Presses the keys and tells which commands ran ("" for none).
    QString press(const QStringList &keys) {
        m_ran.clear();
        m_marked = false;
        pressKeys(keys);
        pressKeys({QStringLiteral("F12")});
        QDeadlineTimer deadline(15000);
        while (!m_marked && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return m_marked ? m_ran.join(QLatin1Char(' ')) : QStringLiteral("(the keys never came)");
    }

private:
    QWidget *m_window;
    QStringList m_ran;
    bool m_marked = false;
};

// Makes the window the active one, as a click on it would.
bool activate(QWidget *window) {
    return eventually([window] {
        xdotool(
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window->winId())});
        QCoreApplication::processEvents();
        return window->isActiveWindow();
    });
}

struct TKeyCase {
    const char *keys;     // as xdotool names them; a space between keys pressed one after the other
    const char *expected; // the commands that ran, "" for none (the focused control's own key)
};

// The helper that holds the clipboard as a Qt program does, or as one that
// never answers; empty in a build without libxcb, where it is not built.
QString clipboardOwnerProgram() {
#ifdef QUILLO_CLIPBOARD_OWNER_PATH
    return QStringLiteral(QUILLO_CLIPBOARD_OWNER_PATH);
#else
    return {};
#endif
}

// Another program that holds the clipboard while the test runs.
class TClipboardOwner {
public:
    ~TClipboardOwner() {
        m_process.kill();
        m_process.waitForFinished();
    }
    // Starts the program; true once it says `ready` (it holds the clipboard)
    // and this process sees a picture on the clipboard that it does not hold.
    // This process never takes the clipboard itself to see the moment: its
    // time may be older than the last owner's, and the server would ignore it.
    bool Start(const QString &program, const QStringList &arguments, const QByteArray &ready) {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(program, arguments);
        if (!m_process.waitForStarted())
            return false;
        QByteArray said;
        eventually([&] {
            m_process.waitForReadyRead(0);
            said += m_process.readAll();
            return said.contains(ready) || m_process.state() != QProcess::Running;
        });
        if (!said.contains(ready)) {
            qWarning("%s did not take the clipboard: %s", qPrintable(program), said.constData());
            return false;
        }
        return eventually([] {
            QCoreApplication::processEvents();
            const QClipboard *clipboard = QGuiApplication::clipboard();
            return !clipboard->ownsClipboard() && clipboard->mimeData() &&
                   clipboard->mimeData()->hasFormat(QStringLiteral("image/png"));
        });
    }
    // xclip in the foreground offers the file's bytes; one larger than its
    // piece (about 1 MB) it hands over in pieces (INCR), without their total.
    bool StartXclip(const QString &file) {
        return Start(QStringLiteral("xclip"),
                     {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                      QStringLiteral("-t"), QStringLiteral("image/png"), QStringLiteral("-i"), file},
                     "Waiting for selection request");
    }
    // The clipboard_owner helper.
    bool StartHelper(const QStringList &arguments) {
        return Start(clipboardOwnerProgram(), arguments, "ready");
    }

private:
    QProcess m_process;
};

QByteArray pngBytes(const QImage &image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:"); -1 when missing.
qint64 statusKilobytes(const QByteArray &field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Opens a model file of one drawing (PatternPicture(1)) in the window and selects the drawing.
void openOneDrawing(TWindow &w, const QTemporaryDir &dir) {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    const QString model = dir.filePath(QStringLiteral("drawing.pdb"));
    Bytes file = PdbHeader("G013G201", 1);
    AppendNameField(file, "First");
    AppendPicture(file, PatternPicture(1));
    QVERIFY(WriteFile(model.toStdString(), file));
    w.open(model);
    QVERIFY(w.drawings().isValid() && childCount(w.drawings()) == 1);
    w.select(child(w.drawings(), 0));
}

// Pastes in the main window with Paste on the tool bar, whatever the clipboard looked like before.
void pasteInTheWindow(TWindow &w) {
    w.action("sbPaste")->setEnabled(true);
    w.action("sbPaste")->trigger();
}

#ifdef __SANITIZE_ADDRESS__
constexpr bool BuiltWithAddressSanitizer = true;
#else
constexpr bool BuiltWithAddressSanitizer = false;
#endif

// Starts the peak memory (VmHWM) anew at what the process uses now.
bool resetPeakMemory() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace

class TestX11 : public QObject {
    Q_OBJECT
    // The size of the picture another program offers beyond the bound: large
    // enough that a fetch of all of it shows in the peak memory.
    static constexpr qint64 LargeFormBytes = qint64(256) * 1024 * 1024;

private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server: run through run-on-x.sh");
        for (const char *tool : {"xdotool", "xclip", "xmessage"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool))));
    }

    // Every key of the main window and of the drawing editor, pressed on the
    // keyboard with the focus where a user has it, runs the one command it
    // names, or is the focused control's own. The offscreen platform binds
    // keys differently (Delete is also Ctrl+D only on X11), so only a real
    // X server shows this.
    void everyKeyRunsItsCommand() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
        const QString model = dir.filePath(QStringLiteral("keys.pdb"));
        QVERIFY(WriteFile(model.toStdString(), MixedModelFile("DDN")));

        TWindow w;
        w.open(model);
        QCOMPARE(childCount(w.drawings()), 2);
        QCOMPARE(childCount(w.notes()), 1);
        // Something to paste of either kind.
        auto *clip = new QMimeData;
        clip->setImageData(QImage(8, 8, QImage::Format_RGB32));
        clip->setText(QStringLiteral("text"));
        QGuiApplication::clipboard()->setMimeData(clip);
        // The other tests start with a clipboard this process does not hold.
        const auto clearClipboard = qScopeGuard([] { QGuiApplication::clipboard()->clear(); });
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        QVERIFY(activate(&w.form));
        TCommandRecorder main(&w.form);

        // Everywhere in the main window but the rename box, these keys run their commands.
        const TKeyCase windowKeys[] = {
            {"ctrl+n", "New1"},           {"ctrl+o", "Open1"},
            {"ctrl+s", "Save2"},          {"ctrl+shift+s", "SaveAs1"},
            {"ctrl+q", "Exit1"},          {"ctrl+i", "Import1"},
            {"ctrl+shift+e", "Export1"},  {"ctrl+x", "Cut1"},
            {"ctrl+c", "Copy1"},          {"ctrl+v", "Paste1"},
            {"ctrl+f", "Find1"},          {"F3", "FindNext1"},
            {"F1", "GettingStarted1"},    {"ctrl+shift+d", "NewDrawing1"},
            {"ctrl+shift+n", "NewNote1"}, {"ctrl+e", "EditDrawing1"},
            {"ctrl+d", "Duplicate1"},     {"ctrl+Up", "MoveUp1"},
            {"ctrl+Down", "MoveDown1"},   {"alt+i p", "ExportPicture1"},
            {"alt+i t", "ExportText1"},   {"alt+v t", "Thumbnails1"},
            {"alt+v r", "Tree1"},         {"alt+v s", "SmallerThumbnails1"},
        };
        // The tree, a drawing shown.
        const TKeyCase treeKeys[] = {
            {"Delete", "sbDelete"}, {"ctrl+z", "Undo1"}, {"ctrl+y", "Redo1"}, {"ctrl+shift+z", "Redo1"}};
        // The note editor, a note shown: the undo keys and Del are the text's own.
        const TKeyCase noteKeys[] = {{"Delete", ""}, {"ctrl+z", ""}, {"ctrl+y", ""}, {"ctrl+shift+z", ""}};
        // The rename box: its text's keys are its own; the window's others stay the window's.
        const TKeyCase renameKeys[] = {
            {"ctrl+c", ""}, {"ctrl+x", ""},           {"ctrl+v", ""},      {"ctrl+z", ""},
            {"Delete", ""}, {"ctrl+d", "Duplicate1"}, {"ctrl+s", "Save2"}, {"F1", "GettingStarted1"}};

        QStringList wrong;
        const auto check = [&](TCommandRecorder &recorder, const QString &place, const TKeyCase &key,
                               const std::function<void()> &focus) {
            focus();
            recorder.enableAll();
            const QStringList keys = QString::fromLatin1(key.keys).split(QLatin1Char(' '));
            QString ran;
            if (keys.size() == 1) {
                ran = recorder.press(keys);
            } else {
                // A menu by its access key, then an item of it once the menu is open.
                pressKeys({keys.first()});
                eventually([] {
                    QCoreApplication::processEvents();
                    return QApplication::activePopupWidget() != nullptr;
                });
                ran = recorder.press(keys.mid(1));
            }
            if (ran != QLatin1String(key.expected))
                wrong << QStringLiteral("%1, %2: ran \"%3\", not \"%4\"")
                             .arg(place, QLatin1String(key.keys), ran, QLatin1String(key.expected));
        };
        // The nodes are looked up each time: a typed note reaching the document rebuilds the tree.
        const auto inTree = [&] {
            w.setExpanded(w.drawings(), true);
            w.select(child(w.drawings(), 0));
            w.tree()->setFocus();
        };
        const auto inNote = [&] {
            w.select(child(w.notes(), 0));
            w.memo()->setFocus();
        };
        for (const TKeyCase &key : windowKeys) {
            check(main, QStringLiteral("tree"), key, inTree);
            if (QByteArray(key.keys) != "alt+i p") // a note has no picture to export
                check(main, QStringLiteral("note editor"), key, inNote);
        }
        for (const TKeyCase &key : treeKeys)
            check(main, QStringLiteral("tree"), key, inTree);
        for (const TKeyCase &key : noteKeys)
            check(main, QStringLiteral("note editor"), key, inNote);
        auto *tree = static_cast<TTreeView *>(w.tree());
        for (const TKeyCase &key : renameKeys)
            check(main, QStringLiteral("rename box"), key, [&] {
                if (!tree->LabelEditor()) {
                    // F2, as a user opens it.
                    inTree();
                    pressKeys({QStringLiteral("F2")});
                    eventually([tree] {
                        QCoreApplication::processEvents();
                        return tree->LabelEditor() != nullptr;
                    });
                }
                if (QWidget *box = tree->LabelEditor())
                    box->setFocus();
                else
                    wrong << QStringLiteral("rename box, %1: the box did not open")
                                 .arg(QLatin1String(key.keys));
            });
        tree->EndLabelEdit(false);

        // The thumbnails in the tree's place (what View > Thumbnails shows; its
        // handler is the recorder's here), a drawing shown: the tree's keys,
        // and Enter edits the drawing.
        auto *thumbnails = w.form.findChild<TThumbnailView *>(QStringLiteral("ThumbnailView1"));
        w.tree()->hide();
        thumbnails->show();
        const auto inThumbnails = [&] {
            w.select(child(w.drawings(), 0));
            thumbnails->setFocus();
        };
        const TKeyCase thumbnailKeys[] = {{"Delete", "sbDelete"},
                                          {"Return", "EditDrawing1"},
                                          {"ctrl+d", "Duplicate1"},
                                          {"ctrl+c", "Copy1"},
                                          {"ctrl+z", "Undo1"},
                                          {"alt+i p", "ExportPicture1"},
                                          {"Right", ""},
                                          {"End", ""}};
        for (const TKeyCase &key : thumbnailKeys)
            check(main, QStringLiteral("thumbnails"), key, inThumbnails);
        // The arrows and End move the selection from cell to cell.
        inThumbnails();
        pressKeys({QStringLiteral("Right")});
        if (!eventually([&] {
                QCoreApplication::processEvents();
                return w.current() == child(w.drawings(), 1);
            }))
            wrong << QStringLiteral("thumbnails, Right: the next drawing was not selected");
        pressKeys({QStringLiteral("End")});
        if (!eventually([&] {
                QCoreApplication::processEvents();
                return w.current() == child(w.notes(), 0);
            }))
            wrong << QStringLiteral("thumbnails, End: the last item was not selected");
        thumbnails->hide();
        w.tree()->show();

        // The drawing editor, the canvas focused.
        TFakeDialogs dialogs;
        TDrawingEditor editor(QStringLiteral("First"), PatternPicture(1), dialogs, &w.form);
        bool accepted = false;
        connect(&editor, &QDialog::accepted, &editor, [&accepted] { accepted = true; });
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QVERIFY(activate(&editor));
        TCommandRecorder drawingRecorder(&editor);
        const TKeyCase canvasKeys[] = {
            {"b", "Pencil1"},
            {"e", "Eraser1"},
            {"l", "Line1"},
            {"u", "Rectangle1"},
            {"shift+u", "Ellipse1"},
            {"g", "Fill1"},
            {"m", "Select1"},
            {"t", "Text1"},
            {"ctrl+b", "TextBold1"},
            {"x", "SwapColours1"},
            {"ctrl+z", "Undo1"},
            {"ctrl+shift+z", "Redo1"},
            {"ctrl+y", "Redo1"},
            {"ctrl+x", "Cut1"},
            {"ctrl+c", "Copy1"},
            {"ctrl+v", "Paste1"},
            {"Delete", "Delete1"},
            {"ctrl+d", ""},
            {"ctrl+shift+a", "Deselect1"},
            {"ctrl+i", "ImportPicture1"},
            {"ctrl+shift+i", "Invert1"},
            {"alt+Left", "ShiftLeft1"},
            {"alt+Right", "ShiftRight1"},
            {"alt+Up", "ShiftUp1"},
            {"alt+Down", "ShiftDown1"},
            {"ctrl+plus", "ZoomIn1"},
            {"ctrl+equal", "ZoomIn1"},
            {"ctrl+minus", "ZoomOut1"},
            {"ctrl+0", "ZoomFit1"},
            {"ctrl+1", "ZoomActual1"},
            {"ctrl+g", "Grid1"},
            {"alt+p i", "ImportPicture1"},
            {"alt+p n", "Invert1"},
            {"alt+p e", "RotateLeft1"},
            {"alt+p r", "RotateRight1"},
            {"alt+p s l", "InsertLines1"},
            {"alt+p s g", "InsertGrid1"},
            {"alt+p s d", "InsertDots1"},
            {"alt+p s c", "InsertChecklist1"},
            {"alt+p s a", "InsertCalendar1"},
            {"alt+p s f", "InsertFrames1"},
            {"ctrl+shift+v", "PasteInPlace1"},
            {"alt+e i", "PasteInPlace1"},
            {"alt+e a", "Repeat1"},
            {"alt+t w", "TransparentWhite1"},
            {"bracketleft", "BrushSmaller1"},
            {"bracketright", "BrushLarger1"},
            {"alt+t z 3", "BrushSize3px"},
            {"alt+t z r", "BrushRound1"},
            {"alt+t z l", "BrushLarger1"},
            {"alt+t a d", "Pattern_diagonal"},
            {"alt+t a 5", "Pattern_grey50"},
            {"alt+t g n", "AlignCentre1"},
            {"alt+v s", "GridSpacing1"},
            {"alt+v n", "SnapToGrid1"},
        };
        for (const TKeyCase &key : canvasKeys)
            check(drawingRecorder, QStringLiteral("canvas"), key, [&] { editor.Canvas()->setFocus(); });
        // Ctrl+Enter is OK.
        editor.Canvas()->setFocus();
        drawingRecorder.press({QStringLiteral("ctrl+Return")});
        if (!accepted)
            wrong << QStringLiteral("canvas, ctrl+Return: OK was not pressed");
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("\n"))));
    }

    // The canvas's own keys move the pixel cursor, pressed on the keyboard with the canvas focused:
    // by a pixel, by 8 with Shift, to the edges with Home, End, Page Up and Page Down.
    void canvasCursorKeys() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
        TFakeDialogs dialogs;
        TDrawingEditor editor(QStringLiteral("Keys"), TPicture{}, dialogs);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QVERIFY(activate(&editor));
        TDrawingCanvas *canvas = editor.Canvas();
        canvas->setFocus();
        const struct {
            const char *keys;
            TPixelPoint cursor;
        } steps[] = {
            {"ctrl+Home", {0, 0}},      {"Right", {1, 0}},        {"shift+Right", {9, 0}},
            {"shift+Down", {9, 8}},     {"End", {159, 8}},        {"Next", {159, 139}},
            {"Home", {0, 139}},         {"Prior", {0, 0}},        {"ctrl+End", {159, 139}},
            {"shift+Left", {151, 139}}, {"shift+Up", {151, 131}},
        };
        QStringList wrong;
        for (const auto &step : steps) {
            pressKeys(QString::fromLatin1(step.keys).split(QLatin1Char(' ')));
            const bool moved = eventually([&] {
                QCoreApplication::processEvents();
                return canvas->Cursor() == step.cursor;
            });
            if (!moved)
                wrong << QStringLiteral("%1: cursor at %2, %3, not %4, %5")
                             .arg(QLatin1String(step.keys))
                             .arg(canvas->Cursor().X)
                             .arg(canvas->Cursor().Y)
                             .arg(step.cursor.X)
                             .arg(step.cursor.Y);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("\n"))));
    }

    // quillo-editor FILE opens the file as File > Open does: the tree, the notice
    // for the handheld's own files, the remembered file; a bad file gets the error box.
    void openFromTheCommandLine_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("box");
        QTest::addRow("model-file") << QStringLiteral("models.pdb") << true << false;
        QTest::addRow("built-in-name") << QStringLiteral("QuilloNoteModelDB.pdb") << true << true;
        QTest::addRow("not-a-model-file") << QStringLiteral("broken.pdb") << false << true;
    }
    void openFromTheCommandLine() {
        QFETCH(QString, fileName);
        QFETCH(bool, valid);
        QFETCH(bool, box);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(fileName);
        Bytes file = PdbHeader(valid ? "G012G201" : "G012G20x", 1);
        AppendNameField(file, "Note");
        AppendZeroTerminated(file, "text");
        QVERIFY(WriteFile(path.toStdString(), file));
        const QString settings = dir.filePath(QStringLiteral("config/Tessary.ini"));

        QProcess editor;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("LANGUAGE"),
                           QStringLiteral("en")); // the titles it looks for are English
        editor.setProcessEnvironment(environment);
        editor.start(QStringLiteral(QUILLO_EDITOR_PATH), {path});
        QVERIFY2(editor.waitForStarted(), qPrintable(editor.errorString()));
        const auto stop = qScopeGuard([&editor] {
            editor.kill();
            editor.waitForFinished();
        });
        // The main window and, where one is due, the message box (titled alike).
        const auto windows = [] {
            const QByteArray found =
                xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                         QStringLiteral("Quillo Template Editor")});
            return found.isEmpty() ? 0 : int(found.split('\n').size());
        };
        if (box) {
            QVERIFY(eventually([&] { return windows() == 2; }));
            QVERIFY(!QFile::exists(settings)); // remembered only once the notice is read
            xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        }
        if (valid) {
            QVERIFY(eventually([&] { return QFile::exists(settings); }));
            const bool one = eventually([&] { return windows() == 1; });
            QVERIFY2(one, qPrintable(QStringLiteral("%1 windows; all: %2; editor: %3")
                                         .arg(windows())
                                         .arg(QString::fromLatin1(
                                             xdotool({QStringLiteral("search"), QStringLiteral("--name"),
                                                      QStringLiteral("Quillo")})))
                                         .arg(QString::fromLocal8Bit(editor.readAllStandardError()))));
            QVERIFY(QFile(settings).open(QIODevice::ReadOnly));
        } else {
            QVERIFY(eventually([&] { return windows() == 1; }));
            QVERIFY(!QFile::exists(settings));
        }
        QCOMPARE(editor.state(), QProcess::Running);
    }

    void pictureFromAnotherProgram() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString model = dir.filePath(QStringLiteral("drawings.pdb"));
        Bytes file = PdbHeader("G013G201", 2);
        AppendNameField(file, "First");
        AppendPicture(file, PatternPicture(1));
        AppendNameField(file, "Second");
        AppendPicture(file, PatternPicture(2));
        QVERIFY(WriteFile(model.toStdString(), file));

        QProcess editor;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("LANGUAGE"),
                           QStringLiteral("en")); // the titles it looks for are English
        editor.setProcessEnvironment(environment);
        editor.start(QStringLiteral(QUILLO_EDITOR_PATH), {model});
        QVERIFY2(editor.waitForStarted(), qPrintable(editor.errorString()));
        const auto stop = qScopeGuard([&editor] {
            editor.kill();
            editor.waitForFinished();
        });

        QByteArray window;
        const bool shown = eventually([&] {
            window = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                              QStringLiteral("--name"), QStringLiteral("Quillo Template Editor$")})
                         .split('\n')
                         .value(0);
            return !window.isEmpty();
        });
        QVERIFY2(shown, editor.readAllStandardError().constData());
        const QString id = QString::fromLatin1(window);
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});

        // Into the tree (its empty lower part), then select the first drawing.
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), id, QStringLiteral("100"),
                 QStringLiteral("200"), QStringLiteral("click"), QStringLiteral("1")});
        xdotool({QStringLiteral("key"), QStringLiteral("--window"), id, QStringLiteral("Home"),
                 QStringLiteral("Right"), QStringLiteral("Down")});

        // Another program copies a picture: larger than a drawing, in colour.
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::white);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                if ((x / 10 + y / 10) % 2)
                    picture.setPixel(x, y, qRgb(200, 0, 0)); // dark red: black on the drawing
        offerPng(picture);
        QVERIFY(eventually(xclipOwnsTheClipboard));

        // Paste was decided when the drawing was selected, with nothing on the
        // clipboard: Ctrl+V does nothing yet, and Ctrl+C copies the drawing as it was.
        xdotool({QStringLiteral("key"), QStringLiteral("--window"), id, QStringLiteral("ctrl+v")});
        xdotool({QStringLiteral("key"), QStringLiteral("--window"), id, QStringLiteral("ctrl+c")});
        QVERIFY(eventually([] { return toPicture(clipboardPng()) == PatternPicture(1); }));

        // The picture again, then the user leaves the editor and comes back to it.
        offerPng(picture);
        QVERIFY(eventually(xclipOwnsTheClipboard));
        // Another program's window becomes active. Qt treats a focus loss followed at
        // once by a focus gain as no change at all: stay away long enough for the
        // editor to notice it is no longer active.
        QProcess other;
        other.start(QStringLiteral("xmessage"),
                    {QStringLiteral("-name"), QStringLiteral("other"), QStringLiteral("Another program")});
        const auto closeOther = qScopeGuard([&other] {
            other.kill();
            other.waitForFinished();
        });
        QByteArray otherWindow;
        QVERIFY(eventually([&] {
            otherWindow = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                   QStringLiteral("--classname"), QStringLiteral("^other$")})
                              .split('\n')
                              .value(0);
            if (otherWindow.isEmpty())
                return false;
            xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                     QString::fromLatin1(otherWindow)});
            return xdotool({QStringLiteral("getactivewindow")}) == otherWindow;
        }));
        // Back to the editor, until it has noticed it was left: then Paste is
        // decided again and Ctrl+V pastes, which marks the document changed.
        const QString title = QStringLiteral("drawings.pdb* \u2013 Quillo Template Editor");
        const bool pastedOnReturn = eventually([&] {
            xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                     QString::fromLatin1(otherWindow)});
            if (xdotool({QStringLiteral("getactivewindow")}) != otherWindow)
                return false;
            xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
            if (xdotool({QStringLiteral("getactivewindow")}) != window)
                return false;
            xdotool({QStringLiteral("key"), QStringLiteral("--window"), id, QStringLiteral("ctrl+v")});
            // The key is handled in the editor's own time.
            return eventuallyWithin(2000, [&] {
                return QString::fromUtf8(xdotool({QStringLiteral("getwindowname"), id})) == title;
            });
        });
        QVERIFY2(pastedOnReturn, "Paste did not follow the clipboard when the editor became active again");
        xdotool({QStringLiteral("key"), QStringLiteral("--window"), id, QStringLiteral("ctrl+c")});
        const TPicture expected = toPicture(picture);
        const bool pasted = eventually([&] { return toPicture(clipboardPng()) == expected; });
        QVERIFY2(pasted, "the editor's copy is not the pasted picture");
    }

    // A picture from another program pastes as it always has, in the main
    // window and in the drawing editor, whether it comes whole or in pieces
    // (INCR): in pieces, the corner's rows span several of them.
    void pictureFetchedFromAnotherProgram_data() {
        QTest::addColumn<QImage>("picture");
        QImage checks(300, 200, QImage::Format_RGB32);
        checks.fill(Qt::white);
        for (int y = 0; y < checks.height(); ++y)
            for (int x = 0; x < checks.width(); ++x)
                if ((x / 10 + y / 10) % 2)
                    checks.setPixel(x, y, qRgb(200, 0, 0)); // dark red: black on the drawing
        QTest::addRow("whole") << checks;
        // Noise to the right of the corner, which no compression shrinks: each
        // row takes 15 KB, so the corner's last rows come after 2 MB.
        QImage wide(5000, 200, QImage::Format_RGB32);
        QRandomGenerator random(30);
        for (int y = 0; y < wide.height(); ++y)
            for (int x = 0; x < wide.width(); ++x)
                wide.setPixel(x, y,
                              x < checks.width() ? checks.pixel(x, y) : random.generate() | 0xFF000000u);
        QTest::addRow("in-pieces") << wide;
    }
    void pictureFetchedFromAnotherProgram() {
        QFETCH(QImage, picture);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString png = dir.filePath(QStringLiteral("picture.png"));
        QVERIFY(writeFile(png, pngBytes(picture)));
        TClipboardOwner owner;
        QVERIFY(owner.StartXclip(png));
        const TPicture expected = toPicture(picture);

        TWindow w;
        openOneDrawing(w, dir);
        if (QTest::currentTestFailed())
            return;
        pasteInTheWindow(w);
        QCOMPARE(w.dialogs.errors, QStringList());
        QVERIFY2(ImageToPicture(w.image()->Picture()) == expected, "the window's paste is not the picture");

        TFakeDialogs dialogs;
        TDrawingEditor editor(QStringLiteral("First"), TPicture{}, dialogs);
        editor.findChild<QAction *>(QStringLiteral("Paste1"))->trigger();
        QCOMPARE(dialogs.errors, QStringList());
        QVERIFY2(editor.Picture() == expected, "the drawing editor's paste is not the picture");
    }

    // A picture larger than the bound (64 MiB), from another program, is
    // refused by its size while this process holds at most the bound of it:
    // in pieces without their total (xclip), the pieces stop at the bound;
    // with their total announced first (a Qt program), none is read. Pasted
    // in the drawing editor, where 300 MB once took the process to 335 MB.
    void largePictureRefusedWithinMemory_data() {
        QTest::addColumn<bool>("announced");
        QTest::addColumn<qint64>("mostGrowth"); // of the peak memory, in bytes
        QTest::addRow("pieces") << false << LargeFormBytes / 2;
        QTest::addRow("total-announced") << true << qint64(16) * 1024 * 1024;
    }
    void largePictureRefusedWithinMemory() {
        QFETCH(bool, announced);
        QFETCH(qint64, mostGrowth);
        if (clipboardOwnerProgram().isEmpty())
            QSKIP("built without libxcb: Qt fetches another program's picture whole");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString png = dir.filePath(QStringLiteral("large.png"));
        {
            // A PNG's signature and header, then zeros (a sparse file): only its size matters.
            QFile file(png);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray head = PngSignature() + PngHeaderChunk(20000, 20000);
            QCOMPARE(file.write(head), head.size());
            QVERIFY(file.resize(LargeFormBytes));
        }
        TClipboardOwner owner;
        QVERIFY(announced ? owner.StartHelper({QStringLiteral("serve"), png, QStringLiteral("image/png")})
                          : owner.StartXclip(png));

        TFakeDialogs dialogs;
        TDrawingEditor editor(QStringLiteral("Large"), PatternPicture(1), dialogs);
        QVERIFY(resetPeakMemory());
        const qint64 before = statusKilobytes("VmHWM:");
        QVERIFY(before > 0);
        editor.findChild<QAction *>(QStringLiteral("Paste1"))->trigger();
        const qint64 growth = (statusKilobytes("VmHWM:") - before) * 1024;
        QCOMPARE(dialogs.errors.size(), 1);
        const QString bound = QStringLiteral("; at most %1 are read").arg(64 * 1024 * 1024);
        QVERIFY2(dialogs.errors.first().contains(bound), qPrintable(dialogs.errors.first()));
        // AddressSanitizer keeps freed memory from being used again for a while
        // (its quarantine), so there the peak measures the sanitizer as much as the paste.
        if (!BuiltWithAddressSanitizer)
            QVERIFY2(growth < mostGrowth,
                     qPrintable(QStringLiteral("the peak memory grew by %1 bytes for a form of %2")
                                    .arg(growth)
                                    .arg(LargeFormBytes)));
        QVERIFY(editor.Picture() == PatternPicture(1));
    }

    // An owner that takes the clipboard and never hands its picture over ends
    // the paste with a reason once the wait for its answer is over, and the
    // drawing stays as it was.
    void ownerThatNeverAnswers() {
        if (clipboardOwnerProgram().isEmpty())
            QSKIP("built without libxcb: Qt waits for the owner in its own way");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        TClipboardOwner owner;
        QVERIFY(owner.StartHelper({QStringLiteral("silent"), QStringLiteral("image/png")}));
        TWindow w;
        openOneDrawing(w, dir);
        if (QTest::currentTestFailed())
            return;
        QElapsedTimer timer;
        timer.start();
        pasteInTheWindow(w);
        const qint64 elapsed = timer.elapsed();
        QCOMPARE(w.dialogs.errors.size(), 1);
        QVERIFY2(w.dialogs.errors.first().contains(QStringLiteral("did not hand the picture over within")),
                 qPrintable(w.dialogs.errors.first()));
        QVERIFY2(elapsed < 8000, qPrintable(QStringLiteral("the paste took %1 ms").arg(elapsed)));
        QVERIFY(ImageToPicture(w.image()->Picture()) == PatternPicture(1));
    }

    // Delete in the tree, then Ctrl+Z: the drawing is back, selected (Ctrl+C
    // copies it), and the document is as its file again (no changed mark).
    void deleteUndoneByCtrlZ() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString model = dir.filePath(QStringLiteral("undo.pdb"));
        Bytes file = PdbHeader("G013G201", 2);
        AppendNameField(file, "First");
        AppendPicture(file, PatternPicture(1));
        AppendNameField(file, "Second");
        AppendPicture(file, PatternPicture(2));
        QVERIFY(WriteFile(model.toStdString(), file));

        QProcess editor;
        const auto stop = qScopeGuard([&editor] {
            editor.kill();
            editor.waitForFinished();
        });
        const QByteArray window = startEditor(editor, dir, model);
        QVERIFY2(!window.isEmpty(), editor.readAllStandardError().constData());
        const QString id = QString::fromLatin1(window);
        const auto title = [&id] {
            return QString::fromUtf8(xdotool({QStringLiteral("getwindowname"), id}));
        };
        QCOMPARE(xdotool({QStringLiteral("getactivewindow")}), window);
        QCOMPARE(title(), QStringLiteral("undo.pdb \u2013 Quillo Template Editor"));

        // Into the tree, select the first drawing and delete it with the key.
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), id, QStringLiteral("100"),
                 QStringLiteral("200"), QStringLiteral("click"), QStringLiteral("1")});
        xdotool({QStringLiteral("key"), QStringLiteral("--window"), id, QStringLiteral("Home"),
                 QStringLiteral("Right"), QStringLiteral("Down"), QStringLiteral("Delete")});
        QVERIFY2(eventually([&] { return title().startsWith(QLatin1String("undo.pdb*")); }),
                 qPrintable(title()));

        xdotool({QStringLiteral("key"), QStringLiteral("--window"), id, QStringLiteral("ctrl+z")});
        QVERIFY2(
            eventually([&] { return title() == QStringLiteral("undo.pdb \u2013 Quillo Template Editor"); }),
            qPrintable(title()));
        // Something else on the clipboard first, so that only a copy of the drawing passes.
        offerPng(QImage(8, 8, QImage::Format_RGB32));
        QVERIFY(eventually(xclipOwnsTheClipboard));
        xdotool({QStringLiteral("key"), QStringLiteral("--window"), id, QStringLiteral("ctrl+c")});
        QVERIFY2(eventually([] { return toPicture(clipboardPng()) == PatternPicture(1); }),
                 "the drawing put back is not the selected one");
    }

    // The windows' titles are exactly the program's own: the platform adds no
    // program name to them, and a new changed document is marked once.
    void titlesAsGiven() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcess editor;
        const auto stop = qScopeGuard([&editor] {
            editor.kill();
            editor.waitForFinished();
        });
        const QByteArray window = startEditor(editor, dir, QString());
        QVERIFY2(!window.isEmpty(), editor.readAllStandardError().constData());
        const QString id = QString::fromLatin1(window);
        const auto title = [&id] {
            return QString::fromUtf8(xdotool({QStringLiteral("getwindowname"), id}));
        };
        QCOMPARE(title(), QStringLiteral("Quillo Template Editor"));
        // New Note: the document changed; Escape leaves the name as it is.
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+n")});
        QVERIFY2(eventually([&] { return title() == QStringLiteral("Quillo Template Editor*"); }),
                 qPrintable(title()));
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        // The help and about windows, from the keyboard.
        const auto shownExactly = [](const QString &name) {
            return eventually([&name] {
                return !xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                 QStringLiteral("--name"), QStringLiteral("^%1$").arg(name)})
                            .isEmpty();
            });
        };
        xdotool({QStringLiteral("key"), QStringLiteral("F1")});
        QVERIFY(shownExactly(QStringLiteral("Template Editor Help")));
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QVERIFY(eventually([&] { return xdotool({QStringLiteral("getactivewindow")}) == window; }));
        xdotool({QStringLiteral("key"), QStringLiteral("alt+h")});
        xdotool({QStringLiteral("key"), QStringLiteral("a")});
        QVERIFY(shownExactly(QStringLiteral("About")));
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    }

    // Draw with the mouse in the drawing editor, OK, Save: the file holds exactly
    // what was drawn. A first dot, saved, tells where the canvas lies in the editor.
    void drawAndSave() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString model = dir.filePath(QStringLiteral("sketch.pdb"));
        Bytes file = PdbHeader("G013G201", 1);
        AppendNameField(file, "Sketch");
        AppendPicture(file, TPicture{});
        QVERIFY(WriteFile(model.toStdString(), file));
        QProcess editor;
        const auto stop = qScopeGuard([&editor] {
            editor.kill();
            editor.waitForFinished();
        });
        const QByteArray window = startEditor(editor, dir, model);
        QVERIFY2(!window.isEmpty(), editor.readAllStandardError().constData());
        const QString id = QString::fromLatin1(window);
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), id, QStringLiteral("100"),
                 QStringLiteral("200"), QStringLiteral("click"), QStringLiteral("1")});
        xdotool({QStringLiteral("key"), QStringLiteral("--window"), id, QStringLiteral("Home"),
                 QStringLiteral("Right"), QStringLiteral("Down")});

        // Opens the editor on the drawing, runs the strokes, presses OK and saves.
        const auto drawAndSave = [&](const std::function<void(const QString &)> &strokes) {
            // The keys go to the focused window, as a user's do: the main window's first.
            QVERIFY(eventually([&] {
                xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
                return xdotool({QStringLiteral("getactivewindow")}) == window;
            }));
            const QByteArray before = window;
            xdotool({QStringLiteral("key"), QStringLiteral("ctrl+e")});
            QByteArray drawing;
            const bool opened = eventually([&] {
                drawing = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                   QStringLiteral("--name"), QStringLiteral("^Sketch \u2013 Edit Drawing$")})
                              .split('\n')
                              .value(0);
                return !drawing.isEmpty() && xdotool({QStringLiteral("getactivewindow")}) != before;
            });
            QVERIFY(opened);
            const QString d = QString::fromLatin1(drawing);
            strokes(d);
            QVERIFY(eventually([&] {
                xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), d});
                return xdotool({QStringLiteral("getactivewindow")}) == drawing;
            }));
            xdotool({QStringLiteral("key"), QStringLiteral("ctrl+Return")});
            QVERIFY(eventually([&] {
                return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                QStringLiteral("--name"), QStringLiteral("Edit Drawing")})
                    .isEmpty();
            }));
            QVERIFY(eventually([&] { return xdotool({QStringLiteral("getactivewindow")}) == window; }));
            xdotool({QStringLiteral("key"), QStringLiteral("ctrl+s")});
            QVERIFY(eventually([&] {
                return !xdotool({QStringLiteral("getwindowname"), id}).startsWith("sketch.pdb*");
            }));
        };

        // A dot where the canvas surely is, at the default zoom of 4.
        const QPoint dot(300, 300);
        drawAndSave([&](const QString &d) { drag(d, {dot}); });
        if (QTest::currentTestFailed())
            return;
        const TPicture first = savedPicture(model);
        TPixelPoint dotPixel{-1, -1};
        int black = 0;
        for (int y = 0; y < Pdb::PictureHeight; ++y)
            for (int x = 0; x < Pdb::PictureWidth; ++x)
                if (PixelIsBlack(first, x, y)) {
                    dotPixel = {x, y};
                    ++black;
                }
        QCOMPARE(black, 1);
        const auto at = [&](int x, int y) {
            return dot + QPoint((x - dotPixel.X) * 4, (y - dotPixel.Y) * 4);
        };

        // A line (L) and a rectangle (U), each with a real drag.
        drawAndSave([&](const QString &d) {
            xdotool({QStringLiteral("key"), QStringLiteral("l")});
            drag(d, {at(10, 10), at(20, 15), at(30, 10)});
            xdotool({QStringLiteral("key"), QStringLiteral("u")});
            drag(d, {at(40, 40), at(50, 45)});
        });
        if (QTest::currentTestFailed())
            return;
        TPicture expected = first;
        for (int x = 10; x <= 30; ++x)
            SetPixel(expected, x, 10, true);
        for (int x = 40; x <= 50; ++x) {
            SetPixel(expected, x, 40, true);
            SetPixel(expected, x, 45, true);
        }
        for (int y = 40; y <= 45; ++y) {
            SetPixel(expected, 40, y, true);
            SetPixel(expected, 50, y, true);
        }
        QVERIFY2(savedPicture(model) == expected, "the saved drawing is not what was drawn");

        // T, a click, a word, Enter and words of the tools' letters, Ctrl+Enter: the words where
        // the click was.
        drawAndSave([&](const QString &d) {
            xdotool({QStringLiteral("key"), QStringLiteral("t")});
            drag(d, {at(60, 70)});
            xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                     QStringLiteral("MEETING")});
            xdotool({QStringLiteral("key"), QStringLiteral("Return")});
            xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                     QStringLiteral("table mix")});
        });
        if (QTest::currentTestFailed())
            return;
        PixelText::TTextStyle style;
        style.Font = PixelText::Fonts().front();
        const PixelText::TRenderedText meeting = PixelText::RenderText(U"MEETING\ntable mix", style);
        for (int y = 0; y < meeting.Ink.Height; ++y)
            for (int x = 0; x < meeting.Ink.Width; ++x)
                if (meeting.Ink.At(x, y))
                    SetPixel(expected, 60 + x, 70 + y, true);
        QVERIFY2(savedPicture(model) == expected, "the saved drawing does not hold the word typed");

        // Picture > Clear, then Picture > Insert > Lines... by their keys, and OK (Enter) on the
        // dialog as it opens: the saved drawing is lined paper, full rules evenly spaced.
        drawAndSave([&](const QString &) {
            xdotool({QStringLiteral("key"), QStringLiteral("alt+p"), QStringLiteral("sleep"),
                     QStringLiteral("0.5"), QStringLiteral("key"), QStringLiteral("c")});
            xdotool({QStringLiteral("key"), QStringLiteral("alt+p"), QStringLiteral("sleep"),
                     QStringLiteral("0.5"), QStringLiteral("key"), QStringLiteral("s"),
                     QStringLiteral("sleep"), QStringLiteral("0.5"), QStringLiteral("key"),
                     QStringLiteral("l")});
            const auto linesDialog = [] {
                return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                QStringLiteral("--name"), QStringLiteral("^Lines$")});
            };
            QVERIFY(eventually([&] { return !linesDialog().isEmpty(); }));
            xdotool({QStringLiteral("key"), QStringLiteral("Return")});
            QVERIFY(eventually([&] { return linesDialog().isEmpty(); }));
        });
        if (QTest::currentTestFailed())
            return;
        const TPicture lined = savedPicture(model);
        QList<int> rules;
        for (int y = 0; y < Pdb::PictureHeight; ++y) {
            int inked = 0;
            for (int x = 0; x < Pdb::PictureWidth; ++x)
                inked += PixelIsBlack(lined, x, y);
            QVERIFY2(inked == 0 || inked == Pdb::PictureWidth, qPrintable(QStringLiteral("row %1").arg(y)));
            if (inked)
                rules << y;
        }
        QVERIFY2(rules.size() >= 5, qPrintable(QString::number(rules.size())));
        for (qsizetype i = 2; i < rules.size(); ++i)
            QCOMPARE(rules[i] - rules[i - 1], rules[1] - rules[0]);
        TPicture defaults{};
        Generators::Draw(defaults, PictureOps::Whole, Generators::TLines{});
        QVERIFY2(lined == defaults, "the rules are not the dialog's defaults");
    }

    // A real drag in the tree: the third drawing dropped on the first goes
    // before it, and the saved file keeps the new order.
    // Several drawings selected with Shift+Down and Ctrl+A in the tree, then
    // moved and duplicated together by their keys; the saved file follows.
    void severalItemsByKeys() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString model = dir.filePath(QStringLiteral("several.pdb"));
        Bytes file = PdbHeader("G013G201", 4);
        for (const char *name : {"First", "Second", "Third", "Fourth"}) {
            AppendNameField(file, name);
            AppendPicture(file, PatternPicture(1));
        }
        QVERIFY(WriteFile(model.toStdString(), file));
        QProcess editor;
        const auto stop = qScopeGuard([&editor] {
            editor.kill();
            editor.waitForFinished();
        });
        const QByteArray window = startEditor(editor, dir, model);
        QVERIFY2(!window.isEmpty(), editor.readAllStandardError().constData());
        const QString id = QString::fromLatin1(window);
        const auto saved = [&id, &model](const QStringList &keys) {
            xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--window"), id} + keys);
            if (!eventually([&] {
                    return xdotool({QStringLiteral("getwindowname"), id}).startsWith("several.pdb*");
                }))
                return QStringList{QStringLiteral("not changed")};
            xdotool({QStringLiteral("key"), QStringLiteral("--window"), id, QStringLiteral("ctrl+s")});
            if (!eventually([&] {
                    return !xdotool({QStringLiteral("getwindowname"), id}).startsWith("several.pdb*");
                }))
                return QStringList{QStringLiteral("not saved")};
            TQuilloDrawingDB db;
            db.SetInputFile(model.toStdString());
            db.LoadFile();
            QStringList names;
            for (const auto &[ordinal, entry] : db.Entries())
                names << QString::fromLatin1(entry.Name.data(), qsizetype(entry.Name.size()));
            return names;
        };
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), id, QStringLiteral("100"),
                 QStringLiteral("200"), QStringLiteral("click"), QStringLiteral("1")});
        xdotool({QStringLiteral("key"), QStringLiteral("--window"), id, QStringLiteral("Home"),
                 QStringLiteral("Right"), QStringLiteral("Down"), QStringLiteral("shift+Down"),
                 QStringLiteral("shift+Down")});
        QCOMPARE(saved({QStringLiteral("ctrl+Down")}), (QStringList{"Fourth", "First", "Second", "Third"}));
        QCOMPARE(saved({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+d")}),
                 (QStringList{"Fourth", "First", "Second", "Third", "Fourth copy", "First copy",
                              "Second copy", "Third copy"}));
    }

    void dragAnItemAboveAnother() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString model = dir.filePath(QStringLiteral("order.pdb"));
        Bytes file = PdbHeader("G013G201", 3);
        for (const char *name : {"First", "Second", "Third"}) {
            AppendNameField(file, name);
            AppendPicture(file, PatternPicture(name[0] == 'F' ? 1 : name[0] == 'S' ? 2 : 3));
        }
        QVERIFY(WriteFile(model.toStdString(), file));
        QProcess editor;
        const auto stop = qScopeGuard([&editor] {
            editor.kill();
            editor.waitForFinished();
        });
        const QByteArray window = startEditor(editor, dir, model);
        QVERIFY2(!window.isEmpty(), editor.readAllStandardError().constData());
        const QString id = QString::fromLatin1(window);
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), id, QStringLiteral("100"),
                 QStringLiteral("200"), QStringLiteral("click"), QStringLiteral("1")});
        xdotool({QStringLiteral("key"), QStringLiteral("Home"), QStringLiteral("Right")});

        // Where each drawing's row lies: click a height, copy, and see which picture
        // comes (nothing comes where no drawing is); the middle of the heights that gave it.
        QMap<int, QList<int>> heights; // pattern -> the heights that selected it
        for (int y = 40; y < 140; y += 5) {
            offerPng(QImage(4, 4, QImage::Format_RGB32));
            QVERIFY(eventually(xclipOwnsTheClipboard));
            // A click on the empty part first: a click on the selected row would rename it.
            xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), id, QStringLiteral("100"),
                     QStringLiteral("200"), QStringLiteral("click"), QStringLiteral("1"),
                     QStringLiteral("mousemove"), QStringLiteral("--window"), id, QStringLiteral("80"),
                     QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
            xdotool({QStringLiteral("key"), QStringLiteral("ctrl+c")});
            QDeadlineTimer wait(1500);
            while (!wait.hasExpired() && xclipOwnsTheClipboard())
                QThread::msleep(50);
            const TPicture copied = xclipOwnsTheClipboard() ? TPicture{} : toPicture(clipboardPng());
            for (int pattern = 1; pattern <= 3; ++pattern)
                if (copied == PatternPicture(pattern))
                    heights[pattern] << y;
        }
        QMap<int, int> rowOf;
        for (auto it = heights.cbegin(); it != heights.cend(); ++it)
            rowOf[it.key()] = (it.value().first() + it.value().last()) / 2;
        QCOMPARE(rowOf.size(), 3);

        // Third onto First, moving slowly as a hand does.
        QStringList drag{QStringLiteral("mousemove"), QStringLiteral("--window"), id,
                         QStringLiteral("80"),        QString::number(rowOf[3]),  QStringLiteral("mousedown"),
                         QStringLiteral("1")};
        for (int y = rowOf[3] - 2; y >= rowOf[1]; y -= 2)
            drag << QStringLiteral("mousemove") << QStringLiteral("--window") << id << QStringLiteral("80")
                 << QString::number(y) << QStringLiteral("sleep") << QStringLiteral("0.03");
        drag << QStringLiteral("sleep") << QStringLiteral("0.3") << QStringLiteral("mouseup")
             << QStringLiteral("1");
        xdotool(drag);
        QVERIFY(eventually([&] {
            return xdotool({QStringLiteral("getwindowname"), id}).startsWith("order.pdb*");
        }));
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+s")});
        QVERIFY(eventually([&] {
            return !xdotool({QStringLiteral("getwindowname"), id}).startsWith("order.pdb*");
        }));
        TQuilloDrawingDB db;
        db.SetInputFile(model.toStdString());
        db.LoadFile();
        QStringList names;
        for (const auto &[ordinal, entry] : db.Entries())
            names << QString::fromLatin1(entry.Name.data(), qsizetype(entry.Name.size()));
        QCOMPARE(names,
                 (QStringList{QStringLiteral("Third"), QStringLiteral("First"), QStringLiteral("Second")}));
        QVERIFY(db.PictureAt(0) == PatternPicture(3));
    }

    // View > Thumbnails by its keys; the arrows and Delete in the view; a real
    // drag of the first drawing after the third; the saved file keeps the new order.
    void thumbnailsByKeysAndDrag() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
        const QString model = dir.filePath(QStringLiteral("thumbnails.pdb"));
        QVERIFY(WriteFile(model.toStdString(), MixedModelFile("DDDN")));
        TWindow w;
        w.open(model);
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        QVERIFY(activate(&w.form));
        w.form.resize(w.form.size() + QSize(950, 600) - w.form.centralWidget()->size());
        auto *view = w.form.findChild<TThumbnailView *>(QStringLiteral("ThumbnailView1"));
        const auto settle = [](auto predicate) {
            return eventually([&] {
                QCoreApplication::processEvents();
                return predicate();
            });
        };
        const auto names = [view] {
            QString all;
            for (int place = 0; place < view->ItemCount(); ++place)
                all += label(view->ItemAt(place));
            return all;
        };

        pressKeys({QStringLiteral("alt+v")});
        QVERIFY(settle([] { return QApplication::activePopupWidget() != nullptr; }));
        pressKeys({QStringLiteral("t")});
        QVERIFY(settle([&] { return view->isVisible() && !w.tree()->isVisible(); }));
        QVERIFY(settle([&] {
            return view->visualRect(view->ItemAt(1)).top() == view->visualRect(view->ItemAt(0)).top();
        }));

        w.select(view->ItemAt(0));
        view->setFocus();
        pressKeys({QStringLiteral("Right")});
        QVERIFY(settle([&] { return w.current() == view->ItemAt(1); }));
        pressKeys({QStringLiteral("Delete")});
        QVERIFY(settle([&] { return names() == QStringLiteral("ACD"); }));
        pressKeys({QStringLiteral("ctrl+z")});
        QVERIFY(settle([&] { return names() == QStringLiteral("ABCD"); }));

        // A onto the right half of C, moving as a hand does; the drag runs in
        // this process, so xdotool runs beside its event loop.
        const QPoint from = view->viewport()->mapToGlobal(view->visualRect(view->ItemAt(0)).center());
        const QRect onto = view->visualRect(view->ItemAt(2));
        const QPoint to = view->viewport()->mapToGlobal(QPoint(onto.right() - 20, onto.center().y()));
        QStringList steps{QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
                          QStringLiteral("mousedown"), QStringLiteral("1")};
        for (int i = 1; i <= 20; ++i) {
            const QPoint at = from + (to - from) * i / 20;
            steps << QStringLiteral("mousemove") << QString::number(at.x()) << QString::number(at.y())
                  << QStringLiteral("sleep") << QStringLiteral("0.05");
        }
        steps << QStringLiteral("sleep") << QStringLiteral("0.3") << QStringLiteral("mouseup")
              << QStringLiteral("1");
        QProcess xdotoolDrag;
        xdotoolDrag.start(QStringLiteral("xdotool"), steps);
        QVERIFY(xdotoolDrag.waitForStarted());
        QVERIFY(settle([&] { return xdotoolDrag.state() == QProcess::NotRunning; }));
        QVERIFY2(settle([&] { return names() == QStringLiteral("BCAD"); }), qPrintable(names()));

        w.action("Save2")->trigger();
        TQuilloDrawingDB db;
        db.SetInputFile(model.toStdString());
        db.LoadFile();
        QStringList saved;
        for (const auto &[ordinal, entry] : db.Entries())
            saved << QString::fromLatin1(entry.Name.data(), qsizetype(entry.Name.size()));
        QCOMPARE(saved.join(QString()), QStringLiteral("BCAD"));
        QVERIFY(db.PictureAt(2) == PatternPicture(1));
    }
};

QTEST_MAIN(TestX11)
#include "tst_x11.moc"
