#include "ItemOrder.h"

#include "QuilloCmp.h"

#include <algorithm>
#include <cstddef>

namespace {

// Whether an entry of the kind lies strictly between two entries.
bool KindBetween(const TQuilloDrawingDB &db, bool drawing, int low, int high) {
    for (int i = low + 1; i < high; ++i)
        if (db.IsDrawingAt(i) == drawing)
            return true;
    return false;
}

// The nearest entry of the kind from start on, going by step, before reaching
// stop; -1 when there is none.
int NearestOfKind(const TQuilloDrawingDB &db, bool drawing, int start, int stop, int step) {
    for (int i = start; i != stop; i += step)
        if (db.IsDrawingAt(i) == drawing)
            return i;
    return -1;
}

} // namespace

void GatherChosen(int first, int last, std::span<const int> chosen, bool toFront, TItemMoves &moves) {
    if (!toFront) {
        // The back of the range is the front of the range read backwards, and
        // a move reads the same either way.
        const auto mirror = [first, last](int i) { return first + last - i; };
        std::vector<int> mirrored(chosen.rbegin(), chosen.rend());
        std::ranges::transform(mirrored, mirrored.begin(), mirror);
        const std::size_t start = moves.size();
        GatherChosen(first, last, mirrored, true, moves);
        for (std::size_t m = start; m < moves.size(); ++m)
            moves[m] = {mirror(moves[m].From), mirror(moves[m].To)};
        return;
    }
    // The chosen ones already at the front stay, and so do the others after
    // the last chosen one.
    std::size_t settled = 0;
    while (settled < chosen.size() && chosen[settled] == first + static_cast<int>(settled))
        ++settled;
    if (settled == chosen.size())
        return;
    const int begin = first + static_cast<int>(settled);
    const int end = chosen.back();
    const std::span<const int> moving = chosen.subspan(settled);
    const int others = end - begin + 1 - static_cast<int>(moving.size());
    if (static_cast<int>(moving.size()) <= others) {
        // Each chosen one to the front, after those moved before it; the ones
        // after it have not moved yet.
        int to = begin;
        for (const int from : moving)
            moves.push_back({from, to++});
    } else {
        // Each other one to the back; the others before it have gone there,
        // so it stands that many places earlier.
        int gone = 0;
        std::size_t next = 0;
        for (int i = begin; i < end; ++i) {
            if (next < moving.size() && moving[next] == i) {
                ++next;
                continue;
            }
            moves.push_back({i - gone++, end});
        }
    }
}

TItemReorder PlanStep(const TQuilloDrawingDB &db, std::span<const int> chosen, int direction) {
    TItemReorder plan{{}, std::vector<int>(chosen.begin(), chosen.end())};
    if (chosen.empty())
        return plan;
    const bool drawing = db.IsDrawingAt(chosen.front());
    const int n = static_cast<int>(chosen.size());
    const int count = static_cast<int>(db.Entries().size());
    // The chosen ones go in groups: a group is the chosen entries with no
    // entry of their kind between them that is not chosen; it passes the
    // nearest such entry beyond it, or stays at the end of its kind. The
    // groups' ranges do not overlap, so each group's moves leave the others'
    // indexes alone. Every entry between the chosen ones is looked at at
    // most twice.
    if (direction < 0) {
        int done = -1; // the last chosen entry already grouped
        for (int g = 0; g < n;) {
            const int passed = NearestOfKind(db, drawing, chosen[g] - 1, done, -1);
            int e = g + 1;
            while (e < n && !KindBetween(db, drawing, chosen[e - 1], chosen[e]))
                ++e;
            if (passed >= 0) {
                GatherChosen(passed, chosen[e - 1], chosen.subspan(g, e - g), true, plan.Moves);
                for (int k = g; k < e; ++k)
                    plan.Placed[k] = passed + (k - g);
            }
            done = chosen[e - 1];
            g = e;
        }
    } else {
        int done = count; // the first chosen entry already grouped
        for (int g = n; g > 0;) {
            const int passed = NearestOfKind(db, drawing, chosen[g - 1] + 1, done, +1);
            int b = g - 1;
            while (b > 0 && !KindBetween(db, drawing, chosen[b - 1], chosen[b]))
                --b;
            if (passed >= 0) {
                GatherChosen(chosen[b], passed, chosen.subspan(b, g - b), false, plan.Moves);
                for (int k = b; k < g; ++k)
                    plan.Placed[k] = passed - (g - 1 - k);
            }
            done = chosen[b];
            g = b;
        }
    }
    return plan;
}

TItemReorder PlanDrop(std::span<const int> chosen, int target, bool after) {
    TItemReorder plan;
    // Those before the target gather at its one side, those after it at the
    // other; the two ranges do not overlap.
    const auto split = static_cast<std::size_t>(std::ranges::lower_bound(chosen, target) - chosen.begin());
    const std::span<const int> before = chosen.first(split);
    const std::span<const int> beyond = chosen.subspan(split);
    const int edge = after ? target : target - 1; // the last place of those before
    if (!before.empty())
        GatherChosen(before.front(), edge, before, false, plan.Moves);
    if (!beyond.empty())
        GatherChosen(edge + 1, beyond.back(), beyond, true, plan.Moves);
    const int start = edge + 1 - static_cast<int>(before.size());
    for (int k = 0; k < static_cast<int>(chosen.size()); ++k)
        plan.Placed.push_back(start + k);
    return plan;
}
