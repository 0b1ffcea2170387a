/*
 * Sends preference writes to the installed progress store, or to an in-memory one while none is
 * installed, and keeps a count that moves with each write or change of store.
 */
#include "engine/store/prefs.hpp"

#include "engine/core/engine_context.hpp"

namespace greenlight {

namespace {

struct CurrentStore {
    ProgressStore* installed = nullptr;
    ProgressStore standIn = ProgressStore::inMemory();  // used while none is installed
    std::uint64_t changes = 0;
};

CurrentStore& currentStore() { return EngineContext::instance().state<CurrentStore>(); }

}  // namespace

ProgressStore& currentProgressStore() {
    CurrentStore& c = currentStore();
    return c.installed ? *c.installed : c.standIn;
}

void setCurrentProgressStore(ProgressStore* store) {
    CurrentStore& c = currentStore();
    c.installed = store;
    ++c.changes;
}

// The former store is saved before the new one is installed, so nested scopes must end in reverse
// order.
ScopedProgressStore::ScopedProgressStore(ProgressStore& store) : previous_(currentStore().installed) {
    setCurrentProgressStore(&store);
}

ScopedProgressStore::~ScopedProgressStore() { setCurrentProgressStore(previous_); }

namespace prefs {

bool writeInt(std::string_view key, int value) {
    // Counted before the write, so a failed write moves the count too.
    ++currentStore().changes;
    return currentProgressStore().writeInt(key, value);
}

std::uint64_t changes() { return currentStore().changes; }

}  // namespace prefs

}  // namespace greenlight
