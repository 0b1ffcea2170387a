// The writes of one operation reach the file together or not at all, also when the
// process dies in the middle or the disk refuses them.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "engine/store/prefs.hpp"
#include "engine/store/progress_store.hpp"
#include "engine/store/store_files.hpp"
#include "support/temp_dir.hpp"

namespace greenlight {
namespace {

namespace fs = std::filesystem;
using testing::CapturedLog;
using testing::runInChild;
using testing::TempDir;

// Each test gets its own temporary folder with a store file that doesn't exist yet. Children
// reopen that file by path, and the parent checks afterwards what reached it.
class StoreBatch : public ::testing::Test {
protected:
    ProgressStore open() {
        ProgressStoreOpening opening = ProgressStore::open(file);
        EXPECT_EQ(opening.outcome, StoreOpenOutcome::Opened) << opening.message;
        return std::move(opening.store);
    }
    // The purchase of vehicle 3 for 400 of 1000 coins, as the garage writes it.
    static void purchase(ProgressStore& store) {
        store.writeInt("Total_Coin", 600);
        store.writeInt("Current_Car", 3);
        store.writeInt("PrchasedVehicle3", 1);
    }

    // Declared before file because members are initialised in declaration order and file's
    // initialiser reads dir.
    TempDir dir;
    fs::path file = dir / "progress.db";
};

TEST_F(StoreBatch, AProcessThatDiesInsideABatchLeavesNoneOfItsWrites) {
    // The temporary store is destroyed at the end of this statement, so the parent holds none open
    // across the fork.
    open().writeInt("Total_Coin", 1000);
    const int status = runInChild([&] {
        ProgressStore store = ProgressStore::open(file).store;
        store.beginBatch();
        purchase(store);
        // There is no endBatch on this path. The reads prove only that the open batch sees its own
        // writes, and the exit code carries that verdict to the parent.
        return store.readInt("Total_Coin") == 600 && store.readInt("PrchasedVehicle3") == 1 ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the batch's writes read back inside it";

    ProgressStore store = open();
    // 1000 was written before the batch. The other two keys were written only inside it, so they
    // must still read as 0.
    EXPECT_EQ(store.readInt("Total_Coin"), 1000);
    EXPECT_EQ(store.readInt("Current_Car"), 0);
    EXPECT_EQ(store.readInt("PrchasedVehicle3"), 0);
}

TEST_F(StoreBatch, AllOfABatchIsOnDiskOnceTheOutermostBatchEnds) {
    const int status = runInChild([&] {
        ProgressStore store = ProgressStore::open(file).store;
        // ProgressBatch and prefs::writeInt are given no store, so this one has to be installed
        // before either is used.
        ScopedProgressStore installed(store);
        {
            ProgressBatch outer;
            {
                ProgressBatch inner;  // the claim inside a finish, say
                prefs::writeInt("Current_Car", 3);
            }
            // An inner batch commits nothing yet: a crash here loses the inner write too.
            if (ProgressStore::open(dir / "progress.db").store.readInt("Current_Car") != 0) return 1;
            prefs::writeInt("PrchasedVehicle3", 1);
        }
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    ProgressStore store = open();
    EXPECT_EQ(store.readInt("Current_Car"), 3);
    EXPECT_EQ(store.readInt("PrchasedVehicle3"), 1);
}

// A file size limit makes the log's append fail the way a full disk does.
TEST_F(StoreBatch, ABatchTheDiskRefusesIsKeptWholeAndSavedWithTheNextGoodWrite) {
    // These values are the child's exit codes, so a failure in the parent tells which step went
    // wrong.
    enum ChildResult { Passed, SavedOnAFullDisk, ValuesLost, LaterSaveFailed };
    open().writeInt("Total_Coin", 1000);
    const int status = runInChild([&]() -> int {
        ProgressStore store = ProgressStore::open(file).store;
        // By default SIGXFSZ kills the process. Ignored, it lets the oversized write return an
        // error to the store.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // The limit equals the log's present size, so any append fails. The hard limit stays as it
        // was, so that the soft one can be raised again below.
        const rlimit full{static_cast<rlim_t>(fs::file_size(dir / "progress.db-wal")), limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
        CapturedLog log;
        store.beginBatch();
        purchase(store);
        if (store.endBatch()) return SavedOnAFullDisk;
        if (store.readInt("Total_Coin") != 600 || store.readInt("PrchasedVehicle3") != 1) return ValuesLost;
        setrlimit(RLIMIT_FSIZE, &limit);
        // This one write must also carry the three refused ones to disk, which the parent checks
        // by reopening the file.
        if (!store.writeInt("Level_index_number", 2)) return LaterSaveFailed;
        return Passed;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
    ASSERT_EQ(WEXITSTATUS(status), Passed);
    ProgressStore store = open();
    EXPECT_EQ(store.readInt("Total_Coin"), 600);
    EXPECT_EQ(store.readInt("Current_Car"), 3);
    EXPECT_EQ(store.readInt("PrchasedVehicle3"), 1);
    EXPECT_EQ(store.readInt("Level_index_number"), 2);
}

TEST(StoreBatchInMemory, EndingMoreBatchesThanBegunChangesNothing) {
    ProgressStore store = ProgressStore::inMemory();
    // The unmatched end must report success and must not upset the write that follows.
    EXPECT_TRUE(store.endBatch());
    store.writeInt("Total_Coin", 5);
    EXPECT_EQ(store.readInt("Total_Coin"), 5);
}

}  // namespace
}  // namespace greenlight
