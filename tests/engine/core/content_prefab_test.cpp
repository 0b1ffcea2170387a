// Prefabs: instances in scene files with overrides, nesting, run-time instantiation,
// and the shared cache.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "content_fixture.hpp"

namespace greenlight::testing {
namespace {

// The body is the root and the other three objects hang under it. Every reference uses an id from
// this same text, so an instance that points anywhere else has been resolved wrongly. Speed 100,
// gears 4 and range 2 differ from the component defaults of 200, 5 and 5, which lets a test tell a
// prefab value from a default; the label is left out so that its default shows.
constexpr const char* kSedan = R"({"name": "sedan", "objects": [
  {"id": "body", "name": "Body", "tag": "ignoreSensor", "transform": {"position": [5, 5, 5], "scale": [2, 2, 2]},
   "components": [{"type": "TestVehicle", "fields": {
     "speed": 100, "gears": 4, "sensor": "nose", "follow": "body", "wheels": ["wheel_l", "wheel_r"]}}]},
  {"id": "nose", "name": "Nose", "parent": "body", "transform": {"position": [0, 0, 2]},
   "components": [{"type": "TestSensor", "fields": {"range": 2, "owner": "body"}}]},
  {"id": "wheel_l", "name": "WheelL", "parent": "body"},
  {"id": "wheel_r", "name": "WheelR", "parent": "body"}
]})";

class ContentPrefabTest : public ::testing::Test {
protected:
    // The file has to be in prefabs/ before a test loads a scene that names "sedan".
    ContentPrefabTest() { content.prefab("sedan", kSedan); }

    // The vehicle's references all stay inside the tree under `root`.
    static void expectSelfContained(SceneObject& root) {
        // ASSERT here returns from this helper only, so the calling test carries on after a
        // failure. The asserts stand before the lines that dereference what they check.
        auto* v = root.getComponent<TestVehicle>();
        ASSERT_NE(v, nullptr) << root.name();
        ASSERT_TRUE(v->sensor) << root.name();
        EXPECT_TRUE(v->sensor->object().transform().isChildOf(root.transform())) << root.name();
        // Compared by address: a reference resolved into another instance of the same prefab would
        // also be non-null and hold the same values.
        EXPECT_EQ(v->sensor->owner.get(), v) << root.name();
        EXPECT_EQ(v->follow.get(), v) << root.name();
        ASSERT_EQ(v->wheels.size(), 2u) << root.name();
        for (const auto& wheel : v->wheels) {
            ASSERT_TRUE(wheel) << root.name();
            EXPECT_EQ(wheel->parent(), &root.transform()) << root.name();
        }
    }

    // Each test gets a new fixture, and with it an empty folder and its own library.
    ContentFolder content;
};

TEST_F(ContentPrefabTest, OverridesChangeOnlyWhatTheyName) {
    auto scene = content.load(R"({"objects": [
      {"id": "car1", "prefab": "sedan"},
      {"id": "car2", "prefab": "sedan", "name": "Car2", "transform": {"position": [10, 0, 0]}, "overrides": {
        "body": {"components": {"TestVehicle": {"speed": 300}}},
        "nose": {"name": "Snout", "active": false, "transform": {"position": [0, 0, 3]}}}}
    ]})");
    ASSERT_TRUE(scene);
    // Two instances of four objects each, kept instance by instance, so the roots stand at index 0
    // and 4.
    ASSERT_EQ(scene->objects().size(), 8u);
    SceneObject& car1 = *scene->objects()[0];
    SceneObject& car2 = *scene->objects()[4];
    EXPECT_EQ(car1.name(), "Body");
    EXPECT_EQ(car2.name(), "Car2");

    auto* v1 = car1.getComponent<TestVehicle>();
    auto* v2 = car2.getComponent<TestVehicle>();
    EXPECT_EQ(v1->speed, 100);
    EXPECT_EQ(v2->speed, 300);
    EXPECT_EQ(v2->gears, 4);      // the prefab's value where the override says nothing
    EXPECT_EQ(v2->label, "car");  // the component's default where neither does
    EXPECT_EQ(car2.tag(), "ignoreSensor");
    // The instance gives only a position, so the scale still comes from the prefab: a transform is
    // merged part by part, not replaced.
    EXPECT_EQ(car2.transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(car2.transform().localPosition(), (Vec3{10, 0, 0}));
    EXPECT_EQ(car1.transform().localPosition(), (Vec3{5, 5, 5}));

    // Reached through the sensor reference because the override renames the second nose.
    SceneObject& nose1 = v1->sensor->object();
    SceneObject& nose2 = v2->sensor->object();
    EXPECT_EQ(nose1.name(), "Nose");
    EXPECT_TRUE(nose1.activeSelf());
    EXPECT_EQ(nose1.transform().localPosition(), (Vec3{0, 0, 2}));
    EXPECT_EQ(nose2.name(), "Snout");
    EXPECT_FALSE(nose2.activeSelf());
    EXPECT_EQ(nose2.transform().localPosition(), (Vec3{0, 0, 3}));
    // The nose override names no component, so the range stays at the prefab's 2 and does not fall
    // back to the default 5.
    EXPECT_FLOAT_EQ(v2->sensor->range, 2);
    expectSelfContained(car1);
    expectSelfContained(car2);
}

