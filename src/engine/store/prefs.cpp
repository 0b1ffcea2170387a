/*
 * Holds the process-wide pointer to the current store; scopes restore the pointer they found, so
 * nested ones must end in reverse order.
 */
#include "engine/store/prefs.hpp"

namespace greenlight {

namespace {
ProgressStore* installedStore = nullptr;
}

ProgressStore& currentProgressStore() {
    if (installedStore) return *installedStore;
    // Built on first need, then reused, so its values persist between calls.
    static ProgressStore standIn = ProgressStore::inMemory();
    return standIn;
}

void setCurrentProgressStore(ProgressStore* store) { installedStore = store; }

ScopedProgressStore::ScopedProgressStore(ProgressStore& store) : previous_(installedStore) {
    installedStore = &store;
}

ScopedProgressStore::~ScopedProgressStore() { installedStore = previous_; }

}  // namespace greenlight
