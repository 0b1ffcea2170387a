/*
 * Brings vehicles and hazards together and checks what a hit leads to: whether the vehicle is
 * destroyed, whether the game over opens and how far the ad counter moves. A test places its
 * objects in building, then start() hands the scene to the engine, and the hit comes from falling
 * bodies or from a Collision filled in by hand. The tag decides who can crash: ignoreSensor marks
 * the player's vehicle, Car a traffic car. The menu learns of a crash through the static
 * Gameover_var, which is 0 again once it has reacted, and a finish line crossed beforehand keeps
 * the game over from opening.
 */
#include "game/gameover_script.hpp"

#include <gtest/gtest.h>

#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/finish_script.hpp"
#include "level_flow_fixture.hpp"
#include "level_objects.hpp"

namespace greenlight::testing {
namespace {

// A level with the in-level menu, a floor, and hazards that bodies are dropped onto.
class GameoverScriptTest : public LevelFlowTest {
protected:
    // Owned here until start() moves it into the engine. After that the pointer is null, so
    // hazard(), vehicle() and other uses of building must come before start().
    std::unique_ptr<Scene> building = sceneNumber(8);

    // The base constructor has already written the content folder and created the engine, which
    // claimModels() needs in order to load the prefabs.
    GameoverScriptTest() { addInLevelMenu(*building, claimModels()); }