// Follow the cargo's speed through the levels: 200 by default, 100 in the sedan, 50 in the truck,
// 70 in the scene. The gears go from 5 to 4 to 9, and the label from "car" to "cargo", where the
// scene leaves it.
TEST_F(ContentPrefabTest, NestedPrefabsTakeOverridesFromEachLevelTheOutermostLast) {
    content.prefab("truck", R"({"objects": [
      {"id": "cab", "name": "Cab"},
      {"id": "load", "prefab": "sedan", "parent": "cab",
       "overrides": {"body": {"components": {"TestVehicle": {"speed": 50, "label": "cargo"}}}}},
      {"id": "hitch", "name": "Hitch", "parent": "cab",
       "components": [{"type": "TestVehicle", "fields": {"sensor": "load/nose", "target": "load", "wheels": []}}]}
    ]})");
    // The override key is a path seen from inside the truck, so it starts at "load" and does not
    // repeat the instance id "t".
    auto scene = content.load(R"({"objects": [
      {"id": "t", "prefab": "truck", "overrides": {"load/body": {"components": {"TestVehicle": {"speed": 70, "gears": 9}}}}}
    ]})");
    ASSERT_TRUE(scene);
    SceneObject& cab = objectNamed(*scene, "Cab");
    // The nested instance gives no name of its own, so its root keeps the sedan's "Body".
    SceneObject& load = objectNamed(*scene, "Body");
    auto* cargo = load.getComponent<TestVehicle>();
    EXPECT_EQ(load.transform().parent(), &cab.transform());
    EXPECT_EQ(cargo->speed, 70);       // the scene overrides the truck's override
    EXPECT_EQ(cargo->label, "cargo");  // the truck's override stays where the scene is silent
    EXPECT_EQ(cargo->gears, 9);
    auto* hitch = objectNamed(*scene, "Hitch").getComponent<TestVehicle>();
    EXPECT_EQ(hitch->sensor.get(), cargo->sensor.get());
    // A plain instance id stands for the root object of that instance, while "load/nose" goes on
    // to an object within it.
    EXPECT_EQ(hitch->target.get(), &load);
    expectSelfContained(load);
}

TEST_F(ContentPrefabTest, InstantiatingTwiceGivesIndependentCopies) {
    auto prefab = content.library().prefab("sedan");
    ASSERT_TRUE(prefab) << prefab.error().describe();
    Scene scene("live");
    SceneObject& holder = scene.createObject("Holder");
    // The holder is moved up to show that the position given to instantiate is a world position
    // even with a parent. Taken as local, it would put b at (-1, 10, 0).
    holder.transform().setPosition({0, 10, 0});
    scene.awakeAll();

    SceneObject& a = scene.instantiate(*prefab.value(), {1, 0, 0}, Quat::euler(0, 90, 0));
    SceneObject& b = scene.instantiate(*prefab.value(), {-1, 0, 0}, Quat::identity(), &holder.transform());
    // The holder plus two copies of four objects.
    EXPECT_EQ(scene.objects().size(), 9u);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(b.transform().parent(), &holder.transform());
    EXPECT_NEAR(distance(a.transform().position(), {1, 0, 0}), 0, 1e-5f);
    EXPECT_NEAR(distance(b.transform().position(), {-1, 0, 0}), 0, 1e-5f);
    EXPECT_NEAR(a.transform().forward().x, 1, 1e-5f);
    // The call replaces the prefab root's position of (5, 5, 5), but its scale is kept.
    EXPECT_EQ(a.transform().localScale(), (Vec3{2, 2, 2}));
    expectSelfContained(a);
    expectSelfContained(b);

    auto* va = a.getComponent<TestVehicle>();
    auto* vb = b.getComponent<TestVehicle>();
    EXPECT_NE(va->sensor.get(), vb->sensor.get());
    va->speed = 1;
    EXPECT_EQ(vb->speed, 100);
    // Awake ran after the whole copy had its values and references.
    EXPECT_TRUE(va->sensorAtAwake);
    // rangeAtAwake starts at -1 and range defaults to 5, so a 2 shows both that awake ran and that
    // the prefab's value was already in place.
    EXPECT_FLOAT_EQ(vb->sensor->rangeAtAwake, 2);
    EXPECT_TRUE(vb->sensor->ownerAtAwake);
}

TEST_F(ContentPrefabTest, PrefabsAreLoadedOnceAndSharedAcrossThreads) {
    auto scene = content.scene(
        "garage", R"({"objects": [{"id": "a", "prefab": "sedan"}, {"id": "b", "prefab": "sedan"}]})");
    // Sized before the threads start, and each thread writes only its own element, so the results
    // need no lock.
    std::vector<std::shared_ptr<const SceneDescription>> parsed(6);
    std::vector<std::thread> loaders;
    for (std::size_t i = 0; i < parsed.size(); ++i)
        loaders.emplace_back([&, i] {
            auto result = content.library().parseScene(scene);
            // A failed parse leaves the slot null, which the loop after the join reports on the
            // main thread.
            if (result) parsed[i] = result.value();
        });
    // Joining comes before any read of the results; it also makes the threads' writes visible
    // here.
    for (auto& t : loaders) t.join();
    // Both instances in all six descriptions must equal this one reference, whichever thread
    // loaded the prefab first.
    PrefabRef shared = content.library().prefab("sedan").value();
    for (const auto& d : parsed) {
        ASSERT_TRUE(d);
        EXPECT_EQ(d->objects[0].prefab, shared);
        EXPECT_EQ(d->objects[1].prefab, shared);
    }
    // Built on this thread from a description made on another.
    auto built = content.library().buildScene(*parsed.front(), 3);
    ASSERT_TRUE(built) << built.error().describe();
    EXPECT_EQ(built.value()->objects().size(), 8u);
}

}  // namespace
}  // namespace greenlight::testing
