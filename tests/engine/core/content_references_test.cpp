// Loading scenes: object settings, field values, defaults and references by id.

#include <gtest/gtest.h>

#include "content_fixture.hpp"

namespace greenlight::testing {
namespace {

class ContentReferencesTest : public ::testing::Test {
protected:
    // New for each test, so a prefab written by one test cannot be found by another.
    ContentFolder content;
};

TEST_F(ContentReferencesTest, ObjectsKeepFileOrderSettingsAndParents) {
    // The child comes first: a parent may be named before it appears.
    auto scene = content.load(R"({
      "name": "sandbox",
      "objects": [
        {"id": "wheel", "name": "Wheel", "parent": "car", "layer": 4,
         "transform": {"position": [1, 0, 2], "rotation": [0, 90, 0], "scale": [2, 2, 2]}},
        {"id": "car", "name": "Car", "tag": "ignoreSensor", "layer": "Ignore Raycast", "parent": null,
         "transform": {"position": [10, 0, 0]}},
        {"id": "hidden", "active": false, "components": [{"type": "TestSensor", "enabled": false}]}
      ]
    })");
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->name(), "sandbox");
    // The index is the 1 that ContentFolder::load passes to buildScene; it does not come from the
    // file.
    EXPECT_EQ(scene->buildIndex(), 1);
    ASSERT_EQ(scene->objects().size(), 3u);
    EXPECT_EQ(scene->objects()[0]->name(), "Wheel");
    EXPECT_EQ(scene->objects()[1]->name(), "Car");
    EXPECT_EQ(scene->objects()[2]->name(), "hidden");  // the id names an object without a name

    SceneObject& car = *scene->objects()[1];
    SceneObject& wheel = *scene->objects()[0];
    EXPECT_EQ(car.tag(), "ignoreSensor");
    // A layer may be given by name, as here, or by number, as the wheel's 4.
    EXPECT_EQ(car.layer(), layers::kIgnoreRaycast);
    EXPECT_EQ(wheel.layer(), layers::kWater);
    EXPECT_EQ(wheel.transform().parent(), &car.transform());
    EXPECT_EQ(wheel.transform().localPosition(), (Vec3{1, 0, 2}));
    EXPECT_EQ(wheel.transform().localScale(), (Vec3{2, 2, 2}));
    // The car is neither turned nor scaled, so the world x is its 10 plus the wheel's local 1.
    EXPECT_NEAR(wheel.transform().position().x, 11, 1e-5f);
    // Rotations in the file are in degrees: 90 about y turns forward to +x.
    EXPECT_NEAR(wheel.transform().forward().x, 1, 1e-5f);

    SceneObject& hidden = *scene->objects()[2];
    EXPECT_FALSE(hidden.activeSelf());
    ASSERT_EQ(hidden.components().size(), 1u);
    // The component's enabled flag is read separately from the object's active flag.
    EXPECT_FALSE(hidden.components()[0]->enabled());
    EXPECT_EQ(hidden.components()[0]->typeName(), "TestSensor");
}

// The required sensor and wheels are left out on purpose of no test here: an unset required field
// does not stop the load.
TEST_F(ContentReferencesTest, FieldsTakeFileValuesAndAbsentOnesKeepTheirDefaults) {
    auto scene = content.load(R"({"objects": [
      {"id": "car", "components": [{"type": "TestVehicle", "fields": {
        "speed": 300, "boost": true, "label": "Sedan", "offset": [0, 2.5, -1], "tilt": [0, 0, 0],
        "paint": "#00ff00", "grip": [[0, 1], [1, 0.5]], "drive": "Front",
        "offers": [{"price": 1500}, {"price": 0, "display": "car"}]}}]}
    ]})");
    ASSERT_TRUE(scene);
    auto* v = objectNamed(*scene, "car").getComponent<TestVehicle>();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->speed, 300);
    EXPECT_EQ(v->gears, 5);  // absent: the member initializer
    EXPECT_TRUE(v->boost);
    EXPECT_EQ(v->label, "Sedan");
    EXPECT_EQ(v->offset, (Vec3{0, 2.5f, -1}));
    // The text has no alpha part, and the color comes out opaque.
    EXPECT_EQ(v->paint, (Color{0, 1, 0, 1}));
    // Each pair is a position on the curve and its value there, so the last key gives 0.5 at 1.
    EXPECT_FLOAT_EQ(v->grip.evaluate(1), 0.5f);
    // The default is Rear, so Front can only have come from the file.
    EXPECT_EQ(v->drive, TestDrive::Front);
    ASSERT_EQ(v->offers.size(), 2u);
    EXPECT_EQ(v->offers[0].price, 1500);
    // A reference inside a record in a list resolves like one directly on the component; here it
    // leads back to the object that holds the component.
    EXPECT_EQ(v->offers[1].display.get(), &v->object());
}

