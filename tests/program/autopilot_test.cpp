// The host's --autopilot on small test tracks built from the level template: it drives
// a straight to the finish through the player's controls, waits out a slider swinging
// across its way instead of driving into it, and says where and why when the route is
// blocked for good or missing.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/run_program.hpp"
#include "support/temp_dir.hpp"

namespace greenlight {
namespace {

using nlohmann::json;

// A flat straight along +z from z = 0 to z = `length`, the template's car at its start
// and its finish line at `finish`; `route` adds the autopilot's route, `lane` units
// right of the middle once under way; `extra` adds objects.
json trackScene(float length, float finish, bool route, const json& extra = json::array(), float lane = 0) {
    json objects = json::array();
    objects.push_back(json::parse(R"({"id": "level", "prefab": "level/level_template", "overrides": {
        "Selected_car": {"transform": {"position": [0, 0.8, 6]}},
        "Finish_line": {"transform": {"position": [0, 0, )" +
                                  std::to_string(finish) + R"(]}}}})"));
    objects.push_back(
        json::parse(R"({"id": "ground", "transform": {"position": [0, -0.5, )" + std::to_string(length / 2) +
                    R"(]}, "components": [{"type": "BoxCollider", "fields": {"size": [22, 1, )" +
                    std::to_string(length) + "]}}]}"));
    if (route) {
        json points = json::array();
        for (float z = 6; z <= finish + 20; z += 4)
            points.push_back({{"position", {z < 20 ? 0.0f : lane, 0.0f, z}}, {"speed", 20}});
        json fields = {{"points", points}};
        json component = {{"type", "AutopilotRoute"}, {"fields", fields}};
        objects.push_back({{"id", "route"}, {"components", json::array({component})}});
    }
    for (const json& o : extra) objects.push_back(o);
    return {{"name", "autopilot_track"}, {"objects", objects}};
}

// A hazard block that slides across the road at `z` and back, every `period` seconds,
// `phase` of a period along at the start.
json slider(int n, float z, float period, float phase) {
    return json::parse(R"({"id": "slider_)" + std::to_string(n) +
                       R"(", "name": "Slider", "transform": {"position": [0, 0, )" + std::to_string(z) +
                       R"(]}, "components": [
        {"type": "BoxCollider", "fields": {"size": [2.6, 1.8, 1.7], "center": [0, 0.9, 0]}},
        {"type": "RigidBody", "fields": {"isKinematic": true, "useGravity": false}},
        {"type": "gameover_script"},
        {"type": "SineMover", "fields": {"amplitude": 5, "period": )" +
                       std::to_string(period) + R"(, "phase": )" + std::to_string(phase) + "}}]}");
}

json barrier(float z) {
    return json::parse(R"({"id": "wall", "name": "Roadblock", "transform": {"position": [0, 0, )" +
                       std::to_string(z) + R"(]}, "components": [
        {"type": "BoxCollider", "fields": {"size": [22, 1.4, 0.8], "center": [0, 0.7, 0]}},
        {"type": "gameover_script"}]})");
}

struct Drive {
    testing::ProgramResult program;
    json report;
    json autopilot;
};

Drive drive(const json& scene, double seconds) {
    testing::TempDir dir;
    std::ofstream(dir / "track.json") << scene.dump();
    Drive d;
    d.program = testing::runProgram(
        GREENLIGHT_BINARY, {"--headless", "--autopilot", "--scene", (dir / "track.json").string(),
                            "--seconds", std::to_string(seconds), "--frame-time", "0.02", "--data-dir",
                            (dir / "data").string(), "--report", "-", "--watch", "Gameover_panel"});
    EXPECT_EQ(d.program.status, 0) << d.program.err;
    d.report = json::parse(d.program.out, nullptr, false);
    if (d.report.is_discarded() || !d.report.contains("autopilot")) {
        ADD_FAILURE() << "no autopilot report: " << d.program.out << d.program.err;
        d.report = json::object();
        return d;
    }
    d.autopilot = d.report["autopilot"];
    return d;
}

TEST(Autopilot, DrivesTheRouteToTheFinishAndTheRunEnds) {
    const Drive d = drive(trackScene(300, 200, true), 60);
    EXPECT_EQ(d.autopilot["finished"], true) << d.autopilot.dump();
    EXPECT_EQ(d.autopilot["reason"], "finished");
    EXPECT_TRUE(d.autopilot["failedAt"].is_null());
    // 194 units from a standing start at no more than the route's 20 units/s.
    EXPECT_GT(d.autopilot["time"].get<double>(), 194.0 / 20);
    EXPECT_LT(d.autopilot["time"].get<double>(), 25);
    EXPECT_LT(d.report["unscaledTime"].get<double>(), 30) << "a headless run ends soon after the drive";
    EXPECT_EQ(d.report["errors"], 0);
}

TEST(Autopilot, TimesItsWayPastSlidersInsteadOfHittingThem) {
    // Five sliders out of step with each other: a drive that ignored them would meet
    // one. The route keeps to the lane each leaves free for longest, out at one side.
    json sliders = json::array();
    for (int i = 0; i < 5; ++i) sliders.push_back(slider(i, 50.0f + 25 * i, 3.0f, 0.2f * i));
    const Drive d = drive(trackScene(300, 200, true, sliders, 3), 90);
    EXPECT_EQ(d.autopilot["finished"], true) << d.autopilot.dump();
    EXPECT_EQ(d.report["watch"]["Gameover_panel"]["active"], false);
}

TEST(Autopilot, ReportsWhereAndWhyWhenTheWayIsBlockedForGood) {
    const Drive d = drive(trackScene(300, 200, true, json::array({barrier(100)})), 80);
    EXPECT_EQ(d.autopilot["finished"], false);
    EXPECT_NE(d.autopilot["reason"].get<std::string>().find("Roadblock"), std::string::npos)
        << d.autopilot.dump();
    ASSERT_TRUE(d.autopilot["failedAt"].is_array());
    const double z = d.autopilot["failedAt"][2].get<double>();
    EXPECT_LT(z, 100) << "it stopped short of the block";
    EXPECT_GT(z, 40);
    EXPECT_EQ(d.report["watch"]["Gameover_panel"]["active"], false) << "and never drove into it";
}

TEST(Autopilot, SaysSoWhenTheLevelHasNoRoute) {
    const Drive d = drive(trackScene(300, 200, false), 10);
    EXPECT_EQ(d.autopilot["finished"], false);
    EXPECT_EQ(d.autopilot["reason"], "the level has no autopilot route");
}

TEST(Autopilot, ARunThatEndsFirstIsNotFinished) {
    const Drive d = drive(trackScene(300, 200, true), 3);
    EXPECT_EQ(d.autopilot["finished"], false);
    EXPECT_EQ(d.autopilot["reason"], "the run ended before the finish");
    EXPECT_TRUE(d.autopilot["failedAt"].is_array());
}

}  // namespace
}  // namespace greenlight
