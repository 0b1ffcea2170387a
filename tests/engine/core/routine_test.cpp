/*
 * Starts coroutines on a component and checks when they resume and what ends them, by comparing
 * the order of lines in a shared journal. The small coroutines at the top note each stage they
 * reach, and a guard inside them notes the destruction of their frame. The fixture builds a live
 * scene with one Probe, whose own hook lines show in which phase of a frame a routine ran. A test
 * starts a routine through that probe, advances time with frame(), and then reads or takes the
 * journal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "scene_fixture.hpp"

namespace greenlight::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Lives in the routine's frame: its note tells when that frame was destroyed.
struct FrameGuard {
    // Must outlive the coroutine frame, because the destructor writes through it, even when the
    // frame is destroyed while suspended.
    Journal* journal;
    std::string name;
    ~FrameGuard() { journal->note(name + ".frameGone"); }
};

// The name is taken by value because the coroutine outlives the call that starts it: a reference
// to a temporary string would dangle after the first wait. The guard is a local, so on a normal
// end "frameGone" follows "second".
Routine noteAround(Journal& j, std::string name, RoutineAwaiter wait) {
    FrameGuard guard{&j, name};
    j.note(name + ".first");
    co_await wait;
    j.note(name + ".second");
}

// Has no end of its own. Its "frameGone" line can therefore only mean that something destroyed the
// suspended frame from outside.
Routine tickEachFrame(Journal& j, std::string name) {
    FrameGuard guard{&j, name};
    for (;;) {
        co_await nextFrame();
        j.note(name + ".tick");
    }
}

Routine twoSteps(Journal& j) {
    co_await nextPhysicsStep();
    j.note("r.step1");
    co_await nextPhysicsStep();
    j.note("r.step2");
}

// Starts the inner routine while resumes for the current step are under way, the one moment at
// which a new step wait could be mistaken for one that this step already satisfies.
Routine startStepWaiterAfterAStep(Journal& j, Component& owner) {
    co_await nextPhysicsStep();
    j.note("outer.step");
    owner.startRoutine(noteAround(j, "inner", nextPhysicsStep()));
}

// Here the routine itself causes its end. Its frame is still executing when setActive(false)
// returns, so it has to survive until the next co_await; the guard shows it goes after that.
Routine hideOwnObject(Journal& j, Component& owner) {
    FrameGuard guard{&j, "h"};
    co_await nextFrame();
    owner.object().setActive(false);
    j.note("h.afterHide");  // the stage runs to its end
    co_await nextFrame();
    j.note("h.never");
}

// Waits first, so that the exception leaves from a resume inside a frame and not from the
// startRoutine call in the test.
Routine failAfterAFrame() {
    co_await nextFrame();
    throw std::runtime_error("signal head missing");
}

// The two notes bracket startRoutine, so "b.first" between them proves that the nested routine's
// first stage ran inside the call.
Routine startAnotherAfterAFrame(Journal& j, Component& owner, RoutineAwaiter innerWait) {
    co_await nextFrame();
    j.note("a.resumed");
    owner.startRoutine(noteAround(j, "b", innerWait));
    j.note("a.afterStart");
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class RoutineTest : public EngineTest {
protected:
    // A running scene with one probe on "Owner", which sits under "Root".
    Probe& owner() {
        // Built on the first call and reused afterwards. The extra frame gets the one-time hooks
        // such as awake and start out of the way, and take() drops their lines, so tests can
        // compare whole journals.
        if (!owner_) {
            load([&](Scene& s) {
                SceneObject& root = s.createObject("Root");
                owner_ = &probe(s.createObject("Owner", &root.transform()), "p");
            });
            frame();
            journal.take();
        }
        return *owner_;
    }
    // Frames of `dt` until `line` is noted; -1 if not within `limit` frames.
    int framesUntil(const std::string& line, float dt, int limit = 1000) {
        // The journal is searched from its beginning and not cleared, so a line left over from
        // earlier would give 1. The frame that produces the line is counted.
        for (int n = 1; n <= limit; ++n) {
            frame(dt);
            if (contains(journal.lines, line)) return n;
        }
        return -1;
    }

private:
    // Nothing resets this when the object is destroyed, so owner() must not be called after that
    // in the same test.
    Probe* owner_ = nullptr;
};

TEST_F(RoutineTest, FirstStageRunsInsideStartRoutine) {
    RoutineId id = owner().startRoutine(noteAround(journal, "r", nextFrame()));
    EXPECT_TRUE(id);
    EXPECT_THAT(journal.take(), ElementsAre("r.first"));
}

struct SecondsCase {
    float timeScale;
    float frameTime;
    float wait;
    int frames;
};

class RoutineSecondsTest : public RoutineTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(RoutineSecondsTest, WaitCountsScaledTime) {
    const SecondsCase& c = GetParam();
    Time::setTimeScale(c.timeScale);
    owner().startRoutine(noteAround(journal, "r", seconds(c.wait)));
    EXPECT_EQ(framesUntil("r.second", c.frameTime), c.frames);
}

// Each frame adds timeScale * frameTime. At scale 0.5 that is 0.05, so 0.5 takes 10 frames; at
// scale 2 it is 0.2, which makes 0.4 after two frames and 0.6 after three. A wait of 0 still costs
// one frame. The exact multiples, such as 100 * 0.02, also require that rounding in the sum costs
// no extra frame.
INSTANTIATE_TEST_SUITE_P(Table, RoutineSecondsTest,
                         ::testing::Values(SecondsCase{1, 0.1f, 0.5f, 5}, SecondsCase{0.5f, 0.1f, 0.5f, 10},
                                           SecondsCase{2, 0.1f, 0.5f, 3}, SecondsCase{1, 0.02f, 2.0f, 100},
                                           SecondsCase{1, 0.1f, 0, 1}));

TEST_F(RoutineTest, SecondsStandStillAtTimeScaleZero) {
    owner().startRoutine(noteAround(journal, "r", seconds(0.5f)));
    frames(2, 0.1f);
    Time::setTimeScale(0);
    frames(100, 0.1f);
    EXPECT_THAT(journal.lines, Not(Contains("r.second")));
    Time::setTimeScale(1);
    // Two frames of 0.1 had passed before the stop, so 0.3 of the 0.5 is left: three frames. The
    // hundred stopped frames count for nothing.
    EXPECT_EQ(framesUntil("r.second", 0.1f), 3);
}

TEST_F(RoutineTest, NextFrameResumesInTheNextFramesRoutinePhase) {
    // Started in update, ahead of the same frame's routine phase, which must nevertheless not
    // resume it. The second frame places that phase between update and lateUpdate.
    owner().whenUpdate = [&](Probe& p) {
        p.startRoutine(noteAround(journal, "r", nextFrame()));
        p.whenUpdate = nullptr;
    };
    frame();
    EXPECT_THAT(journal.take(), ElementsAre("p.fixedUpdate", "p.update", "r.first", "p.lateUpdate"));
    frame();
    EXPECT_THAT(journal.take(),
                ElementsAre("p.fixedUpdate", "p.update", "r.second", "r.frameGone", "p.lateUpdate"));
}

TEST_F(RoutineTest, NextPhysicsStepResumesAfterTheNextStep) {
    // Called for its effect: it loads the scene, so that the scene() below is the one whose
    // service gets the journal.
    owner();
    scene().service<StepService>().journal = &journal;
    owner().whenFixedUpdate = [&](Probe& p) {
        p.startRoutine(twoSteps(journal));
        p.whenFixedUpdate = nullptr;
    };
    // Twice the fixed step gives two physics steps in one frame. The routine begins in the first
    // step's fixedUpdate and resumes after that same step, once the services have run.
    frame(2 * Time::kFixedStep);
    EXPECT_THAT(journal.take(), ElementsAre("p.fixedUpdate", "service.step", "r.step1", "p.fixedUpdate",
                                            "service.step", "r.step2", "p.update", "p.lateUpdate"));
}

TEST_F(RoutineTest, AStepWaitBegunAfterAStepWaitsForTheNextStep) {
    owner();
    scene().service<StepService>().journal = &journal;
    owner().startRoutine(startStepWaiterAfterAStep(journal, owner()));
    frame(2 * Time::kFixedStep);
    EXPECT_THAT(journal.take(),
                ElementsAre("p.fixedUpdate", "service.step", "outer.step", "inner.first", "p.fixedUpdate",
                            "service.step", "inner.second", "inner.frameGone", "p.update", "p.lateUpdate"));
}

TEST_F(RoutineTest, NoPhysicsStepNoResumeAtTimeScaleZero) {
    owner().startRoutine(twoSteps(journal));
    Time::setTimeScale(0);
    frames(10);
    EXPECT_THAT(journal.lines, Not(Contains("r.step1")));
    Time::setTimeScale(1);
    // A single frame of the default length is enough for one step, which is all that "r.step1"
    // needs.
    frame();
    EXPECT_THAT(journal.lines, Contains("r.step1"));
}

TEST_F(RoutineTest, RoutineEndsWhenItsObjectIsDeactivatedAndNeverComesBack) {
    owner().startRoutine(tickEachFrame(journal, "t"));
    frame();
    EXPECT_THAT(journal.take(), Contains("t.tick"));
    owner().object().transform().parent()->object().setActive(false);  // through an ancestor
    // No frame runs between setActive and this take, so the routine's frame is destroyed within
    // the call, after onDisable.
    EXPECT_THAT(journal.take(), ElementsAre("p.onDisable", "t.frameGone"));
    owner().object().transform().parent()->object().setActive(true);
    frames(3);
    EXPECT_THAT(journal.take(), Not(Contains("t.tick")));
}

TEST_F(RoutineTest, RoutineEndsWithItsObjectOrComponentAndNeverResumesOnIt) {
    owner().startRoutine(tickEachFrame(journal, "onObject"));
    Probe& other = probe(scene().createObject("Other"), "o");
    other.startRoutine(tickEachFrame(journal, "onComponent"));
    journal.take();
    // One routine loses its whole object, the other just its component. Both frames must be gone
    // after the next frame, without a last tick in it.
    scene().destroy(owner().object());
    scene().destroy(other);
    frame();
    auto lines = journal.take();
    EXPECT_FALSE(contains(lines, "onObject.tick"));
    EXPECT_FALSE(contains(lines, "onComponent.tick"));
    EXPECT_TRUE(contains(lines, "onObject.frameGone"));
    EXPECT_TRUE(contains(lines, "onComponent.frameGone"));
}

TEST_F(RoutineTest, RoutineThatHidesItsOwnObjectEndsAtItsNextWait) {
    owner().startRoutine(hideOwnObject(journal, owner()));
    frame();
    auto lines = journal.take();
    EXPECT_TRUE(contains(lines, "h.afterHide"));
    EXPECT_TRUE(contains(lines, "h.frameGone"));
    // Activating the object again must not revive the routine, which would show as "h.never".
    owner().object().setActive(true);
    frames(2);
    EXPECT_THAT(journal.take(), Not(Contains("h.never")));
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatOne) {
    RoutineId first = owner().startRoutine(tickEachFrame(journal, "first"));
    owner().startRoutine(tickEachFrame(journal, "second"));
    owner().stopRoutine(first);
    EXPECT_THAT(journal.take(), ElementsAre("first.frameGone"));
    frame();
    auto lines = journal.take();
    EXPECT_TRUE(contains(lines, "second.tick"));
    EXPECT_FALSE(contains(lines, "first.tick"));
    owner().stopAllRoutines();
    EXPECT_THAT(journal.take(), ElementsAre("second.frameGone"));
}

TEST_F(RoutineTest, ExceptionEndsThatRoutineOnlyAndIsLoggedWithTheObject) {
    LogCapture log;
    owner().startRoutine(failAfterAFrame());
    owner().startRoutine(tickEachFrame(journal, "t"));
    // The failing routine was started first and throws in the first of these frames. Three ticks
    // prove that the other one missed no frame, not even that one.
    frames(3);
    ASSERT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_NE(log.entries[0].line.find("signal head missing"), std::string::npos);
    EXPECT_NE(log.entries[0].line.find("(context: Root/Owner)"), std::string::npos);
    auto lines = journal.take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "t.tick"), 3);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectWarnsAndRunsNothing) {
    LogCapture log;
    owner().object().setActive(false);
    journal.take();
    RoutineId id = owner().startRoutine(noteAround(journal, "r", nextFrame()));
    EXPECT_FALSE(id);
    EXPECT_THAT(journal.take(), IsEmpty());  // not even the first stage
    ASSERT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_NE(log.entries[0].line.find("(context: Root/Owner)"), std::string::npos);
}

class RoutineStartedInRoutinePhaseTest : public RoutineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RoutineStartedInRoutinePhaseTest, RunsItsFirstStageAtOnceThenWaitsForTheNextFrame) {
    // The seconds case is as long as one default frame. If the frame in which "b" starts counted
    // towards its wait, it would already be due in that frame.
    RoutineAwaiter wait = GetParam() ? nextFrame() : seconds(Time::kFixedStep);
    owner().startRoutine(startAnotherAfterAFrame(journal, owner(), wait));
    frame();
    EXPECT_THAT(journal.take(), ElementsAre("p.fixedUpdate", "p.update", "a.resumed", "b.first",
                                            "a.afterStart", "p.lateUpdate"));
    frame();
    EXPECT_THAT(journal.take(),
                ElementsAre("p.fixedUpdate", "p.update", "b.second", "b.frameGone", "p.lateUpdate"));
}

INSTANTIATE_TEST_SUITE_P(NextFrameOrSeconds, RoutineStartedInRoutinePhaseTest, ::testing::Bool());

}  // namespace
}  // namespace greenlight::testing