TEST_F(ContentReferencesTest, ReferencesResolveByObjectIdComponentIdAndNull) {
    auto scene = content.load(R"({"objects": [
      {"id": "car", "name": "Car", "components": [{"type": "TestVehicle", "id": "car_ctrl", "fields": {
        "target": "ground", "mount": "ground", "sensor": "rear_sensor", "follow": "car_ctrl",
        "wheels": ["fl", "fr", null]}}]},
      {"id": "ground", "name": "Ground"},
      {"id": "sensors", "name": "Sensors", "components": [
        {"type": "TestSensor", "id": "front_sensor", "fields": {"owner": "car"}},
        {"type": "TestSensor", "id": "rear_sensor", "fields": {"owner": null}}]},
      {"id": "fl", "name": "FL", "parent": "car"},
      {"id": "fr", "name": "FR", "parent": "car"}
    ]})");
    ASSERT_TRUE(scene);
    SceneObject& car = objectNamed(*scene, "Car");
    SceneObject& ground = objectNamed(*scene, "Ground");
    SceneObject& sensors = objectNamed(*scene, "Sensors");
    auto* v = car.getComponent<TestVehicle>();
    // The list follows the file, so index 0 is front_sensor and index 1 is rear_sensor. With two
    // sensors on one object, the object's id would give the first, and only a component id reaches
    // the second.
    auto all = sensors.getComponents<TestSensor>();
    ASSERT_EQ(all.size(), 2u);

    EXPECT_EQ(v->target.get(), &ground);             // object id → the object
    EXPECT_EQ(v->mount.get(), &ground.transform());  // object id → its transform
    EXPECT_EQ(v->sensor.get(), all[1]);              // component id → that component
    EXPECT_EQ(v->follow.get(), v);
    EXPECT_EQ(all[0]->owner.get(), v);  // object id → its first component of the type
    EXPECT_FALSE(all[1]->owner);        // null → none
    ASSERT_EQ(v->wheels.size(), 3u);
    EXPECT_EQ(v->wheels[0].get(), &objectNamed(*scene, "FL").transform());
    EXPECT_EQ(v->wheels[1].get(), &objectNamed(*scene, "FR").transform());
    // A null in a list keeps its place as an empty reference, which is why the size is 3 and not
    // 2.
    EXPECT_FALSE(v->wheels[2]);
}

TEST_F(ContentReferencesTest, ScenesReachIdsInsidePrefabInstances) {
    content.prefab("sedan", R"({"objects": [
      {"id": "body", "name": "Body", "components": [{"type": "TestVehicle", "fields": {"sensor": "nose"}}]},
      {"id": "nose", "name": "Nose", "parent": "body", "components": [{"type": "TestSensor", "id": "nose_sensor"}]}
    ]})");
    // The watcher is listed before the instances it refers to, so its references must resolve to
    // objects that appear later. car1 comes from the same prefab and is there to be mistaken for
    // car2: the comparisons by address below fail if a path ends in the wrong instance.
    auto scene = content.load(R"({"objects": [
      {"id": "watcher", "name": "Watcher", "components": [{"type": "TestVehicle", "fields": {
        "target": "car2", "mount": "car2/nose", "sensor": "car2/nose_sensor", "follow": "car2/body", "spawn": "sedan"}}]},
      {"id": "car1", "prefab": "sedan"},
      {"id": "car2", "prefab": "sedan", "name": "Second"}
    ]})");
    ASSERT_TRUE(scene);
    // Only car2 renames its root, so this name cannot find car1, whose root is still "Body".
    SceneObject& second = objectNamed(*scene, "Second");
    auto* watcher = objectNamed(*scene, "Watcher").getComponent<TestVehicle>();
    auto* secondVehicle = second.getComponent<TestVehicle>();
    auto* secondSensor = second.getComponentInChildren<TestSensor>();
    EXPECT_EQ(watcher->target.get(), &second);
    EXPECT_EQ(watcher->mount.get(), &secondSensor->object().transform());
    // A component id takes the instance prefix directly, without the id of the object that holds
    // it.
    EXPECT_EQ(watcher->sensor.get(), secondSensor);
    // "car2/body" leads to the same root object as plain "car2", and from there to its vehicle.
    EXPECT_EQ(watcher->follow.get(), secondVehicle);
    ASSERT_TRUE(watcher->spawn);
    EXPECT_EQ(watcher->spawn->name(), "sedan");
    EXPECT_EQ(watcher->spawn, content.library().prefab("sedan").value());  // one cached prefab
}

TEST_F(ContentReferencesTest, ParsingReportsProgressFromZeroToOne) {
    std::vector<float> seen;
    auto file = content.scene(
        "five", R"({"objects": [{"id": "a"}, {"id": "b"}, {"id": "c"}, {"id": "d"}, {"id": "e"}]})");
    auto parsed = content.library().parseScene(file, [&](float p) { seen.push_back(p); });
    ASSERT_TRUE(parsed) << parsed.error().describe();
    // With at least two reports, the first and last checked below are separate calls.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.front(), 0.0f);
    // Compared exactly: the last report must be 1 itself, not a sum of fractions that comes close
    // to it.
    EXPECT_EQ(seen.back(), 1.0f);
    // Equal neighbours pass, so a value may be repeated but progress may not go back.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

}  // namespace
}  // namespace greenlight::testing
