// The window's editing commands on a document of 3 drawings and on one of
// 65 534, one below the format's most so that the commands that add an item
// take it to the most, each run as the user runs it: the command's
// action triggered (or the tree's drop), then the events it queued handled
// (the tree's layout, the repaint). The time of one command is compared with
// a frame of 16 ms.
//
// A command that changes the document is taken back by Undo after each
// timed run, outside the timing, so that every run starts from the same
// document; Undo and Redo are timed the same way after an untimed Delete.
//
// The commands on several items (Delete of 500 drawings spread over the
// document, Move Up of a block of 500, a drop of the 500 at the top) and
// their Undo are run on the window's document, which the tree follows, and
// on a document alone, with no view (named Alone...).
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise; the
// settings file goes to a temporary XDG_CONFIG_HOME.
//
//   bench_commands [--benchmark_filter=...]

#include "BenchDialogs.h"
#include "BenchSupport.h"
#include "ModelFiles.h"
#include "PrivateSettings.h"
#include "QuilloApplication.h"
#include "QuilloDocument.h"
#include "TreeView.h"
#include "strtst.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// A shown window with the document open, a drawing in its middle selected.
struct TBenchWindow {
    TBenchDialogs dialogs;
    std::unique_ptr<TForm1> form;
    TTreeView *tree = nullptr;
    std::size_t count = 0;

    explicit TBenchWindow(const TempModelFile &file, const QString &picture) {
        form = std::make_unique<TForm1>();
        dialogs.path = QString::fromStdString(file.Path());
        dialogs.importPaths = QStringList{picture};
        form->SetDialogs(&dialogs);
        form->show();
        QCoreApplication::processEvents();
        Action("Open1")->trigger();
        QCoreApplication::processEvents();
        tree = form->findChild<TTreeView *>(QStringLiteral("TreeView1"));
        count = form->QuilloDrawingDB1().Entries().size();
        // Find looks for the last drawing's name: from the middle it goes
        // there, and from there round the whole document to itself.
        dialogs.findText =
            QString::fromStdString(std::string(form->QuilloDrawingDB1().NameAt(int(count) - 1)));
    }

    QAction *Action(const char *name) const { return form->findChild<QAction *>(QString::fromLatin1(name)); }

    QModelIndex Drawings() const { return tree->model()->index(0, 0); }
    // The drawing at row of the drawings.
    QModelIndex Drawing(int row) const { return tree->model()->index(row, 0, Drawings()); }
    int DrawingCount() const { return tree->model()->rowCount(Drawings()); }

    // The drawing in the middle of the document selected and shown.
    void SelectMiddle() {
        const QModelIndex node = Drawing(DrawingCount() / 2);
        if (tree->currentIndex() != node) {
            tree->setCurrentIndex(node);
            QCoreApplication::processEvents();
        }
    }

    // Runs what the user does and waits for what it queued; returns the seconds it took.
    static double Timed(const std::function<void()> &command) {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        command();
        QCoreApplication::processEvents();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    void Run(const char *action) {
        Action(action)->trigger();
        QCoreApplication::processEvents();
    }
};

using TWindows = std::map<std::int64_t, std::unique_ptr<TBenchWindow>>;

// What one benchmark does before, during and after the timed command, and
// whether the timed command changes the document (a command that was not
// offered would change nothing, and take no time).
struct TCommand {
    std::function<void(TBenchWindow &)> before;
    std::function<void(TBenchWindow &)> timed;
    std::function<void(TBenchWindow &)> after;
    bool changes = true;
};

void BM_Command(benchmark::State &state, TWindows *windows, const TCommand *command) {
    TBenchWindow &w = *windows->at(state.range(0));
    const std::size_t count = w.count;
    w.dialogs.error.clear();
    for (auto _ : state) {
        w.SelectMiddle();
        if (command->before)
            command->before(w);
        const std::uint64_t changesBefore = w.form->QuilloDrawingDB1().ChangeCount();
        state.SetIterationTime(TBenchWindow::Timed([&] { command->timed(w); }));
        if (command->changes && w.form->QuilloDrawingDB1().ChangeCount() == changesBefore) {
            state.SkipWithError("the command changed nothing");
            break;
        }
        if (command->after)
            command->after(w);
        if (!w.dialogs.error.isEmpty()) {
            state.SkipWithError(("the command failed: " + w.dialogs.error.toStdString()).c_str());
            break;
        }
    }
    if (w.form->QuilloDrawingDB1().Entries().size() != count)
        state.SkipWithError("the document did not come back to its items");
    state.counters["entries"] = static_cast<double>(count);
}

void undo(TBenchWindow &w) {
    w.Run("Undo1");
}

// Presses Return in the rename box: the name is taken as the user's Enter takes it.
void acceptRename(TBenchWindow &w, const QString &name) {
    auto *editor = qobject_cast<QLineEdit *>(w.tree->LabelEditor());
    if (!editor)
        return;
    editor->setText(name);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &press);
}

