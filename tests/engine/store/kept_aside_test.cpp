/*
 * Checks how a damaged store file is renamed: a time stamp is appended, a counter follows if that
 * name is in use, and journal files move along with the main file. The time is passed in and
 * fixed, so whole names can be compared and repeated calls collide on purpose. The fixture's
 * helper writes the file, has it moved and returns the new path, which leaves the old path free
 * for the next call.
 */
#include "engine/store/kept_aside.hpp"

#include <gtest/gtest.h>

#include <ctime>

#include "engine/store/store_files.hpp"
#include "support/temp_dir.hpp"

namespace greenlight {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// 23 December 2026, 02:15:00 local time.
std::chrono::system_clock::time_point lateNight() {
    std::tm local{};
    // tm counts years from 1900 and months from 0, so month 11 is December.
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 23;
    local.tm_hour = 2;
    local.tm_min = 15;
    // A negative value lets mktime work out whether daylight saving time applies.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

class KeptAsideFiles : public ::testing::Test {
protected:
    fs::path keep(const std::string& bytes) {
        writeBytes(file, bytes);
        KeptAside kept = keepDamagedFileAside(file, lateNight());
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and does not
        // compile in a function that returns a path.
        EXPECT_EQ(kept.error, "");
        EXPECT_FALSE(fs::exists(file));
        return kept.newPath;
    }

    TempDir dir;
    fs::path file = dir / "progress.db";
};

TEST_F(KeptAsideFiles, NamesCarryTheTimeAndACounterOnceTaken) {
    EXPECT_EQ(keep("first"), dir / "progress.db.damaged-20261223-021500");
    // The counter starts at 2, for the second file with this stamp.
    EXPECT_EQ(keep("second"), dir / "progress.db.damaged-20261223-021500-2");
    EXPECT_EQ(keep("third"), dir / "progress.db.damaged-20261223-021500-3");

    EXPECT_EQ(readBytes(dir / "progress.db.damaged-20261223-021500"), "first");
    EXPECT_EQ(readBytes(dir / "progress.db.damaged-20261223-021500-2"), "second");
    EXPECT_EQ(readBytes(dir / "progress.db.damaged-20261223-021500-3"), "third");
}

TEST_F(KeptAsideFiles, JournalFilesMoveUnderTheSameNewName) {
    writeBytes(dir / "progress.db-wal", "log");
    writeBytes(dir / "progress.db-journal", "journal");
    const fs::path kept = keep("main");

    EXPECT_EQ(readBytes(kept), "main");
    EXPECT_EQ(readBytes(dir / "progress.db.damaged-20261223-021500-wal"), "log");
    EXPECT_EQ(readBytes(dir / "progress.db.damaged-20261223-021500-journal"), "journal");
    EXPECT_FALSE(fs::exists(dir / "progress.db-wal"));
    EXPECT_FALSE(fs::exists(dir / "progress.db-journal"));
    EXPECT_FALSE(fs::exists(dir / "progress.db.damaged-20261223-021500-shm"));
}

// A name whose journal slot is already used would mix two files' journals.
TEST_F(KeptAsideFiles, ANameIsTakenWhenAJournalFileOfItExists) {
    writeBytes(dir / "progress.db.damaged-20261223-021500-wal", "older log");
    writeBytes(dir / "progress.db-wal", "log");

    // The plain name has no main file, yet its -wal exists, so the whole set moves to the -2 name.
    EXPECT_EQ(keep("main"), dir / "progress.db.damaged-20261223-021500-2");
    EXPECT_EQ(readBytes(dir / "progress.db.damaged-20261223-021500-wal"), "older log");
    EXPECT_EQ(readBytes(dir / "progress.db.damaged-20261223-021500-2-wal"), "log");
}

TEST_F(KeptAsideFiles, AFileThatCannotMoveStaysAndTheReasonIsGiven) {
    const KeptAside kept = keepDamagedFileAside(dir / "missing.db", lateNight());
    EXPECT_TRUE(kept.newPath.empty());
    EXPECT_NE(kept.error.find("missing.db"), std::string::npos) << kept.error;
}

}  // namespace
}  // namespace greenlight
