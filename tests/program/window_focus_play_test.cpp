// The game's window going to the background during a level, as a phone app leaving the
// screen: the level stops on its pause panel and waits there when the player is back.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "headless_run.hpp"

namespace greenlight {
namespace {

using nlohmann::json;

json run(int scene, const std::string& timeline, double seconds) {
    return testing::runHeadless({"--scene", std::to_string(scene), "--seconds", std::to_string(seconds),
                                 "--watch", "Pause_panel,Gameover_panel"},
                                timeline)
        .report;
}

TEST(WindowFocusPlay, ALevelLeftInTheBackgroundWaitsOnItsPausePanel) {
    const std::string away = "0.5 key up down\n2 window blur\n";
    const json gone = run(1, away, 3.0);
    EXPECT_EQ(gone["watch"]["Pause_panel"]["active"], true);
    EXPECT_EQ(gone["timeScale"], 0) << "the simulation stopped";

    const json back = run(1, away + "3 window focus\n", 4.0);
    EXPECT_EQ(back["watch"]["Pause_panel"]["active"], true) << "the player resumes when ready";
    EXPECT_EQ(back["timeScale"], 0);

    const json resumed =
        run(1, away + "3 window focus\n3.5 key up up\n4 key escape down\n4.1 key escape up\n", 4.5);
    EXPECT_EQ(resumed["watch"]["Pause_panel"]["active"], false);
    EXPECT_EQ(resumed["timeScale"], 1);
}

TEST(WindowFocusPlay, TheGameOverIsNotCoveredByAPause) {
    // Level 4 straight on: the crash comes at about 7 s.
    const json r = run(4, "0.5 key up down\n9 window blur\n", 9.5);
    EXPECT_EQ(r["watch"]["Gameover_panel"]["active"], true);
    EXPECT_EQ(r["watch"]["Pause_panel"]["active"], false);
}

}  // namespace
}  // namespace greenlight
