// Instantiating a copy of a live object through reflection.

#include <gtest/gtest.h>

#include "content_fixture.hpp"

namespace greenlight::testing {
namespace {

// Loads one scene with a small tree, the rig with an arm and a probe below it, next to two objects
// outside that tree, and copies the rig at run time. The references are laid so that some stay
// inside the tree and others leave it, which lets the tests tell a reference moved to the copy
// from one left alone. The constructor loads and awakens the scene, and the tests start by
// checking that it is there.
class ContentCopyTest : public ::testing::Test {
protected:
    ContentCopyTest() {
        content.prefab("sedan", R"({"objects": [{"id": "body"}]})");
        scene = content.load(R"({"objects": [
          {"id": "ground", "name": "Ground"},
          {"id": "leader", "name": "Leader", "components": [{"type": "TestVehicle"}]},
          {"id": "rig", "name": "Rig", "tag": "Player", "layer": 4, "transform": {"position": [3, 0, 0]},
           "components": [{"type": "TestVehicle", "fields": {
             "speed": 320, "label": "original", "paint": [0.1, 0.2, 0.3, 1], "grip": [[0, 1], [1, 0]],
             "drive": "All", "sensor": "probe", "target": "ground", "follow": "rig", "mount": "arm",
             "wheels": ["arm", "probe"], "spawn": "sedan",
             "offers": [{"price": 10, "display": "arm"}, {"price": 20, "display": "ground"}]}}]},
          {"id": "arm", "name": "Arm", "parent": "rig", "active": false, "transform": {"position": [0, 1, 0]}},
          {"id": "probe", "name": "Probe", "parent": "arm",
           "components": [{"type": "TestSensor", "enabled": false, "fields": {"range": 9, "owner": "rig"}},
                          {"type": "TestSensor", "fields": {"owner": "leader"}}]}
        ]})");
        // load() has already recorded the failure when it returns null; the ASSERT_TRUE in the
        // tests then stops them before they use the scene.
        if (scene) scene->awakeAll();
    }

    ContentFolder content;
    // Declared after the folder, so the scene is destroyed before the library that built it.
    std::unique_ptr<Scene> scene;
};

TEST_F(ContentCopyTest, ReferencesInsideTheCopyPointAtTheCopiesAndOutsideOnesStay) {
    ASSERT_TRUE(scene);
    SceneObject& rig = objectNamed(*scene, "Rig");
    SceneObject& ground = objectNamed(*scene, "Ground");
    auto* original = rig.getComponent<TestVehicle>();
    // Set by hand on the live component, so that the copy can be seen to start without it.
    original->notReflected = 42;

    // The rig itself stands at x = 3, so the position checked below must come from this argument.
    SceneObject& copy = scene->instantiate(rig, {0, 0, 10}, Quat::euler(0, 180, 0));
    ASSERT_NE(&copy, &rig);
    ASSERT_EQ(copy.transform().childCount(), 1u);
    // Reached through the copy's children, because originals and copies bear the same names and a
    // search by name could return either.
    SceneObject& arm = copy.transform().child(0)->object();
    ASSERT_EQ(arm.transform().childCount(), 1u);
    SceneObject& probe = arm.transform().child(0)->object();
    auto* v = copy.getComponent<TestVehicle>();
    auto sensors = probe.getComponents<TestSensor>();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(sensors.size(), 2u);

    EXPECT_EQ(copy.name(), "Rig");
    EXPECT_EQ(copy.tag(), "Player");
    EXPECT_EQ(copy.layer(), 4);
    EXPECT_NEAR(distance(copy.transform().position(), {0, 0, 10}), 0, 1e-5f);
    EXPECT_EQ(arm.transform().localPosition(), (Vec3{0, 1, 0}));
    EXPECT_FALSE(arm.activeSelf());
    EXPECT_FALSE(sensors[0]->enabled());
    EXPECT_TRUE(sensors[1]->enabled());

    // Speed, label, paint and drive were loaded with values other than the component's defaults
    // (320 against 200, All against Rear), so a field left out of the copy would show.
    EXPECT_EQ(v->speed, 320);
    EXPECT_EQ(v->label, "original");
    EXPECT_EQ(v->paint, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_FLOAT_EQ(v->grip.evaluate(0.5f), original->grip.evaluate(0.5f));
    EXPECT_EQ(v->drive, TestDrive::All);
    EXPECT_EQ(v->spawn, original->spawn);
    EXPECT_EQ(v->notReflected, 0);  // only reflected fields are copied

    // Inside the copied tree: the copies.
    EXPECT_EQ(v->sensor.get(), sensors[0]);
    // The rig's vehicle follows itself, so the copy must follow itself too, not the original.
    EXPECT_EQ(v->follow.get(), v);
    EXPECT_EQ(v->mount.get(), &arm.transform());
    ASSERT_EQ(v->wheels.size(), 2u);
    EXPECT_EQ(v->wheels[0].get(), &arm.transform());
    EXPECT_EQ(v->wheels[1].get(), &probe.transform());
    EXPECT_EQ(sensors[0]->owner.get(), v);
    EXPECT_FLOAT_EQ(sensors[0]->range, 9);
    ASSERT_EQ(v->offers.size(), 2u);
    EXPECT_EQ(v->offers[0].display.get(), &arm);
    // Outside it: the same targets as the original's.
    EXPECT_EQ(v->target.get(), &ground);
    // One list holds both kinds: the first offer shows the arm, which was copied, the second the
    // ground, which was not. Each entry has to be mapped on its own.
    EXPECT_EQ(v->offers[1].display.get(), &ground);
    EXPECT_EQ(sensors[1]->owner.get(), objectNamed(*scene, "Leader").getComponent<TestVehicle>());

    // The original is untouched.
    EXPECT_EQ(original->sensor->object().transform().parent()->parent(), &rig.transform());
    EXPECT_EQ(original->notReflected, 42);
    // Awake of the copy saw its references.
    EXPECT_TRUE(v->sensorAtAwake);
}

TEST_F(ContentCopyTest, ACopyOfACopyIsACopyOfTheOriginal) {
    ASSERT_TRUE(scene);
    SceneObject& rig = objectNamed(*scene, "Rig");
    SceneObject& first = scene->instantiate(rig, {}, Quat::identity());
    // The second copy hangs under the original rig, so being below the rig would prove little; its
    // sensor is looked for below the second copy itself.
    SceneObject& second = scene->instantiate(first, {}, Quat::identity(), &rig.transform());
    auto* v1 = first.getComponent<TestVehicle>();
    auto* v2 = second.getComponent<TestVehicle>();
    EXPECT_EQ(second.transform().parent(), &rig.transform());
    EXPECT_NE(v2->sensor.get(), v1->sensor.get());
    EXPECT_TRUE(v2->sensor->object().transform().isChildOf(second.transform()));
    // The ground lies outside all three trees, so it stays the shared target through both rounds
    // of copying.
    EXPECT_EQ(v2->target.get(), v1->target.get());
}

}  // namespace
}  // namespace greenlight::testing
