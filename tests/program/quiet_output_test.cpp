// What a player's terminal shows: a normal run keeps the game's debug messages and the
// sound libraries' own complaints to itself; --verbose (or GREENLIGHT_VERBOSE=1) shows
// the debug messages for a developer.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/run_program.hpp"
#include "support/temp_dir.hpp"
#include "support/windowed_program.hpp"

namespace greenlight {
namespace {

using testing::ProgramResult;

constexpr const char* kCoinDebugLine = " Get_coins.coin_Collide_with_car ";

// Level 1 with full pedal for long enough to pick up its first coins.
ProgramResult driveThroughCoins(const std::vector<std::string>& envArgs,
                                const std::vector<std::string>& extra) {
    testing::TempDir dir;
    std::ofstream(dir / "timeline.txt") << "0.2 key up down\n";
    std::vector<std::string> args{"--headless", "--data-dir", (dir / "data").string(),
                                  "--scene",    "1",          "--seconds",
                                  "6",          "--input",    (dir / "timeline.txt").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return testing::runWithEnvironment(envArgs, GREENLIGHT_BINARY, args);
}

TEST(QuietOutput, DebugMessagesShowOnlyWhenAskedFor) {
    struct Case {
        const char* how;
        std::vector<std::string> env;
        std::vector<std::string> args;
        bool shown;
    };
    const Case cases[] = {
        {"a normal run", {"-u", "GREENLIGHT_VERBOSE"}, {}, false},
        {"GREENLIGHT_VERBOSE=0", {"GREENLIGHT_VERBOSE=0"}, {}, false},
        {"--verbose", {"-u", "GREENLIGHT_VERBOSE"}, {"--verbose"}, true},
        {"GREENLIGHT_VERBOSE=1", {"GREENLIGHT_VERBOSE=1"}, {}, true},
    };
    for (const Case& c : cases) {
        const ProgramResult r = driveThroughCoins(c.env, c.args);
        ASSERT_EQ(r.status, 0) << c.how << ": " << r.err;
        EXPECT_EQ(r.err.find(kCoinDebugLine) != std::string::npos, c.shown) << c.how << ":\n" << r.err;
        if (!c.shown) {
            EXPECT_EQ(r.err.find("debug:"), std::string::npos) << c.how << ":\n" << r.err;
        }
    }
}

TEST(QuietOutput, OpeningTheSpeakersPrintsNoSoundLibraryLines) {
    // Without a sound card ALSA and OpenAL Soft each have their say; only the game's one
    // warning may remain. With a sound card there is nothing to silence.
    testing::TempDir data;
    const ProgramResult r = testing::runWindowed(
        GREENLIGHT_BINARY, {"--data-dir", data.path().string(), "--scene", "1", "--frames", "3"});
    if (testing::noVideoAtAll(r)) GTEST_SKIP() << "no X server and no offscreen GL here: " << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("AL lib"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("debug:"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace greenlight
