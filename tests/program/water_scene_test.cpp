// The test lake run by the built game, headless, as its scene promises: the speedboat
// dropped 3 units over the water settles at the surface, and Up drives it away.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/run_program.hpp"
#include "support/temp_dir.hpp"

namespace greenlight {
namespace {

using nlohmann::json;

json lake(const std::string& timeline, double seconds) {
    testing::TempDir dir;
    std::ofstream(dir / "timeline.txt") << timeline;
    auto r = testing::runProgram(
        GREENLIGHT_BINARY,
        {"--headless", "--data-dir", (dir / "data").string(), "--scene",
         std::string(GREENLIGHT_CONTENT_DIR) + "/scenes/water.json", "--input",
         (dir / "timeline.txt").string(), "--seconds", std::to_string(seconds), "--report", "-"});
    EXPECT_EQ(r.status, 0) << r.err;
    json report = json::parse(r.out, nullptr, false);
    if (report.is_discarded()) {
        ADD_FAILURE() << r.out << r.err;
        return json::object();
    }
    EXPECT_EQ(report["errors"], 0) << r.err;
    EXPECT_EQ(report["warnings"], 0) << r.err;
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

}  // namespace
}  // namespace greenlight
