#pragma once

// The controller of a crossing on a one-way road: one set of car heads and the
// pedestrian heads, taking turns. Car phase: red and yellow, green, flicker, yellow,
// red hold; pedestrian phase: green, flicker, red hold. Exactly one staged routine or
// one flicker runs at a time, each handing over to the next. It is also the base of the
// two-way controllers, which reuse its routines, flicker driver and start handler.

#include <vector>

#include "traffic/semaphore_system.hpp"
#include "traffic/view_car_semaphore.hpp"

namespace greenlight {

class OneWaySemaphoreSystem : public SemaphoreSystem {
public:
    std::vector<Ref<ViewCarSemaphore>> curCarLights;  // heads of the way whose phase runs now
    bool peopleSemaphoreState = false;                // the pedestrian phase is next or running
    std::vector<Ref<ViewCarSemaphore>> firstWayCarLights;

    Routine YellowOff() override;
    Routine Red() override;

    // The creation handler: every head red.
    void awake() override;
    // The start handler and the per-frame flicker driver.
    void start() final;
    void update() final;

    static void reflect(TypeBuilder<OneWaySemaphoreSystem>& t);

protected:
    void SetFlow() override;
    void ChangeSemaphoreState() override;
    void StartFlick() override;
    void Flick() override;
    void EndFlick() override;
    Routine YellowOn() override;
    Routine Green() override;
    Routine PeopleLights() override;

    template <class T>
    static void reflectCommon(TypeBuilder<T>& t) {
        reflectTimings(t);
        t.field("firstWayCarLights", static_cast<std::vector<Ref<ViewCarSemaphore>> T::*>(
                                         &OneWaySemaphoreSystem::firstWayCarLights))
            .noEmptyEntries();
    }

    // One toggle of the flicker: the lamps `switchLamps(on)` names are lit again from
    // the dark phase and darkened from the lit one, and a darkening is counted.
    template <class Switch>
    void flickWith(Switch&& switchLamps) {
        currentFlickRate = flickRate;
        bool wasLit = currentFlickerState;
        currentFlickerState = !wasLit;
        switchLamps(!wasLit);
        if (wasLit) currentFlickCount += 1;
    }
    // ChangeGreenEmission(on) on each pedestrian head, or on each current car head.
    void flickPeopleGreens(bool on);
    void flickCarGreens(bool on);
};

}  // namespace greenlight
