/*
 * Builds the default path of the progress file from the environment and the user database; the
 * default and a folder given explicitly go through the same final join, so the file name is the
 * same for both.
 */
#include "engine/store/store_location.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace greenlight {

namespace {

constexpr const char* kStoreFileName = "progress.db";

std::filesystem::path homeFolder() {
    // An empty HOME counts as unset, so the user database is still asked.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path defaultStorePath() {
    std::filesystem::path dataHome;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) {
        dataHome = xdg;
    } else if (const std::filesystem::path home = homeFolder(); !home.empty()) {
        dataHome = home / ".local" / "share";
    }
    return storePathInDataDir(dataHome / "greenlight");
}

std::filesystem::path storePathInDataDir(const std::filesystem::path& dataDir) {
    return dataDir / kStoreFileName;
}

}  // namespace greenlight
