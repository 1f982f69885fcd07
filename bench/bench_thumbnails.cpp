// The thumbnail view on a file of 65 535 drawings, driven through the window:
//  - View > Thumbnails from the tree, until the view has drawn (median of 21);
//  - a page down, until the view has drawn the page, with drawings never seen
//    before (each made from the store's bits) and with drawings seen already
//    (from the cache): median and slowest of 200 pages each, at 1:1 and at
//    half size;
//  - the memory the view adds: resident bytes before the first switch and
//    after paging through the whole file at both sizes, beside the file's size,
//    and the bytes its cache of thumbnails keeps.
//
// On a screen of 1920 x 1080 on the offscreen platform unless QT_QPA_PLATFORM
// says otherwise; the window's client 1600 x 950. The settings file goes to a
// temporary XDG_CONFIG_HOME.

#include "BenchDialogs.h"
#include "ModelFiles.h"
#include "PrivateSettings.h"
#include "ProcessMemory.h"
#include "QuilloApplication.h"
#include "ThumbnailView.h"
#include "strtst.h"

#include <QAction>
#include <QScrollBar>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t Drawings = 65535;

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double MiB(std::uint64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// Runs what the window queued and draws what it asked to draw.
void Settle(TThumbnailView *view) {
    QCoreApplication::processEvents();
    view->viewport()->repaint();
}

// Pages down count times from where the view is, each page timed until drawn.
std::vector<double> PageDown(TThumbnailView *view, int count) {
    std::vector<double> times;
    QScrollBar *bar = view->verticalScrollBar();
    for (int i = 0; i < count && bar->value() < bar->maximum(); ++i) {
        const auto start = std::chrono::steady_clock::now();
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        view->viewport()->repaint();
        times.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    }
    return times;
}

void PrintPages(const char *what, const std::vector<double> &times) {
    std::printf("  %-44s median %7.3f ms, slowest %7.3f ms (%zu pages; target <= 16 ms)\n", what,
                Median(times), times.empty() ? 0.0 : *std::max_element(times.begin(), times.end()),
                times.size());
}

} // namespace

int main(int argc, char **argv) {
    namespace fs = std::filesystem;
    const fs::path config = UsePrivateSettingsFolder();
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        const fs::path screens = config / "screens.json";
        std::ofstream(screens) << R"({"screens": [{"name": "screen", "width": 1920, "height": 1080}]})";
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QByteArray::fromStdString(screens));
    }
    {
        TQuilloApplication app(argc, argv);
        std::printf("Writing a model file of %zu drawings...\n", Drawings);
        const TempModelFile file("thumbnails", BenchKind::DrawingModels, Drawings);

        TBenchDialogs dialogs;
        dialogs.path = QString::fromStdString(file.Path());
        TForm1 form;
        form.SetDialogs(&dialogs);
        form.show();
        form.resize(form.size() + QSize(1600, 950) - form.centralWidget()->size());
        QCoreApplication::processEvents();
        form.findChild<QAction *>(QStringLiteral("Open1"))->trigger();
        QCoreApplication::processEvents();
        auto *view = form.findChild<TThumbnailView *>(QStringLiteral("ThumbnailView1"));
        QAction *thumbnails = form.findChild<QAction *>(QStringLiteral("Thumbnails1"));
        QAction *tree = form.findChild<QAction *>(QStringLiteral("Tree1"));
        if (!dialogs.error.isEmpty() || form.QuilloDrawingDB1().Entries().size() != Drawings || !view) {
            std::fprintf(stderr, "the file did not open\n");
            return 1;
        }
        const std::uint64_t rssBefore = StatusBytes("VmRSS");

        std::vector<double> switches;
        for (int i = 0; i < 21; ++i) {
            const auto start = std::chrono::steady_clock::now();
            thumbnails->trigger();
            Settle(view);
            switches.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
            tree->trigger();
            QCoreApplication::processEvents();
        }
        thumbnails->trigger();
        Settle(view);
        int columns = 1;
        while (view->visualRect(view->ItemAt(columns)).top() == view->visualRect(view->ItemAt(0)).top())
            ++columns;

        std::printf("\nView > Thumbnails on %zu drawings (view %d x %d, about %d columns, device pixel ratio "
                    "%.2f):\n",
                    Drawings, view->viewport()->width(), view->viewport()->height(), columns,
                    view->devicePixelRatioF());
        std::printf("  %-44s median %7.3f ms, slowest %7.3f ms (target <= 100 ms)\n", "switch from the tree",
                    Median(switches), *std::max_element(switches.begin(), switches.end()));

        for (const bool smaller : {false, true}) {
            view->SetSmaller(smaller);
            view->verticalScrollBar()->setValue(0);
            Settle(view);
            const std::vector<double> fresh = PageDown(view, 200);
            view->verticalScrollBar()->setValue(0);
            Settle(view);
            const std::vector<double> kept = PageDown(view, 200);
            std::printf("%s:\n", smaller ? "Half size" : "1:1");
            PrintPages("page down, drawings first seen", fresh);
            PrintPages("page down, drawings seen before", kept);
            // Through the whole file: every drawing made once; the cache stays within its bound.
            PageDown(view, 1 << 20);
            std::printf("  %-44s %8.1f MiB in %d thumbnails (bound %.0f MiB)\n", "cache after the whole file",
                        MiB(static_cast<std::uint64_t>(view->Images().Bytes())), view->Images().Count(),
                        MiB(TThumbnailImages::MaxBytes));
        }

        const std::uint64_t rssAfter = StatusBytes("VmRSS");
        const double added = static_cast<double>(rssAfter) - static_cast<double>(rssBefore);
        std::printf("\nMemory:\n  %-44s %8.1f MiB\n  %-44s %8.1f MiB\n  %-44s %8.1f MiB\n", "the file",
                    MiB(file.Size()), "resident before the first switch", MiB(rssBefore),
                    "resident after paging through both sizes", MiB(rssAfter));
        std::printf("  %-44s %8.1f MiB = %.3f x the file (target <= 0.1 x)\n", "added by the view",
                    added / (1024.0 * 1024.0), added / static_cast<double>(file.Size()));
    }
    std::error_code ec;
    fs::remove_all(config, ec);
    return 0;
}
