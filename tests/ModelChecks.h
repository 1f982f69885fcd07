#pragma once
// Checks that the item model shows the store: for the model's own tests and
// for the window's tree, which is a view of it.

#include "AnsiText.h"
#include "ItemModel.h"
#include "QuilloCmp.h"

#include <QAbstractItemModel>
#include <QString>

// Empty when the two roots hold exactly the store's drawings and notes, each
// in the store's order, each row with its entry's index and name.
inline QString rowsDisagreement(const QAbstractItemModel &model, const TQuilloDrawingDB &db) {
    if (model.rowCount() != 2)
        return QStringLiteral("%1 roots").arg(model.rowCount());
    const int count = int(db.Entries().size());
    for (int r = 0; r < 2; ++r) {
        const bool drawings = r == 0;
        const QModelIndex root = model.index(r, 0);
        int row = 0;
        for (int entry = 0; entry < count; ++entry) {
            if (db.IsDrawingAt(entry) != drawings)
                continue;
            if (row >= model.rowCount(root))
                return QStringLiteral("root %1 ends at row %2; entry %3 is missing")
                    .arg(r)
                    .arg(row)
                    .arg(entry);
            const QModelIndex item = model.index(row, 0, root);
            const int shown = item.data(TItemModel::EntryIndexRole).toInt();
            if (shown != entry)
                return QStringLiteral("root %1 row %2 names entry %3, not %4")
                    .arg(r)
                    .arg(row)
                    .arg(shown)
                    .arg(entry);
            if (item.data().toString() != FromAnsi(db.NameAt(entry)))
                return QStringLiteral("root %1 row %2 is labelled %3, its entry named %4")
                    .arg(r)
                    .arg(row)
                    .arg(item.data().toString(), FromAnsi(db.NameAt(entry)));
            ++row;
        }
        if (row != model.rowCount(root))
            return QStringLiteral("root %1 has %2 rows for %3 entries")
                .arg(r)
                .arg(model.rowCount(root))
                .arg(row);
    }
    return {};
}
