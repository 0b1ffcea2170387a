// The crossing scene run by the built host: two minutes of a busy two-way crossing with
// no red run and no complaint, and the standing pedestrian on the road knocked down by
// the player's car and taken away. A scene without traffic reports none.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/run_program.hpp"
#include "support/temp_dir.hpp"

namespace greenlight {
namespace {

using nlohmann::json;

const std::string kCrossing = std::string(GREENLIGHT_CONTENT_DIR) + "/scenes/crossing.json";

json run(std::vector<std::string> args, const std::string& timeline = {}) {
    testing::TempDir dir;
    if (!timeline.empty()) {
        std::ofstream(dir / "timeline.txt") << timeline;
        args.insert(args.end(), {"--input", (dir / "timeline.txt").string()});
    }
    args.insert(args.begin(), {"--headless", "--data-dir", (dir / "data").string(), "--report", "-"});
    testing::ProgramResult r = testing::runProgram(GREENLIGHT_BINARY, args);
    EXPECT_EQ(r.status, 0) << r.err;
    json report = json::parse(r.out, nullptr, false);
    if (report.is_discarded()) {
        ADD_FAILURE() << "no report: " << r.out << r.err;
        return json::object();
    }
    EXPECT_EQ(report["errors"], 0) << r.err;
    EXPECT_EQ(report["warnings"], 0) << r.err;
    return report;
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
