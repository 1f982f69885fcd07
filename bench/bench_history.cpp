// The memory the document's history takes: a note of 60 000 characters is
// edited (one character changed, the edit made a step as leaving the note
// makes it) the given number of times, and the process's resident memory is
// printed before and after, with the steps the history kept and what they
// hold by its own count. With the argument "unbounded" the history keeps
// every step, as it did before it had a budget.
//
//   QT_QPA_PLATFORM=offscreen bench_history 500 [unbounded]

#include "AnsiText.h"
#include "ModelWriter.h"
#include "NoteEdit.h"
#include "QuilloCmp.h"
#include "UndoHistory.h"
#include "strtst.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeView>

#include <cstdio>
#include <fstream>
#include <limits>
#include <string>

namespace {

constexpr int NoteCharacters = 60'000;

// The process's resident memory now, in bytes; 0 when it cannot be read.
std::uint64_t residentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoull(line.substr(6)) * 1024;
    return 0;
}

double megabytes(std::uint64_t bytes) {
    return double(bytes) / 1e6;
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const int edits = argc > 1 ? std::atoi(argv[1]) : 500;
    const bool unbounded = argc > 2 && std::string(argv[2]) == "unbounded";
    if (edits <= 0) {
        std::fprintf(stderr, "usage: bench_history EDITS [unbounded]\n");
        return 1;
    }

    QTemporaryDir dir;
    // The window remembers the file it opened: in a settings folder of its own, not the user's.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    const QString path = dir.filePath(QStringLiteral("history.pdb"));
    {
        TQuilloDrawingDB db;
        db.SetTextAt(db.AddNote(), std::string(NoteCharacters, 'a'));
        const std::vector<std::uint8_t> bytes = WriteModel(db, fkModels, "history", 0);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(reinterpret_cast<const char *>(bytes.data()),
                                                           qint64(bytes.size())) != qint64(bytes.size())) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(QDir::toNativeSeparators(path)));
            return 1;
        }
    }

    TForm1 form;
    form.OpenFile(path);
    auto *history = form.findChild<TUndoHistory *>(QStringLiteral("UndoHistory"));
    auto *tree = form.findChild<QTreeView *>(QStringLiteral("TreeView1"));
    auto *memo = form.findChild<TNoteEdit *>(QStringLiteral("Memo1"));
    if (!history || !tree || !memo)
        return 1;
    if (unbounded)
        history->SetBudget(std::numeric_limits<std::size_t>::max());
    const QModelIndex notes = tree->model()->index(1, 0);
    const QModelIndex note = tree->model()->index(0, 0, notes);

    QString text(NoteCharacters, QLatin1Char('a'));
    const std::uint64_t before = residentBytes();
    for (int k = 0; k < edits; ++k) {
        tree->setCurrentIndex(note);
        text[k % NoteCharacters] = QLatin1Char(char('b' + k / NoteCharacters % 20));
        memo->SetText(text);
        memo->document()->setModified(true);
        tree->setCurrentIndex(notes); // the edit becomes a step
    }
    const std::uint64_t after = residentBytes();

    std::printf("edits %d, budget %s\n", edits,
                unbounded ? "none"
                          : qPrintable(QString::number(megabytes(history->Budget()), 'f', 1) +
                                       QStringLiteral(" MB")));
    std::printf("resident before the edits  %8.1f MB\n", megabytes(before));
    std::printf("resident after the edits   %8.1f MB\n", megabytes(after));
    std::printf("steps kept %d, holding     %8.1f MB by the history's count\n", history->Count(),
                megabytes(history->Bytes()));
    return 0;
}
