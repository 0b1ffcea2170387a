#pragma once

// Preparing and inspecting store files from outside the store, as a tool would.

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace greenlight::testing {

// Collects what is logged while it lives.
class CapturedLog {
public:
    struct Entry {
        LogLevel level;
        std::string text;
    };
    CapturedLog() {
        setLogSink([this](LogLevel level, std::string_view text) {
            entries.push_back({level, std::string(text)});
        });
    }
    ~CapturedLog() { setLogSink({}); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    int count(LogLevel level) const {
        int n = 0;
        for (const Entry& entry : entries) n += entry.level == level;
        return n;
    }

    std::vector<Entry> entries;
};

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Runs SQL statements on the file with a plain SQLite connection; returns SQLite's error
// message, empty on success.
inline std::string runSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    char* error = nullptr;
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    return message;
}

// Rows of a query as text, one string per row with its columns joined by '|'.
inline std::vector<std::string> queryRows(const std::filesystem::path& file, const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int count, char** values, char**) {
            std::string row;
            for (int i = 0; i < count; ++i) {
                if (i) row += '|';
                row += values[i] ? values[i] : "NULL";
            }
            static_cast<std::vector<std::string>*>(out)->push_back(row);
            return 0;
        },
        &rows, nullptr);
    sqlite3_close(db);
    return rows;
}

// Runs `body` in a forked child and returns the child's wait status. The child leaves
// with _exit(body()), skipping every destructor and exit handler, so nothing is closed
// cleanly, just as when the process dies.
inline int runInChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

}  // namespace greenlight::testing
