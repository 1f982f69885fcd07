#include "ItemModel.h"

#include "AnsiText.h"
#include "PictureImage.h"
#include "QuilloDocument.h"

#include <QBuffer>
#include <QMimeData>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

const QString ItemMimeType = QStringLiteral("application/x-quillo-item");

// The row of the first entry of rows that is entry or later.
int firstRowFrom(const std::vector<int> &rows, int entry) {
    return static_cast<int>(std::lower_bound(rows.begin(), rows.end(), entry) - rows.begin());
}

// Sets a flag for as long as it lives, also when what it guards throws.
class TFlagSetter {
public:
    explicit TFlagSetter(bool &flag) : m_flag(flag), m_was(std::exchange(flag, true)) {}
    ~TFlagSetter() { m_flag = m_was; }
    TFlagSetter(const TFlagSetter &) = delete;
    TFlagSetter &operator=(const TFlagSetter &) = delete;

private:
    bool &m_flag;
    bool m_was;
};

} // namespace

TItemModel::TItemModel(const TQuilloDocument &document, TIcons icons, QObject *parent)
    : QAbstractItemModel(parent), FDocument(document),
      FIcons(std::move(icons)), FRootLabels{tr("Drawings"), tr("Notes")} {
    // Each change reaches the model before the document's command goes on, so
    // that no row ever names an entry the store no longer has for longer than
    // the signal takes.
    connect(&document, &TQuilloDocument::DocumentReset, this, &TItemModel::Reset);
    connect(&document, &TQuilloDocument::ItemsInserted, this, [this](int first, int count) {
        ItemRunsInserted({{first, count}});
    });
    connect(&document, &TQuilloDocument::ItemsRemoved, this, [this](int first, int count) {
        ItemRunsRemoved({{first, count}});
    });
    connect(&document, &TQuilloDocument::ItemRunsInserted, this, &TItemModel::ItemRunsInserted);
    connect(&document, &TQuilloDocument::ItemRunsRemoved, this, &TItemModel::ItemRunsRemoved);
    connect(&document, &TQuilloDocument::ItemChanged, this, &TItemModel::ItemChanged);
    connect(&document, &TQuilloDocument::ItemMoved, this, &TItemModel::ItemMoved);
    Reset();
}

QModelIndex TItemModel::Root(bool drawings) const {
    return createIndex(drawings ? DrawingsRow : NotesRow, 0, RootId);
}

bool TItemModel::IsItem(const QModelIndex &index) {
    return index.isValid() && index.internalId() != RootId;
}

int TItemModel::EntryIndex(const QModelIndex &index) const {
    if (!IsItem(index) || index.model() != this || index.internalId() > RootCount)
        return -1;
    const std::vector<int> &rows = FRows[index.internalId() - 1];
    // An index kept from before its row went names nothing.
    return index.row() < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(index.row())] : -1;
}

QModelIndex TItemModel::ItemIndex(int entry) const {
    for (int root = 0; root < RootCount; ++root) {
        const int row = firstRowFrom(FRows[root], entry);
        if (row < static_cast<int>(FRows[root].size()) && FRows[root][static_cast<std::size_t>(row)] == entry)
            return createIndex(row, 0, quintptr(root) + 1);
    }
    return {};
}

QModelIndex TItemModel::index(int row, int column, const QModelIndex &parent) const {
    // Checked here rather than through rowCount(): the tree asks for every
    // row of an open root each time it lays them out.
    if (row < 0 || column != 0)
        return {};
    if (!parent.isValid())
        return row < RootCount ? createIndex(row, 0, RootId) : QModelIndex();
    if (IsItem(parent) || parent.column() != 0 || parent.row() >= RootCount ||
        row >= static_cast<int>(FRows[parent.row()].size()))
        return {};
    return createIndex(row, 0, quintptr(parent.row()) + 1);
}

QModelIndex TItemModel::parent(const QModelIndex &child) const {
    if (!IsItem(child))
        return {};
    return createIndex(int(child.internalId() - 1), 0, RootId);
}

int TItemModel::rowCount(const QModelIndex &parent) const {
    if (!parent.isValid())
        return RootCount;
    if (IsItem(parent) || parent.column() != 0 || parent.row() >= RootCount)
        return 0;
    return static_cast<int>(FRows[parent.row()].size());
}

int TItemModel::columnCount(const QModelIndex &) const {
    return 1;
}

QVariant TItemModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.model() != this)
        return {};
    if (!IsItem(index)) {
        const bool drawings = index.row() == DrawingsRow;
        switch (role) {
        case Qt::DisplayRole:
            return FRootLabels[index.row()];
        case Qt::DecorationRole:
            return drawings ? FIcons.drawings : FIcons.notes;
        default:
            return {};
        }
    }
    const int entry = EntryIndex(index);
    const TQuilloDrawingDB &db = FDocument.Store();
    // Asked between a change of the store and its signal (a view may look
    // while rows go): nothing for an entry that is not there.
    if (entry < 0 || entry >= FDocument.Count())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return FromAnsi(db.NameAt(entry));
    case Qt::DecorationRole:
        return db.IsDrawingAt(entry) ? FIcons.drawing : FIcons.note;
    case Qt::ToolTipRole:
        return db.IsDrawingAt(entry) ? QVariant(PictureToolTip(entry)) : QVariant();
    case EntryIndexRole:
        return entry;
    default:
        return {};
    }
}

