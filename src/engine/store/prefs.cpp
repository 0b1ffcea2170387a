#include "engine/store/prefs.hpp"

#include "engine/core/engine_context.hpp"

namespace greenlight {

namespace {

struct CurrentStore {
    ProgressStore* installed = nullptr;
    ProgressStore standIn = ProgressStore::inMemory();  // used while none is installed
};

CurrentStore& currentStore() { return EngineContext::instance().state<CurrentStore>(); }

}  // namespace

ProgressStore& currentProgressStore() {
    CurrentStore& c = currentStore();
    return c.installed ? *c.installed : c.standIn;
}

void setCurrentProgressStore(ProgressStore* store) { currentStore().installed = store; }

ScopedProgressStore::ScopedProgressStore(ProgressStore& store) : previous_(currentStore().installed) {
    currentStore().installed = &store;
}

ScopedProgressStore::~ScopedProgressStore() { currentStore().installed = previous_; }

}  // namespace greenlight
