// Crossing side gates meeting agents through the physics world's trigger reports: the
// passer-by list (a pedestrian with two colliders listed twice, one destroyed while
// listed dropped), the crossing flags and their clearing a second after the pedestrian
// leaves, the marks on cars and bicycles inside, and the red runs the gate counts.

#include <gtest/gtest.h>

#include "crossing_rig.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "platform/traffic/traffic_network.hpp"
#include "platform/traffic/vehicle_agent.hpp"
#include "traffic/semaphore_movement_side.hpp"

namespace greenlight::testing {
namespace {

constexpr float kStepFrame = Time::kFixedStep;  // one physics step a frame

class CrossingGateTest : public CrossingRig {
protected:
    Ref<SemaphoreMovementSide> gate;
    Ref<ViewCarSemaphore> carLight;
    Ref<ViewPeopleSemaphore> peopleLight;

    CrossingGateTest() {
        carLight = Ref<ViewCarSemaphore>(carHead("car light"));
        peopleLight = Ref<ViewPeopleSemaphore>(peopleHead("people light"));
        SceneObject& o = building->createObject("gate");
        o.setTag("PeopleSemaphore");
        auto& box = o.addComponent<BoxCollider>();
        box.size = {10, 4, 4};
        box.isTrigger = true;
        auto& g = o.addComponent<SemaphoreMovementSide>();
        g.carSemaphores = {carLight};
        g.peopleSemaphores = {peopleLight};
        gate = Ref<SemaphoreMovementSide>(g);
    }

