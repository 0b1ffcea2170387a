#include "engine/store/progress_store.hpp"

#include <sqlite3.h>
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/store/kept_aside.hpp"

namespace greenlight {

namespace fs = std::filesystem;

namespace {

// Another copy of the game may hold a write lock for a moment; wait that long for it.
constexpr int kBusyTimeoutMs = 2000;

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Errors that mean the file itself is no store, as opposed to its surroundings (a lock,
// permissions of the folder, memory, a full disk).
bool isFaultOfTheFile(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN;
}

std::optional<Statement> prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return std::nullopt;
    return Statement(raw);
}

// Runs `sql` to its end, handing every row to `onRow`; returns the SQLite result code.
int run(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& onRow = {}) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (code != SQLITE_OK) return code;
    Statement statement(raw);
    while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
        if (onRow) onRow(raw);
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? text : "";
}

struct Problem {
    bool fileAtFault = false;  // moving the file aside and starting fresh would help
    std::string reason;
};

Problem sqliteProblem(sqlite3* db, int code) {
    return {isFaultOfTheFile(code), db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

struct Column {
    std::string name;
    std::string type;
    bool notNull = false;
    bool primaryKey = false;
};

bool sameWord(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

bool isPrefsShape(const std::vector<Column>& columns) {
    if (columns.size() != 2) return false;
    const Column* key = nullptr;
    const Column* value = nullptr;
    for (const Column& column : columns) {
        if (column.name == "key") key = &column;
        if (column.name == "value") value = &column;
    }
    return key && value && sameWord(key->type, "TEXT") && key->primaryKey &&
           sameWord(value->type, "INTEGER") && value->notNull && !value->primaryKey;
}

std::string describe(const std::vector<Column>& columns) {
    std::string text;
    for (const Column& column : columns) {
        if (!text.empty()) text += ", ";
        text += column.name + (column.type.empty() ? "" : " " + column.type);
        if (column.primaryKey) text += " PRIMARY KEY";
        if (column.notNull) text += " NOT NULL";
    }
    return text;
}

// Reads the file without changing a byte of it: the integrity of the database and the
// shape of its prefs table. A database with no tables at all is a new store.
std::optional<Problem> checkStore(sqlite3* db) {
    std::string integrity;
    int code = run(db, "PRAGMA quick_check(1)", [&](sqlite3_stmt* row) { integrity = columnText(row, 0); });
    if (code != SQLITE_OK) return sqliteProblem(db, code);
    if (integrity != "ok") return Problem{true, "integrity check failed: " + integrity};

    std::vector<Column> columns;
    code =
        run(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')", [&](sqlite3_stmt* row) {
            columns.push_back({columnText(row, 0), columnText(row, 1), sqlite3_column_int(row, 2) != 0,
                               sqlite3_column_int(row, 3) != 0});
        });
    if (code != SQLITE_OK) return sqliteProblem(db, code);
    if (columns.empty()) {
        int tables = 0;
        code = run(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'",
                   [&](sqlite3_stmt* row) { tables = sqlite3_column_int(row, 0); });
        if (code != SQLITE_OK) return sqliteProblem(db, code);
        if (tables > 0) return Problem{true, "it is a database of something else (it has no prefs table)"};
        return std::nullopt;
    }
    if (!isPrefsShape(columns)) {
        return Problem{true, "its prefs table has the columns (" + describe(columns) +
                                 ") instead of (key TEXT PRIMARY KEY, value INTEGER NOT NULL)"};
    }
    return std::nullopt;
}

}  // namespace

struct ProgressStoreDatabase {
    fs::path file;  // empty in memory
    DatabaseHandle db;
    Statement select;
    Statement upsert;
    // Values whose save failed; they are what readInt returns and are saved again with the
    // next write.
    std::map<std::string, int, std::less<>> unsaved;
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

// Saves every unsaved value, each in its own commit; returns why saving stopped, if it did.
std::optional<std::string> saveUnsaved(ProgressStoreDatabase& d) {
    sqlite3_stmt* upsert = d.upsert.get();
    for (auto it = d.unsaved.begin(); it != d.unsaved.end();) {
        sqlite3_bind_text(upsert, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert, 2, it->second);
        const int code = sqlite3_step(upsert);
        std::optional<std::string> failure;
        if (code != SQLITE_DONE) failure = sqlite3_errmsg(d.db.get());
        sqlite3_reset(upsert);
        if (failure) return failure;
        it = d.unsaved.erase(it);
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

ProgressStoreOpening notSaved(std::string message, fs::path keptAside = {}) {
    return {ProgressStore::inMemory(), StoreOpenOutcome::NotSaved, std::move(keptAside),
            std::move(message) + " Progress will not be saved in this run."};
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
                        " for saved progress: " + error.message() + ".");
    }

    Connection first = connect(file);
    if (first.database) return {ProgressStore(std::move(first.database)), StoreOpenOutcome::Opened, {}, {}};
    const std::string unreadable =
        "The saved progress in " + file.string() + " could not be read (" + first.problem.reason + ").";
    if (!first.problem.fileAtFault) return notSaved(unreadable);

    KeptAside kept = keepDamagedFileAside(file, std::chrono::system_clock::now());
    if (!kept.error.empty()) {
        return notSaved(
            unreadable + " It could not be moved aside (" + kept.error + ") and was left as it is.",
            kept.newPath);
    }
    const std::string keptMessage = unreadable + " It was kept as " + kept.newPath.string() + ".";
    Connection fresh = connect(file);
    if (!fresh.database) {
        return notSaved(
            keptMessage + " A new progress store could not be started (" + fresh.problem.reason + ").",
            kept.newPath);
    }
    return {ProgressStore(std::move(fresh.database)), StoreOpenOutcome::StartedFresh, kept.newPath,
            keptMessage + " A new progress store was started."};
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
    const std::optional<std::string> failure = saveUnsaved(d);
    if (!failure) {
        if (d.savingFails) logInfo("Progress is being saved again in " + d.name() + ".");
        d.savingFails = false;
        return true;
    }
    if (!d.savingFails) {
        logError("Could not save progress in " + d.name() + ": " + *failure +
                 ". The game goes on, but progress from now on is kept only until it quits.");
    }
    d.savingFails = true;
    return false;
}

const fs::path& ProgressStore::file() const { return database_->file; }

}  // namespace greenlight
