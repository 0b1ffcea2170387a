#pragma once

#include <cstdint>
#include <string_view>

#include "engine/store/progress_store.hpp"

namespace greenlight {

// The one store the game's components read and write at the moment a value is needed or
// changes. The host installs the store it opened; while none is installed a process-wide
// in-memory store stands in, so nothing is saved.
ProgressStore& currentProgressStore();
// Not owned: the store must outlive its use here. nullptr goes back to the stand-in.
void setCurrentProgressStore(ProgressStore* store);

// Installs `store` as the current one for this object's lifetime, then puts back the one
// before (tests give each case a store of its own this way).
class ScopedProgressStore {
public:
    explicit ScopedProgressStore(ProgressStore& store);
    ~ScopedProgressStore();
    ScopedProgressStore(const ScopedProgressStore&) = delete;
    ScopedProgressStore& operator=(const ScopedProgressStore&) = delete;

private:
    ProgressStore* previous_;
};

// The writes of one game operation (a purchase, a claim, a finished level), made while
// it lives, are committed together on the current store when it ends: a crash leaves all
// of them or none.
//
//   ProgressBatch purchase;
//   prefs::writeInt("Total_Coin", balance - price);
//   prefs::writeInt(ownedVehicleKey(v), 1);
class ProgressBatch {
public:
    ProgressBatch() : store_(currentProgressStore()) { store_.beginBatch(); }
    ~ProgressBatch() { store_.endBatch(); }
    ProgressBatch(const ProgressBatch&) = delete;
    ProgressBatch& operator=(const ProgressBatch&) = delete;

private:
    ProgressStore& store_;
};

// The game's two store operations on the current store.
namespace prefs {
inline int readInt(std::string_view key) { return currentProgressStore().readInt(key); }
// False when the value could not be saved; see ProgressStore::writeInt.
bool writeInt(std::string_view key, int value);
// A count that moves whenever what readInt gives may have changed: a write made here,
// another store installed.
std::uint64_t changes();

// For what shows a stored value all the time: whether it may have changed since the
// last ask (true the first time), so that it is read again only then, not every frame.
class ChangeWatch {
public:
    bool changed() {
        const std::uint64_t now = changes();
        const bool moved = !asked_ || now != seen_;
        asked_ = true;
        seen_ = now;
        return moved;
    }

private:
    bool asked_ = false;
    std::uint64_t seen_ = 0;
};
}  // namespace prefs

}  // namespace greenlight
