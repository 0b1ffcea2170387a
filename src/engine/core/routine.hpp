#pragma once

// Staged routines: C++20 coroutines started on a component.
//
//   Routine Finish::sequence() {
//       co_await seconds(2.0f);      // scaled time: stands still at time scale 0
//       showPanel();
//       co_await nextFrame();
//   }
//   startRoutine(sequence());        // the first stage runs at once
//
// A routine ends with its last stage, when stopped, or when its object is destroyed or
// deactivated; its frame is destroyed then, so it never resumes on a dead component.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace greenlight {

enum class RoutineWait { None, Frame, PhysicsStep, Seconds };

class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        float remaining = 0;  // scaled seconds left, for RoutineWait::Seconds
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    // Hands the coroutine frame to the scheduler that runs it.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct RoutineAwaiter {
    RoutineWait kind;
    float seconds = 0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = kind;
        h.promise().remaining = seconds;
    }
    void await_resume() const noexcept {}
};

// Resume after `t` seconds of scaled game time (checked once per frame).
inline RoutineAwaiter seconds(float t) { return {RoutineWait::Seconds, t}; }
inline RoutineAwaiter nextFrame() { return {RoutineWait::Frame}; }
inline RoutineAwaiter nextPhysicsStep() { return {RoutineWait::PhysicsStep}; }

struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

}  // namespace greenlight
