#pragma once

// Inside the store folder only: reading the progress a store file holds when the game
// cannot open it for writing (a read-only folder, a full disk, a lock another program
// keeps), without writing a byte to it or beside it.

#include <sqlite3.h>

#include <filesystem>
#include <optional>

#include "engine/store/detail/sqlite_access.hpp"

namespace greenlight::store {

// Copies every row of `file`'s prefs table, as last committed, into the prefs table of
// `into` (an empty in-memory store). Returns why it could not, leaving `into` empty.
//
// The file is read through a private copy (with its write-ahead log or rollback journal),
// so that SQLite's own recovery settles a transaction left half done; where no copy can
// be made (the disk is full), the file itself is read as unchanging, if nothing waits in
// a log or journal beside it.
std::optional<Problem> copyCommittedRows(const std::filesystem::path& file, sqlite3* into);

}  // namespace greenlight::store
