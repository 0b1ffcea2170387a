#pragma once

// Turns the overlaps and touches found in each physics step into enter, stay and exit
// reports by comparing them with the previous step. Knows colliders only by id.

#include <compare>
#include <cstdint>
#include <functional>
#include <vector>

namespace greenlight::physics {

// Given to a collider each time it joins a world; never reused, so a collider that
// leaves and comes back starts its contacts afresh.
using ColliderId = std::uint64_t;

struct ColliderPair {
    ColliderId first = 0;  // the smaller id
    ColliderId second = 0;
    auto operator<=>(const ColliderPair&) const = default;
};

constexpr ColliderPair makePair(ColliderId a, ColliderId b) {
    return a < b ? ColliderPair{a, b} : ColliderPair{b, a};
}

// Every list is sorted by pair, so reports go out in the same order run after run.
struct ContactEvents {
    std::vector<ColliderPair> triggerEnter;    // overlapping now, not in the previous step
    std::vector<ColliderPair> triggerStay;     // overlapping now, the entering step included
    std::vector<ColliderPair> triggerExit;     // overlapping before, not now, both still present
    std::vector<ColliderPair> collisionEnter;  // solids touching now, not in the previous step
};

class ContactTracker {
public:
    // Pairs may come in any order and more than once (one per contact point).
    void addTriggerOverlap(ColliderPair pair) { triggers_.push_back(pair); }
    void addSolidTouch(ColliderPair pair) { touches_.push_back(pair); }

    // Ends the step. `present(id)` tells whether a collider is still in the world: a
    // collider that was disabled or destroyed while overlapping reports no exit.
    const ContactEvents& finishStep(const std::function<bool(ColliderId)>& present);

    // Overlaps of the last finished step, sorted.
    const std::vector<ColliderPair>& triggerOverlaps() const { return previousTriggers_; }

private:
    std::vector<ColliderPair> triggers_, previousTriggers_;
    std::vector<ColliderPair> touches_, previousTouches_;
    ContactEvents events_;
};

}  // namespace greenlight::physics
