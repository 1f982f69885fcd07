#pragma once
// Checks that the tree shows the store, and the in-place label editor, for the
// tests that change the document's items.

#include "AnsiText.h"
#include "EditorFixture.h"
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

// Every item node's label, parent and index agree with the store, each entry has
// exactly one node, and the shown entry is the current one.
inline QString treeDisagreement(TWindow &w) {
    TQuilloDrawingDB &db = w.db();
    const int count = int(db.Entries().size());
    QList<int> seen(count, 0);
    for (int r = 0; r < 2; ++r) {
        QTreeWidgetItem *root = w.tree()->topLevelItem(r);
        for (int i = 0; i < root->childCount(); ++i) {
            QTreeWidgetItem *node = root->child(i);
            const int index = w.nodeIndex(node);
            if (index < 0 || index >= count)
                return QStringLiteral("node %1 carries index %2 of %3")
                    .arg(node->text(0))
                    .arg(index)
                    .arg(count);
            const TEntry entry = db.Entries()[std::size_t(index)].second;
            if (node->text(0) != FromAnsi(entry.Name) && !labelEditor(w))
                return QStringLiteral("label %1 for entry named %2").arg(node->text(0), FromAnsi(entry.Name));
            if (entry.IsDrawing() != (r == 0))
                return QStringLiteral("entry %1 under the wrong root").arg(index);
            ++seen[index];
        }
    }
    for (int i = 0; i < count; ++i)
        if (seen[i] != 1)
            return QStringLiteral("entry %1 has %2 nodes").arg(i).arg(seen[i]);
    if (w.form.EditIndex() >= 0 && w.form.EditIndex() != db.EntryIndex())
        return QStringLiteral("shown entry %1, current entry %2")
            .arg(w.form.EditIndex())
            .arg(db.EntryIndex());
    if (w.form.EditIndex() >= count)
        return QStringLiteral("shown entry %1 of %2").arg(w.form.EditIndex()).arg(count);
    return {};
}

// Every node of the tree, the two roots first, then the items in tree order.
inline QList<QTreeWidgetItem *> allNodes(TWindow &w) {
    QList<QTreeWidgetItem *> nodes{w.drawings(), w.notes()};
    for (QTreeWidgetItem *root : {w.drawings(), w.notes()})
        for (int i = 0; i < root->childCount(); ++i)
            nodes << root->child(i);
    return nodes;
}

// The item node labelled name, or nullptr.
inline QTreeWidgetItem *nodeNamed(TWindow &w, const QString &name) {
    for (QTreeWidgetItem *node : allNodes(w))
        if (node->parent() && node->text(0) == name)
            return node;
    return nullptr;
}
