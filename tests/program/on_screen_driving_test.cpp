// The sandbox driven through its on-screen pedal and wheel, by the host's input
// timeline, as a touch player would: fingers on widgets found by their bindings and by
// the wheel's reported place on the screen.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/run_program.hpp"
#include "support/temp_dir.hpp"

namespace greenlight {
namespace {

class OnScreenDriving : public ::testing::Test {
protected:
    nlohmann::json run(const std::string& timeline, double seconds, const std::string& watch = "") {
        auto file = dir / "timeline.txt";
        std::ofstream(file) << timeline;
        std::vector<std::string> args{"--headless",
                                      "--data-dir",
                                      (dir / "data").string(),
                                      "--scene",
                                      std::string(GREENLIGHT_CONTENT_DIR) + "/scenes/sandbox.json",
                                      "--input",
                                      file.string(),
                                      "--seconds",
                                      std::to_string(seconds),
                                      "--report",
                                      "-"};
        if (!watch.empty()) args.insert(args.end(), {"--watch", watch});
        auto r = testing::runProgram(GREENLIGHT_BINARY, args);
        EXPECT_EQ(r.status, 0) << r.err;
        auto report = nlohmann::json::parse(r.out, nullptr, false);
        EXPECT_FALSE(report.is_discarded()) << r.out;
        EXPECT_EQ(report["errors"], 0) << r.err;
        EXPECT_EQ(report["warnings"], 0) << r.err;
        return report;
    }
    // Degrees, positive to the right of +z.
    static double heading(const nlohmann::json& vehicle) {
        const auto& f = vehicle["forward"];
        return std::atan2(f[0].get<double>(), f[2].get<double>()) * 180.0 / 3.14159265358979;
    }
    // A finger line of the timeline at `degrees` round a centre: 0 straight below it,
    // growing clockwise on the screen (y grows downward).
    static std::string finger(double time, const char* action, double cx, double cy, double degrees) {
        const double r = degrees * 3.14159265358979 / 180.0;
        char line[128];
        std::snprintf(line, sizeof line, "%.3f pointer 7 %s %.1f %.1f\n", time, action, cx - 90 * std::sin(r),
                      cy + 90 * std::cos(r));
        return line;
    }
    testing::TempDir dir;
};

TEST_F(OnScreenDriving, HoldingTheForwardPedalDrivesForward) {
    auto report = run("0 press @VehicleAccelForward:1\n3 release @VehicleAccelForward:1\n", 3.0);
    const auto& car = report["vehicle"];
    ASSERT_FALSE(car.is_null());
    EXPECT_GT(car["velocity"][2].get<double>(), 10.0);
    EXPECT_TRUE(car["grounded"].get<bool>());
}

TEST_F(OnScreenDriving, AQuarterTurnOfTheWheelClockwiseTurnsTheCarRight) {
    auto layout = run("", 0.1, "@SteeringWheel");
    const auto& wheel = layout["watch"]["@SteeringWheel"];
    ASSERT_TRUE(wheel["active"].get<bool>()) << wheel;
    const double cx = wheel["position"][0].get<double>();
    const double cy = wheel["position"][1].get<double>();
    // The centre of the turn is the middle of the wheel's rectangle, and the finger's
    // circle of 90 px lies on it.
    const auto& rect = wheel["rect"];
    EXPECT_NEAR(rect[0].get<double>() + rect[2].get<double>() / 2, cx, 1.0);
    EXPECT_NEAR(rect[1].get<double>() + rect[3].get<double>() / 2, cy, 1.0);
    ASSERT_GT(std::min(rect[2].get<double>(), rect[3].get<double>()), 2 * 90.0);

    std::ostringstream timeline;
    timeline << "0 press @VehicleAccelForward:1\n";
    timeline << finger(1.0, "down", cx, cy, 0);
    for (int step = 1; step <= 6; ++step) timeline << finger(1.0 + 0.05 * step, "move", cx, cy, 15.0 * step);
    timeline << finger(2.5, "up", cx, cy, 90);
    auto report = run(timeline.str(), 3.0);
    ASSERT_FALSE(report["vehicle"].is_null());
    const double h = heading(report["vehicle"]);
    EXPECT_GT(h, 10.0);
    EXPECT_LT(h, 170.0);
}

TEST_F(OnScreenDriving, TheWheelShowsTheArrowKeysTurnAndSpinsBack) {
    // While Left is held the wheel image is turned counter-clockwise: its bounds grow
    // from the upright square. Let go, it stands upright again.
    const std::string watch = "@SteeringWheel";
    auto upright = run("", 0.1, watch)["watch"][watch]["rect"];
    auto held = run("0 key left down\n", 0.1, watch)["watch"][watch]["rect"];
    auto released = run("0 key left down\n0.1 key left up\n", 1.0, watch)["watch"][watch]["rect"];
    EXPECT_GT(held[2].get<double>(), upright[2].get<double>() + 10);
    EXPECT_NEAR(released[2].get<double>(), upright[2].get<double>(), 0.5);
}

}  // namespace
}  // namespace greenlight
