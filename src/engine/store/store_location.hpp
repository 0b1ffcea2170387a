#pragma once

#include <filesystem>

namespace greenlight {

// Where the player's progress lives: $XDG_DATA_HOME/greenlight/progress.db, or
// ~/.local/share/greenlight/progress.db when XDG_DATA_HOME is unset, empty or not an
// absolute path (as the XDG base-directory rules ask). Without HOME the home folder comes
// from the user database; with no home at all, the path is relative to the working folder.
std::filesystem::path defaultStorePath();

// The store file inside a data folder given on the command line (--data-dir DIR).
std::filesystem::path storePathInDataDir(const std::filesystem::path& dataDir);

}  // namespace greenlight
