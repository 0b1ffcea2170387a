/*
 * Extends the one-way chain to two car ways and an arrow stage by overriding the steps that choose
 * a phase, toggle the lamps and close the flicker; the routines for green, yellow and red are
 * inherited and act on whatever `curCarLights` holds. `semState` says which phase runs and
 * `blockFirstWay` which way it belongs to, so both must be settled before a routine starts.
 */
#include "traffic/standard_semaphore_system.hpp"

#include "traffic/head_list.hpp"

namespace greenlight {

void StandardSemaphoreSystem::awake() {
    OneWaySemaphoreSystem::awake();
    forEachHead(secondWayCarLights, [](ViewCarSemaphore& h) { h.ChangeRed(true); });
    cachedWay = blockFirstWay;
}

void StandardSemaphoreSystem::SetFlow() {
    semState = (semState + 1) % 6;
    selectWay();
    if (semState <= 2) {
        flickType = FlickType::CarGreen;
        startRoutine(YellowOn());
    } else if (semState <= 4) {
        flickType = FlickType::Arrow;
        startRoutine(Arrow());
    } else {
        flickType = FlickType::PeopleGreen;
        startRoutine(PeopleLights());
    }
}

void StandardSemaphoreSystem::ChangeSemaphoreState() {
    // With an editor value of true the selector reads true, false, true, false, true over phases 1
    // to 5; one more flip would open the next cycle with the other way, so state 0 restores
    // `cachedWay` instead.
    if (semState >= 1)
        blockFirstWay = !blockFirstWay;
    else
        blockFirstWay = cachedWay;
    SetFlow();
}

Routine StandardSemaphoreSystem::Arrow() {
    forEachHead(curCarLights, [](ViewCarSemaphore& h) { h.ChangeArrow(true); });
    co_await seconds(arrowTime);
    StartFlick();
}

void StandardSemaphoreSystem::Flick() {
    flickWith([this](bool on) {
        switch (flickType) {
            case FlickType::CarGreen:
                flickCarGreens(on);
                break;
            case FlickType::Arrow:
                forEachHead(curCarLights, [on](ViewCarSemaphore& h) { h.ChangeArrowEmission(on); });
                break;
            case FlickType::PeopleGreen:
                flickPeopleGreens(on);
                break;
        }
    });
}

void StandardSemaphoreSystem::endPeopleFlick() {
    forEachHead(allPeopleLights, [](ViewPeopleSemaphore& h) {
        h.ChangeGreen(false);
        h.ChangeRed(true);
    });
    // Set before the hold: `ChangeSemaphoreState` then sees 0 and restores the way, and `SetFlow`
    // counts on to 1.
    semState = 0;
    startRoutine(Red());
}

void StandardSemaphoreSystem::EndFlick() {
    greenFlicking = false;
    switch (flickType) {
        case FlickType::CarGreen:
            forEachHead(curCarLights, [](ViewCarSemaphore& h) {
                h.ChangeGreen(false);
                h.ChangeYellow(true);
            });
            startRoutine(YellowOff());
            break;
        case FlickType::Arrow:
            // An arrow phase has no yellow.
            forEachHead(curCarLights, [](ViewCarSemaphore& h) { h.ChangeArrow(false); });
            startRoutine(Red());
            break;
        case FlickType::PeopleGreen:
            endPeopleFlick();
            break;
    }
}

}  // namespace greenlight
