// A store the game cannot write to is not a damaged store: the game goes on with the
// progress the file holds, says that it will not be saved and why, and leaves the file
// exactly as it was.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "engine/store/progress_store.hpp"
#include "engine/store/store_files.hpp"
#include "support/temp_dir.hpp"

namespace greenlight {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::runInChild;
using testing::runSql;
using testing::TempDir;

// Every test starts from a healthy store holding two known values, then takes away the means to
// write it in its own way: a lock, a size limit or file permissions.
class UnwritableStore : public ::testing::Test {
protected:
    void SetUp() override {
        // This store is destroyed when SetUp returns, so the test body begins without one of the
        // fixture's own open.
        ProgressStore store = ProgressStore::open(file).store;
        store.writeInt("Total_Coin", 4200);
        store.writeInt("Current_Level_number_lock", 7);
    }
    std::size_t filesInFolder() const {
        // The default-constructed iterator is the end of the listing, so this counts the folder's
        // direct entries.
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir.path()), {}));
    }
    static bool mentions(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }

    TempDir dir;
    fs::path file = dir / "progress.db";
};

// A tool holds a write lock in rollback-journal mode, which keeps every reader out.
TEST_F(UnwritableStore, LockedByAnotherProgramPlaysWithTheCommittedProgress) {
    // In write-ahead mode a writer doesn't keep readers out, so the lock below would not block the
    // store. The empty string means that SQLite reported no error.
    ASSERT_EQ(runSql(file, "PRAGMA journal_mode = DELETE"), "");
    sqlite3* tool = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &tool), SQLITE_OK);
    // The transaction stays open until the ROLLBACK below, leaving the value 1 pending while 4200
    // is still the committed one.
    ASSERT_EQ(
        sqlite3_exec(
            tool,
            "PRAGMA cache_size = 1; BEGIN EXCLUSIVE; UPDATE prefs SET value = 1 WHERE key = 'Total_Coin';",
            nullptr, nullptr, nullptr),
        SQLITE_OK);
    // Taken after the tool's UPDATE, so the comparison at the end covers the store's opening, its
    // write and the tool's rollback.
    const std::string bytesBefore = readBytes(file);

    ProgressStoreOpening opening = ProgressStore::open(file);
    EXPECT_EQ(opening.outcome, StoreOpenOutcome::ReadOnly) << opening.message;
    EXPECT_EQ(opening.store.readInt("Total_Coin"), 4200) << "the value committed, not the tool's pending one";
    EXPECT_EQ(opening.store.readInt("Current_Level_number_lock"), 7);
    EXPECT_TRUE(mentions(opening.message, "will not be saved this time")) << opening.message;
    EXPECT_TRUE(mentions(opening.message, "locked")) << opening.message;
    EXPECT_TRUE(opening.keptAside.empty());
    opening.store.writeInt("Total_Coin", 4250);  // the run goes on in memory
    EXPECT_EQ(opening.store.readInt("Total_Coin"), 4250);

    // The lock has to go before the last open, which reads the file afresh and must not find the
    // 4250 that was written in memory.
    sqlite3_exec(tool, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(tool);
    EXPECT_EQ(readBytes(file), bytesBefore);
    EXPECT_EQ(ProgressStore::open(file).store.readInt("Total_Coin"), 4200);
}

// A file size limit refuses every growing write, as a full disk does, beside the store
// and in the temporary folder alike.
TEST_F(UnwritableStore, OnAFullDiskPlaysWithTheProgressTheFileHolds) {
    enum ChildResult { Passed, NotReadOnly, ProgressLost, SaysNothing };
    const std::string bytesBefore = readBytes(file);
    const std::size_t filesBefore = filesInFolder();
    const int status = runInChild([&]() -> int {
        signal(SIGXFSZ, SIG_IGN);
        // With a limit of 0 bytes no file can take any new data, whatever its size.
        const rlimit full{0, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &full);
        ProgressStoreOpening opening = ProgressStore::open(file);
        if (opening.outcome != StoreOpenOutcome::ReadOnly) {
            // The parent sees only an exit code, so the reason is printed here, in the child.
            std::fprintf(stderr, "%s\n", opening.message.c_str());
            return NotReadOnly;
        }
        if (opening.store.readInt("Total_Coin") != 4200) return ProgressLost;
        if (!mentions(opening.message, "the disk is full") || !mentions(opening.message, "not be saved"))
            return SaysNothing;
        return Passed;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
    EXPECT_EQ(WEXITSTATUS(status), Passed);
    EXPECT_EQ(readBytes(file), bytesBefore);
    // If the folder held only progress.db before, for example, up to three entries are accepted
    // now.
    EXPECT_LE(filesInFolder(), filesBefore + 2) << "at most the log and index SQLite keeps beside it";
    // The full disk must not make the store put the file aside as a damaged one.
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().string().find(".damaged"), std::string::npos) << entry.path();
}

TEST_F(UnwritableStore, ReadOnlyFileIsReadAndLeftAlone) {
    // Root bypasses the permission bits, so the opening would not be refused and the test would
    // prove nothing.
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind root; the program tests cover a read-only disk";
    fs::permissions(file, fs::perms::owner_read);
    // Without write permission on the folder SQLite can't create its side files either. The
    // execute bit stays, since it is needed to reach the file inside.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    ProgressStoreOpening opening = ProgressStore::open(file);
    // Restored straight after the opening and before any check, because the folder's files can't
    // be removed while it is read-only.
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(opening.outcome, StoreOpenOutcome::ReadOnly) << opening.message;
    EXPECT_EQ(opening.store.readInt("Total_Coin"), 4200);
    EXPECT_TRUE(mentions(opening.message, "not allowed")) << opening.message;
}

}  // namespace
}  // namespace greenlight