    gameover_script& hazard(const std::string& name, Vec3 position) {
        SceneObject& o = building->createObject(name);
        o.transform().setPosition(position);
        o.addComponent<BoxCollider>().size = {1.5f, 0.5f, 1.5f};
        return o.addComponent<gameover_script>();
    }
    // A body of the given tag with a tagged wheel under an untagged holder, as vehicles are.
    Ref<SceneObject> vehicle(const std::string& name, const std::string& tag, Vec3 position, Vec3 size) {
        SceneObject& body = building->createObject(name);
        body.setTag(tag);
        body.transform().setPosition(position);
        body.addComponent<BoxCollider>().size = size;
        body.addComponent<RigidBody>().mass = 1000;
        // Since the holder has no tag, a search for the vehicle that starts at the wheel must
        // climb past a parent that does not match before it reaches the body.
        SceneObject& wheels = building->createObject(name + " wheels", &body.transform());
        SceneObject& wheel = building->createObject(name + " wheel", &wheels.transform());
        wheel.setTag(tag);
        // A Ref tests false once its object is destroyed, so tests can go on asking about a
        // vehicle that may be gone, where a plain reference would dangle.
        return Ref<SceneObject>(body);
    }
    Scene& start() {
        Scene& s = adopt(std::move(building));
        frames(1);
        return s;
    }
    bool gameOverShown() {
        return shown("Gameover_panel") && shown("Skip_retry_panel") && shown("After_Finish_camera_1") &&
               shown("Particle_1") && !shown("ControlPanel");
    }
};

TEST_F(GameoverScriptTest, ThePlayersVehicleHittingAHazardIsRemovedAndTheGameOverOpens) {
    hazard("Spikes", {0, 0, 0});
    Ref<SceneObject> car = vehicle("Player car", "ignoreSensor", {0, 1, 0}, {1, 0.5f, 2});
    start();

    runFor(1.0f);

    EXPECT_FALSE(car) << "the vehicle is destroyed";
    EXPECT_EQ(active().findAny("Player car wheel"), nullptr);
    EXPECT_EQ(AdsManager::adcounter, 1);
    EXPECT_EQ(Game_over_handler::Gameover_var, 0) << "the menu took the crash";
    EXPECT_TRUE(gameOverShown());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The drop is the same as for the player's car and only the tag differs, so the tag alone accounts
// for the different outcome.
TEST_F(GameoverScriptTest, ATrafficCarHittingTheHazardChangesNothing) {
    hazard("Spikes", {0, 0, 0});
    Ref<SceneObject> car = vehicle("Traffic car", "Car", {0, 1, 0}, {1, 0.5f, 2});
    start();

    runFor(1.0f);

    EXPECT_TRUE(car);
    EXPECT_EQ(AdsManager::adcounter, 0);
    EXPECT_FALSE(shown("Gameover_panel"));
    EXPECT_TRUE(shown("ControlPanel"));
}

// Counts the solid contacts its hazard hears.
struct HitCounter : Component {
    int hits = 0;
    void onCollisionEnter(const Collision&) override { ++hits; }
};

// A wide vehicle lands flat across two hazards: both report it before it is gone.
TEST_F(GameoverScriptTest, TwoHazardsHitInTheSameFrameOpenTheGameOverOnce) {
    // The counter sits on the hazard's own object, so it hears the solid contacts of that hazard
    // and not those of the other.
    Ref<HitCounter> left(hazard("Spikes left", {-1, 0, 0}).object().addComponent<HitCounter>());
    Ref<HitCounter> right(hazard("Spikes right", {1, 0, 0}).object().addComponent<HitCounter>());
    Ref<SceneObject> car = vehicle("Player car", "ignoreSensor", {0, 1, 0}, {3.5f, 0.5f, 1});
    start();

    runFor(1.0f);
    ASSERT_FALSE(car);
    // These two checks establish the premise: had only one hazard been hit, a single game over
    // would prove nothing about two.
    ASSERT_EQ(left->hits, 1);
    ASSERT_EQ(right->hits, 1);
    ASSERT_TRUE(gameOverShown());

    // Retry takes the skip-and-retry panel away; a second game over would bring it back.
    active().findComponent<Game_over_handler>()->Retry();
    // Gives a second crash, if one were still pending, ten frames in which to bring back the panel
    // that Retry has just hidden.
    runFor(1.0f);
    EXPECT_FALSE(shown("Skip_retry_panel"));
    EXPECT_TRUE(shown("vehicle_available_panel"));
    EXPECT_EQ(Game_over_handler::Gameover_var, 0);
}

TEST_F(GameoverScriptTest, AWheelTouchingTheHazardTakesTheWholeVehicle) {
    gameover_script& spikes = hazard("Spikes", {0, 0, 0});
    Ref<SceneObject> car = vehicle("Player car", "ignoreSensor", {0, 5, 0}, {1, 0.5f, 2});
    Ref<gameover_script> spikesRef(spikes);
    start();

    // The contact is made by hand because the wheel has no collider of its own, and the body, at
    // height 5, has not reached the spikes after one frame.
    Collision c;
    c.other = active().findAny("Player car wheel");
    spikesRef->onCollisionEnter(c);
    frames(1);

    EXPECT_FALSE(car);
    EXPECT_EQ(active().findAny("Player car wheels"), nullptr);
    EXPECT_TRUE(gameOverShown());
}

// The player's car above a hazard, past a finish line it has just crossed: the level is won.
class AfterTheFinish : public GameoverScriptTest {
protected:
    // killZone makes the hazard a trigger instead of a solid box. The hazard, car and finish line
    // must all be placed before start(), and the crossing is reported right after the first frame,
    // while the car is still above the hazard, so the win comes before the hit.
    Ref<SceneObject> winnerAbove(bool killZone) {
        hazard("Hazard", {0, 0, 0}).getComponent<BoxCollider>()->isTrigger = killZone;
        Ref<SceneObject> car = vehicle("Player car", "ignoreSensor", {0, 3, 0}, {1, 0.5f, 2});
        Ref<finishScript> line(addFinishLine(*building, claimModels()));
        start();
        Collision crossing;
        crossing.other = car.get();
        line->onCollisionEnter(crossing);
        return car;
    }
};

TEST_F(AfterTheFinish, AHazardLeavesTheWinnersCarAlone) {
    Ref<SceneObject> car = winnerAbove(false);
    runFor(2.0f);  // it falls onto the hazard
    EXPECT_TRUE(car) << "a won level keeps its car";
    EXPECT_EQ(Game_over_handler::Gameover_var, 0);
    EXPECT_FALSE(shown("Gameover_panel"));
    EXPECT_EQ(AdsManager::adcounter, 1) << "only the finish's own request";
}

// Unlike a solid hazard, a trigger does not hold the car up, so winning does not spare it: the car
// is still destroyed, and only the game over is held back.
TEST_F(AfterTheFinish, AKillZoneTakesTheCarWithoutAGameOver) {
    Ref<SceneObject> car = winnerAbove(true);
    runFor(2.0f);
    EXPECT_FALSE(car) << "nothing falls for ever";
    EXPECT_EQ(Game_over_handler::Gameover_var, 0);
    EXPECT_FALSE(shown("Gameover_panel"));
}

TEST_F(GameoverScriptTest, AHazardAuthoredAsATriggerCrashesTheSameWay) {
    hazard("Kill zone", {0, 0, 0});
    // Switched before start(), so the box is a trigger from the first frame and the vehicle
    // overlaps it instead of landing on it.
    building->findAny("Kill zone")->getComponent<BoxCollider>()->isTrigger = true;
    Ref<SceneObject> car = vehicle("Player car", "ignoreSensor", {0, 1, 0}, {1, 0.5f, 2});
    start();

    runFor(1.0f);

    EXPECT_FALSE(car);
    EXPECT_TRUE(gameOverShown());
}

}  // namespace
}  // namespace greenlight::testing
