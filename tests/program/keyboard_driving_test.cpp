// The arrow keys on the real levels, as a desktop player drives: a tap is a small
// correction that keeps the car on the road, a hold turns it, and a key already held
// while a level loads drives the car as soon as the level starts.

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

constexpr double kRoadHalfWidth = 5.0;  // level 1's asphalt, either side of x = 0
constexpr double kCarHalfWidth = 0.9;
// Level 1's first car reaches 20 units/s after this long on full pedal (from rest).
constexpr double kAtTwentyUnits = 2.8;

json run(std::vector<std::string> extra, const std::string& timeline, double seconds) {
    extra.insert(extra.end(), {"--seconds", std::to_string(seconds)});
    return testing::runHeadless(extra, timeline).report;
}

// Degrees to the left of the road's direction (+z).
double headingLeft(const json& vehicle) {
    const json& f = vehicle["forward"];
    return -std::atan2(f[0].get<double>(), f[2].get<double>()) * 180.0 / 3.14159265358979;
}

double speed(const json& vehicle) {
    const json& v = vehicle["velocity"];
    return std::hypot(v[0].get<double>(), v[2].get<double>());
}

// Full pedal from the start; Left from 20 units/s for `held` seconds; the car as it
// is `after` seconds past the release.
json tapLeft(double held, double after) {
    char timeline[160];
    std::snprintf(timeline, sizeof timeline, "0 key up down\n%.3f key left down\n%.3f key left up\n",
                  kAtTwentyUnits, kAtTwentyUnits + held);
    return run({"--scene", "1"}, timeline, kAtTwentyUnits + held + after)["vehicle"];
}

TEST(KeyboardDriving, ATapIsASmallCorrectionThatKeepsTheCarOnTheRoad) {
    const json before = run({"--scene", "1"}, "0 key up down\n", kAtTwentyUnits)["vehicle"];
    ASSERT_TRUE(before.is_object());
    EXPECT_NEAR(speed(before), 20, 1.0) << "the tap starts at 20 units/s";

    for (double after : {0.5, 2.0}) {
        SCOPED_TRACE("seconds after the release: " + std::to_string(after));
        const json car = tapLeft(0.2, after);
        ASSERT_TRUE(car.is_object()) << "no crash";
        const double turned = headingLeft(car) - headingLeft(before);
        EXPECT_GT(turned, 0.2) << "the tap steers left";
        EXPECT_LT(turned, 5.0) << "and only a little";
        EXPECT_LT(std::fabs(car["position"][0].get<double>()), kRoadHalfWidth - kCarHalfWidth)
            << "on the road";
    }
}

TEST(KeyboardDriving, AHeldArrowTurnsTheCarAsFarAsABendNeeds) {
    // Level 1's bends need about 25 degrees a second at 20 units/s (radius 45).
    const json start = run({"--scene", "1"}, "0 key up down\n", kAtTwentyUnits)["vehicle"];
    const json car = tapLeft(1.5, 0.0);
    ASSERT_TRUE(car.is_object());
    EXPECT_GT(headingLeft(car) - headingLeft(start), 25.0);
}

TEST(KeyboardDriving, UpHeldWhileTheLevelLoadsDrivesAsSoonAsItStarts) {
    // Up goes down on the level selection panel and stays down through the load.
    const json report =
        run({"--scene", "0"},
            "1 tap @Level_selection\n2 tap @Select_Level:1\n2.5 key up down\n3 tap @Lvl_srt\n", 8);
    ASSERT_EQ(report["scene"], 1);
    const json& car = report["vehicle"];
    ASSERT_TRUE(car.is_object());
    EXPECT_GT(car["velocity"][2].get<double>(), 10.0) << "the held key counts as held in the new level";
}

}  // namespace
}  // namespace greenlight
