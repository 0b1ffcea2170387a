/*
 * Puts an unusable file where the store belongs, opens the store on it, and checks that the old
 * bytes survive under a new name while an empty store takes their place. A table supplies
 * functions that each write one kind of damage, and one parameterized test runs the same checks
 * over its rows. Bytes are read before opening, because opening moves the file away, and compared
 * again after the fresh store has been used and reopened. A separate test damages the same path
 * twice to show that kept files do not replace one another.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "engine/store/progress_store.hpp"
#include "engine/store/store_files.hpp"
#include "support/temp_dir.hpp"

namespace greenlight {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::runSql;
using testing::TempDir;
using testing::writeBytes;

// The fixed seed gives the same bytes on every run, so a failure can be repeated; callers pass
// different seeds where two contents must be told apart.
std::string noise(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

fs::path withSuffix(fs::path file, const char* suffix) { return file += suffix; }

void writeTruncatedStore(const fs::path& file) {
    {
        // The inner scope closes the store first, so its rows are folded into the main file and no
        // connection is open when that file is halved.
        ProgressStoreOpening opening = ProgressStore::open(file);
        for (int vehicle = 0; vehicle < 200; ++vehicle) {
            opening.store.writeInt("PrchasedVehicle" + std::to_string(vehicle), 1);
        }
    }
    fs::resize_file(file, fs::file_size(file) / 2);
}

// Leaves the table's rows only in the write-ahead log, as a tool killed before closing does.
void writeWrongSchemaWithUnfoldedLog(const fs::path& file) {
    testing::runInChild([&] {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // WAL mode is set before the table is created, so the table and its row go to the log and
        // not the main file.
        sqlite3_exec(db,
                     "PRAGMA journal_mode = WAL; CREATE TABLE prefs(key TEXT, value TEXT, note TEXT);"
                     "INSERT INTO prefs VALUES ('Total_Coin', 'many', '');",
                     nullptr, nullptr, nullptr);
        return 0;
    });
}

struct DamagedCase {
    const char* name;
    std::function<void(const fs::path&)> prepare;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the case name instead of
// the struct's raw bytes.
void PrintTo(const DamagedCase& damaged, std::ostream* out) { *out << damaged.name; }

const DamagedCase kDamagedCases[] = {
    {"GarbageBytes", [](const fs::path& file) { writeBytes(file, noise(5000, 1)); }},
    {"TextFile", [](const fs::path& file) { writeBytes(file, "Total_Coin=500\n"); }},
    {"TruncatedStore", writeTruncatedStore},
    {"PrefsTableWithOtherColumns",
     [](const fs::path& file) {
         runSql(file,
                "CREATE TABLE prefs(name TEXT, amount REAL); INSERT INTO prefs VALUES ('Total_Coin', 1.5);");
     }},
    {"DatabaseOfSomethingElse",
     [](const fs::path& file) { runSql(file, "CREATE TABLE photos(id INTEGER PRIMARY KEY, title TEXT);"); }},
    {"WrongSchemaWithUnfoldedLog", writeWrongSchemaWithUnfoldedLog},
    {"GarbageWithAWriteAheadLog",
     [](const fs::path& file) {
         writeBytes(file, noise(8192, 2));
         writeBytes(withSuffix(file, "-wal"), noise(3000, 3));
     }},
};

class DamagedStoreFile : public ::testing::TestWithParam<DamagedCase> {
protected:
    // Must stay above file: members are initialized in declaration order, and file is built from
    // dir.
    TempDir dir;
    fs::path file = dir / "progress.db";
};

TEST_P(DamagedStoreFile, IsKeptAsideUnchangedAndAFreshStoreIsStarted) {
    GetParam().prepare(file);
    ASSERT_TRUE(fs::exists(file));
    const std::string original = readBytes(file);
    // readBytes gives an empty string for an absent file, so presence is recorded separately.
    const bool hadLog = fs::exists(withSuffix(file, "-wal"));
    const std::string originalLog = readBytes(withSuffix(file, "-wal"));

    ProgressStoreOpening opening = ProgressStore::open(file);

    ASSERT_EQ(opening.outcome, StoreOpenOutcome::StartedFresh) << opening.message;
    const fs::path kept = opening.keptAside;
    EXPECT_EQ(kept.parent_path(), dir.path());
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check; the rest of the name depends on the clock.
    EXPECT_EQ(kept.filename().string().rfind("progress.db.damaged-", 0), 0u) << kept;
    EXPECT_EQ(readBytes(kept), original);
    if (hadLog) {
        EXPECT_EQ(readBytes(withSuffix(kept, "-wal")), originalLog);
    }
    EXPECT_NE(opening.message.find(kept.string()), std::string::npos) << opening.message;
    EXPECT_NE(opening.message.find(file.string()), std::string::npos) << opening.message;

    EXPECT_EQ(opening.store.readInt("Total_Coin"), 0);
    EXPECT_TRUE(opening.store.writeInt("Total_Coin", 75));
    opening.store = ProgressStore::inMemory();  // closes the fresh file

    ProgressStoreOpening reopened = ProgressStore::open(file);
    EXPECT_EQ(reopened.outcome, StoreOpenOutcome::Opened) << reopened.message;
    EXPECT_EQ(reopened.store.readInt("Total_Coin"), 75);
    EXPECT_EQ(readBytes(kept), original);
}

// The case name becomes the end of the test's name, so it has to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Variants, DamagedStoreFile, ::testing::ValuesIn(kDamagedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedStoreFiles, ASecondDamagedFileDoesNotReplaceTheFirstKeptOne) {
    TempDir dir;
    const fs::path file = dir / "progress.db";
    const std::string first = noise(4096, 10);
    const std::string second = noise(4096, 11);

    writeBytes(file, first);
    // The temporary opening is destroyed at the end of this statement, so the fresh store is
    // closed before its file is overwritten.
    const fs::path firstKept = ProgressStore::open(file).keptAside;
    writeBytes(file, second);  // replaces the fresh store the first opening made
    fs::remove(withSuffix(file, "-wal"));
    fs::remove(withSuffix(file, "-shm"));
    const fs::path secondKept = ProgressStore::open(file).keptAside;

    ASSERT_FALSE(firstKept.empty());
    ASSERT_FALSE(secondKept.empty());
    // Both openings can fall within the same second, when a time stamp alone would give equal
    // names.
    EXPECT_NE(firstKept, secondKept);
    EXPECT_EQ(readBytes(firstKept), first);
    EXPECT_EQ(readBytes(secondKept), second);
}

}  // namespace
}  // namespace greenlight
