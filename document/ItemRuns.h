#pragma once
// Runs of neighbouring items, as the document's signals and steps name them.

#include <QMetaType>

#include <vector>

// Neighbouring entries from First on, Count of them.
struct TItemRun {
    int First = 0;
    int Count = 0;
    bool operator==(const TItemRun &) const = default;
};
using TItemRuns = std::vector<TItemRun>;

Q_DECLARE_METATYPE(TItemRuns)
