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
// crash of the process right after it loses nothing; the writes of a batch are committed
// together when it ends, so a crash leaves all of them or none. The file is an SQLite database with
// one table, prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL), that any SQLite client
// can read or prepare.
//
// Used from the main thread only.
class ProgressStore {
public:
    // Opens the store at `file`, creating it and its parent folders when absent. A file
    // that is not a store (damaged, or a database of something else) is moved aside, never
    // overwritten or deleted, and a fresh store is started. A store the game cannot write
    // to (read-only, a full disk, locked by another program) is read into memory and left
    // as it is. When nothing else works the result holds an empty in-memory store. Never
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

    // Stores the value durably. Returns false if it could not be saved (disk full, file
    // removed while running, read-only file); when saving starts to fail it logs an
    // error and raises a progress notice for the player (progress_notice.hpp), once
    // until saving works again. Even then readInt returns the new value for the rest of this run, and
    // unsaved values are saved again with the next write that succeeds.
    bool writeInt(std::string_view key, int value);

    // Writes between beginBatch and the matching endBatch are committed together by the
    // outermost endBatch, in one transaction: after a crash the file holds all of them or
    // none. Meanwhile readInt returns them. Batches nest. endBatch returns false when the
    // batch could not be saved, as writeInt does.
    void beginBatch();
    bool endBatch();

    // The database file; empty for an in-memory store.
    const std::filesystem::path& file() const;

private:
    explicit ProgressStore(std::unique_ptr<ProgressStoreDatabase> database);
    static ProgressStoreOpening openWithoutSaving(const std::filesystem::path& file, const std::string& why);
    bool save();  // commits every unsaved value

    std::unique_ptr<ProgressStoreDatabase> database_;  // null only in a moved-from store
};

enum class StoreOpenOutcome {
    Opened,        // the file was opened or newly created
    StartedFresh,  // the file was unusable, moved to `keptAside`, and a new one started
    ReadOnly,      // the file cannot be written: `store` is its progress, in memory, unsaved
    NotSaved,      // no file could be used: `store` is empty and in memory, progress is lost at exit
};

struct ProgressStoreOpening {
    ProgressStore store;
    StoreOpenOutcome outcome = StoreOpenOutcome::Opened;
    // Where the unusable file now is (StartedFresh, and NotSaved when it was moved but
    // no fresh store could be created).
    std::filesystem::path keptAside;
    // For the log; empty when the outcome is Opened. It says plainly whether progress
    // will be saved in this run, and why not, naming the files in full.
    std::string message;
    // The same for the player to read on screen: what it means for their progress, and
    // a file kept aside by its name alone.
    std::string notice;
};

}  // namespace greenlight
