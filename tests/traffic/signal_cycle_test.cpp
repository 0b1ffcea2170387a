// The signal controllers' cycles as a player sees them: which lamps of each head glow,
// from which frame on, and the events the heads raise, for a whole cycle of each
// controller. Timings: yellow 1 s, green 2 s, red hold 1 s, pedestrians 1.5 s, arrow
// 1 s, two darkenings 0.25 s apart; frames of 0.125 s. The flicker driver toggles at
// most once a frame and drops what a frame overshoots, so 0.25 s between toggles takes
// three frames here (0.375 s).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "crossing_rig.hpp"
#include "traffic/one_way_semaphore_system.hpp"
#include "traffic/semaphore_movement_side.hpp"
#include "traffic/standard_semaphore_system.hpp"
#include "traffic/together_arrow_semaphore_system.hpp"

namespace greenlight::testing {
namespace {

using ::testing::ElementsAreArray;

// Builds a small crossing, runs it frame by frame and compares two logs: what the watched heads
// and gate show, and the events the heads raise. The helpers depend on order: crossing() makes the
// controller and heads in the building scene, gateOnWayA() looks those heads up there, and after
// start() come recordAll() and runWatching(). Settings changed between crossing() and start()
// replace the defaults. A frame of 0.125 s is a power of two, so summed times stay exact and can
// be compared as text.
class SignalCycleTest : public CrossingRig {
protected:
    // Makes a controller of type C with the timings above and wires it to its heads. secondWay
    // matters only to the two-way controllers; a one-way crossing gets no head b.
    template <class C>
    C& crossing(bool secondWay = true) {
        // The controller comes first, so its creation handler runs before the views'.
        C& c = controller<C>();
        c.yellowTime = 1;
        c.greenTime = 2;
        c.redTime = 1;
        c.peopleTime = 1.5f;
        c.flickRate = 0.25f;
        c.maxFlickCount = 2;
        c.firstWayCarLights = {Ref<ViewCarSemaphore>(carHead("a"))};
        c.allPeopleLights = {Ref<ViewPeopleSemaphore>(peopleHead("ped"))};
        // is_base_of holds for StandardSemaphoreSystem itself as well as for classes derived from
        // it; for other controllers this block is not compiled.
        if constexpr (std::is_base_of_v<StandardSemaphoreSystem, C>) {
            c.arrowTime = 1;
            c.blockFirstWay = true;
            // Head b is made even when it is not listed, so a test can check that an unlisted head
            // is left alone.
            ViewCarSemaphore& b = carHead("b");
            if (secondWay) c.secondWayCarLights = {Ref<ViewCarSemaphore>(b)};
        }
        return c;
    }
    // A gate governed by way A's head and the pedestrian head; "FAP" for its forward,
    // arrow and pedestrian states, "-" for none.
    std::function<std::string()> gateOnWayA() {
        // Both lookups below are dereferenced at once, so heads a and ped must already exist.
        SceneObject& o = building->createObject("gate");
        auto& gate = o.addComponent<SemaphoreMovementSide>();
        gate.carSemaphores = {
            Ref<ViewCarSemaphore>(building->findAny("a")->getComponent<ViewCarSemaphore>())};
        gate.peopleSemaphores = {
            Ref<ViewPeopleSemaphore>(building->findAny("ped")->getComponent<ViewPeopleSemaphore>())};
        Ref<SemaphoreMovementSide> ref(gate);
        return [ref] {
            // Letters are added in a fixed order, so forward and arrow together read FA, never AF.
            std::string s;
            if (ref->ForwardMoveState()) s += 'F';
            if (ref->ArrowMoveState()) s += 'A';
            if (ref->PeopleMoveState()) s += 'P';
            return s;
        };
    }
    void recordAll() {
        // A one-way crossing has no b, so missing heads are skipped.
        for (const char* name : {"a", "b", "ped"})
            if (scene().findAny(name)) recordEvents(name);
    }
};

TEST_F(SignalCycleTest, OneWayCrossingRunsItsCarPhaseThenItsPedestrianPhase) {
    crossing<OneWaySemaphoreSystem>();
    start();
    recordAll();
    runWatching(11.0f, {"a", "ped"});

    // Green starts at 1.125 and lasts 2 s; the flicker then darkens the lamp at 3.875 and 4.625,
    // and yellow comes one frame after the second darkening, at 4.750. Yellow and red hold take 1
    // s each, which puts the pedestrians at 6.750.
    EXPECT_THAT(timeline, ElementsAreArray<std::string>({
                              "0.000 a R", "0.000 ped R",                   //
                              "0.125 a RY",                                 // red and yellow
                              "1.125 a G",                                  // green
                              "3.875 a -", "4.250 a G", "4.625 a -",        // flicker
                              "4.750 a Y", "5.750 a R",                     // yellow, red hold
                              "6.750 ped G",                                // pedestrians
                              "9.000 ped -", "9.375 ped G", "9.750 ped -",  // flicker
                              "9.875 ped R",                                // red hold
                              "10.875 a RY",                                // the next cycle
                          }));
    // The green event ends with the phase, not with the lamp: a is dark at 3.875 and 4.625, yet
    // false comes only at 4.750.
    EXPECT_THAT(events, ElementsAreArray<std::string>({"1.125 a green true", "4.750 a green false",
                                                       "6.750 ped green true", "9.875 ped green false"}));
}

TEST_F(SignalCycleTest, FlickerCountAndRateShapeTheFlicker) {
    // The last expected entry also sets how long the case runs, so the list must not be empty.
    struct Case {
        const char* what;
        int maxFlickCount;
        float flickRate;
        std::vector<std::string> expected;
    };
    // Green is over at 1.125 + 2 = 3.125 s in both cases. With no darkening, yellow follows at
    // 3.250. At rate 0 the lamp toggles at 3.375, 3.500 and 3.625, and yellow follows at 3.750.
    const std::vector<Case> cases = {
        {"no darkening: the yellow follows on the first frame after the green",
         0,
         0.25f,
         {"0.000 a R", "0.000 ped R", "0.125 a RY", "1.125 a G", "3.250 a Y", "4.250 a R", "5.250 ped G",
          "6.875 ped R", "7.875 a RY"}},
        {"rate 0: one toggle a frame",
         2,
         0.0f,
         {"0.000 a R", "0.000 ped R", "0.125 a RY", "1.125 a G", "3.375 a -", "3.500 a G", "3.625 a -",
          "3.750 a Y", "4.750 a R", "5.750 ped G", "7.500 ped -", "7.625 ped G", "7.750 ped -", "7.875 ped R",
          "8.875 a RY"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The cases share one fixture and their times count from 0, so each needs a fresh scene,
        // an empty timeline and a reset clock.
        building = std::make_unique<Scene>("crossing");
        timeline.clear();
        Time::reset();
        auto& c = crossing<OneWaySemaphoreSystem>();
        c.maxFlickCount = k.maxFlickCount;
        c.flickRate = k.flickRate;
        start();
        // stof reads the leading number and stops at the space, so "7.875 a RY" gives 7.875. The
        // extra 0.1 s is less than a frame: the run takes in the last change but not the frame
        // after it.
        runWatching(std::stof(k.expected.back()) + 0.1f, {"a", "ped"});
        EXPECT_THAT(timeline, ElementsAreArray(k.expected));
    }
}

TEST_F(SignalCycleTest, StandardCrossingRunsBothWaysThenBothArrowsThenPedestrians) {
    auto& c = crossing<StandardSemaphoreSystem>();
    auto gate = gateOnWayA();
    start();
    recordAll();
    runWatching(25.0f, {"a", "b", "ped"}, gate);

    // The gate keeps F from 1.125 to 4.750 although the lamp goes dark twice in between. A's arrow
    // likewise goes dark for good at 15.875, but its phase ends at 16.000, where only the gate
    // changes; the 1 s hold counts from there, so B's arrow starts at 17.000.
    EXPECT_THAT(timeline, ElementsAreArray<std::string>({
                              "0.000 a R",    "0.000 b R",    "0.000 ped R",  "0.000 -",  //
                              "0.125 a RY",   "1.125 a G",    "1.125 F",                  // way A
                              "3.875 a -",    "4.250 a G",    "4.625 a -",    "4.750 a Y",    "4.750 -",  //
                              "5.750 a R",                                                                //
                              "6.750 b RY",   "7.750 b G",                                     // way B
                              "10.500 b -",   "10.875 b G",   "11.250 b -",   "11.375 b Y",    //
                              "12.375 b R",                                                    //
                              "13.375 a RA",  "13.375 A",                                      // A's arrow
                              "15.125 a R",   "15.500 a RA",  "15.875 a R",   "16.000 -",      //
                              "17.000 b RA",                                                   // B's arrow
                              "18.750 b R",   "19.125 b RA",  "19.500 b R",                    //
                              "20.625 ped G", "20.625 P",                                      // pedestrians
                              "22.875 ped -", "23.250 ped G", "23.625 ped -", "23.750 ped R",  //
                              "23.750 -",                                                      //
                              "24.750 a RY",                                                   // again way A
                          }));
    // B's arrow event ends at 19.625, a time with no timeline entry, because the lamp has been
    // dark since 19.500.
    EXPECT_THAT(events, ElementsAreArray<std::string>({
                            "1.125 a green true", "4.750 a green false",        //
                            "7.750 b green true", "11.375 b green false",       //
                            "13.375 a arrow true", "16.000 a arrow false",      //
                            "17.000 b arrow true", "19.625 b arrow false",      //
                            "20.625 ped green true", "23.750 ped green false",  //
                        }));
    // The run stops inside the second cycle, begun at 24.750, so the selector must be back at its
    // setting by then.
    EXPECT_TRUE(c.blockFirstWay);
    EXPECT_EQ(c.semState, 1);
}

TEST_F(SignalCycleTest, StandardCrossingStartsWithTheSecondWayWhenTheSelectorSaysSo) {
    auto& c = crossing<StandardSemaphoreSystem>();
    c.blockFirstWay = false;
    start();
    recordAll();
    runWatching(25.0f, {"b"});

    // The same times as when way A leads, with a and b swapped; the pedestrian phase does not
    // move.
    EXPECT_THAT(events, ElementsAreArray<std::string>({
                            "1.125 b green true", "4.750 b green false",        //
                            "7.750 a green true", "11.375 a green false",       //
                            "13.375 b arrow true", "16.000 b arrow false",      //
                            "17.000 a arrow true", "19.625 a arrow false",      //
                            "20.625 ped green true", "23.750 ped green false",  //
                        }));
    EXPECT_EQ(timeline.back(), "24.750 b RY") << "the next cycle starts from the editor's way again";
    EXPECT_FALSE(c.blockFirstWay);
}

TEST_F(SignalCycleTest, AnEmptySecondWayKeepsItsPhasesTiming) {
    crossing<StandardSemaphoreSystem>(false);
    start();
    recordAll();
    runWatching(25.0f, {"b"});

    // Way B's phases still take their time with no head to light: A's arrow comes at 13.375 and
    // the pedestrians at 20.625, as with both ways filled.
    EXPECT_THAT(events, ElementsAreArray<std::string>({
                            "1.125 a green true", "4.750 a green false",        //
                            "13.375 a arrow true", "16.000 a arrow false",      //
                            "20.625 ped green true", "23.750 ped green false",  //
                        }));
    EXPECT_THAT(timeline, ElementsAreArray<std::string>({"0.000 b -"}))
        << "a head no controller lists stays as it is";
}

TEST_F(SignalCycleTest, TogetherArrowCrossingLightsArrowsWithTheGreen) {
    auto& c = crossing<TogetherArrowSemaphoreSystem>();
    auto gate = gateOnWayA();
    start();
    recordAll();
    runWatching(17.5f, {"a", "b", "ped"}, gate);

    // Green and arrow share one phase, so they darken together and the gate reads FA. Without
    // separate arrow phases the pedestrians start at 12.375 + 1 = 13.375 s, 7.25 s sooner than on
    // the standard crossing.
    EXPECT_THAT(timeline, ElementsAreArray<std::string>({
                              "0.000 a R",    "0.000 b R",    "0.000 ped R",  "0.000 -",  //
                              "0.125 a RY",   "1.125 a GA",   "1.125 FA",                 // way A
                              "3.875 a -",    "4.250 a GA",   "4.625 a -",    "4.750 a Y",    "4.750 -",  //
                              "5.750 a R",                                                                //
                              "6.750 b RY",   "7.750 b GA",                                    // way B
                              "10.500 b -",   "10.875 b GA",  "11.250 b -",   "11.375 b Y",    //
                              "12.375 b R",                                                    //
                              "13.375 ped G", "13.375 P",                                      // pedestrians
                              "15.625 ped -", "16.000 ped G", "16.375 ped -", "16.500 ped R",  //
                              "16.500 -",                                                      //
                              "17.500 a RY",                                                   // again way A
                          }));
    // Order within a frame counts too: the green event comes before the arrow event, both on and
    // off.
    EXPECT_THAT(events, ElementsAreArray<std::string>({
                            "1.125 a green true",
                            "1.125 a arrow true",
                            "4.750 a green false",
                            "4.750 a arrow false",
                            "7.750 b green true",
                            "7.750 b arrow true",
                            "11.375 b green false",
                            "11.375 b arrow false",
                            "13.375 ped green true",
                            "16.500 ped green false",
                        }));
    EXPECT_EQ(c.semState, 1);
}

}  // namespace
}  // namespace greenlight::testing