    // A walking pedestrian 10 units from the gate, with two colliders tagged "People": its
    // body and, a unit behind it, its backpack.
    Ref<PedestrianAgent> pedestrian(const std::string& name) {
        SceneObject& o = building->createObject(name);
        o.setTag("People");
        o.transform().setPosition({0, 0, -10});
        o.addComponent<RigidBody>().isKinematic = true;
        auto& body = o.addComponent<CapsuleCollider>();
        body.isTrigger = true;
        body.center = {0, 0.9f, 0};
        auto& pack = o.addComponent<SphereCollider>();
        pack.isTrigger = true;
        pack.radius = 0.2f;
        pack.center = {0, 1.0f, -1.0f};
        return Ref<PedestrianAgent>(o.addComponent<PedestrianAgent>());
    }
    template <class Agent>
    Ref<Agent> vehicle(const std::string& name, const char* tag) {
        SceneObject& o = building->createObject(name);
        o.setTag(tag);
        o.transform().setPosition({0, 0, -20});
        o.addComponent<RigidBody>().isKinematic = true;
        o.addComponent<BoxCollider>().size = {1.8f, 1.4f, 4.4f};
        return Ref<Agent>(o.addComponent<Agent>());
    }
    void moveTo(Component& agent, Vec3 p) { agent.transform().setPosition(p); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) loop->runFrame(kStepFrame);
    }
    int redRuns() { return scene().service<TrafficNetwork>().counts().redRuns; }
};

TEST_F(CrossingGateTest, NothingMayMoveBeforeTheFirstGreen) {
    start();
    frames(3);
    EXPECT_FALSE(gate->ForwardMoveState());
    EXPECT_FALSE(gate->ArrowMoveState());
    EXPECT_FALSE(gate->PeopleMoveState());
    EXPECT_EQ(gate->PassersbiesOnCrosswalk(), 0);
    EXPECT_FALSE(gate->flicker());
}

TEST_F(CrossingGateTest, APedestrianWithTwoCollidersIsListedTwiceAndClearedASecondAfterLeaving) {
    auto walker = pedestrian("walker");
    start();
    frames(2);
    moveTo(*walker, {0, 0, 0});
    frames(2);

    EXPECT_EQ(gate->PassersbiesOnCrosswalk(), 2);
    EXPECT_TRUE(walker->inside());
    EXPECT_EQ(walker->moveState(), MoveState::Running) << "caught on the crosswalk at red, it runs";
    EXPECT_FALSE(gate->IsPassersbiesMoving()) << "placed by hand, it has not moved yet";

    // Out with the body first: the backpack still overlaps, so one entry stays.
    moveTo(*walker, {0, 0, 2.7f});
    frames(2);
    EXPECT_EQ(gate->PassersbiesOnCrosswalk(), 1);
    moveTo(*walker, {0, 0, 10});
    frames(2);
    EXPECT_EQ(gate->PassersbiesOnCrosswalk(), 0);
    EXPECT_TRUE(walker->inside()) << "the flags stay for a second";

    frames(50);
    EXPECT_FALSE(walker->inside());
    EXPECT_EQ(walker->moveState(), MoveState::Walking) << "back to what it did before it ran";
}

TEST_F(CrossingGateTest, APedestrianGoneWhileListedIsDropped) {
    auto walker = pedestrian("walker");
    auto other = pedestrian("other");
    start();
    frames(1);
    moveTo(*walker, {0, 0, 0});
    moveTo(*other, {2, 0, 0});
    frames(2);
    ASSERT_EQ(gate->PassersbiesOnCrosswalk(), 4);

    scene().destroy(walker->object());
    other->setEnabled(false);  // knocked down: its agent stops, its colliders may go silently
    frames(2);

    EXPECT_EQ(gate->PassersbiesOnCrosswalk(), 0);
    EXPECT_FALSE(gate->IsPassersbiesMoving());
}

TEST_F(CrossingGateTest, PedestrianGreenLetsTheCrossingPedestrianWalk) {
    auto walker = pedestrian("walker");
    start();
    peopleLight->ChangeGreen(true);
    EXPECT_TRUE(gate->PeopleMoveState());
    peopleLight->ChangeGreenEmission(false);  // the flicker leaves the state alone
    EXPECT_TRUE(gate->PeopleMoveState());

    moveTo(*walker, {0, 0, 0});
    frames(2);
    EXPECT_EQ(walker->moveState(), MoveState::Walking);

    peopleLight->ChangeGreen(false);
    frames(1);
    EXPECT_EQ(walker->moveState(), MoveState::Running) << "red came while it was on the crosswalk";
}

TEST_F(CrossingGateTest, CarsAndBicyclesInsideAreMarkedAndRedRunsCounted) {
    auto car = vehicle<TrafficCarAgent>("car", "Car");
    auto bicycle = vehicle<BicycleAgent>("bicycle", "Bcycle");
    auto wrongTag = vehicle<TrafficCarAgent>("van", "Untagged");
    start();
    frames(1);

    moveTo(*car, {0, 0, 0});  // at red, from outside any signal zone: a red run
    frames(2);
    EXPECT_TRUE(car->insideSignalZone());
    EXPECT_EQ(redRuns(), 1);

    carLight->ChangeGreen(true);  // straight traffic may go now
    moveTo(*bicycle, {3, 0, 0});
    moveTo(*wrongTag, {-3, 0, 0});
    frames(2);
    EXPECT_TRUE(bicycle->insideSignalZone());
    EXPECT_FALSE(wrongTag->insideSignalZone()) << "only tagged colliders are traffic";
    EXPECT_EQ(redRuns(), 1);

    moveTo(*car, {0, 0, 30});
    frames(2);
    EXPECT_FALSE(car->insideSignalZone());
    EXPECT_TRUE(bicycle->insideSignalZone());
}

TEST_F(CrossingGateTest, LeavingTheCrossingThroughAGateIsNoRedRun) {
    auto car = vehicle<TrafficCarAgent>("car", "Car");
    start();
    frames(1);
    car->SetInsideSignalZone(true);  // as the crossing's signal zone marks it
    moveTo(*car, {0, 0, 0});
    frames(2);
    EXPECT_EQ(redRuns(), 0);
}

}  // namespace
}  // namespace greenlight::testing
