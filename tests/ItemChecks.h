#pragma once
// Checks that the tree shows the store, and the in-place label editor, for the
// tests that change the document's items.

#include "AnsiText.h"
#include "EditorFixture.h"
#include "ModelChecks.h"
#include "TreeView.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

// The tree commits an accepted edit from the event loop, as it does for the user.
inline void acceptLabel(QLineEdit *editor, Qt::Key key) {
    QTest::keyClick(editor, key);
    QCoreApplication::processEvents();
}

inline QLineEdit *labelEditor(TWindow &w) {
    return qobject_cast<QLineEdit *>(static_cast<TTreeView *>(w.tree())->LabelEditor());
}

// The tree's rows under each root are the store's entries of that kind, in
// order, with their names; the shown entry is the current one, and the
// selected item's.
inline QString treeDisagreement(TWindow &w) {
    TQuilloDrawingDB &db = w.db();
    const int count = int(db.Entries().size());
    if (const QString rows = rowsDisagreement(*w.model(), db); !rows.isEmpty())
        return rows;
    if (w.form.EditIndex() >= 0 && w.form.EditIndex() != db.EntryIndex())
        return QStringLiteral("shown entry %1, current entry %2")
            .arg(w.form.EditIndex())
            .arg(db.EntryIndex());
    if (w.form.EditIndex() >= count)
        return QStringLiteral("shown entry %1 of %2").arg(w.form.EditIndex()).arg(count);
    const QVariant selected = w.current().data(TItemModel::EntryIndexRole);
    if (w.form.EditIndex() >= 0 && selected != QVariant(w.form.EditIndex()))
        return QStringLiteral("shown entry %1, selected %2").arg(w.form.EditIndex()).arg(label(w.current()));
    return {};
}

// Every node of the tree, the two roots first, then the items in tree order.
inline QList<QModelIndex> allNodes(TWindow &w) {
    QList<QModelIndex> nodes{w.drawings(), w.notes()};
    for (const QModelIndex &root : {w.drawings(), w.notes()})
        for (int i = 0; i < childCount(root); ++i)
            nodes << child(root, i);
    return nodes;
}

// The item node labelled name, or an invalid index.
inline QModelIndex nodeNamed(TWindow &w, const QString &name) {
    for (const QModelIndex &node : allNodes(w))
        if (node.parent().isValid() && label(node) == name)
            return node;
    return {};
}
