/*
 * Pairs pile up unsorted during a step; finishStep sorts them, takes set differences against the
 * previous step's lists, then swaps the buffers so this step becomes the next baseline.
 */
#include "engine/physics/contact_tracker.hpp"

#include <algorithm>
#include <iterator>

namespace greenlight::physics {
namespace {

// Duplicates must go because set_difference counts copies: {P, P} now against {P} before would
// leave one P, a false enter.
void sortUnique(std::vector<ColliderPair>& pairs) {
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}

// a \ b, both sorted.
void difference(const std::vector<ColliderPair>& a, const std::vector<ColliderPair>& b,
                std::vector<ColliderPair>& out) {
    out.clear();
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
}

}  // namespace

const ContactEvents& ContactTracker::finishStep(const std::function<bool(ColliderId)>& present) {
    sortUnique(triggers_);
    sortUnique(touches_);

    difference(triggers_, previousTriggers_, events_.triggerEnter);
    events_.triggerStay = triggers_;
    difference(previousTriggers_, triggers_, events_.triggerExit);
    std::erase_if(events_.triggerExit,
                  [&](const ColliderPair& p) { return !present(p.first) || !present(p.second); });
    difference(touches_, previousTouches_, events_.collisionEnter);

    // The current step becomes the previous one; the old buffers are reused.
    std::swap(triggers_, previousTriggers_);
    std::swap(touches_, previousTouches_);
    triggers_.clear();
    touches_.clear();
    // The caller gets a reference to a member that the next finishStep overwrites.
    return events_;
}

}  // namespace greenlight::physics
