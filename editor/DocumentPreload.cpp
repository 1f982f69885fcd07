#include "DocumentPreload.h"

#include "StorePaths.h"

#include <QFileInfo>

#include <system_error>
#include <utility>

TDocumentPreload::TDocumentPreload(const QString &path)
    : FPath(ToStorePath(QFileInfo(path).absoluteFilePath())) {
    try {
        FRead = std::async(std::launch::async, [path = FPath] {
            TQuilloDrawingDB db;
            db.SetInputFile(path);
            db.LoadFile();
            return db;
        });
    } catch (const std::system_error &) {
        // No thread to be had: the Open reads the file as it does any other.
    }
}

TDocumentPreload::~TDocumentPreload() {
    if (FRead.valid())
        FRead.wait();
}

std::optional<TQuilloDrawingDB> TDocumentPreload::Take(const std::string &storePath) {
    if (storePath != FPath || !FRead.valid())
        return std::nullopt;
    try {
        return FRead.get();
    } catch (...) {
        // Whatever the read met, the Open meets again and reports.
        return std::nullopt;
    }
}