const std::map<std::string, TCommand> &commands() {
    static const std::map<std::string, TCommand> all = {
        {"Select",
         {{},
          [](TBenchWindow &w) { w.tree->setCurrentIndex(w.Drawing(w.DrawingCount() / 2 + 1)); },
          {},
          false}},
        {"Delete", {{}, [](TBenchWindow &w) { w.Action("sbDelete")->trigger(); }, undo}},
        {"Undo",
         {[](TBenchWindow &w) { w.Run("sbDelete"); },
          [](TBenchWindow &w) { w.Action("Undo1")->trigger(); },
          {}}},
        {"Redo",
         {[](TBenchWindow &w) {
              w.Run("sbDelete");
              w.Run("Undo1");
          },
          [](TBenchWindow &w) { w.Action("Redo1")->trigger(); }, undo}},
        {"Duplicate", {{}, [](TBenchWindow &w) { w.Action("Duplicate1")->trigger(); }, undo}},
        {"MoveUp", {{}, [](TBenchWindow &w) { w.Action("MoveUp1")->trigger(); }, undo}},
        {"MoveDown", {{}, [](TBenchWindow &w) { w.Action("MoveDown1")->trigger(); }, undo}},
        {"Rename",
         {[](TBenchWindow &w) { w.Run("Rename1"); },
          [](TBenchWindow &w) { acceptRename(w, QStringLiteral("Renamed")); }, undo}},
        {"PastePicture",
         {[](TBenchWindow &w) {
              static int turn = 0;
              QImage picture(160, 140, QImage::Format_RGB32);
              picture.fill((++turn % 2) ? Qt::black : Qt::gray);
              QGuiApplication::clipboard()->setImage(picture);
              QCoreApplication::processEvents();
              // Back from the program the picture was copied in: Paste is offered.
              w.form->AppActivate();
          },
          [](TBenchWindow &w) { w.Action("sbPaste")->trigger(); }, undo}},
        {"NewDrawing", {{}, [](TBenchWindow &w) { w.Action("sbNewPic")->trigger(); }, undo}},
        {"FindNext", {{}, [](TBenchWindow &w) { w.Action("FindNext1")->trigger(); }, {}, false}},
        {"ImportPicture", {{}, [](TBenchWindow &w) { w.Action("Import1")->trigger(); }, undo}},
        {"DropOnePlaceFurther",
         {{},
          [](TBenchWindow &w) {
              const QModelIndex dragged = w.tree->currentIndex();
              w.tree->Dropped(dragged, dragged.siblingAtRow(dragged.row() + 1), true);
          },
          undo}},
    };
    return all;
}

// The commands on several items, on a document of count drawings. No view
// selects several items yet, so they are called on the window's document as
// such a selection would call them, and the tree follows the document's
// signals; and on a document alone, with no view following it.
using TSeveralItems = void (*)(TQuilloDocument &, std::size_t count);

// Up to 500 drawings spread over the whole document, none next to another
// and the first drawing not among them.
std::vector<int> spread(std::size_t count) {
    const std::size_t n = std::min<std::size_t>(500, count / 2);
    std::vector<int> indexes;
    for (std::size_t k = 0; k < n; ++k)
        indexes.push_back(static_cast<int>(1 + k * (count - 1) / n));
    return indexes;
}

// Up to 500 drawings next to each other in the middle, the first drawing not among them.
std::vector<int> block(std::size_t count) {
    const std::size_t n = std::min<std::size_t>(500, count - 1);
    std::vector<int> indexes(n);
    std::iota(indexes.begin(), indexes.end(), static_cast<int>(std::max<std::size_t>(1, (count - n) / 2)));
    return indexes;
}

const std::map<std::string, TSeveralItems> &severalItemCommands() {
    static const std::map<std::string, TSeveralItems> all = {
        {"DeleteItems",
         [](TQuilloDocument &document, std::size_t count) {
             document.DeleteItems(spread(count), QStringLiteral("Delete Items"));
         }},
        {"MoveUpItems",
         [](TQuilloDocument &document, std::size_t count) {
             document.MoveItems(block(count), -1, QStringLiteral("Move Items"));
         }},
        {"DropItemsAtTop",
         [](TQuilloDocument &document, std::size_t count) {
             document.MoveItemsTo(spread(count), 0, false, QStringLiteral("Move Items"));
         }},
    };
    return all;
}

