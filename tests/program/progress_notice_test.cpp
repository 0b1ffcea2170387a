// The player learns on screen, not only in the log, what became of their saved
// progress: a damaged file kept aside and a fresh start, or progress that will not be
// saved this time and why; a healthy store shows nothing, and OK takes the notice away.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game_files.hpp"
#include "support/run_program.hpp"
#include "support/temp_dir.hpp"

namespace greenlight {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// LD_PRELOAD has the dynamic loader bring the faults library into the game process ahead of its
// other libraries. The macro must expand to a string literal, as it is joined to the one before
// it.
const std::string kFaults = "LD_PRELOAD=" GREENLIGHT_FAULTS_LIBRARY;
// An AddressSanitizer build refuses to start when its runtime is not first among the loaded
// libraries, which a preloaded library causes; this turns that check off, and leak detection with
// it. Other builds ignore the variable.
const std::string kFaultAsan = "ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0";

// Another program holds the store's write lock, which keeps every reader out.
struct HeldLock {
    // Owned by this object and closed once in the destructor. A copy would close the same
    // connection twice, so build it in place.
    sqlite3* tool = nullptr;
    explicit HeldLock(const fs::path& file) {
        sqlite3_open(file.c_str(), &tool);
        // Needs a store that already has the prefs table. Rollback journalling matters because in
        // WAL mode an exclusive transaction still lets readers in. The transaction is left open on
        // purpose, so the lock lasts as long as the object.
        EXPECT_EQ(sqlite3_exec(tool,
                               "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 1; BEGIN EXCLUSIVE;"
                               "UPDATE prefs SET value = 1 WHERE key = 'Total_Coin';",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    // Closing the connection rolls the open transaction back, so the value 1 is never committed.
    ~HeldLock() { sqlite3_close(tool); }
};

TEST(ProgressNoticeInTheGame, EachOutcomeOfOpeningTheStoreIsShownInTheMenu) {
    struct Case {
        const char* name;
        std::vector<std::string> environment;  // with GREENLIGHT_FAULT_DIR added when faults are loaded
        bool damage = false;                   // the file is not a store
        bool lock = false;
        std::string timeline;
        std::vector<std::string> says;  // empty: no notice on screen
    };
    // The values are positional: name, environment, damage, lock, timeline, says.
    const std::vector<Case> cases = {
        {"healthy", {}, false, false, "", {}},
        {"damaged",
         {},
         true,
         false,
         "",
         {"could not be read", "progress starts fresh", "kept as progress.db.damaged-"}},
        {"read-only",
         {kFaults, "GREENLIGHT_FAULT_READ_ONLY=1"},
         false,
         false,
         "",
         {"Progress will not be saved this time", "the disk is read-only"}},
        {"full disk",
         {kFaults, "GREENLIGHT_FAULT_FULL=1"},
         false,
         false,
         "",
         {"Progress will not be saved this time", "the disk is full"}},
        {"locked", {}, false, true, "", {"Progress will not be saved this time", "locked"}},
        {"read-only, OK tapped",
         {kFaults, "GREENLIGHT_FAULT_READ_ONLY=1"},
         false,
         false,
         "0.5 tap @Dismiss\n",
         {}},
    };
    for (const Case& c : cases) {
        testing::TempDir dir;
        const fs::path data = dir / "data";
        // Comes before the damage and the lock: the one overwrites this file and the other updates
        // its prefs table.
        testing::prepareStore(data, {{"Total_Coin", 4200}});
        if (c.damage)
            std::ofstream(data / "progress.db", std::ios::binary | std::ios::trunc) << "not a store";
        // Declared after `dir` and so destroyed before it: the lock is held through the whole run
        // and its connection is closed before the folder object goes.
        std::optional<HeldLock> lock;
        if (c.lock) lock.emplace(data / "progress.db");
        std::vector<std::string> environment = c.environment;
        // Only the fault cases get these, so the other cases run with their environment unchanged.
        if (!environment.empty())
            environment.insert(environment.end(), {"GREENLIGHT_FAULT_DIR=" + data.string(), kFaultAsan});
        std::ofstream(dir / "input.txt") << c.timeline;

        auto r = testing::runProgram(
            GREENLIGHT_BINARY,
            {"--headless", "--data-dir", data.string(), "--input", (dir / "input.txt").string(), "--seconds",
             "1", "--watch", "Progress_Notice_Message", "--report", "-"},
            {environment});
        // A failed ASSERT returns from the whole test, so the cases after this one do not run; the
        // EXPECTs let the loop go on.
        ASSERT_EQ(r.status, 0) << c.name << r.err;
        const json report = json::parse(r.out, nullptr, false);
        ASSERT_TRUE(report.is_object()) << c.name << r.out;
        const json& shown = report["watch"]["Progress_Notice_Message"];
        EXPECT_EQ(report["scene"], 0) << c.name;
        if (c.says.empty()) {
            // The message must not exist at all, which is stricter than being hidden. The default
            // of true makes a report without the field fail instead of pass.
            EXPECT_EQ(shown.value("found", true), false) << c.name << ": " << shown.dump();
            continue;
        }
        ASSERT_EQ(shown.value("active", false), true) << c.name << ": " << shown.dump() << r.err;
        const std::string text = shown.value("text", "");
        // The full path of the data folder must not appear in the notice.
        EXPECT_EQ(text.find(data.string()), std::string::npos)
            << c.name << ": files by their names alone: " << text;
        for (const std::string& part : c.says)
            EXPECT_NE(text.find(part), std::string::npos) << c.name << ": " << text;
        // A damaged store starts again without coins, and the default 0 covers the absent key. The
        // others must still report the 4200 prepared above, in the locked case too, where the
        // uncommitted 1 must not show.
        EXPECT_EQ(report["store"].value("Total_Coin", 0), c.damage ? 0 : 4200) << c.name;
    }
}

}  // namespace
}  // namespace greenlight
