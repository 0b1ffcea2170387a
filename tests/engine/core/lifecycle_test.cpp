/*
 * Pins the order in which a scene calls component hooks, by comparing the journal the probes write
 * with a full list of expected lines. Loading gives awake and onEnable; a frame then runs start,
 * the physics steps, start again, update, lateUpdate and the destroy phase. Taking the journal
 * also empties it, so a bare take() drops what the setup wrote. The callbacks set on a probe let a
 * test change the scene in the middle of a phase. Other tests cover lookups, refs and a hook that
 * throws.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/reflection.hpp"
#include "scene_fixture.hpp"

namespace greenlight::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifecycleTest : public EngineTest {};

// Awake goes to each component whatever its state, while onEnable needs the component enabled and
// its objects active up to the root. The two come as a pair per component, not as two passes: a1
// is enabled before a2 awakes. b1, c1 and d1 lack onEnable for three different reasons: their own
// object, the parent, their own flag.
TEST_F(LifecycleTest, LoadAwakesEveryComponentAndEnablesTheActiveOnesInObjectOrder) {
    load([&](Scene& s) {
        SceneObject& a = s.createObject("A");
        probe(a, "a1");
        probe(a, "a2");
        SceneObject& b = s.createObject("B");
        b.setActive(false);
        probe(b, "b1");
        probe(s.createObject("C", &b.transform()), "c1");  // active itself, under an inactive parent
        probe(s.createObject("D"), "d1").setEnabled(false);
    });
    EXPECT_THAT(journal.take(), ElementsAre("a1.awake", "a1.onEnable", "a2.awake", "a2.onEnable", "b1.awake",
                                            "c1.awake", "d1.awake"));
}

// A phase goes through all running components before the next phase begins, so a2.start comes
// before a1.fixedUpdate. The inactive and the disabled probe do not even get a start, and the
// second frame shows that start is not repeated.
TEST_F(LifecycleTest, FirstFrameStartsEachRunningComponentOnceBeforeItsFirstStep) {
    load([&](Scene& s) {
        SceneObject& a = s.createObject("A");
        probe(a, "a1");
        probe(a, "a2");
        SceneObject& off = s.createObject("Off");
        off.setActive(false);
        probe(off, "inactive");
        probe(s.createObject("D"), "disabled").setEnabled(false);
    });
    journal.take();
    frame();
    EXPECT_THAT(journal.take(), ElementsAre("a1.start", "a2.start", "a1.fixedUpdate", "a2.fixedUpdate",
                                            "a1.update", "a2.update", "a1.lateUpdate", "a2.lateUpdate"));
    frame();
    EXPECT_THAT(journal.take(), ElementsAre("a1.fixedUpdate", "a2.fixedUpdate", "a1.update", "a2.update",
                                            "a1.lateUpdate", "a2.lateUpdate"));
}

// The new object appears in the first of two steps. It awakes at once, but the next start phase
// comes only after the steps, so the second step has to pass it by: a fixedUpdate there would
// reach a component that has not had its start.
TEST_F(LifecycleTest, ComponentCreatedInAPhysicsStepGetsNoStepBeforeItsStart) {
    Probe* spawner = nullptr;
    load([&](Scene& s) { spawner = &probe(s.createObject("Spawner"), "s"); });
    frame();
    journal.take();
    bool spawned = false;
    // Called in both steps of that frame, so the flag is needed to keep it from creating a second
    // object.
    spawner->whenFixedUpdate = [&](Probe& p) {
        if (spawned) return;
        spawned = true;
        probe(p.scene().createObject("New"), "n");
    };
    frame(2 * Time::kFixedStep);  // two steps: the new component misses the second
    EXPECT_THAT(journal.take(),
                ElementsAre("s.fixedUpdate", "n.awake", "n.onEnable", "s.fixedUpdate", "n.start", "s.update",
                            "n.update", "s.lateUpdate", "n.lateUpdate"));
    frame();
    EXPECT_THAT(journal.take(), ElementsAre("s.fixedUpdate", "n.fixedUpdate", "s.update", "n.update",
                                            "s.lateUpdate", "n.lateUpdate"));
}

// By the time of an update, both start phases of the frame are over. So n gets awake and onEnable
// inside s.update and then nothing more, not even that frame's lateUpdate. The next frame opens
// with its start, ahead of the physics step.
TEST_F(LifecycleTest, ComponentCreatedInAnUpdateStartsBeforeItsFirstStepNextFrame) {
    Probe* spawner = nullptr;
    load([&](Scene& s) { spawner = &probe(s.createObject("Spawner"), "s"); });
    frame();
    journal.take();
    spawner->whenUpdate = [&](Probe& p) {
        probe(p.object(), "n");
        p.whenUpdate = nullptr;
    };
    frame();
    EXPECT_THAT(journal.take(),
                ElementsAre("s.fixedUpdate", "s.update", "n.awake", "n.onEnable", "s.lateUpdate"));
    frame();
    EXPECT_THAT(journal.take(), ElementsAre("n.start", "s.fixedUpdate", "n.fixedUpdate", "s.update",
                                            "n.update", "s.lateUpdate", "n.lateUpdate"));
}

// Hooks follow the place in the scene, not the age of a component: b is created last but sits on
// the first object, so it runs between a and z. The frame that adds it is dropped from the
// journal, and the one after it is compared.
TEST_F(LifecycleTest, ComponentsAddedToEarlierObjectsRunInSceneOrderFromTheNextFrame) {
    Probe* first = nullptr;
    Probe* last = nullptr;
    load([&](Scene& s) {
        first = &probe(s.createObject("First"), "a");
        last = &probe(s.createObject("Last"), "z");
    });
    frame();
    journal.take();
    last->whenUpdate = [&](Probe& p) {
        probe(first->object(), "b");  // on the object before it
        p.whenUpdate = nullptr;
    };
    frame();
    journal.take();
    frame();
    EXPECT_THAT(journal.take(),
                ElementsAre("b.start", "a.fixedUpdate", "b.fixedUpdate", "z.fixedUpdate", "a.update",
                            "b.update", "z.update", "a.lateUpdate", "b.lateUpdate", "z.lateUpdate"));
}

TEST_F(LifecycleTest, APhaseRunFromInsideOneOfItsHooksRunsWholeAndTheOuterOneGoesOn) {
    Probe* runner = nullptr;
    Probe* before = nullptr;
    load([&](Scene& s) {
        before = &probe(s.createObject("Before"), "a");
        runner = &probe(s.createObject("Runner"), "r");
        probe(s.createObject("After"), "z");
    });
    frame();
    journal.take();
    runner->whenUpdate = [&](Probe& p) {
        p.whenUpdate = nullptr;
        probe(before->object(), "b");  // the inner walk sees one more, ahead of the runner
        journal.note("inner");
        // Reaches the runner as well. With its hook still set, this call would recurse without
        // end.
        p.scene().updatePhase();
        journal.note("outer");
    };
    frame();
    EXPECT_THAT(journal.take(),
                ElementsAre("a.fixedUpdate", "r.fixedUpdate", "z.fixedUpdate", "a.update", "r.update",
                            "b.awake", "b.onEnable", "inner", "a.update", "r.update", "z.update", "outer",
                            "z.update", "a.lateUpdate", "r.lateUpdate", "z.lateUpdate"));
}

// The start phase has already gone past early when late.start enables it. It misses the physics
// step and gets its start from the second start phase, just before the update. idle is enabled
// between frames instead: its onEnable comes straight from setEnabled and its start at the head of
// the next frame, so it misses no step.
TEST_F(LifecycleTest, AComponentEnabledLaterStartsInTheNextStartPhaseEvenIfEnabledByAnotherStart) {
    Probe* early = nullptr;
    Probe* late = nullptr;
    Probe* idle = nullptr;
    load([&](Scene& s) {
        early = &probe(s.createObject("A"), "early");  // before `late`, whose start enables it
        early->setEnabled(false);
        late = &probe(s.createObject("B"), "late");
        idle = &probe(s.createObject("C"), "idle");
        idle->setEnabled(false);
    });
    late->whenStart = [&](Probe&) { early->setEnabled(true); };
    journal.take();
    frame();  // the start phase before the update catches it
    EXPECT_THAT(journal.take(),
                ElementsAre("late.start", "early.onEnable", "late.fixedUpdate", "early.start", "early.update",
                            "late.update", "early.lateUpdate", "late.lateUpdate"));
    frame();
    journal.take();
    idle->setEnabled(true);  // frames after the last start
    frame();
    EXPECT_THAT(journal.take(),
                ElementsAre("idle.onEnable", "idle.start", "early.fixedUpdate", "late.fixedUpdate",
                            "idle.fixedUpdate", "early.update", "late.update", "idle.update",
                            "early.lateUpdate", "late.lateUpdate", "idle.lateUpdate"));
}

// Registered types, which the frame knows the hooks of: one with hooks of its own, one
// that has them from a base between it and Component, one with none.
int gFrameHooks = 0;
// The hooks here and in the derived type each add their own power of ten, so the total tells which
// ran and how often: 212 means two fixed updates, one update and two late updates.
struct WithHooks : Component {
    void fixedUpdate() override { gFrameHooks += 1; }
    void lateUpdate() override { gFrameHooks += 100; }
    static void reflect(TypeBuilder<WithHooks>&) {}
};
// Overrides update alone and has the other two from WithHooks, so a check of a type's own
// overrides would miss them.
struct HooksFromItsBase : WithHooks {
    void update() override { gFrameHooks += 10; }
    static void reflect(TypeBuilder<HooksFromItsBase>&) {}
};
// Overrides nothing, so its updates flag has to be false and it must leave the total as it is.
struct WithoutHooks : Component {
    static void reflect(TypeBuilder<WithoutHooks>&) {}
};

// Checks the flags set at registration first and then the calls themselves: a hook left out for
// one component would lower the total by 1, 10 or 100.
TEST_F(LifecycleTest, RegisteredTypesGetTheHooksTheyOrABaseOfTheirsHave) {
    auto& registry = ComponentRegistry::global();
    ASSERT_TRUE(registry.add<WithHooks>("WithHooks").lateUpdates);
    ASSERT_TRUE(registry.add<HooksFromItsBase>("HooksFromItsBase").fixedUpdates);
    EXPECT_FALSE(registry.add<WithoutHooks>("WithoutHooks").updates);
    load([&](Scene& s) {
        SceneObject& o = s.createObject("O");
        o.addComponent<WithHooks>();
        o.addComponent<HooksFromItsBase>();
        o.addComponent<WithoutHooks>();
    });
    gFrameHooks = 0;
    frame();
    // Each a fixed update and a late update; the derived one its own update as well.
    EXPECT_EQ(gFrameHooks, 2 * 1 + 10 + 2 * 100);
}

// Flips two switches in turn, the component's own flag and the active state of its objects.
// onDisable and onEnable are owed only when the combined state changes, so flipping one switch
// while the other is off writes no line. The last frame has no start in it: enabling again does
// not repeat that hook.
TEST_F(LifecycleTest, DisabledComponentsAndInactiveObjectsGetNoFrameHooks) {
    SceneObject* parent = nullptr;
    Probe* own = nullptr;
    Probe* child = nullptr;
    load([&](Scene& s) {
        parent = &s.createObject("Parent");
        own = &probe(*parent, "p");
        child = &probe(s.createObject("Child", &parent->transform()), "c");
    });
    frame();
    journal.take();

    own->setEnabled(false);
    EXPECT_THAT(journal.take(), ElementsAre("p.onDisable"));
    frame();
    EXPECT_THAT(journal.take(), ElementsAre("c.fixedUpdate", "c.update", "c.lateUpdate"));
    EXPECT_FALSE(own->isActiveAndEnabled());

    parent->setActive(false);  // the disabled one owes no onDisable
    EXPECT_THAT(journal.take(), ElementsAre("c.onDisable"));
    EXPECT_FALSE(child->isActiveAndEnabled());
    frame();
    EXPECT_THAT(journal.take(), IsEmpty());

    child->object().setActive(false);  // no change: it was already inactive through its parent
    // Brings back neither: p is still disabled by its own flag, and c now sits on an object that
    // is switched off itself.
    parent->setActive(true);
    EXPECT_THAT(journal.take(), IsEmpty());
    // Both calls enable at once, so c comes before p, in call order. The frame after them goes
    // back to scene order.
    child->object().setActive(true);
    own->setEnabled(true);
    EXPECT_THAT(journal.take(), ElementsAre("c.onEnable", "p.onEnable"));
    frame();
    EXPECT_THAT(journal.take(), ElementsAre("p.fixedUpdate", "c.fixedUpdate", "p.update", "c.update",
                                            "p.lateUpdate", "c.lateUpdate"));
}

// An object's state depends on its parents as well as its own flag, which moving it leaves alone:
// the mover goes off under the hidden object and on again as a root. No frame runs here, so both
// hooks have to come from within setParent.
TEST_F(LifecycleTest, ReparentingUnderAnInactiveObjectDisables) {
    SceneObject* hidden = nullptr;
    SceneObject* mover = nullptr;
    load([&](Scene& s) {
        hidden = &s.createObject("Hidden");
        hidden->setActive(false);
        mover = &s.createObject("Mover");
        probe(*mover, "m");
    });
    journal.take();
    mover->transform().setParent(&hidden->transform());
    EXPECT_THAT(journal.take(), ElementsAre("m.onDisable"));
    EXPECT_FALSE(mover->activeInHierarchy());
    mover->transform().setParent(nullptr);
    EXPECT_THAT(journal.take(), ElementsAre("m.onEnable"));
}

// Destroying marks at once and deletes late. Once marked, v and vc get no more frame hooks, so
// update and lateUpdate are absent although fixedUpdate ran earlier in the same frame. The child
// can still be found in lateUpdate. The destroy phase then takes the whole subtree, parent first,
// with onDisable and onDestroy paired per component.
TEST_F(LifecycleTest, DestroyWaitsForTheDestroyPhaseAndThenClearsEveryRef) {
    SceneObject* victim = nullptr;
    Probe* killer = nullptr;
    load([&](Scene& s) {
        killer = &probe(s.createObject("Killer"), "k");
        victim = &s.createObject("Victim");
        probe(*victim, "v");
        probe(s.createObject("VictimChild", &victim->transform()), "vc");
    });
    // Refs of three kinds, two of them into the child, which is not itself passed to destroy. Each
    // has to go null with its target.
    Ref<SceneObject> victimRef(victim);
    Ref<Transform> childTransform(victim->transform().child(0));
    Ref<Probe> childProbe(victim->transform().child(0)->object().getComponent<Probe>());
    frame();
    journal.take();

    bool stillThereLater = false;
    killer->whenUpdate = [&](Probe& p) {
        p.scene().destroy(*victim);
        p.scene().destroy(*victim);  // twice is harmless
        p.whenUpdate = nullptr;
    };
    // Stays set and runs again in the last frame, when the victim is gone. The ref is compared
    // first for that reason: it is null by then, so the chain stops before victim is dereferenced.
    killer->whenLateUpdate = [&](Probe& p) {
        stillThereLater =
            victimRef.get() == victim && p.scene().findAny("VictimChild") && victim->destroyPending();
    };
    frame();
    EXPECT_TRUE(stillThereLater);
    EXPECT_THAT(journal.take(),
                ElementsAre("k.fixedUpdate", "v.fixedUpdate", "vc.fixedUpdate", "k.update", "k.lateUpdate",
                            "v.onDisable", "v.onDestroy", "vc.onDisable", "vc.onDestroy"));
    EXPECT_EQ(victimRef.get(), nullptr);
    EXPECT_EQ(childTransform.get(), nullptr);
    EXPECT_EQ(childProbe.get(), nullptr);
    EXPECT_EQ(scene().findAny("Victim"), nullptr);
    EXPECT_EQ(scene().findAny("VictimChild"), nullptr);
    EXPECT_EQ(scene().objects().size(), 1u);
    frame();
    EXPECT_THAT(journal.take(), ElementsAre("k.fixedUpdate", "k.update", "k.lateUpdate"));
}

// A single component goes in the same two steps: it drops out of getComponent and the hooks at
// once and is deleted in the destroy phase. The load had enabled it but no frame had started it,
// so it gets onDisable and onDestroy without a start.
TEST_F(LifecycleTest, DestroyingOneComponentHidesItAtOnceAndKeepsTheRest) {
    SceneObject* o = nullptr;
    Probe* first = nullptr;
    load([&](Scene& s) {
        o = &s.createObject("O");
        first = &probe(*o, "first");
        probe(*o, "second");
    });
    Ref<Probe> firstRef(first);
    journal.take();
    scene().destroy(*first);
    EXPECT_EQ(o->getComponent<Probe>()->label(), "second");
    EXPECT_EQ(firstRef.get(), first);           // still there until the destroy phase
    EXPECT_FALSE(first->isActiveAndEnabled());  // so no contact hook reaches it either
    EXPECT_TRUE(o->getComponent<Probe>()->isActiveAndEnabled());
    frame();
    EXPECT_THAT(journal.take(), ElementsAre("second.start", "second.fixedUpdate", "second.update",
                                            "second.lateUpdate", "first.onDisable", "first.onDestroy"));
    EXPECT_EQ(firstRef.get(), nullptr);
    EXPECT_EQ(o->components().size(), 1u);
}

// The destroy phase has to go on until nothing is pending, not just through what was pending when
// it began: s is marked from f.onDestroy and still goes in the same frame.
TEST_F(LifecycleTest, HooksOfADestroyedObjectMayDestroyMoreInTheSamePhase) {
    SceneObject* second = nullptr;
    Probe* first = nullptr;
    load([&](Scene& s) {
        first = &probe(s.createObject("First"), "f");
        second = &s.createObject("Second");
        probe(*second, "s");
    });
    first->whenDestroy = [&](Probe& p) { p.scene().destroy(*second); };
    journal.take();
    scene().destroy(first->object());
    // No time means no physics step, hence no s.fixedUpdate, but the other phases still run.
    frame(0);
    // Pending destroy, the first gets no start; the second is doomed only in the destroy phase.
    EXPECT_THAT(journal.take(), ElementsAre("s.start", "s.update", "s.lateUpdate", "f.onDisable",
                                            "f.onDestroy", "s.onDisable", "s.onDestroy"));
    EXPECT_TRUE(scene().objects().empty());
}

// The old scene is torn down inside setScene, without waiting for a frame. The probe on the
// inactive object was awoken but not enabled, so it is owed onDestroy and no onDisable.
TEST_F(LifecycleTest, ReplacingTheSceneDestroysEveryAwokenComponentOnce) {
    Ref<Probe> kept;
    load([&](Scene& s) {
        kept = &probe(s.createObject("A"), "a");
        SceneObject& off = s.createObject("Off");
        off.setActive(false);
        probe(off, "off");
    });
    frame();
    journal.take();
    engine.setScene(std::make_unique<Scene>("next"));
    EXPECT_THAT(journal.take(), ElementsAre("a.onDisable", "a.onDestroy", "off.onDestroy"));
    EXPECT_EQ(kept.get(), nullptr);
    EXPECT_EQ(scene().name(), "next");
}

// find, the tag lookups and the plain findComponent skip what is inactive in the hierarchy;
// findAny and findComponent(true) take the first match, active or not. The hidden Coin comes first
// and is active itself, so a lookup that checked just the object's own flag would return the wrong
// one.
TEST_F(LifecycleTest, FindByNameAndTagSeesOnlyActiveObjects) {
    load([&](Scene& s) {
        SceneObject& hiddenParent = s.createObject("HiddenParent");
        hiddenParent.setActive(false);
        SceneObject& hidden = s.createObject("Coin", &hiddenParent.transform());
        hidden.setTag("coin");
        probe(hidden, "hidden");
        SceneObject& shown = s.createObject("Coin");
        shown.setTag("coin");
        probe(shown, "shown");
        s.createObject("Other").setTag("coin");
    });
    // Objects are listed in creation order here, so creating another one earlier in the setup
    // would shift these indexes.
    SceneObject* hidden = scene().objects()[1].get();
    SceneObject* shown = scene().objects()[2].get();
    EXPECT_EQ(scene().find("Coin"), shown);
    EXPECT_EQ(scene().findWithTag("coin"), shown);
    // The shown Coin and Other; the hidden Coin has the tag too but is left out.
    EXPECT_EQ(scene().findAllWithTag("coin").size(), 2u);
    EXPECT_EQ(scene().find("HiddenParent"), nullptr);
    EXPECT_EQ(scene().findAny("HiddenParent"), scene().objects()[0].get());
    EXPECT_EQ(scene().findAny("Coin"), hidden);
    EXPECT_EQ(scene().findComponent<Probe>()->label(), "shown");
    EXPECT_EQ(scene().findComponent<Probe>(true)->label(), "hidden");
    EXPECT_EQ(scene().findWithTag("nothing"), nullptr);
}

// Awake of the first component of a copied tree must already see the rest of the copy.
struct SeesSibling : Component {
    bool sawSibling = false;
    void awake() override { sawSibling = object().getComponent<Probe>() != nullptr; }
};

// Components added during the hold awake when it ends, in object order rather than the order they
// were added, so the leaf's probe comes last. Without the hold the seer would awake as it is
// added, before the root has a Probe, and sawSibling would stay false.
TEST_F(LifecycleTest, AwakeHoldDefersNewComponentsUntilTheWholeTreeExists) {
    frame();
    SeesSibling* seer = nullptr;
    {
        // Releases the waiting components when it goes out of scope, so the end of this block is a
        // step of the test.
        auto hold = scene().holdAwake();
        SceneObject& root = scene().createObject("Root");
        SceneObject& leaf = scene().createObject("Leaf", &root.transform());
        probe(leaf, "leaf");  // added first, but its object comes second
        seer = &root.addComponent<SeesSibling>();
        probe(root, "root");
        EXPECT_THAT(journal.lines, IsEmpty());
    }
    EXPECT_TRUE(seer->sawSibling);
    EXPECT_THAT(journal.take(), ElementsAre("root.awake", "root.onEnable", "leaf.awake", "leaf.onEnable"));
}

// No frame runs here: awake comes from the adding itself, and so does onEnable if the object is
// active.
TEST_F(LifecycleTest, AComponentAddedToALiveSceneAwakesAtOnce) {
    SceneObject& o = scene().createObject("Late");
    probe(o, "late");
    EXPECT_THAT(journal.take(), ElementsAre("late.awake", "late.onEnable"));
    SceneObject& off = scene().createObject("Off");
    off.setActive(false);
    probe(off, "off");
    EXPECT_THAT(journal.take(), ElementsAre("off.awake"));
}

// An exception must end only the hook call it came from. The bad probe comes before the good one
// in the scene, so good.lateUpdate in the journal shows that the frame went on to its later
// phases.
TEST_F(LifecycleTest, AThrowingHookIsLoggedWithItsObjectAndTheFrameGoesOn) {
    LogCapture log;
    load([&](Scene& s) {
        SceneObject& car = s.createObject("Car");
        probe(s.createObject("Body", &car.transform()), "bad").whenUpdate = [](Probe&) {
            throw std::runtime_error("no wheels");
        };
        probe(s.createObject("Other"), "good");
    });
    frame();
    // Has to stop the test on a mismatch, since the next lines index into the entries.
    ASSERT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_NE(log.entries[0].line.find("no wheels"), std::string::npos);
    EXPECT_NE(log.entries[0].line.find("(context: Car/Body)"), std::string::npos);
    auto lines = journal.take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "good.lateUpdate"), lines.end());
}

}  // namespace
}  // namespace greenlight::testing
