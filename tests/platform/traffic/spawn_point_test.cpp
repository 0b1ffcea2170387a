// Spawn points: the lane filled at the start and kept at its count as agents leave,
// replacements made on top of that, nothing placed in a gate, and a lane that stays
// blocked retried and warned about once after a minute.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/content.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_description.hpp"
#include "traffic_rig.hpp"

namespace greenlight::testing {
namespace {

using ::testing::HasSubstr;

// Runs a spawn point on a straight lane and checks how many cars it places, where, and when it
// gives up for a while. Its cars come from a prefab written to the temporary content directory, so
// a test calls registerTypes before spawnOn, which loads that prefab by its component type names.
// Results are read from two sides: the spawn point's own population and queue, and the scene's
// TrafficNetwork, which lists the vehicles and counts the spawns.
class SpawnPointTest : public TrafficRig {
protected:
    // A car prefab as the content writes one, loaded by a library of its own.
    PrefabRef carPrefab() {
        std::filesystem::create_directories(content.path() / "prefabs");
        std::ofstream(content.path() / "prefabs" / "car.json") << R"({"objects": [
          {"id": "car", "tag": "Car", "components": [
            {"type": "RigidBody", "fields": {"isKinematic": true}},
            {"type": "BoxCollider", "fields": {"size": [1.8, 1.4, 4.4]}},
            {"type": "TrafficCarAgent", "fields": {"length": 4.4}}]}]})";
        auto p = engine->content().prefab("car");
        EXPECT_TRUE(p.ok()) << (p.ok() ? "" : p.error().describe());
        // A failed load is reported by the check above and yields a null prefab, so the test goes
        // on instead of reading a missing value.
        return p.ok() ? p.value() : nullptr;
    }
    SpawnPoint& spawnOn(Lane& l, int count) {
        auto& s = scene().createObject("Spawn").addComponent<SpawnPoint>();
        s.lane = Ref<Lane>(l);
        s.agents = {carPrefab()};
        s.count = count;
        s.interval = 1;
        s.clearance = 8;
        return s;
    }
    int carsOn(const Lane& l) {
        int n = 0;
        // Counts whatever vehicle is on the lane, including one the test parked there itself,
        // which population() leaves out.
        for (const Ref<VehicleAgent>& a : scene().service<TrafficNetwork>().vehicles())
            if (a && a->lane.get() == &l) ++n;
        return n;
    }
};

void registerTypes() {
    auto& r = ComponentRegistry::global();
    r.add<RigidBody>("RigidBody");
    r.add<BoxCollider>("BoxCollider");
    r.add<TrafficCarAgent>("TrafficCarAgent");
}

TEST_F(SpawnPointTest, FillsItsLaneAndKeepsItFull) {
    registerTypes();
    auto& road = lane("Road", 0, 60);
    SpawnPoint& s = spawnOn(road, 3);
    run(kFrame);
    EXPECT_EQ(s.population(), 3) << "filled at the start";
    for (const Ref<VehicleAgent>& a : scene().service<TrafficNetwork>().vehicles()) {
        for (const Ref<VehicleAgent>& b : scene().service<TrafficNetwork>().vehicles()) {
            if (a.get() == b.get()) continue;
            EXPECT_GE(std::fabs(a->distance - b->distance), s.clearance);
        }
    }
    run(30.0f);  // they drive off the end of the lane and new ones come
    EXPECT_EQ(s.population(), 3);
    // More than twice the count of 3, so at least four cars were placed after the first fill.
    EXPECT_GT(scene().service<TrafficNetwork>().counts().spawned, 6);
    EXPECT_LE(scene().service<TrafficNetwork>().vehicles().size(), 6u)
        << "cars that reached the end are put on the lane again rather than made anew";
}

TEST_F(SpawnPointTest, AReplacementComesOnTopOfTheCount) {
    registerTypes();
    // Long enough that the first car cannot reach the end within 3 s and be missing from the
    // population.
    auto& road = lane("Road", 0, 400);
    SpawnPoint& s = spawnOn(road, 1);
    run(kFrame);
    ASSERT_EQ(s.population(), 1);
    s.queueReplacement();
    run(3.0f);
    EXPECT_EQ(s.population(), 2);
    EXPECT_EQ(s.queued(), 0);
}

TEST_F(SpawnPointTest, NothingIsPlacedInAGateOrJustBeforeIt) {
    registerTypes();
    auto& road = lane("Road", 0, 40);
    gate(14, 18);
    // With a clearance of 8 the stretch from 6 to 26 is barred, leaving only the two ends of the
    // lane. Asking for eight cars, more than fit there, keeps up the pressure to use a barred
    // place.
    SpawnPoint& s = spawnOn(road, 8);
    run(kFrame);
    EXPECT_GE(s.population(), 1) << "the lane has room beyond the gate";
    for (const Ref<VehicleAgent>& a : scene().service<TrafficNetwork>().vehicles()) {
        EXPECT_FALSE(a->distance > 14 - s.clearance && a->distance < 18 + s.clearance) << a->distance;
    }
}

TEST_F(SpawnPointTest, ABlockedLaneIsRetriedAndWarnedAboutOnce) {
    registerTypes();
    std::vector<std::string> warnings;
    setLogSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    auto& road = lane("Short road", 0, 6);
    // At 3 on a lane of 6, the car is at most 3 units from any point, well under the clearance of
    // 8.
    car(road, 3, 0);  // parked across the whole lane
    SpawnPoint& s = spawnOn(road, 2);
    run(59.0f);
    EXPECT_TRUE(warnings.empty());
    // Up to 129 s, past the second full minute as well, so a warning repeated every minute would
    // show up twice.
    run(70.0f);
    // Has to come before the ASSERT, which leaves the test on failure: the sink refers to the
    // local warnings vector.
    setLogSink({});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("Short road"));
    EXPECT_EQ(carsOn(road), 1) << "it never piles agents up";
    EXPECT_EQ(s.population(), 0);
}

}  // namespace
}  // namespace greenlight::testing
