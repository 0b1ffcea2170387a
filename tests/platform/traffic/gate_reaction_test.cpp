// How a car or bicycle answers the gate ahead: every branch of the reaction table.

#include "platform/traffic/gate_reaction.hpp"

#include <gtest/gtest.h>

namespace greenlight {
namespace {

TEST(GateReaction, FollowsTheTableForEveryCase) {
    using R = GateReaction;
    struct Case {
        float d;
        bool allowed;
        int passersbies;
        bool flicker;
        bool inside;
        R expected;
    };
    // Stopping distance 10 throughout (a bicycle's); 9.99 is near, 10 is already far.
    const Case cases[] = {
        // near the gate, allowed: held only by pedestrians on the crosswalk
        {9.99f, true, 0, false, false, R::StartSpeed},
        {9.99f, true, 1, false, false, R::Hold},
        {0.0f, true, 2, true, true, R::Hold},
        {0.0f, true, 0, true, false, R::StartSpeed},
        // near, not allowed: held outside a zone; inside, only by pedestrians
        {3.0f, false, 0, false, false, R::Hold},
        {3.0f, false, 0, false, true, R::StartSpeed},
        {3.0f, false, 1, false, true, R::Hold},
        // far, allowed: slowed by pedestrians, or by a flicker seen from outside
        {10.0f, true, 0, false, false, R::StartSpeed},
        {10.0f, true, 1, false, true, R::HalfSpeed},
        {25.0f, true, 0, true, false, R::HalfSpeed},
        {25.0f, true, 0, true, true, R::StartSpeed},
        // far, not allowed: slowed unless already inside
        {10.0f, false, 0, false, false, R::HalfSpeed},
        {10.0f, false, 3, false, true, R::StartSpeed},
    };
    for (const Case& c : cases) {
        GateApproach a{c.d, 10.0f, c.allowed, c.passersbies, c.flicker, c.inside};
        EXPECT_EQ(reactToGate(a), c.expected)
            << "d " << c.d << " allowed " << c.allowed << " p " << c.passersbies << " flicker " << c.flicker
            << " inside " << c.inside;
    }
}

}  // namespace
}  // namespace greenlight
