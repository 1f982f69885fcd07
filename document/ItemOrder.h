#pragma once
// The moves that reorder several items of one root at once: Move Up and Move
// Down of a selection, and a selection dragged next to another item.
//
// The store moves one entry at a time (MoveEntry: the entries between moving
// by one place), so a reordering is planned as a list of such moves, which a
// step makes in order and takes back in the opposite order. Each move costs
// the store the entries it passes, and each is one signal to the views: a
// plan uses as few moves as the reordering allows, moving whichever is fewer,
// the chosen items or the others, and never the entries that stay.

#include <span>
#include <vector>

class TQuilloDrawingDB;

// Entry From becomes entry To; the ones between move by one place.
struct TItemMove {
    int From = 0;
    int To = 0;

    bool operator==(const TItemMove &) const = default;
};

using TItemMoves = std::vector<TItemMove>;

// A planned reordering: its moves, and where the chosen items are once they
// are made, in their order.
struct TItemReorder {
    TItemMoves Moves;
    std::vector<int> Placed;
};

// Appends to moves what puts the chosen entries of [first, last] (ascending,
// each within the range) at the range's front, or at its back, the chosen
// ones and the others each keeping their order.
void GatherChosen(int first, int last, std::span<const int> chosen, bool toFront, TItemMoves &moves);

// Move Up (direction -1) or Move Down (+1) of the chosen entries (ascending,
// all drawings or all notes): each passes the nearest entry of its kind
// before (after) it that is not chosen, together with the chosen ones of its
// kind next to it, which keep their order; the entries of the other kind in
// between stay with the one passed. Those already first (last) of their kind
// stay.
TItemReorder PlanStep(const TQuilloDrawingDB &db, std::span<const int> chosen, int direction);

// The chosen entries (ascending), in their order, right before entry target
// (after it), which is not one of them.
TItemReorder PlanDrop(std::span<const int> chosen, int target, bool after);
