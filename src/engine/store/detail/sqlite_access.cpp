/*
 * Runs SQLite statements, words their failures for the player and judges whether a database is a
 * usable store. checkStore() sends its queries through run(), whose callbacks fill local
 * variables, and passes failed codes to sqliteProblem(). That has to happen before another call on
 * the same connection, because the message and the system error are read from its latest state. In
 * a Problem, fileAtFault separates a damaged or foreign file from trouble around it, such as a
 * lock.
 */
#include "engine/store/detail/sqlite_access.hpp"

#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace greenlight::store {

std::optional<Statement> prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    // A failed prepare leaves raw null, so there is nothing to finalize; the reason stays on the
    // connection for sqlite3_errcode().
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return std::nullopt;
    return Statement(raw);
}

int run(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& onRow) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (code != SQLITE_OK) return code;
    // Owned from here on, so the statement is finalized on each way out, an exception from onRow
    // included.
    Statement statement(raw);
    while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
        // The default callback is empty, and calling an empty std::function throws.
        if (onRow) onRow(raw);
    }
    // A finished statement reports SQLITE_DONE; callers get SQLITE_OK instead and need to test for
    // one value.
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    // The text belongs to the statement and goes away with the next step, so it is returned as a
    // copy. SQL NULL gives a null pointer and becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? text : "";
}

namespace {

// Errors that mean the file itself is no store, as opposed to its surroundings (a lock,
// permissions of the folder, memory, a full disk).
bool isFaultOfTheFile(int code) {
    // The low byte of an extended code is its primary code: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// SQLite's own words for a failure of the file system say little ("disk I/O error",
// "unable to open database file"); the error number behind it says why.
std::string systemReason(int error) {
    switch (error) {
        case EROFS:
            return "the disk is read-only";
        case EACCES:
        case EPERM:
            return "the game is not allowed to write there";
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return "the disk is full";
        default:
            // Empty means no wording for this number, and the callers fall back on their own.
            return {};
    }
}

}  // namespace

std::string whyNotWritable(const std::filesystem::path& file) {
    if (access(file.c_str(), W_OK) != 0) {
        // errno is meaningful just after the failed access(), so it is read before anything else
        // can change it.
        if (std::string why = systemReason(errno); !why.empty()) return why;
    }
    return "the file is read-only";
}

Problem sqliteProblem(sqlite3* db, int code) {
    const int primary = code & 0xff;
    // Locks and a full disk have one clear meaning, so they are answered before SQLite's message
    // or the system error is consulted.
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return {false, "another program has kept it locked for more than 2 seconds"};
    if (primary == SQLITE_FULL) return {false, "the disk is full"};
    // Without a connection there is only the general text for the code.
    std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if (db) {
        const int error = sqlite3_system_errno(db);
        // A known cause replaces SQLite's message: with EROFS, "unable to open database file"
        // becomes "the disk is read-only". Other numbers are appended to the message as the
        // system's text.
        if (std::string why = systemReason(error); !why.empty()) {
            reason = why;
        } else if (error != 0 && primary != SQLITE_NOTADB && primary != SQLITE_CORRUPT) {
            reason += std::string(": ") + std::strerror(error);
        }
    }
    return {isFaultOfTheFile(code), reason};
}

namespace {

// One column as table_info reports it; type is the declared text and is empty when none was
// declared.
struct Column {
    std::string name;
    std::string type;
    bool notNull = false;
    bool primaryKey = false;
};

// SQLite ignores case in declared types, so "text" counts as "TEXT".
bool sameWord(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// The two columns may come in either order, but their names must match exactly and a third is
// refused. NOT NULL is not asked of key, since in SQLite a TEXT primary key does not imply it.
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

// Gives a text such as "id INTEGER PRIMARY KEY, name TEXT NOT NULL", to stand beside the expected
// columns in the message.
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

}  // namespace

std::optional<Problem> checkStore(sqlite3* db) {
    std::string integrity;
    // Yields the single row "ok", or the first fault found. For a file that is no database the
    // query itself fails, and sqliteProblem() puts the fault on the file.
    int code = run(db, "PRAGMA quick_check(1)", [&](sqlite3_stmt* row) { integrity = columnText(row, 0); });
    if (code != SQLITE_OK) return sqliteProblem(db, code);
    if (integrity != "ok") return Problem{true, "integrity check failed: " + integrity};

    std::vector<Column> columns;
    // "notnull" is quoted because it is also an SQL keyword. pk is the column's position in the
    // primary key, counted from 1, and 0 outside it.
    code =
        run(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')", [&](sqlite3_stmt* row) {
            columns.push_back({columnText(row, 0), columnText(row, 1), sqlite3_column_int(row, 2) != 0,
                               sqlite3_column_int(row, 3) != 0});
        });
    if (code != SQLITE_OK) return sqliteProblem(db, code);
    // A missing table gives no rows rather than an error, so a new store and a foreign database
    // both arrive here; the number of tables tells them apart.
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

}  // namespace greenlight::store
