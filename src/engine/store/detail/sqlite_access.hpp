#pragma once

// Inside the store folder only: SQLite handles and the checks every connection to a
// store file makes.

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace greenlight::store {

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

std::optional<Statement> prepare(sqlite3* db, const char* sql);
// Runs `sql` to its end, handing every row to `onRow`; returns the SQLite result code.
int run(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& onRow = {});
std::string columnText(sqlite3_stmt* statement, int column);

struct Problem {
    bool fileAtFault = false;  // the file is no store: moving it aside and starting fresh would help
    std::string reason;        // for the player: what went wrong
};

// What a failed call on `db` (which may be null) with result `code` means, in words a
// player can act on: "the disk is full", "the folder ... cannot be written", ...
Problem sqliteProblem(sqlite3* db, int code);

// Why the process may not write `file`: "the disk is read-only", "the game is not allowed
// to write there", or "the file is read-only" when the system gives no reason.
std::string whyNotWritable(const std::filesystem::path& file);

// Reads the file without changing a byte of it: the integrity of the database and the
// shape of its prefs table. A database with no tables at all is a new store.
std::optional<Problem> checkStore(sqlite3* db);

}  // namespace greenlight::store
