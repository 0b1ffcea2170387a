#include <gtest/gtest.h>

#include "engine/core/reflection.hpp"
#include "scene_fixture.hpp"
#include "support/allocation_count.hpp"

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

    long probe = allocationCount();
    static int* volatile kept;  // volatile, so the compiler cannot drop the pair
    kept = new int(7);
    delete kept;
    ASSERT_GT(allocationCount(), probe) << "the counting operator new is not linked in";
    long before = allocationCount();
    frames(300, 1.0f / 60);
    EXPECT_EQ(allocationCount() - before, 0);
    EXPECT_EQ(busy.front()->frames, 330);
}

}  // namespace
}  // namespace greenlight::testing
