#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace greenlight {

struct KeptAside {
    // Where the file went; empty when it stayed in place. Set even with an error when the
    // file moved but one of its journal files could not follow.
    std::filesystem::path newPath;
    std::string error;  // empty on success
};

// Moves an unusable store file out of the way as "<name>.damaged-YYYYMMDD-HHMMSS" (local
// time of `now`), adding "-2", "-3", ... when that name is taken, so that an earlier kept
// file is never replaced. The journal files SQLite keeps beside it ("-wal", "-shm",
// "-journal") move with it under the same new name, so the kept copy opens as it was and
// a fresh store does not pick them up.
KeptAside keepDamagedFileAside(const std::filesystem::path& file, std::chrono::system_clock::time_point now);

}  // namespace greenlight