// Those commands on the window's document, each taken back by the window's
// Undo, and that Undo timed after the command made outside the timing.
const std::map<std::string, TCommand> &severalItemWindowCommands() {
    static const std::map<std::string, TCommand> all = [] {
        std::map<std::string, TCommand> made;
        for (const auto &[name, command] : severalItemCommands()) {
            const auto run = [command](TBenchWindow &w) { command(w.form->Document(), w.count); };
            made[name] = {{}, run, undo};
            made[name + "Undo"] = {[run](TBenchWindow &w) {
                                       run(w);
                                       QCoreApplication::processEvents();
                                   },
                                   [](TBenchWindow &w) { w.Action("Undo1")->trigger(); },
                                   {}};
        }
        return made;
    }();
    return all;
}

// A document opened on a model file, with no view.
struct TBenchDocument {
    TQuilloDocument document;
    std::size_t count = 0;

    explicit TBenchDocument(const TempModelFile &file) {
        document.Open(file.Path());
        count = static_cast<std::size_t>(document.Count());
    }
};

using TDocuments = std::map<std::int64_t, std::unique_ptr<TBenchDocument>>;

// A command on several items on a document alone, or its Undo, each taken
// back (made) outside the timing.
void BM_DocumentAlone(benchmark::State &state, TDocuments *documents, TSeveralItems command, bool undo) {
    TBenchDocument &d = *documents->at(state.range(0));
    for (auto _ : state) {
        if (undo) {
            command(d.document, d.count);
            state.SetIterationTime(TBenchWindow::Timed([&] { d.document.Undo(); }));
        } else {
            state.SetIterationTime(TBenchWindow::Timed([&] { command(d.document, d.count); }));
            d.document.Undo();
        }
    }
    if (static_cast<std::size_t>(d.document.Count()) != d.count)
        state.SkipWithError("the document did not come back to its items");
    state.counters["entries"] = static_cast<double>(d.count);
}

} // namespace

int main(int argc, char **argv) {
    if (!InitializeBenchmarks(argc, argv))
        return 1;

    namespace fs = std::filesystem;
    const fs::path config = UsePrivateSettingsFolder();

    {
        TQuilloApplication app(argc, argv);

        // The picture Import reads: a 160 x 140 black square.
        const QString picture = QString::fromStdString((config / "Imported.png").string());
        QImage square(160, 140, QImage::Format_RGB32);
        square.fill(Qt::black);
        square.save(picture);

        std::printf("Writing the model files (drawings only) and opening them...\n");
        std::map<std::int64_t, std::unique_ptr<TempModelFile>> files;
        TWindows windows;
        TDocuments documents;
        for (const std::int64_t n : {3, 65534}) {
            files[n] = std::make_unique<TempModelFile>("commands-" + std::to_string(n),
                                                       BenchKind::DrawingModels, static_cast<std::size_t>(n));
            windows[n] = std::make_unique<TBenchWindow>(*files[n], picture);
            documents[n] = std::make_unique<TBenchDocument>(*files[n]);
        }

        // Each benchmark's name, in the order of the summary.
        std::vector<std::string> names;
        for (const auto *table : {&commands(), &severalItemWindowCommands()}) {
            for (const auto &[name, command] : *table) {
                names.push_back(name);
                benchmark::RegisterBenchmark(name.c_str(), BM_Command, &windows, &command)
                    ->Arg(3)
                    ->Arg(65534)
                    ->Unit(benchmark::kMillisecond)
                    ->UseManualTime();
            }
        }
        // On the document alone, named apart from the same on the window's.
        for (const auto &[name, command] : severalItemCommands()) {
            for (const bool undo : {false, true}) {
                names.push_back("Alone" + name + (undo ? "Undo" : ""));
                benchmark::RegisterBenchmark(names.back().c_str(), BM_DocumentAlone, &documents, command,
                                             undo)
                    ->Arg(3)
                    ->Arg(65534)
                    ->Unit(benchmark::kMillisecond)
                    ->UseManualTime();
            }
        }

        TRatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();

        std::printf("\nMedian wall-clock time at 3 and at 65 534 drawings, against one frame (16 ms):\n");
        for (const std::string &name : names) {
            const auto few = reporter.Time(name + "/3");
            const auto many = reporter.Time(name + "/65534");
            if (few && many)
                std::printf("  %-20s %8.3f ms %8.3f ms  %s\n", name.c_str(), few->real * 1e3,
                            many->real * 1e3, many->real <= 0.016 ? "within a frame" : "OVER a frame");
        }
        windows.clear();
        documents.clear();
    }
    std::error_code ignored;
    fs::remove_all(config, ignored);
    return 0;
}
