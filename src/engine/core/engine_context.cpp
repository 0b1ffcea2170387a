#include "engine/core/engine_context.hpp"

#include <cassert>

namespace greenlight {

EngineContext& EngineContext::instance() {
    // Never destroyed: components of scenes that outlive main() still find their state.
    static EngineContext* context = new EngineContext;
    return *context;
}

std::size_t EngineContext::claimSlot() {
    static std::atomic<std::size_t> next{0};
    const std::size_t index = next.fetch_add(1);
    assert(index < kMaxSlots && "raise EngineContext::kMaxSlots");
    return index;
}

void EngineContext::reset() {
    std::vector<void (*)()> hooks;
    {
        std::lock_guard lock(mutex_);
        // In the reverse order of their first use: a later slot may have been made from an earlier one.
        for (std::size_t i = kMaxSlots; i-- > 0;) {
            Slot* slot = slots_[i].load(std::memory_order_relaxed);
            if (slot && !slot->kept) delete slots_[i].exchange(nullptr, std::memory_order_acq_rel);
        }
        hooks = hooks_;
    }
    for (void (*hook)() : hooks) hook();
}

void EngineContext::addResetHook(void (*hook)()) {
    std::lock_guard lock(mutex_);
    hooks_.push_back(hook);
}

}  // namespace greenlight
