/*
 * Sends two cars through a trigger volume and checks which of them uses it up. A car with the tag
 * "Car" is reported and leaves the volume enabled; one tagged "ignoreSensor" disables it, after
 * which neither car is reported. build() must run first in a test, because it fills the references
 * that passThrough() and the checks use.
 */
#include "game/ads_call_script.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "register_game_garage_fixture.hpp"

namespace greenlight::testing {
namespace {

// Another component on the sensor's object, noting what the volume reports to it.
struct EnterNotes : Component {
    std::vector<std::string> entered;
    void onTriggerEnter(Component& other) override { entered.push_back(other.object().name()); }
};

class AdsCallScriptTest : public GarageTest {
protected:
    Ref<BoxCollider> volume;
    Ref<EnterNotes> notes;
    Ref<SceneObject> player, traffic;

    void build() {
        auto scene = sceneNumber(6);
        SceneObject& sensor = object(*scene, "Sensor");
        auto& box = sensor.addComponent<BoxCollider>();
        box.size = {4, 2, 4};
        box.isTrigger = true;
        // Ahead of the switch, so it hears the enter that spends the sensor.
        notes = &sensor.addComponent<EnterNotes>();
        sensor.addComponent<Ads_call_script>();
        volume = box;
        player = car(*scene, "Player car", "ignoreSensor");
        traffic = car(*scene, "Traffic car", "Car");
        adopt(std::move(scene));
        frames();
    }
    // Parked 30 units from the sensor, kinematic and without gravity, so that only the test moves
    // it.
    static Ref<SceneObject> car(Scene& scene, const std::string& name, const std::string& tag) {
        SceneObject& o = scene.createObject(name);
        o.setTag(tag);
        o.transform().setPosition({-30, 0, 0});
        o.addComponent<BoxCollider>();
        auto& body = o.addComponent<RigidBody>();
        body.isKinematic = true;
        body.useGravity = false;
        return Ref<SceneObject>(o);
    }
    void passThrough(const Ref<SceneObject>& car) {
        // Jumps straight into the volume; the frames after each jump let physics notice the enter,
        // then the exit. A second pass counts as a new enter only once the car has left.
        car->transform().setPosition({0, 0, 0});
        frames(3);
        car->transform().setPosition({-30, 0, 0});
        frames(3);
    }
};

TEST_F(AdsCallScriptTest, TrafficLeavesTheSensorArmedAndThePlayerSpendsIt) {
    build();
    passThrough(traffic);
    EXPECT_TRUE(volume->enabled());
    EXPECT_EQ(notes->entered, std::vector<std::string>{"Traffic car"});

    passThrough(player);
    EXPECT_FALSE(volume->enabled());

    // With the volume disabled, two more passes add nothing to the two names already noted.
    passThrough(traffic);
    passThrough(player);
    EXPECT_EQ(notes->entered, (std::vector<std::string>{"Traffic car", "Player car"}))
        << "a spent sensor reports nothing more to its object";
}

}  // namespace
}  // namespace greenlight::testing
