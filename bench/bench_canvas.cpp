// The drawing editor's canvas at 16x: a pencil stroke of 10 000 pointer moves,
// each event handled and the changed squares painted before the next (the
// time per move is the figure), with a brush of 1 pixel and a round one of 5,
// and the whole-picture commands and a fill of the whole picture (solid and in
// a grey pattern) through the canvas, painting included.
//
// Typing a text, key by key, in each font.
//
// Picture > Insert: a value of a generator's dialog changed, as its spin box's
// arrow does, until the canvas has painted the new template (the dialog, the
// generator, the preview and the paint), for each generator at 4x, 6x and 16x.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "BenchSupport.h"
#include "DrawingCanvas.h"
#include "GeneratorDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSpinBox>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int Moves = 10000;

void send(TDrawingCanvas &canvas, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, canvas.mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &event);
}

// A stroke that wanders over the whole picture: a few pixels a move, as a hand does.
QPointF wander(int i, int zoom) {
    const double t = i / 40.0;
    return {(80 + 70 * std::sin(t) * std::cos(t / 7)) * zoom + zoom / 2.0,
            (70 + 60 * std::sin(t / 3 + 1)) * zoom + zoom / 2.0};
}

void BM_PencilStroke16x(benchmark::State &state) {
    TDrawingCanvas canvas{TPicture{}};
    canvas.SetZoom(16);
    canvas.SetBrush({static_cast<int>(state.range(0)), PictureOps::TBrushShape::Round});
    canvas.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        send(canvas, QEvent::MouseButtonPress, wander(0, 16), Qt::LeftButton);
        for (int i = 1; i < Moves; ++i) {
            send(canvas, QEvent::MouseMove, wander(i, 16), Qt::LeftButton);
            QCoreApplication::processEvents(); // the paint of the changed squares
        }
        send(canvas, QEvent::MouseButtonRelease, wander(Moves - 1, 16), Qt::NoButton);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * Moves);
    state.counters["per move"] =
        benchmark::Counter(static_cast<double>(state.iterations() * Moves),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PencilStroke16x)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(3);

void canvasCommand(benchmark::State &state, void (*command)(TPicture &)) {
    TDrawingCanvas canvas{TPicture{}};
    canvas.SetZoom(16);
    canvas.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        canvas.Apply(QStringLiteral("Command"), command);
        QCoreApplication::processEvents();
    }
}
BENCHMARK_CAPTURE(canvasCommand, Invert, &PictureOps::Invert)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(canvasCommand, FlipHorizontal, &PictureOps::FlipHorizontal)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(canvasCommand, Rotate180, &PictureOps::Rotate180)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(canvasCommand, FillWhole, [](TPicture &p) {
    PictureOps::FloodFill(p, {0, 0}, !PixelIsBlack(p, 0, 0), PictureOps::TConnectivity::Four);
})->Unit(benchmark::kMicrosecond);
// The picture made white (a copy of 2 800 bytes), then the whole of it filled grey 50 %.
BENCHMARK_CAPTURE(canvasCommand, FillWholeGrey50, [](TPicture &p) {
    p.fill(0);
    PictureOps::PatternFill(p, {0, 0}, true, PictureOps::TConnectivity::Four, PictureOps::TPattern::Grey50);
})->Unit(benchmark::kMicrosecond);

// Typing with the Text tool at 4x: each key handled and the changed squares painted, in a
// line that grows to 40 characters (the time per key is the figure), in each font.
void BM_TypeText(benchmark::State &state) {
    const PixelText::TPixelFont *font = PixelText::Fonts()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(font->Id()));
    TDrawingCanvas canvas{TPicture{}};
    canvas.SetZoom(4);
    canvas.SetTool(TDrawingCanvas::TTool::Text);
    canvas.SetTextStyle({font, false, PixelText::TAlign::Left});
    canvas.show();
    canvas.setFocus();
    QCoreApplication::processEvents();
    constexpr int Keys = 40;
    const QString line = QStringLiteral("MEETING Größe Noël 10 € to do: notes ");
    for (auto _ : state) {
        canvas.BeginText({2, 60}, true);
        for (int i = 0; i < Keys; ++i) {
            const QString text = line.mid(i % line.size(), 1);
            QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, text);
            QApplication::sendEvent(&canvas, &key);
            QCoreApplication::processEvents(); // the paint of the changed squares
        }
        canvas.DropText();
    }
    state.counters["per key"] = benchmark::Counter(static_cast<double>(state.iterations() * Keys),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TypeText)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The dialog connected to the canvas as the drawing editor connects them, the
// canvas in a view of 960 x 840 (the editor's on a screen of 1280 x 1024, where
// the drawing fits at 6x); each iteration steps a value up or down by one and
// paints what changed and shows in the view.
void BM_GeneratorPreview(benchmark::State &state, TGeneratorKind kind, const char *control) {
    QScrollArea view;
    auto *canvas = new TDrawingCanvas{TPicture{}};
    canvas->SetZoom(static_cast<int>(state.range(0)));
    view.setWidget(canvas);
    view.resize(960 + 2 * view.frameWidth(), 840 + 2 * view.frameWidth());
    view.show();
    TGeneratorDialog dialog(kind, QSize(PictureOps::Width, PictureOps::Height), false);
    const auto preview = [&] {
        const Generators::TGenerator generator = dialog.Generator();
        canvas->Preview(
            [&generator](TPicture &picture) { Generators::Draw(picture, PictureOps::Whole, generator); });
    };
    QObject::connect(&dialog, &TGeneratorDialog::GeneratorChanged, canvas, preview);
    preview();
    QCoreApplication::processEvents();
    auto *spin = dialog.findChild<QSpinBox *>(QString::fromLatin1(control));
    int step = 1;
    for (auto _ : state) {
        spin->setValue(spin->value() + step);
        QCoreApplication::processEvents(); // the paint of the changed squares
        step = -step;
    }
    canvas->DropPreview();
}
BENCHMARK_CAPTURE(BM_GeneratorPreview, Lines, TGeneratorKind::Lines, "Spacing")
    ->Arg(4)
    ->Arg(6)
    ->Arg(16)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GeneratorPreview, Grid, TGeneratorKind::Grid, "Columns")
    ->Arg(4)
    ->Arg(6)
    ->Arg(16)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GeneratorPreview, Dots, TGeneratorKind::Dots, "Spacing")
    ->Arg(4)
    ->Arg(6)
    ->Arg(16)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GeneratorPreview, Checklist, TGeneratorKind::Checklist, "Rows")
    ->Arg(4)
    ->Arg(6)
    ->Arg(16)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GeneratorPreview, Calendar, TGeneratorKind::Calendar, "Year")
    ->Arg(4)
    ->Arg(6)
    ->Arg(16)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GeneratorPreview, Frames, TGeneratorKind::Frames, "Gap")
    ->Arg(4)
    ->Arg(6)
    ->Arg(16)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    if (!InitializeBenchmarks(argc, argv))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
