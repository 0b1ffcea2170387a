/*
 * Takes a finish line from the first contact through the timed result panels to the vehicle offer,
 * the claim and the next scene. Most tests call the contact handler and the button methods
 * directly; the last one lets the physics world make the contact. level() has to come first,
 * because it fills the references that touch() and finishAndOffer() use. Results are read from the
 * active flags of named objects, the preference store, the ad counter and the build index of the
 * scene that follows.
 */
#include "game/finish_script.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "level_flow_fixture.hpp"
#include "level_objects.hpp"

namespace greenlight::testing {
namespace {

// A level with a finish line whose every reference is an object named after its field.
class FinishScriptTest : public LevelFlowTest {
protected:
    Ref<finishScript> finish;
    Ref<SceneObject> vehicle;
    Ref<SceneObject> trafficCar;

    Scene& level(int number) {
        auto scene = sceneNumber(number);
        finishScript& f = addFinishLine(*scene, claimModels());
        // Away from the origin and turned, so a model left at its default pose cannot pass for one
        // placed here.
        f.Car_claim_position->transform().setPosition({3, 0, 7});
        f.Car_claim_position->transform().setEulerAngles({0, 90, 0});
        finish = Ref<finishScript>(f);

        vehicle = namedObject(*scene, "Player car", true);
        vehicle->setTag("ignoreSensor");
        trafficCar = namedObject(*scene, "Traffic car", true);
        trafficCar->setTag("Car");
        return adopt(std::move(scene));
    }

