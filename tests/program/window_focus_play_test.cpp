// The game's window going to the background during a level, as a phone app leaving the
// screen: the level stops on its pause panel and waits there when the player is back.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/run_program.hpp"
#include "support/temp_dir.hpp"

namespace greenlight {
namespace {

using nlohmann::json;

json run(int scene, const std::string& timeline, double seconds) {
    testing::TempDir dir;
    std::ofstream(dir / "timeline.txt") << timeline;
    auto r = testing::runProgram(
        GREENLIGHT_BINARY,
        {"--headless", "--data-dir", (dir / "data").string(), "--scene", std::to_string(scene), "--input",
         (dir / "timeline.txt").string(), "--seconds", std::to_string(seconds), "--report", "-", "--watch",
         "Pause_panel,Gameover_panel"});
    EXPECT_EQ(r.status, 0) << r.err;
    json report = json::parse(r.out, nullptr, false);
    EXPECT_FALSE(report.is_discarded()) << r.out << r.err;
    return report.is_discarded() ? json::object() : report;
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
