// Where the route crosses a hazard's path and when the car may be where on it: a block
// sliding across a straight route (its timeline watched again later), a block standing
// beside it, and one standing on it; and the quick tests that rule boxes out before the
// exact ones.

#include "autopilot/hazard_crossings.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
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

    // A quarter period on, watched again, the timeline starts from where the block is now.
    for (int i = 0; i < 50; ++i) engine.runFrame(0.02f);
    c.watch(route, car);
    EXPECT_TRUE(c.freeAt(0, 80, 0));
    EXPECT_FALSE(c.freeAt(1.0f, 80, 0));
    EXPECT_TRUE(c.freeAt(2.0f, 80, 0));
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

// Boxes of every sort round a winding route: turned, squashed flat, with an edge of no
// length, with edges not at right angles (a forecast under a stretched parent), from far
// off to just touching.
struct RandomBoxes {
    std::mt19937 random{7};
    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); }
    Vec3 vector(float size) { return {uniform(-size, size), uniform(-size, size), uniform(-size, size)}; }
    WorldBox near(Vec3 place, float spread) {
        WorldBox box{place + vector(spread), vector(3), vector(3), vector(3)};
        const auto kind = random() % 4;
        if (kind == 0) box.halfY = {};                               // flat
        if (kind == 1) box.halfZ = box.halfX * 0.9f + vector(0.2f);  // far from square
        return box;
    }
};

TEST(BoxDistanceBound, NoPointWithinTheSphereIsNearerThanTheBoundSays) {
    RandomBoxes boxes;
    for (int i = 0; i < 2000; ++i) {
        const BoxDistance box(boxes.near({}, 12));
        const Vec3 centre = boxes.vector(15);
        const float radius = boxes.uniform(0, 6);
        const float bound = box.leastWithin(centre, radius);
        for (int j = 0; j < 20; ++j) {
            Vec3 off = boxes.vector(1);
            if (off.sqrLength() > 1) off = off.normalized();
            const Vec3 point = centre + off * radius;
            ASSERT_LE(bound, box.to(point) + 1e-4f) << "box " << i << ", point " << j;
        }
    }
}

TEST(BoxDistanceBound, CarPlacesFindTheSamePlacesAsTestingEachOne) {
    std::vector<RoutePoint> points;
    for (int i = 0; i <= 40; ++i) {
        const float a = 0.05f * static_cast<float>(i);
        points.push_back({{30 * std::sin(a), 0.1f * static_cast<float>(i), 30 * (1 - std::cos(a)) + i}});
    }
    const RoutePath route(points);
    const CarShape car;
    std::vector<float> at;
    for (float a = 3; a <= 60; a += Crossing::kStation) at.push_back(a);
    const CarPlaces places(route, car, at);
    RandomBoxes boxes;
    bool anyTouched = false, anyMissed = false;
    for (int i = 0; i < 3000; ++i) {
        const WorldBox box = boxes.near(route.pointAt(boxes.uniform(0, 70)), i % 2 ? 4.0f : 25.0f);
        const float reach = car.radius + (i % 3 ? car.margin : 0);
        std::vector<std::size_t> found, expected;
        places.eachTouching(box, reach, [&](std::size_t j) { found.push_back(j); });
        const BoxDistance measured(box);
        for (std::size_t j = 0; j < places.size(); ++j)
            if (places.touches(j, measured, reach)) expected.push_back(j);
        ASSERT_EQ(found, expected) << "box " << i;
        (expected.empty() ? anyMissed : anyTouched) = true;
    }
    EXPECT_TRUE(anyTouched && anyMissed) << "the boxes should both meet and miss the car";
}

}  // namespace
}  // namespace greenlight::testing