    // The engine reports a contact with the line this way after a physics step.
    void touch(const Ref<SceneObject>& other) {
        // Calling the handler directly means the cars need no collider or body of their own; only
        // the other object is filled in.
        Collision c;
        c.other = other.get();
        finish->onCollisionEnter(c);
    }
    // Finished, with the result panels up and the claim offered.
    void finishAndOffer() {
        // The coin panel is up 5 s after the contact, and the claim panel 3 s after the button, so
        // this takes 8 s of running clock.
        touch(vehicle);
        runFor(5.0f);
        finish->Call_Claim_cars();
        runFor(3.0f);
    }
};

TEST_F(FinishScriptTest, ThePlayersVehicleFinishesTheLevel) {
    prefs::writeInt(kUnlockMarkKey, 6);
    level(7);
    frames(1);

    touch(vehicle);

    EXPECT_EQ(store.readInt("Current_Level_number"), 7);
    EXPECT_EQ(store.readInt("Current_Level_number_lock"), 7);
    EXPECT_EQ(store.readInt("Level_index_number"), 8);
    EXPECT_EQ(AdsManager::adcounter, 1);
    EXPECT_FALSE(shown("Hide_Ui"));
    EXPECT_TRUE(shown("Particle_1"));
    EXPECT_FALSE(finish->getComponent<BoxCollider>()->enabled());
}

TEST_F(FinishScriptTest, ATrafficCarChangesNothing) {
    level(7);
    frames(1);

    touch(trafficCar);
    // Longer than the 5 s the sequence takes, so a step wrongly started by this car would have
    // shown by now.
    runFor(6.0f);

    EXPECT_TRUE(store.entries().empty());
    EXPECT_EQ(AdsManager::adcounter, 0);
    EXPECT_TRUE(shown("Hide_Ui"));
    EXPECT_FALSE(shown("Finish_panel"));
    EXPECT_TRUE(finish->getComponent<BoxCollider>()->enabled());
}

TEST_F(FinishScriptTest, TheResultSequenceFollowsTheContact) {
    level(3);
    frames(1);
    touch(vehicle);

    // Stops just short of the 2 s step; the single frame after it crosses the mark, which pins the
    // moment to one frame.
    runFor(1.9f);
    EXPECT_FALSE(shown("After_Finish_camera"));
    frames(1);  // 2 s
    EXPECT_TRUE(shown("After_Finish_camera"));
    EXPECT_FALSE(shown("Particle_1"));
    EXPECT_TRUE(shown("Particle_2"));
    EXPECT_TRUE(shown("Particle_3"));
    EXPECT_FALSE(shown("Finish_panel"));

    runFor(2.0f);  // 4 s
    EXPECT_TRUE(shown("Finish_panel"));
    EXPECT_TRUE(shown("Victory_Img"));
    EXPECT_FALSE(shown("Coin_panel"));

    runFor(1.0f);  // 5 s
    EXPECT_FALSE(shown("Particle_2"));
    EXPECT_FALSE(shown("Particle_3"));
    EXPECT_TRUE(shown("Coin_position"));
    EXPECT_TRUE(shown("Particle_4"));
    EXPECT_FALSE(shown("Victory_Img"));
    EXPECT_TRUE(shown("Coin_panel"));
    EXPECT_TRUE(shown("Finish_panel"));

    finish->Call_Claim_cars();
    // The second wait counts from the button, not from the contact, and is pinned to one frame in
    // the same way.
    runFor(2.9f);
    EXPECT_FALSE(shown("Car_Claim_panel"));
    frames(1);  // 3 s after the button
    EXPECT_FALSE(shown("After_Finish_camera"));
    EXPECT_TRUE(shown("After_Finish_camera_2"));
    EXPECT_FALSE(shown("Particle_4"));
    EXPECT_TRUE(shown("Particle_5"));
    EXPECT_TRUE(shown("Car_claim_position"));
    EXPECT_FALSE(shown("Coin_panel"));
    EXPECT_TRUE(shown("Car_Claim_panel"));
}

TEST_F(FinishScriptTest, TheSequenceStandsStillWhilePaused) {
    level(3);
    frames(1);
    touch(vehicle);
    Time::setTimeScale(0);
    // Five times the first wait of 2 s, so a sequence that ignored the time scale would have
    // switched the camera.
    runFor(10.0f);
    EXPECT_FALSE(shown("After_Finish_camera"));
    Time::setTimeScale(1);
    runFor(2.0f);
    EXPECT_TRUE(shown("After_Finish_camera"));
}

TEST_F(FinishScriptTest, TheOfferedModelAppearsAtTheClaimPosition) {
    // Vehicle 2 comes after the current 1 but is already owned, so the offer moves on to 3.
    own({0, 1, 2});
    prefs::writeInt(kCurrentCarKey, 1);
    level(5);
    frames(1);

    finishAndOffer();

    SceneObject* model = active().find(modelName(3));
    ASSERT_NE(model, nullptr);
    EXPECT_NEAR(model->transform().position().x, 3, 1e-4);
    EXPECT_NEAR(model->transform().position().z, 7, 1e-4);
    EXPECT_NEAR(model->transform().eulerAngles().y, 90, 1e-3);
    for (int other : {0, 1, 2, 4}) EXPECT_EQ(active().find(modelName(other)), nullptr);
}

TEST_F(FinishScriptTest, ClaimingMakesTheOfferCurrentAndOwnedThenTheNextLevelFollows) {
    own({0, 1, 2});
    prefs::writeInt(kCurrentCarKey, 1);
    Scene& old = level(5);
    frames(1);
    finishAndOffer();
    // The finish has already requested an ad; starting again from 0 leaves the count of 1 below to
    // the claim alone.
    AdsManager::adcounter = 0;

    finish->Claim_car();

    EXPECT_EQ(AdsManager::adcounter, 1);
    EXPECT_EQ(store.readInt("Current_Car"), 3);
    EXPECT_EQ(store.readInt("PrchasedVehicle3"), 1);
    EXPECT_FALSE(shown("Car_Claim_panel"));
    EXPECT_TRUE(shown("Car_Unlocked_panel"));
    EXPECT_TRUE(shown("Particle_6"));
    // The waits of the chain (2 s, then 0.6 s) are covered with the other scene changes.
    ASSERT_TRUE(runUntilSceneReplaced(old));
    EXPECT_EQ(active().buildIndex(), 6);
}

TEST_F(FinishScriptTest, ClaimBeforeAnyOfferClaimsVehicleZero) {
    // Current is 3 beforehand, so the 0 read at the end must have been written by the claim.
    prefs::writeInt(kCurrentCarKey, 3);
    level(5);
    frames(1);
    finish->Claim_car();
    EXPECT_EQ(store.readInt("Current_Car"), 0);
    EXPECT_EQ(store.readInt("PrchasedVehicle0"), 1);
}

TEST_F(FinishScriptTest, CurrentLastVehicleIsOfferedVehicleZeroAndClaimsIt) {
    // No vehicle comes after 4, the last of the five, so the offer goes round to 0 even though
    // that one is owned.
    prefs::writeInt(kCurrentCarKey, 4);
    own({0, 4});
    level(5);
    frames(1);
    finishAndOffer();
    EXPECT_NE(active().find(modelName(0)), nullptr);
    finish->Claim_car();
    EXPECT_EQ(store.readInt("Current_Car"), 0);
}

TEST_F(FinishScriptTest, EveryVehicleOwnedResetsAllButTheFirstAndOffersTheLast) {
    own({0, 1, 2, 3, 4});
    prefs::writeInt(kCurrentCarKey, 2);
    level(5);
    frames(1);
    finishAndOffer();
    EXPECT_NE(active().find(modelName(4)), nullptr);
    // The reset comes with the offer, before any claim, and leaves the current vehicle at 2
    // although 2 is no longer owned.
    EXPECT_EQ(ownedVehicles(), std::vector<int>{0});
    EXPECT_EQ(store.readInt("Current_Car"), 2);
}

TEST_F(FinishScriptTest, AMissingDisplayModelIsReportedAndNothingIsPlaced) {
    level(5);
    finish->car_Claim[0] = nullptr;
    frames(1);
    // Starts capturing just before the finish, so the single line expected below comes from the
    // finish or the offer.
    ErrorCapture errors;
    finishAndOffer();  // fresh store: vehicle 0 is offered
    EXPECT_EQ(active().find(modelName(0)), nullptr);
    EXPECT_TRUE(shown("Car_Claim_panel"));
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_THAT(errors.lines[0], ::testing::HasSubstr("finishScript: cannot show vehicle 0"));
    EXPECT_THAT(errors.lines[0], ::testing::HasSubstr("Finish line"));
}

TEST_F(FinishScriptTest, LossItOnTheLastLevelLoadsTheFirst) {
    Scene& old = level(40);
    frames(1);
    finish->Loss_it();
    ASSERT_TRUE(runUntilSceneReplaced(old));
    // Level 40 wraps round to 1 and not to 0, which is the scene that Home loads.
    EXPECT_EQ(active().buildIndex(), 1);
    EXPECT_EQ(store.entries().size(), 0u) << "nothing is claimed";
}

TEST_F(FinishScriptTest, EveryButtonOfTheResultPanelsLeavesEvenFromAStoppedClock) {
    struct Case {
        const char* operation;
        int target;
    };
    for (const Case& c : {Case{"Loss_it", 8}, Case{"Claim_car", 8}, Case{"Restart", 7}, Case{"Home", 0}}) {
        SCOPED_TRACE(c.operation);
        // Each button replaces the scene, so every pass needs a fresh level and a fresh `finish`.
        Scene& old = level(7);
        finishAndOffer();
        // Stopped only after the offer, since the sequence needs a running clock to get there.
        Time::setTimeScale(0);
        // Looks the operation up by name, so this also fails if a button's method is not
        // registered under that name.
        finish->type()->findOperation(c.operation)->invoke(*finish, std::monostate{});
        EXPECT_EQ(Time::timeScale(), 1.0f);
        ASSERT_TRUE(runUntilSceneReplaced(old));
        EXPECT_EQ(active().buildIndex(), c.target);
    }
}

TEST_F(FinishScriptTest, CallInterstitialOnlyRequestsAnAd) {
    level(5);
    frames(1);
    finish->Call_Interstitial();
    EXPECT_EQ(AdsManager::adcounter, 1);
    EXPECT_TRUE(store.entries().empty());
    // Still shown, whereas a finish would have hidden it.
    EXPECT_TRUE(shown("Hide_Ui"));
}

// Through the physics world: a body tagged as the player's vehicle drops on the line,
// which then lets it through onto the ground below, and a second drop changes nothing.
TEST_F(FinishScriptTest, TheLineFinishesOnceWhenTheVehicleTouchesItTwice) {
    Scene& scene = level(9);
    SceneObject& ground = scene.createObject("Ground");
    // The ground's top is at -2.5 + 0.5 = -2, so the 0.5 high body comes to rest at about -1.75,
    // below the -1 checked later.
    ground.transform().setPosition({0, -2.5f, 0});
    ground.addComponent<BoxCollider>().size = {20, 1, 20};
    SceneObject& body = *vehicle;
    body.transform().setPosition({0, 1, 0});
    body.addComponent<BoxCollider>().size = {1, 0.5f, 2};
    // Unlike in the other tests, the vehicle needs a collider and a moving body here, or the
    // physics step would report no contact.
    body.addComponent<RigidBody>().mass = 1000;

    runFor(1.0f);
    ASSERT_EQ(store.readInt("Current_Level_number"), 9);
    ASSERT_LT(body.transform().position().y, -1.0f) << "the line no longer holds the vehicle";

    // Clears the stored number, so a second finish would show itself by writing 9 again.
    store.writeInt("Current_Level_number", 0);
    body.transform().setPosition({0, 1, 0});
    runFor(1.0f);
    EXPECT_EQ(store.readInt("Current_Level_number"), 0);
}

}  // namespace
}  // namespace greenlight::testing
