#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/reflection.hpp"
#include "scene_fixture.hpp"

// Counts every allocation of this test program; the test below looks at the count
// across steady-state frames only. The whole unaligned family is replaced so that each
// allocation is freed by its own kind (sanitizer runtimes check that).
namespace {
std::atomic<long> allocationCount{0};

void* countedAllocation(std::size_t size) noexcept {
    ++allocationCount;
    return std::malloc(size ? size : 1);
}
void* countedOrThrow(std::size_t size) {
    if (void* p = countedAllocation(size)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return countedOrThrow(size); }
void* operator new[](std::size_t size) { return countedOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return countedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return countedAllocation(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace greenlight::testing {
namespace {

// Every kind of per-frame work a level keeps doing: hooks, a service step, routines
// waiting for frames, steps and seconds, and an operation that keeps rescheduling.
struct Busy : Component {
    int frames = 0;
    void fixedUpdate() override { transform().rotate(Vec3::up(), 1.0f); }
    void update() override {
        ++frames;
        transform().translate({0, 0, 0.01f});
    }
    void lateUpdate() override { (void)transform().position(); }
    void Again() { schedule("Again", 0.05f); }
    static void reflect(TypeBuilder<Busy>& t) { t.operation("Again", &Busy::Again); }
};
[[maybe_unused]] const ComponentType& kBusyType = ComponentRegistry::global().add<Busy>("Busy");

Routine forever(RoutineAwaiter wait) {
    for (;;) co_await wait;
}

TEST_F(EngineTest, SteadyStateFramesAllocateNothing) {
    std::vector<Busy*> busy;
    load([&](Scene& s) {
        for (int i = 0; i < 20; ++i) {
            SceneObject& parent = s.createObject("Parent");
            busy.push_back(&s.createObject("Child", &parent.transform()).addComponent<Busy>());
        }
    });
    scene().service<StepService>();
    for (Busy* b : busy) {
        b->startRoutine(forever(nextFrame()));
        b->startRoutine(forever(nextPhysicsStep()));
        b->startRoutine(forever(seconds(0.1f)));
        b->schedule("Again", 0.05f);
    }
    frames(30, 1.0f / 60);  // warm-up: vectors reach their working sizes

    long before = allocationCount.load();
    frames(300, 1.0f / 60);
    EXPECT_EQ(allocationCount.load() - before, 0);
    EXPECT_EQ(busy.front()->frames, 330);
}

}  // namespace
}  // namespace greenlight::testing