QString TItemModel::PictureToolTip(int entry) const {
    // Made when asked, never kept: a file may hold 65 535 drawings.
    const TQuilloDrawingDB &db = FDocument.Store();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    PictureToImage(db.PictureAt(entry)).save(&buffer, "PNG");
    return QStringLiteral("<p>%1</p><img src=\"data:image/png;base64,%2\" width=\"%3\" height=\"%4\">")
        .arg(FromAnsi(db.NameAt(entry)).toHtmlEscaped(), QString::fromLatin1(png.toBase64()))
        .arg(Pdb::PictureWidth)
        .arg(Pdb::PictureHeight);
}

Qt::ItemFlags TItemModel::flags(const QModelIndex &index) const {
    // Drops are offered everywhere a dragged item might land, the roots and
    // the space above them included; where it may go is the window's rule.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    const Qt::ItemFlags both = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
    if (!IsItem(index))
        return both;
    return both | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

QStringList TItemModel::mimeTypes() const {
    return {ItemMimeType};
}

QMimeData *TItemModel::mimeData(const QModelIndexList &indexes) const {
    QByteArray entries;
    for (const QModelIndex &index : indexes)
        if (const int entry = EntryIndex(index); entry >= 0)
            entries += QByteArray::number(entry) + ' ';
    if (entries.isEmpty())
        return nullptr;
    auto *mime = new QMimeData;
    mime->setData(ItemMimeType, entries.trimmed());
    return mime;
}

Qt::DropActions TItemModel::supportedDragActions() const {
    return Qt::MoveAction;
}

Qt::DropActions TItemModel::supportedDropActions() const {
    return Qt::MoveAction;
}

bool TItemModel::dropMimeData(const QMimeData *, Qt::DropAction, int, int, const QModelIndex &) {
    return false;
}

void TItemModel::Reset() {
    const TFlagSetter following(FFollowing);
    beginResetModel();
    const TQuilloDrawingDB &db = FDocument.Store();
    const int count = FDocument.Count();
    for (std::vector<int> &rows : FRows) {
        rows.clear();
        rows.shrink_to_fit();
    }
    int drawings = 0;
    for (int i = 0; i < count; ++i)
        drawings += db.IsDrawingAt(i) ? 1 : 0;
    FRows[DrawingsRow].reserve(static_cast<std::size_t>(drawings));
    FRows[NotesRow].reserve(static_cast<std::size_t>(count - drawings));
    for (int i = 0; i < count; ++i)
        FRows[db.IsDrawingAt(i) ? DrawingsRow : NotesRow].push_back(i);
    endResetModel();
}

void TItemModel::EntryIndexesChanged(int root, int first, int last) {
    if (first > last)
        return;
    const QModelIndex parent = Root(root == DrawingsRow);
    emit dataChanged(index(first, 0, parent), index(last, 0, parent), {EntryIndexRole});
}

// Each change first makes every row name its entry's new index, the rows
// keeping their places, so that what a view asks before the rows change
// shows the store as it is now; then the rows change.

void TItemModel::ItemRunsInserted(const TItemRuns &runs) {
    if (runs.empty())
        return;
    const TFlagSetter following(FFollowing);
    const TQuilloDrawingDB &db = FDocument.Store();
    // Every row first names its entry's new index: it moves up by the
    // entries put in before it.
    for (std::vector<int> &rows : FRows) {
        std::size_t run = 0;
        int added = 0;
        for (int &entry : rows) {
            while (run < runs.size() && runs[run].First <= entry + added)
                added += runs[run++].Count;
            entry += added;
        }
    }
    // Then each root's new rows go in, a block of neighbours at a time, from the first.
    for (int root = 0; root < RootCount; ++root) {
        std::vector<int> &rows = FRows[root];
        const QModelIndex parent = Root(root == DrawingsRow);
        std::vector<int> block;
        int at = 0;
        const auto putBlock = [&] {
            if (block.empty())
                return;
            beginInsertRows(parent, at, at + static_cast<int>(block.size()) - 1);
            rows.insert(rows.begin() + at, block.begin(), block.end());
            endInsertRows();
            block.clear();
        };
        for (const TItemRun &run : runs)
            for (int entry = run.First; entry < run.First + run.Count; ++entry) {
                if (db.IsDrawingAt(entry) != (root == DrawingsRow))
                    continue;
                // The block's entries are not rows yet: one with no row between
                // it and the block lands where the block does.
                if (!block.empty() && firstRowFrom(rows, entry) != at)
                    putBlock();
                if (block.empty())
                    at = firstRowFrom(rows, entry);
                block.push_back(entry);
            }
        putBlock();
        EntryIndexesChanged(root, firstRowFrom(rows, runs.front().First), static_cast<int>(rows.size()) - 1);
    }
}

void TItemModel::ItemRunsRemoved(const TItemRuns &runs) {
    if (runs.empty())
        return;
    const TFlagSetter following(FFollowing);
    // Each root's rows of the entries taken out, as ranges [first, last + 1).
    std::vector<std::pair<int, int>> gone[RootCount];
    int firstGone[RootCount] = {INT_MAX, INT_MAX};
    for (int root = 0; root < RootCount; ++root) {
        std::vector<int> &rows = FRows[root];
        std::size_t run = 0;
        int removed = 0;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            int &entry = rows[row];
            while (run < runs.size() && runs[run].First + runs[run].Count <= entry)
                removed += runs[run++].Count;
            const int at = static_cast<int>(row);
            if (run < runs.size() && entry >= runs[run].First) {
                // Until they go, the rows of the entries taken out name none;
                // the order of the rows' entries holds again once they have gone.
                if (gone[root].empty() || gone[root].back().second != at)
                    gone[root].emplace_back(at, at + 1);
                else
                    ++gone[root].back().second;
                firstGone[root] = std::min(firstGone[root], entry);
                entry = -1;
            } else {
                entry -= removed;
            }
        }
    }
    // The rows of the root that held the first entry go first, each root's from its last.
    const int order[RootCount] = {firstGone[NotesRow] < firstGone[DrawingsRow] ? NotesRow : DrawingsRow,
                                  firstGone[NotesRow] < firstGone[DrawingsRow] ? DrawingsRow : NotesRow};
    for (const int root : order) {
        std::vector<int> &rows = FRows[root];
        for (auto range = gone[root].rbegin(); range != gone[root].rend(); ++range) {
            beginRemoveRows(Root(root == DrawingsRow), range->first, range->second - 1);
            rows.erase(rows.begin() + range->first, rows.begin() + range->second);
            endRemoveRows();
        }
        EntryIndexesChanged(root, firstRowFrom(rows, runs.front().First), static_cast<int>(rows.size()) - 1);
    }
}

