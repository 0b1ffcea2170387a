/*
 * Replaces a file by writing a ".partial" sibling and renaming it over the target, or writes
 * straight to a target that exists but is not a regular file. Errors come back as text that starts
 * with the path.
 */
#include "engine/core/file_output.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace greenlight {

namespace fs = std::filesystem;

namespace {

// Empty on success, else what the system said.
std::string writeAll(const fs::path& path, std::string_view bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return std::strerror(errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Keeps the first error but still flushes and closes, since buffered bytes may only meet a
    // full disk there. EIO stands in when a short write left errno at 0.
    int error = written ? 0 : errno;
    if (std::fflush(file) != 0 && error == 0) error = errno;
    if (std::fclose(file) != 0 && error == 0) error = errno;
    if (!written && error == 0) error = EIO;
    return error == 0 ? std::string() : std::strerror(error);
}

}  // namespace

std::string writeWholeFile(const fs::path& path, std::string_view bytes) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status)) return path.string() + ": is a folder";
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        if (std::string why = writeAll(path, bytes); !why.empty()) return path.string() + ": " + why;
        return {};
    }
    // The sibling shares the target's folder, so the rename need not cross file systems.
    fs::path partial = path;
    partial += ".partial";
    if (std::string why = writeAll(partial, bytes); !why.empty()) {
        fs::remove(partial, error);
        return path.string() + ": " + why;
    }
    fs::rename(partial, path, error);
    if (error) {
        std::error_code ignored;
        fs::remove(partial, ignored);
        return path.string() + ": cannot move the written file into place: " + error.message();
    }
    return {};
}

}  // namespace greenlight
