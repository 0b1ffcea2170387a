/*
 * Exercises the store through real files: values are written, the store is closed, killed or
 * obstructed, and the result is read back by a new store or a plain SQLite connection. The fixture
 * gives each test its own folder and a helper that opens the file and expects no complaint. Tests
 * that need a dying process or a resource limit run the store in a forked child and judge it by
 * its wait status, then open the same file in the parent. Log capture starts after opening, so
 * only messages from the steps under test are counted.
 */
#include "engine/store/progress_store.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <climits>
#include <csignal>
#include <cstdio>

#include "engine/store/store_files.hpp"
#include "support/temp_dir.hpp"

namespace greenlight {
namespace {

namespace fs = std::filesystem;
using testing::CapturedLog;
using testing::queryRows;
using testing::runInChild;
using testing::runSql;
using testing::TempDir;

class ProgressStoreFile : public ::testing::Test {
protected:
    ProgressStore openExpectingSuccess() {
        ProgressStoreOpening opening = ProgressStore::open(file);
        EXPECT_EQ(opening.outcome, StoreOpenOutcome::Opened) << opening.message;
        EXPECT_EQ(opening.message, "");
        // The move is needed because a member of a local is returned, which is not moved
        // implicitly as a whole local would be.
        return std::move(opening.store);
    }