void TItemModel::ItemChanged(int entry) {
    const TFlagSetter following(FFollowing);
    const int root = FDocument.Store().IsDrawingAt(entry) ? DrawingsRow : NotesRow;
    const int other = RootCount - 1 - root;
    std::vector<int> &rows = FRows[root];
    std::vector<int> &otherRows = FRows[other];
    const int from = firstRowFrom(otherRows, entry);
    if (from < static_cast<int>(otherRows.size()) && otherRows[static_cast<std::size_t>(from)] == entry) {
        // A drawing that became a note, or the other way: to the other root.
        const int to = firstRowFrom(rows, entry);
        beginMoveRows(Root(other == DrawingsRow), from, from, Root(root == DrawingsRow), to);
        otherRows.erase(otherRows.begin() + from);
        rows.insert(rows.begin() + to, entry);
        endMoveRows();
    }
    const QModelIndex changed = ItemIndex(entry);
    if (changed.isValid())
        emit dataChanged(changed, changed);
}

void TItemModel::ItemMoved(int from, int to) {
    if (from == to)
        return;
    const TFlagSetter following(FFollowing);
    const int root = FDocument.Store().IsDrawingAt(to) ? DrawingsRow : NotesRow;
    const int other = RootCount - 1 - root;
    std::vector<int> &rows = FRows[root];
    const int rowFrom = firstRowFrom(rows, from);
    if (rowFrom >= static_cast<int>(rows.size()) || rows[static_cast<std::size_t>(rowFrom)] != from)
        return; // not an entry of this model
    // The entries between the two places move by one towards from.
    const bool down = from < to;
    const int shiftedFirst = down ? from + 1 : to;
    const int shiftedEnd = down ? to + 1 : from;
    const auto shift = [shiftedFirst, shiftedEnd, down](std::vector<int> &v) {
        const int begin = firstRowFrom(v, shiftedFirst);
        const int end = firstRowFrom(v, shiftedEnd);
        for (int row = begin; row < end; ++row)
            v[static_cast<std::size_t>(row)] += down ? -1 : 1;
        return std::pair{begin, end};
    };
    // Its row among the others of its root once they have moved.
    const int rowTo =
        down ? static_cast<int>(std::upper_bound(rows.begin(), rows.end(), to) - rows.begin()) - 1
             : firstRowFrom(rows, to);
    shift(rows); // the moved entry is outside what shifts
    rows[static_cast<std::size_t>(rowFrom)] = to;
    const auto [otherBegin, otherEnd] = shift(FRows[other]);
    if (rowTo != rowFrom) {
        const QModelIndex parent = Root(root == DrawingsRow);
        beginMoveRows(parent, rowFrom, rowFrom, parent, down ? rowTo + 1 : rowTo);
        rows.erase(rows.begin() + rowFrom);
        rows.insert(rows.begin() + rowTo, to);
        endMoveRows();
    }
    EntryIndexesChanged(root, std::min(rowFrom, rowTo), std::max(rowFrom, rowTo));
    EntryIndexesChanged(other, otherBegin, otherEnd - 1);
}
