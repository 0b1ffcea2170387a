/*
 * Renames a store file and its companions to a shared, unused name in the same folder. The
 * companions present are listed first, then numbered names are tried until one is free for the
 * whole set, and the main file moves before its companions. Failures come back as text in the
 * result instead of being thrown by the rename steps.
 */
#include "engine/store/kept_aside.hpp"

#include <fcntl.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>
#include <vector>

namespace greenlight {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

// Appends to the file name itself; the / operator would add a path component instead.
fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

std::string timestamp(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Looks at the link itself, so a dangling symlink counts as present. A status that cannot be read
// also counts as present, which keeps the name from being used.
bool pathExists(const fs::path& path) {
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

// Renames without ever replacing an existing target; returns 0 or an errno value.
int renameNoReplace(const fs::path& from, const fs::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The file system cannot refuse a replacement itself; a kept name appearing between
    // this check and the rename would need another process picking the same second.
    if (pathExists(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

KeptAside keepDamagedFileAside(const fs::path& file, std::chrono::system_clock::time_point now) {
    const std::string base = file.filename().string() + ".damaged-" + timestamp(now);
    std::vector<std::string_view> companions;
    for (std::string_view suffix : kCompanionSuffixes) {
        if (pathExists(withSuffix(file, suffix))) companions.push_back(suffix);
    }

    for (int counter = 1;; ++counter) {
        const std::string name = counter == 1 ? base : base + "-" + std::to_string(counter);
        const fs::path target = file.parent_path() / name;
        bool companionTaken = false;
        // The main name may be free while a leftover companion holds its suffixed name; such a
        // candidate is skipped so the set stays together.
        for (std::string_view suffix : companions) companionTaken |= pathExists(withSuffix(target, suffix));
        if (companionTaken) continue;

        const int error = renameNoReplace(file, target);
        // The name was taken, so the next one is tried: the plain name, then "-2", then "-3".
        if (error == EEXIST) continue;
        if (error != 0) {
            return {
                {},
                "could not rename " + file.string() + " to " + target.string() + ": " + std::strerror(error)};
        }
        // The main file has already moved, so a failure here still returns its new path and leaves
        // the remaining companions in place.
        for (std::string_view suffix : companions) {
            const int companionError = renameNoReplace(withSuffix(file, suffix), withSuffix(target, suffix));
            if (companionError != 0) {
                return {target, "moved " + file.string() + " to " + target.string() + " but not its " +
                                    std::string(suffix) + " file: " + std::strerror(companionError)};
            }
        }
        return {target, {}};
    }
}

}  // namespace greenlight
