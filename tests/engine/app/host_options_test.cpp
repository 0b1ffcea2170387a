/*
 * Parses command lines as main would receive them and checks which of two results comes back: the
 * options of a run, or an exit with a status and a text. Help and version exit with 0, a command
 * line that cannot be used exits with 2 and names the reason. Most tests take the expected
 * alternative with std::get, which throws and so fails the test if the parser chose the other one.
 */
#include "engine/app/host_options.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace greenlight {
namespace {

// Puts the program's name in front, since argument 0 is not an option, and passes /content as the
// default content folder.
std::variant<HostOptions, HostExit> parse(std::vector<const char*> args) {
    args.insert(args.begin(), "greenlight");
    return parseHostOptions(static_cast<int>(args.size()), args.data(), "/content");
}

TEST(HostOptions, SceneIsANumberOrAFile) {
    auto byNumber = std::get<HostOptions>(parse({"--scene", "17"}));
    // One option fills one of two fields: 17 sets the index and leaves the file empty, a path does
    // the reverse.
    EXPECT_EQ(byNumber.sceneIndex, 17);
    EXPECT_FALSE(byNumber.sceneFile);

    auto byFile = std::get<HostOptions>(parse({"--scene", "content/scenes/sandbox.json"}));
    EXPECT_FALSE(byFile.sceneIndex);
    EXPECT_EQ(byFile.sceneFile, std::filesystem::path("content/scenes/sandbox.json"));
}

TEST(HostOptions, ReadsTheRunControlsOfAHeadlessTest) {
    auto o =
        std::get<HostOptions>(parse({"--headless", "--frames", "60", "--report", "-", "--watch",
                                     "Finish_panel,@SteeringWheel", "--data-dir", "/tmp/d", "--offline"}));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 60);
    EXPECT_EQ(o.reportFile, "-");
    // The value is split at the comma, and the @ stays part of the second name.
    EXPECT_EQ(o.watch, (std::vector<std::string>{"Finish_panel", "@SteeringWheel"}));
    EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/d"));
    EXPECT_TRUE(o.offline);
    // No --content was given, so this is the default that the helper passed in.
    EXPECT_EQ(o.contentDir, std::filesystem::path("/content"));
}

TEST(HostOptions, TheLongestSaneRunsAndTheReportOnStandardOutputAreAccepted) {
    auto o = std::get<HostOptions>(parse({"--frames", "100000000", "--report", "-", "--frame-time", "1"}));
    // These values are accepted as given; the table of bad command lines holds a longer frame
    // count that is refused.
    EXPECT_EQ(o.frames, 100000000);
    EXPECT_EQ(o.frameTime, 1.0);
    EXPECT_EQ(std::get<HostOptions>(parse({"--seconds", "1e7"})).seconds, 1e7);
}

TEST(HostOptions, WindowSize) {
    auto o = std::get<HostOptions>(parse({"--window", "720x1280"}));
    // The width comes before the x, so 720x1280 is an upright window.
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
}

TEST(HostOptions, HelpAndVersionExitZero) {
    auto help = std::get<HostExit>(parse({"--help"}));
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.text.find("--headless"), std::string::npos);
    auto version = std::get<HostExit>(parse({"--version"}));
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.text.find("greenlight"), std::string::npos);
}

TEST(HostOptions, BadCommandLinesExitTwoWithAReason) {
    // Each row pairs a command line with a piece of text that the refusal must contain, so the
    // rest of the wording can change freely.
    struct Case {
        std::vector<const char*> args;
        const char* mentions;
    };
    // Some rows are wrong only in combination: --frames 10 and --seconds 3 are each well formed,
    // but one excludes the other.
    const Case cases[] = {
        {{"--no-such-option"}, "no-such-option"},
        {{"--frames", "ten"}, "--frames"},
        {{"--frames", "10", "--seconds", "3"}, "excludes"},
        {{"--window", "big"}, "--window"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot"},
        {{"--frame-time", "0"}, "--frame-time"},
        // Values that cannot work: NaN gets past plain range checks.
        {{"--frame-time", "nan"}, "--frame-time: expected a number from 0.0001 to 1, got nan"},
        {{"--seconds", "nan"}, "--seconds: expected a number"},
        {{"--seconds", "inf"}, "--seconds: expected a number"},
        {{"--frames", "99999999999999"}, "--frames"},
        {{"--scene", "-1"}, "--scene -1: a scene number is a whole number from 0"},
        {{"--scene", ""}, "--scene needs a scene number or a scene file"},
        {{"--data-dir", ""}, "--data-dir needs a folder name"},
        {{"--content", ""}, "--content needs a folder name"},
        {{"--input", ""}, "--input needs a file name"},
        // Outputs that cannot be written are found before the run, not after it.
        {{"--report", "/no/such/folder/report.json"},
         "--report /no/such/folder/report.json: the folder /no/such/folder does not exist"},
        {{"--record", "/no/such/folder/run.txt"}, "--record /no/such/folder/run.txt: the folder"},
        {{"--screenshot", "/no/such/folder/a.png"}, "--screenshot /no/such/folder/a.png: the folder"},
        {{"--report", "/"}, "is a folder, not a file"},
        {{"--report", ""}, "--report needs a file name"},
    };
    for (const auto& c : cases) {
        auto result = parse(c.args);
        // This has to stop the test before the std::get below, which would throw if the command
        // line had been accepted.
        ASSERT_TRUE(std::holds_alternative<HostExit>(result)) << c.mentions;
        const auto& exit = std::get<HostExit>(result);
        EXPECT_EQ(exit.status, 2) << c.mentions;
        EXPECT_NE(exit.text.find(c.mentions), std::string::npos) << exit.text;
    }
}

}  // namespace
}  // namespace greenlight
