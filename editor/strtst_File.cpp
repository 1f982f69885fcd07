// Opening a model file, and the settings file that remembers the last one.

#include "strtst.h"

#include "Dialogs.h"
#include "NoteEdit.h"
#include "PictureView.h"
#include "QtAnsi.h"
#include "Settings.h"
#include "TreeView.h"

#include <QStringList>

namespace {

// The handheld application's own databases, which the editor must not write back.
bool isBuiltInDatabase(const QString &path) {
    const qsizetype cut = std::max({path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char(':')),
                                    path.lastIndexOf(QLatin1Char('/'))});
    QString name = path.mid(cut + 1);
    for (QChar &c : name)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    static const QStringList builtIn = {
        QStringLiteral("QUILLODRAWINGDB.PDB"),   QStringLiteral("QUILLODRAWINGMODELDB.PDB"),
        QStringLiteral("QUILLONOTEMODELDB.PDB"), QStringLiteral("QUILLOCATEGORYDB.PDB"),
        QStringLiteral("QUILLOALARMDB.PDB"),
    };
    return builtIn.contains(name);
}

} // namespace

void TForm1::Open1Click() {
    TQuilloDrawingDB &db = FQuilloDrawingDB1;
    if (!db.Entries().empty() && !Dialogs().Confirm(this, tr("Discard Changes and Open a Different File?")))
        return;
    const QString path = Dialogs().OpenFileName(this, ReadLastOpenedFile());
    if (path.isEmpty())
        return;
    OpenFile(path);
}

void TForm1::OpenFile(const QString &path) {
    TQuilloDrawingDB &db = FQuilloDrawingDB1;
    TreeView1->EndLabelEdit(false); // its node goes with the document
    ShowNoteText(QString());
    db.Clear();
    db.SetInputFile(ToStorePath(path));
    try {
        db.LoadFile();
    } catch (...) {
        // The store is empty now: no node may keep an index into the entries it held.
        ResetTree();
        DisableItemCommands();
        Image1->Blank();
        throw;
    }
    FillTree();
    if (isBuiltInDatabase(path))
        Dialogs().Inform(this, tr("You have opened a built-in Quillo database file.") +
                                   QStringLiteral("\n\n") + tr("You can not change this file.") +
                                   QStringLiteral("\n\n") +
                                   tr("You will be able to save with a different file name."));
    WriteLastOpenedFile(path);
}
