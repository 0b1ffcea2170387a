/*
 * Drives the engine with chosen frame times and checks what runs, in which order, and what the
 * clocks read. Probes, a step service, routines and a scheduled call write to one journal, which
 * shows a frame as fixed steps, then updates, routines and scheduled calls, then late updates and
 * the removal of destroyed objects. Steps are 0.02 seconds of scaled time, with a cap per frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/reflection.hpp"
#include "scene_fixture.hpp"

namespace greenlight::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;

struct Marker : Component {
    // Must be set before the scheduled call comes due, as Mark uses it directly.
    Journal* journal = nullptr;
    void Mark() { journal->note("schedule.Mark"); }
    static void reflect(TypeBuilder<Marker>& t) { t.operation("Mark", &Marker::Mark); }
};
[[maybe_unused]] const ComponentType& kMarkerType = ComponentRegistry::global().add<Marker>("Marker");

// The text is taken by value because the coroutine goes on after the caller's temporary is gone.
// The journal is only referenced and must outlive the routine.
Routine noteAfter(Journal& j, std::string line, RoutineAwaiter wait) {
    co_await wait;
    j.note(std::move(line));
}

class EngineLoopTest : public EngineTest {};

TEST_F(EngineLoopTest, AFrameRunsItsPhasesInOrder) {
    Probe* p = nullptr;
    SceneObject* doomed = nullptr;
    Marker* marker = nullptr;
    load([&](Scene& s) {
        SceneObject& o = s.createObject("O");
        p = &probe(o, "p");
        marker = &o.addComponent<Marker>();
        marker->journal = &journal;
        doomed = &s.createObject("Doomed");
        probe(*doomed, "d");
    });
    scene().service<StepService>().journal = &journal;
    // One frame runs and the journal is emptied, so that entries from loading and the first frame
    // do not mix with those checked below.
    frame();
    journal.take();

    p->startRoutine(noteAfter(journal, "routine.step", nextPhysicsStep()));
    p->startRoutine(noteAfter(journal, "routine.frame", nextFrame()));
    p->startRoutine(noteAfter(journal, "routine.seconds", seconds(0.01f)));
    marker->schedule("Mark", 0.01f);
    // Destroying the object during p's late update keeps "d.lateUpdate" out of the journal, and
    // the object is removed before the frame ends.
    p->whenLateUpdate = [&](Probe& self) {
        self.scene().destroy(*doomed);
        self.whenLateUpdate = nullptr;
    };
    frame();
    EXPECT_THAT(journal.take(), ElementsAre("p.fixedUpdate", "d.fixedUpdate", "service.step", "routine.step",
                                            "p.update", "d.update", "routine.frame", "routine.seconds",
                                            "schedule.Mark", "p.lateUpdate", "d.onDisable", "d.onDestroy"));
}

struct StepCase {
    float frameTime;
    float timeScale;
    int steps;
};

class EngineStepTest : public EngineTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(EngineStepTest, StepsFollowTheScaledFrameTimeUpToTheCap) {
    const StepCase& c = GetParam();
    Time::setTimeScale(c.timeScale);
    StepService& steps = scene().service<StepService>();
    frame(c.frameTime);
    EXPECT_EQ(steps.steps, c.steps);
}

// Each row is frame time, time scale and expected steps. 0.05 holds two whole steps, 0.01 none,
// and 0.04 at half speed exactly one. A full second would be fifty and stops at the cap; a scale
// of 0 gives none however long the frame.
INSTANTIATE_TEST_SUITE_P(Table, EngineStepTest,
                         ::testing::Values(StepCase{0.02f, 1, 1}, StepCase{0.05f, 1, 2},
                                           StepCase{0.01f, 1, 0}, StepCase{0.04f, 0.5f, 1},
                                           StepCase{1.0f, 1, Time::kMaxStepsPerFrame},
                                           StepCase{0.1f, 2, Time::kMaxStepsPerFrame}, StepCase{0.5f, 0, 0}));

TEST_F(EngineLoopTest, StepsAccumulateAcrossShortFrames) {
    StepService& steps = scene().service<StepService>();
    // Sixty frames make one second, or fifty steps. One frame is shorter than a step, so this
    // works only if the remainder is carried over.
    frames(60, 1.0f / 60);
    EXPECT_EQ(steps.steps, 50);
}

TEST_F(EngineLoopTest, TimeLostInAStallIsDroppedNotCaughtUp) {
    StepService& steps = scene().service<StepService>();
    frame(1.0f);
    EXPECT_EQ(steps.steps, Time::kMaxStepsPerFrame);
    // If the rest of the long frame had been kept, this frame would run more than its own single
    // step.
    frame(0.02f);
    EXPECT_EQ(steps.steps, Time::kMaxStepsPerFrame + 1);
}

TEST_F(EngineLoopTest, DeltaTimeIsTheStepInsidePhysicsAndTheScaledFrameOutside) {
    std::vector<float> fixedDeltas, updateDeltas, unscaledDeltas;
    std::vector<bool> inStep;
    Probe& p = probe(scene().createObject("O"), "p");
    p.whenFixedUpdate = [&](Probe&) {
        fixedDeltas.push_back(Time::deltaTime());
        inStep.push_back(Time::inFixedStep());
    };
    p.whenUpdate = [&](Probe&) {
        updateDeltas.push_back(Time::deltaTime());
        unscaledDeltas.push_back(Time::unscaledDeltaTime());
        inStep.push_back(Time::inFixedStep());
    };
    Time::setTimeScale(0.5f);
    // At half speed 0.08 becomes 0.04, which is two steps of 0.02 and one update of 0.04; the
    // unscaled delta stays 0.08.
    frame(0.08f);
    EXPECT_THAT(fixedDeltas, ElementsAre(FloatEq(0.02f), FloatEq(0.02f)));
    EXPECT_THAT(updateDeltas, ElementsAre(FloatEq(0.04f)));
    EXPECT_THAT(unscaledDeltas, ElementsAre(FloatEq(0.08f)));
    // Both handlers write to this list, so it also shows that the steps come before the update.
    EXPECT_THAT(inStep, ElementsAre(true, true, false));
}

TEST_F(EngineLoopTest, ClocksCountScaledAndUnscaledTime) {
    Time::setTimeScale(0.5f);
    // Ten frames of 0.1 make 1.0 unscaled and, at half speed, 0.5 scaled.
    frames(10, 0.1f);
    EXPECT_NEAR(Time::time(), 0.5f, 1e-5f);
    EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-5f);
    EXPECT_EQ(Time::frameCount(), 10);
    Time::setTimeScale(-3);  // never runs backwards
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(EngineLoopTest, OneCurrentEngineReachedThroughScenes) {
    EXPECT_EQ(Engine::current(), &engine);
    EXPECT_EQ(&scenes::active(), &engine.scene());
    EXPECT_EQ(scenes::activeIndex(), -1);  // built in code, not from the build list
    EXPECT_FALSE(engine.quitRequested());
    quitApplication();
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(EngineLoopTest, TimeScaleSurvivesASceneChange) {
    Time::setTimeScale(0.25f);
    engine.setScene(std::make_unique<Scene>("next"));
    EXPECT_EQ(Time::timeScale(), 0.25f);
}

TEST(EngineLifetimeTest, TheEngineIsCurrentOnlyWhileItLives) {
    TempDir content;
    {
        // Made in its own block so that its destructor runs before the last check. The folder is
        // declared outside and outlives it.
        Engine engine(content.path());
        EXPECT_EQ(Engine::current(), &engine);
    }
    EXPECT_EQ(Engine::current(), nullptr);
}

}  // namespace
}  // namespace greenlight::testing
