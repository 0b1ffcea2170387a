// Runs the built game binary headless, as players' tools and CI do.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "support/run_program.hpp"
#include "support/temp_dir.hpp"

namespace greenlight {
namespace {

using testing::runProgram;
using testing::TempDir;

// Creates the parent folders first because an ofstream does not make them, and content / "scenes"
// does not exist in a new folder. Binary mode keeps the bytes exact for later comparison. The
// stream is a temporary, so it is flushed and closed before the function returns and the game can
// read the whole file.
void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, with no error raised here.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// GoogleTest builds a new fixture object for each test, so `data` is not carried from one test to
// the next, while several runs inside one test share it.
class Host : public ::testing::Test {
protected:
    // Leaves the exit status unchecked, so that tests can also expect a run to fail.
    testing::ProgramResult run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data-dir", data.path().string()});
        return runProgram(GREENLIGHT_BINARY, args);
    }
    TempDir data;
};

TEST_F(Host, HeadlessRunOfTheMainMenuPrintsAReport) {
    auto r =
        run({"--headless", "--scene", "0", "--frames", "60", "--report", "-", "--watch", "no_such_object"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The whole of standard output must be one JSON document: parse throws on anything printed
    // before or after it, which fails the test.
    auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["scene"], 0);
    EXPECT_EQ(report["frames"], 60);
    // 60 frames reported as 1.0 s means a default step of 1/60 s per frame.
    EXPECT_NEAR(report["unscaledTime"].get<double>(), 1.0, 1e-6);
    EXPECT_EQ(report["timeScale"], 1);
    EXPECT_TRUE(report["store"].is_object());
    EXPECT_EQ(report["errors"], 0) << r.err;
    // Compares the complete object, so an extra field on an object that was not found would fail
    // too.
    EXPECT_EQ(report["watch"]["no_such_object"], (nlohmann::json{{"active", false}, {"found", false}}));
}

TEST_F(Host, TheReportGivesTheMeanMillisecondsOfEachPhaseOfTheFrame) {
    auto r = run({"--headless", "--scene", "1", "--frames", "30", "--report", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    // `profile` has to be a copy: the parsed document is a temporary that is gone after this
    // statement, and a reference into it would dangle.
    const auto profile = nlohmann::json::parse(r.out)["profile"];
    ASSERT_TRUE(profile.is_object()) << r.out;
    for (const char* phase : {"input", "start", "physics", "update", "routines", "scheduled", "lateUpdate",
                              "destroy", "sceneSwitch", "audio", "render"}) {
        // Must come before the lookup below, since operator[] on a const json is undefined for a
        // missing key.
        ASSERT_TRUE(profile.contains(phase)) << phase;
        EXPECT_GE(profile[phase].get<double>(), 0) << phase;
    }
    EXPECT_GT(profile["physics"].get<double>(), 0) << "a level steps its bodies every frame";
}

TEST_F(Host, SecondsStopTheRunOnTheUnscaledClock) {
    auto r = run({"--headless", "--seconds", "0.5", "--frame-time", "0.01", "--report", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto report = nlohmann::json::parse(r.out);
    // 0.5 s at 0.01 s a frame is 50 frames. The count is exact, so a rounding slip in the summed
    // time that ended the run at 49 or 51 would fail.
    EXPECT_EQ(report["frames"], 50);
}

TEST_F(Host, ABrokenSceneFileStopsTheStartNamingFileAndLine) {
    TempDir content;
    writeFile(content / "scenes" / "build_list.json", R"(["main_menu.json"])");
    // The stray comma stands on the third line of this text, after the lines with the opening
    // brace and "objects", hence the ":3:" expected below.
    writeFile(content / "scenes" / "main_menu.json", "{\n  \"objects\": [\n    {\"id\": \"a\",, }\n  ]\n}\n");
    auto r = run({"--headless", "--content", content.path().string(), "--frames", "1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("main_menu.json:3:"), std::string::npos) << r.err;
}

TEST_F(Host, AGarbageSaveIsKeptAsideAndAFreshStoreIsUsed) {
    const std::string garbage = "this is not a database, it is a shopping list\n";
    writeFile(data / "progress.db", garbage);

    auto r = run({"--headless", "--frames", "1", "--report", "-"});
    ASSERT_EQ(r.status, 0) << r.err;

    std::filesystem::path keptAside;
    // The trailing dot in the prefix keeps the new progress.db itself from matching.
    for (auto& entry : std::filesystem::directory_iterator(data.path()))
        if (entry.path().filename().string().starts_with("progress.db.")) keptAside = entry.path();
    ASSERT_FALSE(keptAside.empty()) << r.err;
    EXPECT_EQ(readFile(keptAside), garbage);
    EXPECT_NE(r.err.find(keptAside.filename().string()), std::string::npos)
        << "the player is told where: " << r.err;

    // Read-only without the create flag, so a missing store is an error instead of being made
    // here. SQLite reads the file only at the first query, so it is the SELECT that proves a real
    // database with a prefs table; an empty table passes.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((data / "progress.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "SELECT key, value FROM prefs", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(Host, StartErrorsAndBadCommandLinesHaveTheirOwnExitStatus) {
    TempDir files;
    writeFile(files / "drive.txt", "0.5 key up down\n1.0 key upp up\n");
    auto badKey = run({"--headless", "--frames", "1", "--input", (files / "drive.txt").string()});
    EXPECT_EQ(badKey.status, 1);
    EXPECT_NE(badKey.err.find("drive.txt:2"), std::string::npos) << badKey.err;
    EXPECT_NE(badKey.err.find("upp"), std::string::npos) << badKey.err;

    // 99 is a well-formed option value that fails only when the scene is looked up, so it gives
    // status 1; "many" is not a number and gives 2.
    auto missingScene = run({"--headless", "--frames", "1", "--scene", "99"});
    EXPECT_EQ(missingScene.status, 1) << missingScene.err;

    auto badOption = run({"--headless", "--frames", "many"});
    EXPECT_EQ(badOption.status, 2);
}

TEST_F(Host, AnOutputThatCannotBeWrittenFailsTheRunWithTheReason) {
    // On Linux /dev/full opens normally and refuses every write for lack of space, so the run has
    // to notice a failed write or flush, not a failed open.
    for (const char* option : {"--report", "--record"}) {
        auto full = run({"--headless", "--frames", "2", option, "/dev/full"});
        EXPECT_EQ(full.status, 1) << option;
        EXPECT_NE(full.err.find("/dev/full: No space left on device"), std::string::npos)
            << option << full.err;
    }
}

TEST_F(Host, ARecordedRunPlaysBackTheSame) {
    TempDir files;
    // Up is never released, so the car keeps accelerating to the end. At 1/60 s a frame the 120
    // frames last 2 s, which leaves room for the last event at 1.4 s.
    writeFile(files / "drive.txt",
              "0.2 key up down\n0.5 mouse left down 100 600\n0.8 mouse left up 100 600\n"
              "1 pointer 4 down 1100 500\n1.2 pointer 4 move 1150 560\n1.4 pointer 4 up 1150 560\n");
    auto recorded =
        run({"--headless", "--scene", "1", "--frames", "120", "--input", (files / "drive.txt").string(),
             "--record", (files / "recorded.txt").string(), "--report", "-"});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    auto replayed = run({"--headless", "--scene", "1", "--frames", "120", "--input",
                         (files / "recorded.txt").string(), "--report", "-"});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    const auto first = nlohmann::json::parse(recorded.out)["vehicle"];
    const auto second = nlohmann::json::parse(replayed.out)["vehicle"];
    ASSERT_FALSE(first.is_null());
    // Exact equality, with no tolerance: an event replayed even one frame off could move the car
    // and fail this.
    EXPECT_EQ(first["position"], second["position"]) << "the recording holds everything the run was given";
    EXPECT_GT(first["position"][2].get<double>(), 5.0) << "the car drove";
}

}  // namespace
}  // namespace greenlight
