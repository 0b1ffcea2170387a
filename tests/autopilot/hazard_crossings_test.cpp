// Where the route crosses a hazard's path and when the car may be where on it: a block
// sliding across a straight route, a block standing beside it, and one standing on it.

#include "autopilot/hazard_crossings.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/scene_parser.hpp"
#include "engine/physics/register_physics.hpp"
#include "game/register_game_flow.hpp"
#include "helpers/register_helpers.hpp"
#include "support/temp_dir.hpp"

namespace greenlight::testing {
namespace {

class HazardCrossings : public ::testing::Test {
protected:
    TempDir contentDir;
    Engine engine{contentDir.path()};

    HazardCrossings() {
        Time::reset();
        registerPhysicsTypes(ComponentRegistry::global());
        registerHelpersTypes(ComponentRegistry::global());
        registerGameFlowTypes(ComponentRegistry::global());
    }

    // Blocks on a straight route along +z: each "x z moving" places a 2.6 × 1.8 × 1.7
    // hazard at (x, z), the moving ones sliding 5 units either way every 4 s.
    void load(const std::vector<std::tuple<float, float, bool>>& blocks) {
        std::string objects;
        int n = 0;
        for (const auto& [x, z, moving] : blocks) {
            objects +=
                std::string(objects.empty() ? "" : ",") + R"({"id": "block_)" + std::to_string(n++) +
                R"(", "transform": {"position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
                R"(]}, "components": [
                {"type": "BoxCollider", "fields": {"size": [2.6, 1.8, 1.7], "center": [0, 0.9, 0]}},
                {"type": "gameover_script"})" +
                (moving ? R"(, {"type": "RigidBody", "fields": {"isKinematic": true, "useGravity": false}},
                {"type": "SineMover", "fields": {"amplitude": 5, "period": 4}})"
                        : "") +
                "]}";
        }
        auto parsed = parseSceneText(R"({"objects": [)" + objects + "]}", "test.json", FileKind::Scene,
                                     [](std::string_view) -> Result<PrefabRef> {
                                         return ContentError{"", 0, 0, "", "", "", "", "no prefabs"};
                                     });
        if (!parsed) throw std::runtime_error(parsed.error().describe());
        auto built = engine.content().buildScene(*parsed.value(), -1);
        if (!built) throw std::runtime_error(built.error().describe());
        engine.setScene(std::move(built.value()));
        engine.runFrame(0.02f);
        view.look(engine.scene());
    }

    RoutePath route{{{{0, 0, 0}}, {{0, 0, 200}}}};
    HazardView view;
    CarShape car;
};

TEST_F(HazardCrossings, ASliderCrossesTheRouteAroundItsLineAndTakesItOnlyWhileInTheLane) {
    load({{0, 80, true}});
    auto crossings = findCrossings(view, route, 0, 200, car);
    ASSERT_EQ(crossings.size(), 1u);
    Crossing& c = crossings[0];
    // The car's middle can meet it from about a car's length and a half before the
    // block's line to as far after.
    EXPECT_NEAR(c.from(), 80 - 4.4f, 0.8f);
    EXPECT_NEAR(c.to(), 80 + 4.4f, 0.8f);
    c.watch(route, car);
    // Just started, the block is in the middle of the road, coming back to it every
    // half period; a quarter period on it is out at the side.
    EXPECT_FALSE(c.freeAt(0, 80, 0));
    EXPECT_TRUE(c.freeAt(1.0f, 80, 0));
    EXPECT_FALSE(c.freeAt(2.0f, 80, 0));
    EXPECT_TRUE(c.freeAt(3.0f, 80, 0));
    EXPECT_TRUE(c.freeAt(0, 60, 0)) << "away from the crossing the route is free";
    EXPECT_FALSE(c.freeAt(Crossing::kAhead + 1, 82, 0)) << "past its timeline nothing is known";
}

TEST_F(HazardCrossings, AStandingBlockBesideTheRouteHasNoCrossingAndOneOnItIsAlwaysTaken) {
    load({{7, 60, false}, {0.5f, 120, false}});
    auto crossings = findCrossings(view, route, 0, 200, car);
    ASSERT_EQ(crossings.size(), 1u) << "the one out at the side never meets the car";
    Crossing& c = crossings[0];
    EXPECT_NEAR((c.from() + c.to()) / 2, 120, 0.6f);
    c.watch(route, car);
    for (float t : {0.0f, 2.0f, 5.0f}) EXPECT_FALSE(c.freeAt(t, 120, 0)) << t;
}

}  // namespace
}  // namespace greenlight::testing
