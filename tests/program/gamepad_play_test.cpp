// A player with only a gamepad: from the main menu into a level and down the road, the
// menus walked with the d-pad and A, the car driven with the triggers and the stick,
// Start to pause and B to drive on.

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

json play(std::vector<std::string> scene, const std::string& timeline, double seconds,
          const std::string& watch = "") {
    scene.insert(scene.end(), {"--seconds", std::to_string(seconds)});
    if (!watch.empty()) scene.insert(scene.end(), {"--watch", watch});
    return testing::runHeadless(scene, timeline).report;
}

TEST(GamepadPlay, FromTheMenuIntoALevelAndDownTheRoad) {
    const std::string timeline =
        "0.2 pad connect\n"
        "1 pad dpdown down\n1.1 pad dpdown up\n"  // the ring appears on PLAY
        "1.5 pad a down\n1.6 pad a up\n"          // PLAY: level selection, the ring on START
        "2.5 pad a down\n2.6 pad a up\n"          // START: level 1 loads
        "4 pad righttrigger 1\n"
        "8 pad leftx -1\n";
    const json r = play({"--scene", "0"}, timeline, 9.0);
    ASSERT_EQ(r["scene"], 1);
    const json& car = r["vehicle"];
    ASSERT_TRUE(car.is_object());
    EXPECT_GT(car["velocity"][2].get<double>(), 10.0) << "the trigger drives";
    EXPECT_LT(car["forward"][0].get<double>(), -0.05) << "the stick turned it left";
}

TEST(GamepadPlay, StartPausesAndBDrivesOn) {
    const std::string pause = "0.2 pad connect\n1 pad start down\n1.1 pad start up\n";
    const json paused = play({"--scene", "1"}, pause, 1.5, "Pause_panel");
    EXPECT_EQ(paused["watch"]["Pause_panel"]["active"], true);
    EXPECT_EQ(paused["timeScale"], 0);

    const json resumed = play({"--scene", "1"}, pause + "2 pad b down\n2.1 pad b up\n", 2.5, "Pause_panel");
    EXPECT_EQ(resumed["watch"]["Pause_panel"]["active"], false);
    EXPECT_EQ(resumed["timeScale"], 1);
}

}  // namespace
}  // namespace greenlight
