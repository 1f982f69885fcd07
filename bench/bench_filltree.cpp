// The main window with large documents: opening a model file (the store's
// LoadFile, then FillTree: the item model's rows made anew, the tree shown) at 1 000, 10 000
// and 65 535 entries; FillTree's own part of it; LoadFile alone on the same
// files. And selecting an item in the tree with 10 and with 65 535 entries.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise; the
// settings file the Open writes goes to a temporary XDG_CONFIG_HOME.

#include "BenchDialogs.h"
#include "BenchSupport.h"
#include "ItemModel.h"
#include "ModelFiles.h"
#include "PrivateSettings.h"
#include "QuilloApplication.h"
#include "strtst.h"

#include <QAction>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <unistd.h>

namespace {

using TFiles = std::map<std::int64_t, std::unique_ptr<TempModelFile>>;

// A shown window whose Open answers with the file.
std::unique_ptr<TForm1> NewWindow(TBenchDialogs &dialogs, const TempModelFile &file) {
    auto form = std::make_unique<TForm1>();
    dialogs.path = QString::fromStdString(file.Path());
    dialogs.error.clear();
    form->SetDialogs(&dialogs);
    form->show();
    QCoreApplication::processEvents();
    return form;
}

// File > Open into a fresh window, until the window has handled what the Open
// queued (the tree's layout and repaint). Making and closing the window are
// not timed.
void BM_Open(benchmark::State &state, const TFiles *files) {
    const TempModelFile &file = *files->at(state.range(0));
    TBenchDialogs dialogs;
    ReturnFreeMemory();
    for (auto _ : state) {
        state.PauseTiming();
        auto form = NewWindow(dialogs, file);
        QAction *open = form->findChild<QAction *>(QStringLiteral("Open1"));
        state.ResumeTiming();
        open->trigger();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (!dialogs.error.isEmpty() ||
            form->QuilloDrawingDB1().Entries().size() != static_cast<std::size_t>(state.range(0))) {
            state.SkipWithError("the Open did not load the file");
            break;
        }
        form.reset();
        QCoreApplication::processEvents();
        ReturnFreeMemory();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// FillTree's part of File > Open, timed from the outside: it begins by
// clearing the tree (the tree's model announces a reset; nothing before it in
// the Open touches the tree) and ends by enabling the Save tool button, which
// a fresh window has disabled. Each iteration opens the file into a fresh window.
void BM_FillTree(benchmark::State &state, const TFiles *files) {
    using Clock = std::chrono::steady_clock;
    const TempModelFile &file = *files->at(state.range(0));
    TBenchDialogs dialogs;
    ReturnFreeMemory();
    for (auto _ : state) {
        auto form = NewWindow(dialogs, file);
        auto *tree = form->findChild<QTreeView *>(QStringLiteral("TreeView1"));
        auto *save = form->findChild<QAction *>(QStringLiteral("sbSave"));
        std::optional<Clock::time_point> start;
        std::optional<Clock::time_point> end;
        QObject::connect(tree->model(), &QAbstractItemModel::modelAboutToBeReset, [&] {
            if (!start)
                start = Clock::now();
        });
        QObject::connect(save, &QAction::changed, [&] {
            if (start && !end && save->isEnabled())
                end = Clock::now();
        });
        form->findChild<QAction *>(QStringLiteral("Open1"))->trigger();
        if (!dialogs.error.isEmpty() || !start || !end) {
            state.SkipWithError("FillTree's start or end was not seen");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(*end - *start).count());
        form.reset();
        QCoreApplication::processEvents();
        ReturnFreeMemory();
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The store's part of the Open on its own.
void BM_LoadFile(benchmark::State &state, const TFiles *files) {
    const TempModelFile &file = *files->at(state.range(0));
    TimeEachMake(state, [&file] {
        TQuilloDrawingDB db;
        db.SetInputFile(file.Path());
        db.LoadFile();
        return db;
    });
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

enum class TSelect {
    Near,           // the first and the second drawing: both in view, no scrolling
    Far,            // the first and the last drawing: the tree scrolls each time
    FarUniformRows, // the same with the tree's uniformRowHeights set, which the editor leaves off:
                    // an experiment, showing what that setting would change
};

// Selects one drawing node, then another, and so on, each time until the window
// has repainted. The first selection expands the drawings' node, so the timed
// ones run with all of its rows laid out.
void BM_Select(benchmark::State &state, const TFiles *files, TSelect how) {
    const TempModelFile &file = *files->at(state.range(0));
    TBenchDialogs dialogs;
    auto form = NewWindow(dialogs, file);
    auto *tree = form->findChild<QTreeView *>(QStringLiteral("TreeView1"));
    tree->setUniformRowHeights(how == TSelect::FarUniformRows);
    form->findChild<QAction *>(QStringLiteral("Open1"))->trigger();
    QCoreApplication::processEvents();
    const QAbstractItemModel *model = tree->model();
    const QModelIndex drawings = model->index(0, 0);
    if (!dialogs.error.isEmpty() || model->rowCount(drawings) < 2) {
        state.SkipWithError("the Open did not fill the tree");
        return;
    }
    const QModelIndex nodes[2] = {
        model->index(0, 0, drawings),
        model->index(how == TSelect::Near ? 1 : model->rowCount(drawings) - 1, 0, drawings)};
    tree->setCurrentIndex(nodes[1]);
    QCoreApplication::processEvents();
    std::size_t turn = 1;
    for (auto _ : state) {
        tree->setCurrentIndex(nodes[turn ^= 1]);
        QCoreApplication::processEvents();
    }
    if (form->QuilloDrawingDB1().EntryIndex() != nodes[turn].data(TItemModel::EntryIndexRole).toInt())
        state.SkipWithError("the selection did not reach the store");
    state.SetItemsProcessed(state.iterations());
    state.counters["entries"] = static_cast<double>(form->QuilloDrawingDB1().Entries().size());
}

} // namespace

int main(int argc, char **argv) {
    // Five repetitions, interleaved at random, and their median; flags given on
    // the command line win.
    if (!InitializeBenchmarks(argc, argv))
        return 1;

    namespace fs = std::filesystem;
    const fs::path config = UsePrivateSettingsFolder();

    {
        TQuilloApplication app(argc, argv);

        std::printf("Writing the model files (drawings and notes taking turns)...\nMemory: %s\n",
                    MemoryModeName());
        TFiles files;
        for (const std::int64_t n : {10, 1000, 10000, 65535})
            files[n] = std::make_unique<TempModelFile>("window-" + std::to_string(n), BenchKind::Models,
                                                       static_cast<std::size_t>(n));

        const auto sizes = [](benchmark::internal::Benchmark *b) {
            return b->Arg(1000)
                ->Arg(10000)
                ->Arg(65535)
                ->Unit(benchmark::kMillisecond)
                ->Complexity(benchmark::oN);
        };
        sizes(benchmark::RegisterBenchmark("Open", BM_Open, &files))->UseRealTime();
        sizes(benchmark::RegisterBenchmark("FillTree", BM_FillTree, &files))->UseManualTime();
        sizes(benchmark::RegisterBenchmark("LoadFile", BM_LoadFile, &files))->UseRealTime();
        for (const auto &[name, how] :
             {std::pair{"Select", TSelect::Near}, std::pair{"SelectFar", TSelect::Far},
              std::pair{"SelectFarUniformRows", TSelect::FarUniformRows}})
            benchmark::RegisterBenchmark(name, BM_Select, &files, how)
                ->Arg(10)
                ->Arg(65535)
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();

        TRatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();

        // FillTree's CPU time is that of its whole iteration (a window made, a file
        // opened, the window closed), so only its own wall-clock time is shown.
        std::printf("\nPer entry (median time / entries):\n");
        for (const char *name : {"Open", "FillTree", "LoadFile"})
            for (const std::int64_t n : {1000, 10000, 65535})
                if (const auto time =
                        reporter.Time(std::string(name).append("/").append(std::to_string(n)))) {
                    const auto perEntry = [n](double seconds) {
                        return seconds * 1e6 / static_cast<double>(n);
                    };
                    std::printf("  %-9s %6lld entries: wall %7.3f us", name, static_cast<long long>(n),
                                perEntry(time->real));
                    if (std::string_view(name) != "FillTree")
                        std::printf(", CPU %7.3f us", perEntry(time->cpu));
                    std::printf("\n");
                }
        reporter.PrintRatio("Select, 65 535 / 10 entries", "Select/65535", "Select/10", "target ~ 1");
        reporter.PrintRatio("Select far apart, 65 535 / 10 entries", "SelectFar/65535", "SelectFar/10",
                            "scrolls at 65 535 only");
        reporter.PrintRatio("Select far apart, uniform row heights, 65 535 / 10 entries",
                            "SelectFarUniformRows/65535", "SelectFarUniformRows/10",
                            "an experiment, not the editor's setting");
    }
    std::error_code ec;
    fs::remove_all(config, ec);
    return 0;
}
