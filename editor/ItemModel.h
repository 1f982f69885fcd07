#pragma once
// TItemModel: the document's items as the views show them. Two roots,
// "Drawings" and "Notes", each with its kind's items in the store's order (a
// file of mixed models interleaves drawings and notes; each root lists its
// own). An item's row names its entry by the entry's index in the store.
//
// The model follows the document's signals row by row: entries put in, taken
// out, changed or moved become rows inserted, removed, changed or moved (a
// move within a root; an item whose kind changes moves to the other root).
// Only another document resets it. Rows taken out of both roots at once go
// root by root, the rows of the root that held the first entry first. Rows
// whose entries have other indexes after a change are announced as changed
// in EntryIndexRole.
//
// It keeps one entry index per item, each root's in ascending order: 4 bytes
// an item, and an entry's row is found by binary search.
//
// Items can be renamed in place and dragged; what an edit or a drop does is
// the window's to decide, through the document's commands, so setData and
// dropMimeData change nothing here.

#include "ItemRuns.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <vector>

class TQuilloDocument;

class TItemModel final : public QAbstractItemModel {
    Q_OBJECT
public:
    enum TRole {
        // An item's entry index in the store (int); none for a root.
        EntryIndexRole = Qt::UserRole,
    };

    // The icons of the two roots and of their items.
    struct TIcons {
        QIcon drawings;
        QIcon notes;
        QIcon drawing;
        QIcon note;
    };

    // Follows the document from now on; the document must outlive the model.
    TItemModel(const TQuilloDocument &document, TIcons icons, QObject *parent = nullptr);

    // The root of the drawings or of the notes.
    QModelIndex Root(bool drawings) const;
    QModelIndex DrawingsRoot() const { return Root(true); }
    QModelIndex NotesRoot() const { return Root(false); }
    // Whether index is an item's (not a root's, not invalid).
    static bool IsItem(const QModelIndex &index);
    // The entry index of an item of this model; -1 for a root or an invalid index.
    int EntryIndex(const QModelIndex &index) const;
    // The item of entry index; invalid when no item has it.
    QModelIndex ItemIndex(int entry) const;
    // Whether the model is taking in a change of the document. A current index
    // that moves meanwhile moves because its row went, not by a user's choice.
    bool FollowingDocument() const { return FFollowing; }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // A dragged item travels as its entry index, for a view of this model.
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

private:
    enum TRootRow { DrawingsRow = 0, NotesRow = 1, RootCount = 2 };
    // Item indexes carry their root's row + 1; roots carry 0.
    static constexpr quintptr RootId = 0;

    void Reset();
    void ItemRunsInserted(const TItemRuns &runs);
    void ItemRunsRemoved(const TItemRuns &runs);
    void ItemChanged(int entry);
    void ItemMoved(int from, int to);
    // Rows first to last of root name entries whose indexes changed.
    void EntryIndexesChanged(int root, int first, int last);
    // The drawing's picture at 1:1 under its name (rich text), made when asked.
    QString PictureToolTip(int entry) const;

    const TQuilloDocument &FDocument;
    const TIcons FIcons;
    const QString FRootLabels[RootCount];
    // Each root's entry indexes by row, ascending; while rows go, theirs are
    // -1 until they have gone.
    std::vector<int> FRows[RootCount];
    bool FFollowing = false;
};
