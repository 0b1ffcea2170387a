#pragma once

// The engine's process-wide state in one place: the component registry, the running
// engine, the clock, the log, the screen, and each service's current objects and
// settings (input devices, progress store, gravity, main camera, reachability, ...).
// Each service keeps its state as a slot of the context, made with its defaults on
// first use, and offers static functions over it; game code calls those and never
// sees the context.
//
// reset() puts every slot (but the registry) back to its defaults at once and runs the reset hooks, with
// which state that must stay where it is (the sound device, the game's statics) joins
// in. The host resets on its way out, so no pointer to one of its locals outlives it;
// every test starts from a reset (tests/support).

#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

namespace greenlight {

class EngineContext {
public:
    static EngineContext& instance();

    // The slot holding `State`, default-constructed on first use. Any thread may ask;
    // callers keep no reference across a reset.
    template <class State>
    State& state() {
        return slot<State>(false);
    }
    // A slot that reset() keeps: what the program knows rather than what a run did
    // (the component types registered, some of them by static initialisers).
    template <class State>
    State& keptState() {
        return slot<State>(true);
    }

    // Every slot but the kept ones back to its defaults, then every reset hook in the
    // order they were added. Main thread, with no scene alive and no background load
    // running.
    void reset();
    void addResetHook(void (*hook)());

private:
    struct Slot {
        virtual ~Slot() = default;
        bool kept = false;
    };
    template <class State>
    struct Holder final : Slot {
        State value{};
    };
    static constexpr std::size_t kMaxSlots = 64;

    EngineContext() = default;
    static std::size_t claimSlot();

    template <class State>
    State& slot(bool kept) {
        static const std::size_t index = claimSlot();
        if (Slot* made = slots_[index].load(std::memory_order_acquire))
            return static_cast<Holder<State>*>(made)->value;
        std::lock_guard lock(mutex_);
        Slot* made = slots_[index].load(std::memory_order_relaxed);
        if (!made) {
            made = new Holder<State>;
            made->kept = kept;
            slots_[index].store(made, std::memory_order_release);
        }
        return static_cast<Holder<State>*>(made)->value;
    }

    std::array<std::atomic<Slot*>, kMaxSlots> slots_{};
    std::mutex mutex_;
    std::vector<void (*)()> hooks_;
};

// Joins reset(): declared at namespace scope beside state kept outside the context,
// such as a game component's statics, it runs `hook` at every reset.
struct ResetHook {
    explicit ResetHook(void (*hook)()) { EngineContext::instance().addResetHook(hook); }
};

}  // namespace greenlight
