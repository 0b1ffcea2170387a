/*
 * Schedules component operations by name and checks in which frame they run, in which order, and
 * what cancels them. The name is looked up in the component's reflected type, so the test
 * component registers its operations, and each of them writes its own name to the journal. The
 * fixture puts that component into a live scene; tests call schedule(), advance frames of a chosen
 * length and read the journal. Delays count scaled time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/reflection.hpp"
#include "scene_fixture.hpp"

namespace greenlight::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Finish : Component {
    // Set by the fixture while the scene is being built. The operations use it unchecked, so it
    // must be set before one of them runs.
    Journal* journal = nullptr;
    void Show_Particles() { journal->note("Show_Particles"); }
    void Show_Victory_panel() { journal->note("Show_Victory_panel"); }
    void Every_Frame() {
        journal->note("Every_Frame");
        // Reschedules from inside the schedule phase. The zero delay must lead to the next frame
        // here; if it were served in the same phase, the phase would never end.
        schedule("Every_Frame", 0);
    }
    // Reflected like the others but takes an argument, so its name is found and still cannot be
    // scheduled.
    void Select_Level(int) {}

    static void reflect(TypeBuilder<Finish>& t) {
        t.operation("Show_Particles", &Finish::Show_Particles)
            .operation("Show_Victory_panel", &Finish::Show_Victory_panel)
            .operation("Every_Frame", &Finish::Every_Frame)
            .operation("Select_Level", &Finish::Select_Level);
    }
};
const ComponentType& kFinishType = ComponentRegistry::global().add<Finish>("Finish");

// Deliberately left out of the registry: it has a method of the right name but no reflected type
// to find it in.
struct Unregistered : Component {
    void Show_Particles() {}
};

class ScheduleTest : public EngineTest {
protected:
    Finish& finish() {
        if (!finish_) {
            load([&](Scene& s) {
                SceneObject& root = s.createObject("Level");
                SceneObject& line = s.createObject("Finish_line", &root.transform());
                finish_ = &line.addComponent<Finish>();
                finish_->journal = &journal;
            });
            // Unlike a Probe, Finish notes nothing from its hooks, so the journal is still empty
            // after this frame and needs no take().
            frame();
        }
        return *finish_;
    }
    int framesUntil(const std::string& line, float dt, int limit = 1000) {
        for (int n = 1; n <= limit; ++n) {
            frame(dt);
            if (std::find(journal.lines.begin(), journal.lines.end(), line) != journal.lines.end()) return n;
        }
        return -1;
    }

private:
    Finish* finish_ = nullptr;
};

TEST_F(ScheduleTest, ComponentsAddedInCodeFindTheirReflectedType) {
    // Compared by address: the component must refer to the registry's own entry, although no
    // loader created it.
    EXPECT_EQ(finish().type(), &kFinishType);
    EXPECT_EQ(finish().typeName(), "Finish");
    EXPECT_EQ(finish().object().getComponent("Finish"), &finish());
}

struct DelayCase {
    float timeScale;
    float frameTime;
    float delay;
    int frames;
};

class ScheduleDelayTest : public ScheduleTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(ScheduleDelayTest, RunsOnceAfterTheDelayInScaledTime) {
    const DelayCase& c = GetParam();
    Time::setTimeScale(c.timeScale);
    finish().schedule("Show_Particles", c.delay);
    EXPECT_TRUE(finish().isScheduled("Show_Particles"));
    EXPECT_EQ(framesUntil("Show_Particles", c.frameTime), c.frames);
    EXPECT_FALSE(finish().isScheduled("Show_Particles"));
    // Twenty more frames would expose a repeat. The journal is never taken in this test, so the
    // count covers the first run as well.
    frames(20, c.frameTime);
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "Show_Particles"), 1);
}

// At scale 0.5 a frame of 0.1 adds 0.05, so 0.3 takes 6 frames; 2.0 at 1/60 takes 120. Rounding in
// the sum must not cost an extra frame.
INSTANTIATE_TEST_SUITE_P(Table, ScheduleDelayTest,
                         ::testing::Values(DelayCase{1, 0.1f, 0.3f, 3}, DelayCase{0.5f, 0.1f, 0.3f, 6},
                                           DelayCase{1, 1.0f / 60, 2.0f, 120},
                                           DelayCase{1, 0.02f, 2.0f, 100}));

TEST_F(ScheduleTest, StandsStillAtTimeScaleZero) {
    finish().schedule("Show_Particles", 0.2f);
    Time::setTimeScale(0);
    frames(50, 0.1f);
    EXPECT_THAT(journal.lines, IsEmpty());
    EXPECT_TRUE(finish().isScheduled("Show_Particles"));
    Time::setTimeScale(1);
    EXPECT_EQ(framesUntil("Show_Particles", 0.1f), 2);
}

TEST_F(ScheduleTest, AnUnknownOrArgumentTakingNameIsAnErrorAtTheCall) {
    LogCapture log;
    finish().schedule("Show_Nothing", 1);
    finish().schedule("Select_Level", 1);
    Unregistered& plain = finish().object().addComponent<Unregistered>();
    plain.schedule("Show_Particles", 1);
    ASSERT_EQ(log.count(LogLevel::Error), 3);
    EXPECT_NE(log.entries[0].line.find("'Show_Nothing'"), std::string::npos);
    EXPECT_NE(log.entries[0].line.find("(context: Level/Finish_line)"), std::string::npos);
    EXPECT_NE(log.entries[2].line.find("not registered"), std::string::npos);
    // An empty name asks whether anything at all is scheduled, so this shows that the rejected
    // calls left nothing behind.
    EXPECT_FALSE(finish().isScheduled(""));
    EXPECT_FALSE(plain.isScheduled(""));
}

TEST_F(ScheduleTest, OperationsDueInTheSameFrameRunInTheOrderTheyWereScheduled) {
    finish().schedule("Show_Victory_panel", 0.25f);
    finish().schedule("Show_Particles", 0.05f);
    // One frame of 0.3 makes both due at once. The one with the longer delay was scheduled first
    // and runs first, so due time does not decide the order.
    frame(0.3f);
    EXPECT_THAT(journal.take(), ElementsAre("Show_Victory_panel", "Show_Particles"));
}

TEST_F(ScheduleTest, ZeroDelayFromAnUpdateRunsInThatFramesSchedulePhase) {
    Probe& p = probe(finish().object(), "p");
    frame();
    journal.take();
    p.whenUpdate = [&](Probe& self) {
        // Update comes before the schedule phase, so a zero delay is served in the same frame,
        // between update and lateUpdate.
        finish().schedule("Show_Particles", 0);
        self.whenUpdate = nullptr;
    };
    frame();
    EXPECT_THAT(journal.take(), ElementsAre("p.fixedUpdate", "p.update", "Show_Particles", "p.lateUpdate"));
}

TEST_F(ScheduleTest, TheFrameItWasScheduledInDoesNotCountTowardsTheDelay) {
    Probe& p = probe(finish().object(), "p");
    p.whenUpdate = [&](Probe& self) {
        finish().schedule("Show_Particles", 0.2f);
        self.whenUpdate = nullptr;
    };
    // Frames 2 and 3 supply the 0.2. Had frame 1 counted, the answer would be 2.
    EXPECT_EQ(framesUntil("Show_Particles", 0.1f), 3);  // scheduled in frame 1, due 0.2 s later
}

TEST_F(ScheduleTest, AnOperationReschedulingItselfRunsOncePerFrame) {
    finish().schedule("Every_Frame", 0);
    frames(3);
    EXPECT_THAT(journal.take(), ElementsAre("Every_Frame", "Every_Frame", "Every_Frame"));
}

TEST_F(ScheduleTest, CancelRemovesOneNameOrAll) {
    finish().schedule("Show_Particles", 0.1f);
    finish().schedule("Show_Victory_panel", 0.1f);
    finish().cancelSchedule("Show_Particles");
    EXPECT_FALSE(finish().isScheduled("Show_Particles"));
    EXPECT_TRUE(finish().isScheduled("Show_Victory_panel"));
    frame(0.1f);
    EXPECT_THAT(journal.take(), ElementsAre("Show_Victory_panel"));

    finish().schedule("Show_Particles", 0.1f);
    finish().schedule("Show_Victory_panel", 0.1f);
    // An empty name cancels everything scheduled on this component.
    finish().cancelSchedule("");
    EXPECT_FALSE(finish().isScheduled(""));
    frames(3, 0.1f);
    EXPECT_THAT(journal.take(), IsEmpty());
}

TEST_F(ScheduleTest, DestroyingTheComponentCancelsItsSchedule) {
    finish().schedule("Show_Particles", 0.1f);
    scene().destroy(finish().object());
    // The operation would be due in the first of these frames, the same one that carries out the
    // destruction, and must not run even then.
    frames(5, 0.1f);
    EXPECT_THAT(journal.take(), IsEmpty());
}

TEST_F(ScheduleTest, NothingScheduledFiresAfterTheSceneIsReplaced) {
    finish().schedule("Show_Particles", 0.1f);
    // With no delay this would run in the very next frame, so replacing the scene has to drop it
    // at once.
    finish().schedule("Show_Victory_panel", 0);
    engine.setScene(std::make_unique<Scene>("next"));
    frames(5, 0.1f);
    EXPECT_THAT(journal.take(), IsEmpty());
}

}  // namespace
}  // namespace greenlight::testing
