#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace greenlight {

struct ProgressStoreOpening;
struct ProgressStoreDatabase;

// The game's persistent integers keyed by case-sensitive text: coins, owned vehicles,
// unlocked levels. Every write is committed to the file before writeInt returns, so a
// crash of the process right after it loses nothing. The file is an SQLite database with
// one table, prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL), that any SQLite client
// can read or prepare.
//
// Used from the main thread only.
class ProgressStore {
public:
    // Opens the store at `file`, creating it and its parent folders when absent. A file
    // that is not a usable store is moved aside (never overwritten or deleted) and a fresh
    // store is started; when even that fails the result holds an in-memory store. Never
    // throws: what happened is in the result's outcome and message.
    static ProgressStoreOpening open(const std::filesystem::path& file);
    // A store that lives and dies with this object; for tests and runs that save nothing.
    static ProgressStore inMemory();

    ProgressStore(ProgressStore&&) noexcept;
    ProgressStore& operator=(ProgressStore&&) noexcept;
    ~ProgressStore();

    // The value last written under `key`, or 0 when it was never written. A value that
    // some other tool stored and that is not a 32-bit integer also reads as 0 (with a
    // warning, once per key).
    int readInt(std::string_view key) const;

    // Every key with the value readInt gives for it, in key order; for reports and tools.
    std::map<std::string, int> entries() const;

    // Stores the value durably. Returns false, and logs an error when saving starts to
    // fail, if it could not be saved (disk full, file removed while running, read-only
    // file). Even then readInt returns the new value for the rest of this run, and
    // unsaved values are saved again with the next write that succeeds.
    bool writeInt(std::string_view key, int value);

    // The database file; empty for an in-memory store.
    const std::filesystem::path& file() const;

private:
    explicit ProgressStore(std::unique_ptr<ProgressStoreDatabase> database);

    std::unique_ptr<ProgressStoreDatabase> database_;  // null only in a moved-from store
};

enum class StoreOpenOutcome {
    Opened,        // the file was opened or newly created
    StartedFresh,  // the file was unusable, moved to `keptAside`, and a new one started
    NotSaved,      // no file could be used: `store` is in memory, progress is lost at exit
};

struct ProgressStoreOpening {
    ProgressStore store;
    StoreOpenOutcome outcome = StoreOpenOutcome::Opened;
    // Where the unusable file now is (StartedFresh, and NotSaved when it was moved but
    // no fresh store could be created).
    std::filesystem::path keptAside;
    // For the host to log and show the player; empty when the outcome is Opened.
    std::string message;
};

}  // namespace greenlight
