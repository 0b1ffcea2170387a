/*
 * Checks the bookkeeping behind contact reports without a physics scene. A ContactTracker is fed
 * the pairs that touch during a step; finishStep then compares them with those of the step before
 * and returns what began, went on and ended. A pair that is not added again before the next
 * finishStep counts as parted, so callers must add every current pair each step. The second half
 * checks shouldCollide, the rule that decides which pairs may meet at all.
 */
#include "engine/physics/contact_tracker.hpp"

#include <gtest/gtest.h>

#include "engine/physics/collision_rules.hpp"

namespace greenlight::physics {
namespace {

// finishStep asks this about a collider before it reports an exit; a false answer means the
// collider is gone.
bool everyonePresent(ColliderId) { return true; }

TEST(ContactTracker, TriggerOverlapEntersOnceStaysEachStepAndExitsOnce) {
    ContactTracker tracker;
    const ColliderPair p = makePair(7, 3);
    // The lower id goes first, so a pair is the same whichever way round the two colliders are
    // named.
    EXPECT_EQ(p.first, 3u);

    tracker.addTriggerOverlap(p);
    tracker.addTriggerOverlap(p);  // two contact points of one pair
    ContactEvents e = tracker.finishStep(everyonePresent);
    EXPECT_EQ(e.triggerEnter, std::vector{p});
    // The step that reports the enter reports a stay as well, and adding the pair twice still
    // gives one of each.
    EXPECT_EQ(e.triggerStay, std::vector{p});
    EXPECT_TRUE(e.triggerExit.empty());

    for (int i = 0; i < 3; ++i) {
        tracker.addTriggerOverlap(p);
        e = tracker.finishStep(everyonePresent);
        EXPECT_TRUE(e.triggerEnter.empty());
        EXPECT_EQ(e.triggerStay, std::vector{p});
    }

    // Nothing was added since the last call, which is how the tracker learns that the pair has
    // parted.
    e = tracker.finishStep(everyonePresent);
    EXPECT_EQ(e.triggerExit, std::vector{p});
    EXPECT_TRUE(e.triggerStay.empty());
    e = tracker.finishStep(everyonePresent);
    EXPECT_TRUE(e.triggerExit.empty()) << "an exit is reported once";
}

TEST(ContactTracker, ColliderThatLeftTheWorldReportsNoExit) {
    ContactTracker tracker;
    tracker.addTriggerOverlap(makePair(1, 2));
    tracker.addTriggerOverlap(makePair(1, 3));
    tracker.finishStep(everyonePresent);
    // Both pairs end in this step, but collider 2 is said to be gone, so (1, 2) ends silently and
    // (1, 3) alone gets an exit.
    ContactEvents e = tracker.finishStep([](ColliderId id) { return id != 2; });
    EXPECT_EQ(e.triggerExit, std::vector{makePair(1, 3)});
}

TEST(ContactTracker, CollisionEnterOnlyForTouchesNewThisStepInPairOrder) {
    ContactTracker tracker;
    tracker.addSolidTouch(makePair(5, 9));
    tracker.addSolidTouch(makePair(1, 4));
    ContactEvents e = tracker.finishStep(everyonePresent);
    // Added as (5, 9) then (1, 4), reported sorted, so the order does not depend on how the
    // contacts were found. The outer parentheses keep the macro from splitting its argument at the
    // comma between the braces.
    EXPECT_EQ(e.collisionEnter, (std::vector{makePair(1, 4), makePair(5, 9)}));

    tracker.addSolidTouch(makePair(5, 9));
    tracker.addSolidTouch(makePair(2, 4));
    e = tracker.finishStep(everyonePresent);
    // (5, 9) was touching in the step before and is no news; (2, 4) is new, and the end of (1, 4)
    // gives no enter.
    EXPECT_EQ(e.collisionEnter, std::vector{makePair(2, 4)});

    tracker.finishStep(everyonePresent);  // apart for a step
    tracker.addSolidTouch(makePair(5, 9));
    e = tracker.finishStep(everyonePresent);
    EXPECT_EQ(e.collisionEnter, std::vector{makePair(5, 9)})
        << "touching again after parting is a new contact";
}

struct RuleCase {
    CollisionSide a, b;
    bool joined;
    bool expected;
    const char* what;
};

TEST(CollisionRules, WhichPairsMeet) {
    // The addresses alone matter: they stand for the identity of two bodies, and a null pointer
    // marks a collider without one.
    int bodyA = 0, bodyB = 0;
    const CollisionSide staticSolid{BodyKind::Static, false, nullptr};
    const CollisionSide staticTrigger{BodyKind::Static, true, nullptr};
    const CollisionSide dynamicA{BodyKind::Dynamic, false, &bodyA};
    const CollisionSide triggerOnA{BodyKind::Dynamic, true, &bodyA};
    const CollisionSide dynamicB{BodyKind::Dynamic, false, &bodyB};
    const CollisionSide kinematicA{BodyKind::Kinematic, false, &bodyA};
    const CollisionSide kinematicB{BodyKind::Kinematic, false, &bodyB};
    const CollisionSide kinematicTriggerB{BodyKind::Kinematic, true, &bodyB};
    const RuleCase cases[] = {
        {dynamicA, staticSolid, false, true, "dynamic body on static ground"},
        {staticSolid, staticTrigger, false, false, "scenery never reports against scenery"},
        {staticSolid, staticSolid, false, false, "static pairs are never tested"},
        {kinematicA, staticSolid, false, false, "a kinematic body passes through scenery"},
        {kinematicA, kinematicB, false, false, "kinematic bodies pass through each other"},
        {kinematicA, dynamicB, false, true, "a kinematic body pushes a dynamic one"},
        {kinematicTriggerB, staticSolid, false, true, "a trigger on a kinematic body reports scenery"},
        {staticTrigger, kinematicA, false, true, "a static trigger reports a kinematic body"},
        {triggerOnA, dynamicA, false, false, "a body's trigger ignores its own solids"},
        {dynamicA, dynamicB, true, false, "joined bodies do not collide"},
        {triggerOnA, dynamicB, true, false, "nor report through triggers"},
        {dynamicA, dynamicB, false, true, "two dynamic bodies collide"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shouldCollide(c.a, c.b, c.joined), c.expected) << c.what;
        // The verdict must not depend on which collider is passed first, so each row is tried both
        // ways.
        EXPECT_EQ(shouldCollide(c.b, c.a, c.joined), c.expected) << c.what << " (swapped)";
    }
}

}  // namespace
}  // namespace greenlight::physics
