// The water scenes run by the built game, headless. The test lake: the speedboat dropped
// 3 units over the water settles at the surface, and Up drives it away. A level's water
// stretch: a car takes the causeway, a car that drives into the basin is lost, and the
// speedboat crosses the basin and climbs out onto the road beyond.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "headless_run.hpp"

namespace greenlight {
namespace {

using nlohmann::json;

json runScene(const std::string& scene, const std::string& timeline, double seconds,
              const std::string& watch = {}) {
    std::vector<std::string> args{"--scene", std::string(GREENLIGHT_CONTENT_DIR) + "/scenes/" + scene,
                                  "--seconds", std::to_string(seconds)};
    if (!watch.empty()) args.insert(args.end(), {"--watch", watch});
    const testing::HeadlessRun r = testing::runHeadless(args, timeline);
    EXPECT_EQ(r.report.value("warnings", 0), 0) << r.program.err;
    return r.report;
}

json lake(const std::string& timeline, double seconds) {
    const json report = runScene("water.json", timeline, seconds);
    EXPECT_EQ(report["vehicle"]["name"], "SPEEDBOAT");
    return report["vehicle"];
}

double component(const json& v, int i) { return v[i].get<double>(); }

TEST(WaterScene, TheBoatSettlesAtTheSurfaceWithinTenSeconds) {
    const json boat = lake("", 10);
    EXPECT_NEAR(component(boat["position"], 1), 0.0, 1.0);
    const json& v = boat["velocity"];
    EXPECT_LT(std::hypot(component(v, 0), component(v, 1), component(v, 2)), 1.0);
}

TEST(WaterScene, UpHeldFromTenToFifteenSecondsDrivesItForward) {
    const json boat = lake("10 key up down\n", 15);
    const json &v = boat["velocity"], &f = boat["forward"];
    const double forward = component(v, 0) * component(f, 0) + component(v, 1) * component(f, 1) +
                           component(v, 2) * component(f, 2);
    EXPECT_GT(forward, 5.0);
    EXPECT_NEAR(component(boat["position"], 1), 0.0, 1.0) << "on the water, not under it";
}

TEST(WaterScene, AtAWaterStretchCarsTakeTheCausewayAndTheBoatTheBasin) {
    // All three start 20 units before the water, which runs from 60 to 110 along the road.
    const json watch = runScene("water_crossing.json", "0.5 key up down\n0.5 key w down\n", 9,
                                "Causeway_car,Straight_car,Basin_boat")["watch"];
    const json& car = watch["Causeway_car"];
    ASSERT_EQ(car["active"], true);
    EXPECT_GT(component(car["position"], 2), 130.0) << "past the water";
    EXPECT_GT(component(car["position"], 1), 0.3) << "on the road";

    EXPECT_EQ(watch["Straight_car"]["found"], false) << "the depths took the car that drove in";

    const json& boat = watch["Basin_boat"];
    ASSERT_EQ(boat["active"], true);
    EXPECT_GT(component(boat["position"], 2), 120.0) << "up the slipway and on along the road";
    EXPECT_GT(component(boat["position"], 1), 0.2);
}

}  // namespace
}  // namespace greenlight
