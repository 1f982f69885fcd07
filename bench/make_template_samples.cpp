// Makes the README's picture of templates made with Picture > Insert: a month
// calendar, a to-do list under a title (the checklist inserted into a
// selection) and storyboard frames, each a whole 160 x 140 drawing at 2x.
//
//   make_template_samples DOCS   writes DOCS/templates.png
//
// The drawings come from the generators alone, with fixed parameters (March
// 2025), so running it again gives the same file.

#include "Generators.h"
#include "PictureImage.h"
#include "PixelText.h"

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

TPicture calendar() {
    Generators::TCalendar month;
    month.Year = 2025;
    month.Month = 3;
    month.WeekdayNames = {U"Mon", U"Tue", U"Wed", U"Thu", U"Fri", U"Sat", U"Sun"};
    month.Title = U"March 2025";
    month.Font = PixelText::FindFont("fixed");
    TPicture picture{};
    Generators::Draw(picture, PictureOps::Whole, month);
    return picture;
}

// A title in the Title font, and the checklist into the rest, as a selection below the title.
TPicture toDoList() {
    TPicture picture{};
    const PixelText::TPixelFont *title = PixelText::FindFont("title");
    const PixelText::TRenderedText text =
        PixelText::RenderText(U"To do", {title, true, PixelText::TAlign::Left});
    for (int y = 0; y < text.Ink.Height; ++y)
        for (int x = 0; x < text.Ink.Width; ++x)
            if (text.Ink.At(x, y))
                SetPixel(picture, 4 + x, 2 + y, true);
    Generators::Draw(picture, {0, 20, PictureOps::Width, PictureOps::Height - 20},
                     Generators::TChecklist{8, 7, true});
    return picture;
}

TPicture storyboard() {
    TPicture picture{};
    Generators::Draw(picture, PictureOps::Whole, Generators::TFrames{});
    return picture;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_template_samples DOCS\n");
        return 2;
    }
    constexpr int Zoom = 2;
    constexpr int Gap = 12;
    const QSize cell(PictureOps::Width * Zoom, PictureOps::Height * Zoom);
    const TPicture drawings[] = {calendar(), toDoList(), storyboard()};
    QImage row(int(std::size(drawings)) * (cell.width() + Gap) + Gap, cell.height() + 2 * Gap,
               QImage::Format_RGB32);
    row.fill(QColor(208, 208, 208)); // the page around the drawings
    QPainter p(&row);
    int x = Gap;
    for (const TPicture &drawing : drawings) {
        p.drawImage(QRect(QPoint(x, Gap), cell), PictureToImage(drawing));
        x += cell.width() + Gap;
    }
    p.end();
    const QString path = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("templates.png"));
    if (row.save(path, "PNG"))
        return 0;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(QDir::toNativeSeparators(path)));
    return 1;
}
