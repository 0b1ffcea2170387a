// Traffic cars on their lanes: start speed within the lane's limit, smooth speeding up,
// the gap kept behind a stopped car, holding before a gate that does not let their
// movement go (straight or turning) and going when it does, leaving the road where the
// path ends, and a wreck when something heavy hits one.

#include <gtest/gtest.h>

#include <cmath>

#include "traffic_rig.hpp"

namespace greenlight::testing {
namespace {

class VehicleAgentTest : public TrafficRig {};

float front(const VehicleAgent& a) { return a.distance + a.length / 2; }
float rear(const VehicleAgent& a) { return a.distance - a.length / 2; }

TEST_F(VehicleAgentTest, DrivesAtItsStartSpeedWithinTheLanesLimit) {
    auto& slow = lane("Slow", 0, 200, -5);
    slow.speedLimit = 5;
    auto& open = lane("Open", 0, 200, 5);
    open.speedLimit = 20;
    auto& a = car(slow, 10);
    auto& b = car(open, 10);
    run(2.0f);
    EXPECT_NEAR(a.speed(), 5.0f, 1e-3f);
    EXPECT_NEAR(a.distance, 20.0f, 0.2f);
    EXPECT_NEAR(b.speed(), 8.0f, 1e-3f);
    EXPECT_NEAR(b.transform().position().x, 5.0f, 1e-4f) << "it keeps to its lane";
    EXPECT_NEAR(b.transform().forward().z, 1.0f, 1e-4f);
}

TEST_F(VehicleAgentTest, StopsBehindAStoppedCarAndSpeedsUpSmoothlyAfterIt) {
    auto& road = lane("Road", 0, 300);
    auto& leader = car(road, 60, 0);
    auto& follower = car(road, 10);
    float lastSpeed = follower.speed();
    float hardest = 0;
    for (int i = 0; i < 600; ++i) {
        run(kFrame);
        // The very last creep (below 1 unit/s) ends in a step; no one sees that.
        if (follower.speed() > 1.0f) hardest = std::max(hardest, (lastSpeed - follower.speed()) / kFrame);
        lastSpeed = follower.speed();
        ASSERT_GT(rear(leader) - front(follower), 0) << "never into the car ahead";
    }
    EXPECT_NEAR(follower.speed(), 0, 1e-4f);
    EXPECT_NEAR(rear(leader) - front(follower), follower.safeDistance, 0.3f);
    EXPECT_LE(hardest, follower.braking * 1.5f) << "a stop seen from afar is a smooth one";

    leader.startSpeed = 8;
    run(1.0f);
    EXPECT_GT(follower.speed(), 0.5f);
    EXPECT_LE(follower.speed(), follower.acceleration * 1.0f + 0.05f) << "no jump to full speed";
}

TEST_F(VehicleAgentTest, HoldsBeforeAClosedGateAndGoesWhenItOpens) {
    auto& road = lane("Road", 0, 300);
    TestGate& g = gate(80, 84);
    auto& a = car(road, 20);
    run(15.0f);
    EXPECT_NEAR(a.speed(), 0, 1e-4f);
    EXPECT_GT(front(a), 80 - 1.2f);
    EXPECT_LT(front(a), 80.0f) << "stopped short of the line";

    g.forward = true;
    run(8.0f);
    EXPECT_GT(front(a), 100.0f);
}

TEST_F(VehicleAgentTest, ATurningCarWaitsForTheArrow) {
    auto& in = lane("In", 0, 84);
    auto& turn = lane("Turn", 84, 120, 0);
    turn.turning = true;
    in.next = {Ref<TrafficLane>(turn)};
    TestGate& g = gate(80, 84);
    g.forward = true;
    auto& a = car(in, 20);
    ASSERT_TRUE(a.turning());
    run(15.0f);
    EXPECT_NEAR(a.speed(), 0, 1e-4f) << "the green is for straight traffic";
    g.arrow = true;
    run(3.0f);
    EXPECT_GT(a.speed(), 1.0f);
}

TEST_F(VehicleAgentTest, PedestriansOnTheCrosswalkHoldItEvenAtGreen) {
    auto& road = lane("Road", 0, 300);
    TestGate& g = gate(80, 84);
    g.forward = true;
    g.passersbies = 1;
    auto& a = car(road, 40);
    run(10.0f);
    EXPECT_NEAR(a.speed(), 0, 1e-4f);
    EXPECT_LT(front(a), 80.0f);
    g.passersbies = 0;
    run(4.0f);
    EXPECT_GT(front(a), 84.0f);
}

TEST_F(VehicleAgentTest, ACarAlreadyOnTheCrosswalkDrivesOn) {
    // The light changed as it crossed the line: stopping now would block the crosswalk.
    auto& road = lane("Road", 0, 300);
    TestGate& g = gate(80, 84);
    g.forward = true;
    auto& a = car(road, 80);  // its front is on the crosswalk
    g.forward = false;
    g.passersbies = 2;
    run(1.0f);
    EXPECT_GT(a.speed(), 7.0f);
}

TEST_F(VehicleAgentTest, TakesItsBranchAndLeavesTheRoadWhereThePathEnds) {
    auto& in = lane("In", 0, 20);
    auto& out = lane("Out", 20, 40);
    in.next = {Ref<TrafficLane>(out)};
    Ref<SceneObject> body(car(in, 5).object());
    run(2.0f);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->getComponent<TrafficCarAgent>()->lane.get(), &out);
    run(4.0f);
    EXPECT_FALSE(body) << "gone at the end of its path";
}

TEST_F(VehicleAgentTest, AHeavyHitWrecksItAndTheWreckIsTakenAway) {
    auto& road = lane("Road", 0, 300);
    auto& a = car(road, 50, 0);
    a.wreckTime = 3;
    Ref<SceneObject> body(a.object());
    SceneObject& player = scene().createObject("Player");
    player.transform().setPosition({0, 0.7f, 40});
    auto& rb = player.addComponent<RigidBody>();
    rb.mass = 1200;
    rb.useGravity = false;
    player.addComponent<BoxCollider>().size = {1.8f, 0.6f, 4};
    run(kFrame);
    rb.setVelocity({0, 0, 15});
    run(1.0f);
    EXPECT_TRUE(a.wrecked());
    EXPECT_FALSE(a.getComponent<RigidBody>()->isKinematic) << "a loose body now";
    run(3.0f);
    EXPECT_FALSE(body);
}

}  // namespace
}  // namespace greenlight::testing
