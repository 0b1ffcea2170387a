#include "engine/store/progress_store.hpp"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/store/detail/committed_copy.hpp"
#include "engine/store/detail/sqlite_access.hpp"
#include "engine/store/kept_aside.hpp"
#include "engine/store/progress_notice.hpp"

namespace greenlight {

namespace fs = std::filesystem;
using store::checkStore;
using store::columnText;
using store::DatabaseHandle;
using store::prepare;
using store::Problem;
using store::run;
using store::sqliteProblem;
using store::Statement;

namespace {

// Another copy of the game may hold a write lock for a moment; wait that long for it.
constexpr int kBusyTimeoutMs = 2000;

}  // namespace

struct ProgressStoreDatabase {
    fs::path file;  // empty in memory
    DatabaseHandle db;
    Statement select;
    Statement upsert;
    // Values not yet committed: those of an open batch, and those whose save failed. They
    // are what readInt returns, and the next save commits them all in one transaction.
    std::map<std::string, int, std::less<>> unsaved;
    int openBatches = 0;
    bool savingFails = false;
    std::set<std::string, std::less<>> reported;  // read problems, each logged once

    // The value in `column` of `row`, stored under `key`; 0, with a warning, when another
    // tool stored something that is not a 32-bit whole number.
    int storedValue(sqlite3_stmt* row, int column, std::string_view key) {
        const sqlite3_int64 stored = sqlite3_column_int64(row, column);
        if (sqlite3_column_type(row, column) == SQLITE_INTEGER && stored >= std::numeric_limits<int>::min() &&
            stored <= std::numeric_limits<int>::max()) {
            return static_cast<int>(stored);
        }
        reportOnce("Progress store " + name() + ": the value of key \"" + std::string(key) + "\" is " +
                   columnText(row, column) + ", not a 32-bit whole number; it reads as 0.");
        return 0;
    }
    void reportOnce(std::string message) {
        if (reported.insert(message).second) logWarning(message);
    }
    std::string name() const {
        return file.empty() ? std::string("the in-memory progress store") : file.string();
    }
};

namespace {

struct Connection {
    std::unique_ptr<ProgressStoreDatabase> database;  // null when the store is unusable
    Problem problem;
};

Connection failed(Problem problem) { return {nullptr, std::move(problem)}; }

// Opens the database at `file` (in memory when empty), checks it is a store and makes it
// one if it is new.
Connection connect(const fs::path& file) {
    std::error_code ignored;
    const bool existed = !file.empty() && fs::exists(file, ignored);
    const std::string name = file.empty() ? ":memory:" : file.string();
    sqlite3* raw = nullptr;
    const int openCode =
        sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DatabaseHandle db(raw);
    if (openCode != SQLITE_OK) {
        Problem problem = sqliteProblem(raw, openCode);
        problem.fileAtFault = problem.fileAtFault && existed;
        return failed(problem);
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // SQLite quietly opens a file it may not write for reading only.
    if (!file.empty() && sqlite3_db_readonly(raw, "main") == 1)
        return failed({false, store::whyNotWritable(file)});

    // A file found unusable must stay byte for byte as it was, so closing it must not
    // checkpoint a write-ahead log into it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (auto problem = checkStore(raw)) return failed(*problem);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    // The write-ahead log makes each commit one append and one fsync; FULL syncs it at
    // every commit, so a write is on disk when writeInt returns.
    for (const char* sql :
         {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL",
          "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)"}) {
        if (const int code = run(raw, sql); code != SQLITE_OK) return failed(sqliteProblem(raw, code));
    }

    auto select = prepare(raw, "SELECT value FROM prefs WHERE key = ?1");
    auto upsert = prepare(raw,
                          "INSERT INTO prefs(key, value) VALUES (?1, ?2) "
                          "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    if (!select || !upsert) return failed(sqliteProblem(raw, sqlite3_errcode(raw)));

    auto database = std::make_unique<ProgressStoreDatabase>();
    database->file = file;
    database->db = std::move(db);
    database->select = std::move(*select);
    database->upsert = std::move(*upsert);
    return {std::move(database), {}};
}

// Commits every unsaved value in one transaction, so that the writes of one operation
// (a purchase, a claim, a finished level) are on disk together or not at all. Returns why
// saving failed, if it did; the values then stay unsaved.
std::optional<std::string> saveUnsaved(ProgressStoreDatabase& d) {
    sqlite3* db = d.db.get();
    auto failure = [&](int code) -> std::optional<std::string> {
        std::string reason = sqliteProblem(db, code).reason;
        if (!sqlite3_get_autocommit(db)) run(db, "ROLLBACK");
        return reason;
    };
    if (!d.unsaved.empty()) {
        if (const int code = run(db, "BEGIN IMMEDIATE"); code != SQLITE_OK) return failure(code);
        sqlite3_stmt* upsert = d.upsert.get();
        for (const auto& [key, value] : d.unsaved) {
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(upsert, 2, value);
            const int code = sqlite3_step(upsert);
            sqlite3_reset(upsert);
            if (code != SQLITE_DONE) return failure(code);
        }
        if (const int code = run(db, "COMMIT"); code != SQLITE_OK) return failure(code);
        d.unsaved.clear();
    }
    // Once the file is deleted or renamed, commits still succeed, into a file nobody will
    // find again: that is a failure to save too.
    int moved = 0;
    if (!d.file.empty() &&
        sqlite3_file_control(d.db.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved) {
        return std::string("the file was deleted or moved while the game was running");
    }
    return std::nullopt;
}

constexpr const char* kNotSaved = "Progress will not be saved this time: ";

ProgressStoreOpening notSaved(std::string message, std::string notice, fs::path keptAside = {}) {
    return {ProgressStore::inMemory(), StoreOpenOutcome::NotSaved, std::move(keptAside),
            std::move(message) + " Progress will not be saved this time.", std::move(notice)};
}

}  // namespace

ProgressStore::ProgressStore(std::unique_ptr<ProgressStoreDatabase> database)
    : database_(std::move(database)) {}
ProgressStore::ProgressStore(ProgressStore&&) noexcept = default;
ProgressStore& ProgressStore::operator=(ProgressStore&&) noexcept = default;
ProgressStore::~ProgressStore() = default;

ProgressStore ProgressStore::inMemory() {
    Connection connection = connect({});
    if (!connection.database) {
        // Only running out of memory gets here; there is nothing sensible to go on with.
        std::fprintf(stderr, "greenlight: cannot create an in-memory progress store: %s\n",
                     connection.problem.reason.c_str());
        std::abort();
    }
    return ProgressStore(std::move(connection.database));
}

ProgressStoreOpening ProgressStore::open(const fs::path& file) {
    std::error_code error;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
    if (error) {
        return notSaved("Could not create the folder " + file.parent_path().string() +
                            " for saved progress: " + error.message() + ".",
                        kNotSaved + std::string("the folder for saved progress could not be made (") +
                            error.message() + ").");
    }

    Connection first = connect(file);
    if (first.database)
        return {ProgressStore(std::move(first.database)), StoreOpenOutcome::Opened, {}, {}, {}};
    if (!first.problem.fileAtFault) return openWithoutSaving(file, first.problem.reason);
    const std::string why = first.problem.reason;
    const std::string unreadable =
        "The saved progress in " + file.string() + " could not be read (" + why + ").";

    KeptAside kept = keepDamagedFileAside(file, std::chrono::system_clock::now());
    if (!kept.error.empty()) {
        return notSaved(
            unreadable + " It could not be moved aside (" + kept.error + ") and was left as it is.",
            "Your saved progress could not be read (" + why + "), nor moved aside (" + kept.error +
                "), so it is left as it is. Progress will not be saved this time.",
            kept.newPath);
    }
    const std::string keptName = kept.newPath.filename().string();
    const std::string keptMessage = unreadable + " It was kept as " + kept.newPath.string() + ".";
    Connection fresh = connect(file);
    if (!fresh.database) {
        return notSaved(
            keptMessage + " A new progress store could not be started (" + fresh.problem.reason + ").",
            "Your saved progress could not be read (" + why + "); the damaged file was kept as " + keptName +
                ". " + kNotSaved + "a new save could not be started (" + fresh.problem.reason + ").",
            kept.newPath);
    }
    return {ProgressStore(std::move(fresh.database)), StoreOpenOutcome::StartedFresh, kept.newPath,
            keptMessage + " Progress starts fresh.",
            "Your saved progress could not be read (" + why +
                "), so progress starts fresh. The damaged file was kept as " + keptName + "."};
}

// A file the game cannot write to is not a damaged file: the game goes on with the
// progress it holds, kept in memory, and leaves the file as it is.
ProgressStoreOpening ProgressStore::openWithoutSaving(const fs::path& file,
                                                      const std::string& whyNotWritable) {
    Connection memory = connect({});
    if (!memory.database) {
        return notSaved("No progress store could be made (" + memory.problem.reason + ").",
                        kNotSaved + memory.problem.reason + ".");
    }
    const std::string cannotWrite =
        kNotSaved + std::string("the game cannot write to ") + file.string() + " (" + whyNotWritable + ").";
    const std::string cannotSave =
        kNotSaved + std::string("the game cannot write its save (") + whyNotWritable + ").";
    if (auto problem = store::copyCommittedRows(file, memory.database->db.get())) {
        return {ProgressStore(std::move(memory.database)),
                StoreOpenOutcome::NotSaved,
                {},
                cannotWrite + " Nor could the saved progress in it be read (" + problem->reason +
                    "), so this run starts from scratch; the file is left as it is.",
                cannotSave + " Nor could the progress in it be read (" + problem->reason +
                    "), so you start from scratch; the save is left as it is."};
    }
    return {
        ProgressStore(std::move(memory.database)),
        StoreOpenOutcome::ReadOnly,
        {},
        cannotWrite + " The game goes on with the saved progress read from it, and leaves the file as it is.",
        cannotSave + " You play on with the progress saved before."};
}

int ProgressStore::readInt(std::string_view key) const {
    ProgressStoreDatabase& d = *database_;
    if (auto it = d.unsaved.find(key); it != d.unsaved.end()) return it->second;

    sqlite3_stmt* select = d.select.get();
    sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int value = 0;
    const int code = sqlite3_step(select);
    if (code == SQLITE_ROW) {
        value = d.storedValue(select, 0, key);
    } else if (code != SQLITE_DONE) {
        d.reportOnce("Progress store " + d.name() + ": could not read key \"" + std::string(key) +
                     "\": " + sqlite3_errmsg(d.db.get()) + "; it reads as 0.");
    }
    sqlite3_reset(select);
    return value;
}

std::map<std::string, int> ProgressStore::entries() const {
    ProgressStoreDatabase& d = *database_;
    std::map<std::string, int> all;
    const int code = run(d.db.get(), "SELECT key, value FROM prefs", [&](sqlite3_stmt* row) {
        const std::string key = columnText(row, 0);
        all[key] = d.storedValue(row, 1, key);
    });
    if (code != SQLITE_OK) {
        d.reportOnce("Progress store " + d.name() +
                     ": could not list its keys: " + sqlite3_errmsg(d.db.get()));
    }
    for (const auto& [key, value] : d.unsaved) all[key] = value;
    return all;
}

bool ProgressStore::writeInt(std::string_view key, int value) {
    ProgressStoreDatabase& d = *database_;
    d.unsaved.insert_or_assign(std::string(key), value);
    return d.openBatches > 0 || save();
}

void ProgressStore::beginBatch() { ++database_->openBatches; }

bool ProgressStore::endBatch() {
    ProgressStoreDatabase& d = *database_;
    if (d.openBatches == 0) return true;
    return --d.openBatches > 0 || save();
}

bool ProgressStore::save() {
    ProgressStoreDatabase& d = *database_;
    const std::optional<std::string> failure = saveUnsaved(d);
    if (!failure) {
        if (d.savingFails) logInfo("Progress is being saved again in " + d.name() + ".");
        d.savingFails = false;
        return true;
    }
    if (!d.savingFails) {
        logError("Could not save progress in " + d.name() + ": " + *failure +
                 ". The game goes on, but progress from now on is kept only until it quits.");
        progress_notice::raise(kNotSaved + std::string("the save could not be written (") + *failure +
                               "). Play on: what you win from now on is kept until the game quits.");
    }
    d.savingFails = true;
    return false;
}

const fs::path& ProgressStore::file() const { return database_->file; }

}  // namespace greenlight
