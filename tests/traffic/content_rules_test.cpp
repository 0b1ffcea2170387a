// Crossings written wrongly are stopped when the scene loads, with the object and the
// field named: a lamp array with an empty slot, a gate with no signal head, a lane of
// fewer than two points, a spawn point without a lane. The same content written right
// loads.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/content.hpp"
#include "engine/core/reflection.hpp"
#include "engine/physics/register_physics.hpp"
#include "engine/render/scene/register_render.hpp"
#include "platform/traffic/register_traffic.hpp"
#include "support/temp_dir.hpp"
#include "traffic/register_traffic_components.hpp"

namespace greenlight::testing {
namespace {

using ::testing::HasSubstr;

// A one-way crossing with one head of each kind, a gate, a lane and a spawn point; each
// case spoils one part of it.
std::string crossing(const std::string& lights, const std::string& gate, const std::string& points,
                     const std::string& spawnLane) {
    return R"({"objects": [
      {"id": "controller", "components": [{"type": "OneWaySemaphoreSystem", "fields": {
        "firstWayCarLights": )" +
           lights + R"(, "allPeopleLights": ["walk"]}}]},
      {"id": "car_head", "components": [{"type": "ViewCarSemaphore"}]},
      {"id": "walk", "components": [{"type": "ViewPeopleSemaphore"}]},
      {"id": "gate", "tag": "PeopleSemaphore", "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true}},
        {"type": "SemaphoreMovementSide", "fields": )" +
           gate + R"(}]},
      {"id": "lane", "components": [{"type": "TrafficLane", "fields": {"points": )" +
           points + R"(}}]},
      {"id": "spawn", "components": [{"type": "SpawnPoint", "fields": {"lane": )" +
           spawnLane + R"(}}]}
    ]})";
}

class ContentRulesTest : public ::testing::Test {
protected:
    TempDir folder;
    ContentRulesTest() {
        registerPhysicsTypes(ComponentRegistry::global());
        registerRenderTypes(ComponentRegistry::global());
        registerTrafficTypes(ComponentRegistry::global());
        registerTrafficComponents(ComponentRegistry::global());
        std::filesystem::create_directories(folder.path() / "scenes");
    }
    // The load error of a scene with this text, or "" when it loads.
    std::string loadError(const std::string& text) {
        auto file = folder.path() / "scenes" / "crossing.json";
        std::ofstream(file) << text;
        ContentLibrary library(folder.path());
        auto parsed = library.parseScene(file);
        return parsed.ok() ? std::string() : parsed.error().describe();
    }
};

TEST_F(ContentRulesTest, BrokenCrossingsStopTheLoadNamingObjectAndField) {
    const std::string lights = R"(["car_head"])";
    const std::string gate = R"({"carSemaphores": ["car_head"], "peopleSemaphores": ["walk"]})";
    const std::string points = "[[0, 0, 0], [0, 0, 40]]";
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {crossing(R"(["car_head", null])", gate, points, "\"lane\""),
         "object 'controller': component 'OneWaySemaphoreSystem': field 'firstWayCarLights': has no "
         "entry at [1]"},
        {crossing(lights, R"({"carSemaphores": [], "peopleSemaphores": []})", points, "\"lane\""),
         "object 'gate': component 'SemaphoreMovementSide': field 'carSemaphores': a crossing side gate "
         "needs "
         "at least one signal head"},
        {crossing(lights, R"({})", points, "\"lane\""), "field 'carSemaphores': a crossing side gate needs"},
        {crossing(lights, gate, "[[0, 0, 0]]", "\"lane\""),
         "object 'lane': component 'TrafficLane': field 'points': needs at least 2 entries, has 1"},
        {crossing(lights, gate, points, "null"),
         "object 'spawn': component 'SpawnPoint': field 'lane': a spawn point needs a lane"},
    };
    for (const Case& c : cases) EXPECT_THAT(loadError(c.text), HasSubstr(c.expected));
    EXPECT_EQ(loadError(crossing(lights, gate, points, "\"lane\"")), "") << "written right, it loads";
}

}  // namespace
}  // namespace greenlight::testing
