/*
 * Reads the rows of a store file into another database through one of two routes. The first copies
 * the file and its journals to a temporary folder and opens the copy, where SQLite may write as it
 * recovers; the second opens the original as immutable, and is refused when a journal beside it
 * holds bytes. Both end in readInto(), which checks the store before copying rows and closes its
 * connection on return.
 */
#include "engine/store/detail/committed_copy.hpp"

#include <stdlib.h>

#include <cstdio>
#include <string>
#include <system_error>

namespace greenlight::store {

namespace fs = std::filesystem;

namespace {

fs::path withSuffix(const fs::path& file, const char* suffix) {
    fs::path result = file;
    // Appends to the name itself, so "progress.db" becomes "progress.db-wal"; the / operator would
    // make it a folder.
    result += suffix;
    return result;
}

bool holdsBytes(const fs::path& file) {
    std::error_code error;
    // A failed file_size() returns the largest value, not zero, so a missing file passes the first
    // test and needs the second.
    return fs::file_size(file, error) > 0 && !error;
}

// A folder of our own under the temporary folder, removed with what is in it.
class PrivateFolder {
public:
    PrivateFolder() {
        std::error_code error;
        std::string pattern = (fs::temp_directory_path(error) / "greenlight-store-XXXXXX").string();
        // mkdtemp() replaces the X's in the string's own buffer. On failure path_ stays empty,
        // which callers read as having no folder.
        if (!error && mkdtemp(pattern.data())) path_ = pattern;
    }
    ~PrivateFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    // A second owner would remove the folder while the first still uses it.
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The store file and the journal files that hold committed or half-done transactions;
// the shared-memory index is rebuilt from the log.
bool copyStoreFiles(const fs::path& file, const fs::path& folder, fs::path& copy) {
    // SQLite finds a journal by the database's name plus a suffix, so the copies must keep
    // matching names.
    copy = folder / file.filename();
    std::error_code error;
    fs::copy_file(file, copy, error);
    if (error) return false;
    for (const char* suffix : {"-wal", "-journal"}) {
        const fs::path companion = withSuffix(file, suffix);
        if (!fs::exists(companion, error)) continue;
        fs::copy_file(companion, withSuffix(copy, suffix), error);
        // Without a journal that exists, the copy could lack committed rows, so the whole copy
        // counts as failed.
        if (error) return false;
    }
    return true;
}

std::optional<Problem> copyRows(sqlite3* from, sqlite3* into) {
    auto select = prepare(from, "SELECT key, value FROM prefs");
    auto insert = prepare(into, "INSERT INTO prefs(key, value) VALUES (?1, ?2)");
    // Each connection keeps its own last error, so preparing the insert has not disturbed the code
    // of the select.
    if (!select) return sqliteProblem(from, sqlite3_errcode(from));
    if (!insert) return sqliteProblem(into, sqlite3_errcode(into));
    int code = SQLITE_OK;
    while ((code = sqlite3_step(select->get())) == SQLITE_ROW) {
        // The value keeps its stored type, so that the store reads it exactly as from the file.
        sqlite3_bind_value(insert->get(), 1, sqlite3_column_value(select->get(), 0));
        sqlite3_bind_value(insert->get(), 2, sqlite3_column_value(select->get(), 1));
        const int inserted = sqlite3_step(insert->get());
        // The statement must be reset before the next row can be bound; the step's result is saved
        // first and judged afterwards.
        sqlite3_reset(insert->get());
        if (inserted != SQLITE_DONE) return sqliteProblem(into, inserted);
    }
    // The loop also ends when reading fails, so anything but SQLITE_DONE means rows are missing.
    if (code != SQLITE_DONE) return sqliteProblem(from, code);
    return std::nullopt;
}

std::optional<Problem> readInto(const std::string& uri, int flags, sqlite3* into) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(uri.c_str(), &raw, flags | SQLITE_OPEN_URI, nullptr);
    // SQLite usually hands out a handle even when opening fails, and it must be closed too, so it
    // is owned before the result is checked.
    DatabaseHandle db(raw);
    if (opened != SQLITE_OK) return sqliteProblem(raw, opened);
    sqlite3_extended_result_codes(raw, 1);
    if (auto problem = checkStore(raw)) return problem;
    if (auto problem = copyRows(raw, into)) {
        // Rows inserted before the failure are taken out again, so the caller never sees half a
        // store.
        run(into, "DELETE FROM prefs");
        return problem;
    }
    return std::nullopt;
}

// A path as an SQLite URI ("file:/a%20b/progress.db?immutable=1").
std::string fileUri(const fs::path& file, const char* query) {
    std::string uri = "file:";
    for (char c : fs::absolute(file).string()) {
        // In a URI these would start an escape, the query or the fragment; "#" becomes "%23".
        if (c == '%' || c == '?' || c == '#' || c == ' ') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + query;
}

}  // namespace

std::optional<Problem> copyCommittedRows(const fs::path& file, sqlite3* into) {
    // Declared outside readInto(), so the folder is removed after the connection to the copy has
    // closed.
    PrivateFolder folder;
    fs::path copy;
    if (!folder.path().empty() && copyStoreFiles(file, folder.path(), copy))
        return readInto(fileUri(copy, ""), SQLITE_OPEN_READWRITE, into);

    // Read in place: only safe when the file alone holds everything committed.
    if (holdsBytes(withSuffix(file, "-wal")) || holdsBytes(withSuffix(file, "-journal")))
        return Problem{false,
                       "it could not be copied to be read, and it has a transaction in a journal beside it"};
    // With immutable=1 SQLite takes no locks and ignores journals, which is why the check above
    // has to come first.
    return readInto(fileUri(file, "?immutable=1"), SQLITE_OPEN_READONLY, into);
}

}  // namespace greenlight::store
