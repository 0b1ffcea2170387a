// The crossing scene run by the built host: two minutes of a busy two-way crossing with
// no red run and no complaint, and the standing pedestrian on the road knocked down by
// the player's car and taken away. A scene without traffic reports none.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "headless_run.hpp"

namespace greenlight {
namespace {

using nlohmann::json;

const std::string kCrossing = std::string(GREENLIGHT_CONTENT_DIR) + "/scenes/crossing.json";

json run(const std::vector<std::string>& args, const std::string& timeline = {}) {
    const testing::HeadlessRun r = testing::runHeadless(args, timeline);
    EXPECT_EQ(r.report.value("warnings", 0), 0) << r.program.err;
    return r.report;
}

int alive(const json& traffic) {
    return traffic["cars"].get<int>() + traffic["bicycles"].get<int>() + traffic["pedestrians"].get<int>();
}

TEST(CrossingScene, TwoMinutesOfTrafficWithoutARedRun) {
    json report = run({"--scene", kCrossing, "--seconds", "120"});
    const json& traffic = report["traffic"];
    ASSERT_TRUE(traffic.is_object());
    EXPECT_GE(alive(traffic), 12);
    EXPECT_GE(traffic["cars"].get<int>(), 8);
    EXPECT_GE(traffic["bicycles"].get<int>(), 1);
    EXPECT_GE(traffic["pedestrians"].get<int>(), 4);
    EXPECT_GT(traffic["spawned"].get<int>(), alive(traffic))
        << "agents leave at the ends of the roads and are replaced";
    EXPECT_EQ(traffic["redRuns"], 0);
    EXPECT_EQ(traffic["ragdolls"], 0) << "nobody drove, so nobody was run over";
}

TEST(CrossingScene, DrivingAtTheStandingPedestrianKnocksItDownAndItIsTakenAway) {
    const std::string upHeld = "0.5 key up down\n4 key up up\n";
    json hit = run({"--scene", kCrossing, "--seconds", "4"}, upHeld);
    EXPECT_GE(hit["traffic"]["ragdolls"].get<int>(), 1);
    EXPECT_EQ(hit["traffic"]["removed"], 0) << "it lies there for three seconds first";

    json later = run({"--scene", kCrossing, "--seconds", "10"}, upHeld);
    EXPECT_GE(later["traffic"]["removed"].get<int>(), 1);
    EXPECT_EQ(later["traffic"]["redRuns"], 0);
}

TEST(CrossingScene, ASceneWithoutTrafficReportsNone) {
    json report =
        run({"--scene", std::string(GREENLIGHT_CONTENT_DIR) + "/scenes/sandbox.json", "--frames", "2"});
    EXPECT_TRUE(report.contains("traffic"));
    EXPECT_TRUE(report["traffic"].is_null());
}

}  // namespace
}  // namespace greenlight