    TempDir dir;
    fs::path file = dir / "progress.db";
};

TEST_F(ProgressStoreFile, ValuesSurviveClosingAndReopening) {
    {
        ProgressStore store = openExpectingSuccess();
        EXPECT_TRUE(store.writeInt("Total_Coin", 150));
        // Writing a key again replaces its value; 200 and not 150 must come back.
        EXPECT_TRUE(store.writeInt("Total_Coin", 200));
        EXPECT_TRUE(store.writeInt("PrchasedVehicle12", 1));
        EXPECT_TRUE(store.writeInt("Lowest", INT_MIN));
        EXPECT_TRUE(store.writeInt("Highest", INT_MAX));
    }
    ProgressStore store = openExpectingSuccess();
    EXPECT_EQ(store.readInt("Total_Coin"), 200);
    EXPECT_EQ(store.readInt("PrchasedVehicle12"), 1);
    EXPECT_EQ(store.readInt("Lowest"), INT_MIN);
    EXPECT_EQ(store.readInt("Highest"), INT_MAX);
    EXPECT_EQ(store.file(), file);
}

TEST(ProgressStore, AbsentKeysReadZeroAndKeysAreCaseSensitive) {
    ProgressStore store = ProgressStore::inMemory();
    EXPECT_EQ(store.readInt("Total_Coin"), 0);
    store.writeInt("Total_Coin", 50);
    store.writeInt("PrchasedVehicle1", 1);
    EXPECT_EQ(store.readInt("Total_Coin"), 50);
    // Near misses of the stored keys: other case, a trailing space or newline, the empty key, and
    // a longer key that begins with the stored PrchasedVehicle1.
    for (const char* other :
         {"total_coin", "TOTAL_COIN", "Total_Coin ", "Total_Coin\n", "", "PrchasedVehicle10"}) {
        EXPECT_EQ(store.readInt(other), 0) << "key \"" << other << "\"";
    }
    EXPECT_TRUE(store.file().empty());
}

TEST_F(ProgressStoreFile, CreatesMissingFoldersAndATableAnySqliteClientReads) {
    // Redirects the fixture's path before the helper uses it; neither of the two folders exists
    // yet.
    file = dir / "data" / "greenlight" / "progress.db";
    ProgressStore store = openExpectingSuccess();
    store.writeInt("Current_Car", 3);
    store.writeInt("Level_index_number", 41);

    // Read while the game still has the store open, as a tool would.
    EXPECT_EQ(queryRows(file, "SELECT key, value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"Current_Car|3", "Level_index_number|41"}));
    // The columns are name, type, not-null flag and primary key position, so key|TEXT|0|1 is the
    // primary key without an explicit NOT NULL. The name notnull is quoted because it is also an
    // SQL operator in SQLite.
    EXPECT_EQ(queryRows(file, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')"),
              (std::vector<std::string>{"key|TEXT|0|1", "value|INTEGER|1|0"}));
}

TEST_F(ProgressStoreFile, ReadsAStorePreparedByATool) {
    ASSERT_EQ(runSql(file,
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                     "INSERT INTO prefs VALUES ('Total_Coin', 5000), ('Current_Level_number_lock', 39);"),
              "");
    ProgressStore store = openExpectingSuccess();
    EXPECT_EQ(store.readInt("Total_Coin"), 5000);
    EXPECT_EQ(store.readInt("Current_Level_number_lock"), 39);
    store.writeInt("Current_Car", 2);
    EXPECT_EQ(store.entries(),
              (std::map<std::string, int>{
                  {"Current_Car", 2}, {"Current_Level_number_lock", 39}, {"Total_Coin", 5000}}));
}

TEST_F(ProgressStoreFile, ValuesThatAreNotThirtyTwoBitIntegersReadZeroWithOneWarningEach) {
    // SQLite's INTEGER columns keep what they cannot convert without loss, so 'red' stays text and
    // 2.5 stays a real. 5000000000 is a valid SQLite integer but exceeds the 32-bit maximum of
    // 2147483647.
    ASSERT_EQ(runSql(file,
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                     "INSERT INTO prefs VALUES ('Total_Coin', 5000000000), ('Current_Car', 'red'),"
                     "('Level_index_number', 2.5), ('Current_Level_number', 7);"),
              "");
    ProgressStore store = openExpectingSuccess();
    CapturedLog log;
    for (const char* key : {"Total_Coin", "Current_Car", "Level_index_number"}) {
        EXPECT_EQ(store.readInt(key), 0) << key;
        // The second read must give 0 again without a second warning: six bad reads leave three
        // warnings, and the call to entries() below adds none.
        EXPECT_EQ(store.readInt(key), 0) << key;
    }
    EXPECT_EQ(store.readInt("Current_Level_number"), 7);
    EXPECT_EQ(
        store.entries(),
        (std::map<std::string, int>{
            {"Current_Car", 0}, {"Current_Level_number", 7}, {"Level_index_number", 0}, {"Total_Coin", 0}}));

    ASSERT_EQ(log.count(LogLevel::Warning), 3);
    EXPECT_NE(log.entries[0].text.find("\"Total_Coin\" is 5000000000"), std::string::npos)
        << log.entries[0].text;
    EXPECT_NE(log.entries[1].text.find("\"Current_Car\" is red"), std::string::npos) << log.entries[1].text;
    EXPECT_NE(log.entries[2].text.find(file.string()), std::string::npos) << log.entries[2].text;
}

TEST_F(ProgressStoreFile, AWriteIsOnDiskWhenTheProcessIsKilledRightAfterIt) {
    const int status = runInChild([&] {
        ProgressStoreOpening opening = ProgressStore::open(file);
        if (opening.outcome != StoreOpenOutcome::Opened) return 1;
        opening.store.writeInt("Total_Coin", 100);
        opening.store.writeInt("Total_Coin", 350);
        // SIGKILL cannot be caught, so no destructor or SQLite close runs; the return after it is
        // reached only if the signal could not be sent.
        kill(getpid(), SIGKILL);
        return 2;
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child wait status " << status;
    // A clean close would have folded the log into the file and removed it.
    EXPECT_TRUE(fs::exists(dir / "progress.db-wal"));

    ProgressStore store = openExpectingSuccess();
    EXPECT_EQ(store.readInt("Total_Coin"), 350);
}

TEST_F(ProgressStoreFile, AFolderThatCannotBeCreatedGivesAStoreInMemoryAndSaysSo) {
    // A regular file stands where a folder is needed, so creating the folders below it must fail.
    testing::writeBytes(dir / "blocker", "a file where the data folder should be");
    ProgressStoreOpening opening = ProgressStore::open(dir / "blocker" / "greenlight" / "progress.db");

    EXPECT_EQ(opening.outcome, StoreOpenOutcome::NotSaved);
    EXPECT_NE(opening.message.find((dir / "blocker" / "greenlight").string()), std::string::npos)
        << opening.message;
    EXPECT_NE(opening.message.find("not be saved"), std::string::npos) << opening.message;
    EXPECT_TRUE(opening.store.file().empty());
    EXPECT_TRUE(opening.store.writeInt("Total_Coin", 10));
    EXPECT_EQ(opening.store.readInt("Total_Coin"), 10);
    EXPECT_EQ(testing::readBytes(dir / "blocker"), "a file where the data folder should be");
}

TEST_F(ProgressStoreFile, RemovingTheFileWhileRunningMakesWritesReportFailureOnce) {
    ProgressStore store = openExpectingSuccess();
    ASSERT_TRUE(store.writeInt("Total_Coin", 100));
    // On POSIX an open file lives on after its name is removed, so SQLite's writes could still
    // succeed on data nobody can reopen; the store has to report them as failed.
    fs::remove(file);

    CapturedLog log;
    EXPECT_FALSE(store.writeInt("Total_Coin", 150));
    EXPECT_FALSE(store.writeInt("Current_Car", 2));
    // The run goes on with what the player did.
    EXPECT_EQ(store.readInt("Total_Coin"), 150);
    EXPECT_EQ(store.readInt("Current_Car"), 2);

    // Two writes failed, but one error is logged.
    ASSERT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_NE(log.entries[0].text.find(file.string()), std::string::npos) << log.entries[0].text;
}

// A file size limit makes the log's next append fail the way a full disk does.
TEST_F(ProgressStoreFile, AFailedWriteIsReportedKeptForTheRunAndSavedWithTheNextGoodWrite) {
    // The child's result travels as its exit status, since expectations failing there would not
    // reach the parent's test. Each value names the step that went wrong, and Passed is 0.
    enum ChildResult {
        Passed,
        OpenFailed,
        FirstWriteFailed,
        FullWriteSucceeded,
        UnsavedValueLost,
        NotLogged,
        LaterWriteFailed,
        RecoveryNotLogged
    };
    const int status = runInChild([&]() -> int {
        ProgressStoreOpening opening = ProgressStore::open(file);
        if (opening.outcome != StoreOpenOutcome::Opened) return OpenFailed;
        ProgressStore& store = opening.store;
        // This write also brings the log into being, whose size sets the limit below.
        if (!store.writeInt("Current_Car", 1)) return FirstWriteFailed;

        // Exceeding the limit raises SIGXFSZ, which kills the process by default; when it is
        // ignored, the write call fails with an error instead.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // The soft limit equals the log's present size, so existing bytes can be rewritten but
        // none appended. The hard limit is left alone, because an unprivileged process could not
        // raise it again afterwards.
        const rlimit full{static_cast<rlim_t>(fs::file_size(dir / "progress.db-wal")), limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
        CapturedLog log;
        if (store.writeInt("Total_Coin", 250)) return FullWriteSucceeded;
        // Both ways of reading must show the value that did not reach the disk.
        if (store.readInt("Total_Coin") != 250 || store.entries().at("Total_Coin") != 250)
            return UnsavedValueLost;
        if (log.count(LogLevel::Error) != 1 || log.entries[0].text.find(file.string()) == std::string::npos) {
            std::fprintf(stderr, "logged: %s\n",
                         log.entries.empty() ? "nothing" : log.entries[0].text.c_str());
            return NotLogged;
        }

        // With the old limit back, writing a different key must also save the pending Total_Coin,
        // which the parent checks after reopening.
        setrlimit(RLIMIT_FSIZE, &limit);
        if (!store.writeInt("Level_index_number", 5)) return LaterWriteFailed;
        if (log.count(LogLevel::Info) != 1) return RecoveryNotLogged;
        return Passed;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "child wait status " << status;
    ASSERT_EQ(WEXITSTATUS(status), Passed);

    // The child left through _exit without closing its store, so this opening must recover its
    // writes from the log.
    ProgressStore store = openExpectingSuccess();
    EXPECT_EQ(store.readInt("Current_Car"), 1);
    EXPECT_EQ(store.readInt("Total_Coin"), 250);
    EXPECT_EQ(store.readInt("Level_index_number"), 5);
}

}  // namespace
}  // namespace greenlight
