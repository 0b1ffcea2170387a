/*
 * Runs the lights as a chain in which each stage starts the next. `SetFlow` picks the phase and
 * its first routine; the steady green ends in `StartFlick`, and from there `update` drives the
 * toggles until `EndFlick` starts the closing routine. Both phases meet in `Red`, whose hold ends
 * in `ChangeSemaphoreState` and so in `SetFlow` again. `flickType` carries the phase across the
 * flicker, during which no routine is waiting.
 */
#include "traffic/one_way_semaphore_system.hpp"

#include "engine/core/time.hpp"
#include "traffic/head_list.hpp"

namespace greenlight {

void OneWaySemaphoreSystem::awake() {
    forEachHead(firstWayCarLights, [](ViewCarSemaphore& h) { h.ChangeRed(true); });
    forEachHead(allPeopleLights, [](ViewPeopleSemaphore& h) { h.ChangeRed(true); });
    curCarLights = firstWayCarLights;
}

void OneWaySemaphoreSystem::start() { SetFlow(); }

void OneWaySemaphoreSystem::SetFlow() {
    if (peopleSemaphoreState) {
        flickType = FlickType::PeopleGreen;
        startRoutine(PeopleLights());
    } else {
        flickType = FlickType::CarGreen;
        startRoutine(YellowOn());
    }
}

void OneWaySemaphoreSystem::ChangeSemaphoreState() {
    peopleSemaphoreState = !peopleSemaphoreState;
    SetFlow();
}

// Red is left on, so red and yellow show together until `Green` puts both out.
Routine OneWaySemaphoreSystem::YellowOn() {
    forEachHead(curCarLights, [](ViewCarSemaphore& h) { h.ChangeYellow(true); });
    co_await seconds(yellowTime);
    startRoutine(Green());
}

Routine OneWaySemaphoreSystem::Green() {
    forEachHead(curCarLights, [](ViewCarSemaphore& h) {
        h.ChangeRed(false);
        h.ChangeYellow(false);
        h.ChangeGreen(true);
    });
    co_await seconds(greenTime);
    StartFlick();
}

Routine OneWaySemaphoreSystem::YellowOff() {
    forEachHead(curCarLights, [](ViewCarSemaphore& h) { h.ChangeYellow(true); });
    co_await seconds(yellowTime);
    forEachHead(curCarLights, [](ViewCarSemaphore& h) { h.ChangeYellow(false); });
    startRoutine(Red());
}

// Shared by both phases: after the pedestrians' green the car heads are already red and are just
// told so again.
Routine OneWaySemaphoreSystem::Red() {
    forEachHead(curCarLights, [](ViewCarSemaphore& h) { h.ChangeRed(true); });
    co_await seconds(redTime);
    ChangeSemaphoreState();
}

Routine OneWaySemaphoreSystem::PeopleLights() {
    forEachHead(allPeopleLights, [](ViewPeopleSemaphore& h) {
        h.ChangeRed(false);
        h.ChangeGreen(true);
    });
    co_await seconds(peopleTime);
    StartFlick();
}

// The toggle phase is not reset here: a flicker ends right after a darkening, which leaves
// `currentFlickerState` false for the next one.
void OneWaySemaphoreSystem::StartFlick() {
    greenFlicking = true;
    currentFlickCount = 0;
    currentFlickRate = flickRate;
}

void OneWaySemaphoreSystem::update() {
    if (!greenFlicking) return;
    // With `maxFlickCount` 0 the flicker ends on its first frame, without a toggle.
    if (currentFlickCount < maxFlickCount) {
        // At most one toggle a frame; whatever the frame overshot is dropped.
        currentFlickRate -= Time::deltaTime();
        if (currentFlickRate < 0) Flick();
    } else {
        EndFlick();
    }
}

void OneWaySemaphoreSystem::flickPeopleGreens(bool on) {
    forEachHead(allPeopleLights, [on](ViewPeopleSemaphore& h) { h.ChangeGreenEmission(on); });
}

void OneWaySemaphoreSystem::flickCarGreens(bool on) {
    forEachHead(curCarLights, [on](ViewCarSemaphore& h) { h.ChangeGreenEmission(on); });
}

// The first toggle relights a lamp that is already lit. With `maxFlickCount` 2 the calls run on,
// off (count 1), on, off (count 2): four toggles, and the next `update` ends the flicker.
void OneWaySemaphoreSystem::Flick() {
    flickWith([this](bool on) {
        if (flickType == FlickType::CarGreen)
            flickCarGreens(on);
        else if (flickType == FlickType::PeopleGreen)
            flickPeopleGreens(on);
    });
}

void OneWaySemaphoreSystem::EndFlick() {
    // `update` stays idle from here until the next `StartFlick`.
    greenFlicking = false;
    switch (flickType) {
        case FlickType::CarGreen:
            forEachHead(curCarLights, [](ViewCarSemaphore& h) {
                h.ChangeGreen(false);
                h.ChangeYellow(true);
            });
            startRoutine(YellowOff());
            break;
        case FlickType::PeopleGreen:
            forEachHead(allPeopleLights, [](ViewPeopleSemaphore& h) {
                h.ChangeGreen(false);
                h.ChangeRed(true);
            });
            startRoutine(Red());
            break;
        case FlickType::Arrow:
            break;  // never chosen here
    }
}

void OneWaySemaphoreSystem::reflect(TypeBuilder<OneWaySemaphoreSystem>& t) { reflectCommon(t); }

}  // namespace greenlight
