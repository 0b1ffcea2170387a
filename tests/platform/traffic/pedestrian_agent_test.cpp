// Pedestrians on their lanes: walking, standing before a gate that does not let them
// cross and resuming when it does, the 25-unit reach of that rule, running while the
// crossing flags say inside and red, and the move states restored afterwards.

#include <gtest/gtest.h>

#include "traffic_rig.hpp"

namespace greenlight::testing {
namespace {

class PedestrianAgentTest : public TrafficRig {
protected:
    PedestrianLane& walkway(float length) {
        auto& l = lane<PedestrianLane>("Walkway", 0, length);
        l.loop = false;
        l.awake();
        return l;
    }
};

TEST_F(PedestrianAgentTest, StandsBeforeARedGateAndWalksOnAtGreen) {
    auto& path = walkway(60);
    TestGate& g = gate(20, 24);
    auto& p = walker(path, 10);
    run(10.0f);
    EXPECT_EQ(p.moveState(), MoveState::Standing);
    EXPECT_LT(p.CurrentMoveSpeed(), PedestrianAgent::kStandingSpeed);
    EXPECT_NEAR(p.distance, 20 - p.lookAhead, 0.1f) << "it waits at the kerb";

    g.people = true;
    run(1.0f);
    EXPECT_EQ(p.moveState(), MoveState::Walking);
    EXPECT_NEAR(p.CurrentMoveSpeed(), p.walkSpeed, 1e-4f);
}

TEST_F(PedestrianAgentTest, AGateFartherThan25UnitsDoesNotStopIt) {
    // A long gate: its edge is near, its centre 30 units off.
    auto& path = walkway(120);
    gate(20, 80);
    auto& p = walker(path, 10);
    run(10.0f);
    EXPECT_EQ(p.moveState(), MoveState::Walking);
    EXPECT_GT(p.distance, 20.0f);
}

TEST_F(PedestrianAgentTest, InsideAtRedItRunsAndAfterwardsWalksAsBefore) {
    auto& path = walkway(60);
    auto& p = walker(path, 10);
    p.SetCrossingFlags(true, true);
    EXPECT_EQ(p.moveState(), MoveState::Running);
    run(0.5f);
    EXPECT_NEAR(p.CurrentMoveSpeed(), p.runSpeed, 1e-4f);
    p.SetCrossingFlags(false, false);
    EXPECT_EQ(p.moveState(), MoveState::Running) << "the flags alone do not stop it";
    p.RestoreLastMoveState();
    EXPECT_EQ(p.moveState(), MoveState::Walking);
}

TEST_F(PedestrianAgentTest, InsideTheGateItDoesNotStopForRed) {
    auto& path = walkway(60);
    TestGate& g = gate(20, 24);
    g.people = true;
    auto& p = walker(path, 19);
    run(0.5f);
    g.people = false;
    p.SetCrossingFlags(true, true);  // as the gate marks it
    run(0.5f);
    EXPECT_EQ(p.moveState(), MoveState::Running);
    EXPECT_GT(p.CurrentMoveSpeed(), p.walkSpeed);
}

TEST_F(PedestrianAgentTest, WalksALaneThatIsNoLoopBackAndForth) {
    auto& path = walkway(6);
    auto& p = walker(path, 1);
    run(5.0f);
    EXPECT_TRUE(p.reverse) << "it turned at the end";
    EXPECT_LT(p.distance, 6.0f);
    EXPECT_NEAR(p.transform().forward().z, -1.0f, 0.05f) << "and faces its way";
}

TEST_F(PedestrianAgentTest, WaitsForACarStandingInItsWay) {
    auto& path = walkway(60);
    auto& p = walker(path, 10);
    SceneObject& van = scene().createObject("Van");
    van.transform().setPosition({0, 1, 12.5f});
    van.addComponent<BoxCollider>().size = {4, 2, 1};
    run(3.0f);
    EXPECT_LT(p.distance, 12.0f - 0.4f);
    EXPECT_LT(p.CurrentMoveSpeed(), PedestrianAgent::kStandingSpeed);
    scene().destroy(van);
    run(2.0f);
    EXPECT_GT(p.distance, 13.0f);
}

}  // namespace
}  // namespace greenlight::testing
