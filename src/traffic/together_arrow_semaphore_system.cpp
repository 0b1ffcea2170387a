/*
 * Runs the signal phases of a crossing, with the car green and the turn arrow switched as a pair.
 * SetFlow advances the phase, selects the way and starts the phase's routine; Green holds both
 * lamps and then hands over to the flicker, which EndFlick closes. flickType, set before the
 * routine starts, tells Flick and EndFlick whose lamps they work on.
 */
#include "traffic/together_arrow_semaphore_system.hpp"

#include "traffic/head_list.hpp"

namespace greenlight {

void TogetherArrowSemaphoreSystem::SetFlow() {
    semState = (semState + 1) % 4;
    selectWay();
    if (semState <= 2) {
        flickType = FlickType::CarGreen;
        startRoutine(YellowOn());
    } else {
        flickType = FlickType::PeopleGreen;
        startRoutine(PeopleLights());
    }
}

Routine TogetherArrowSemaphoreSystem::Green() {
    forEachHead(curCarLights, [](ViewCarSemaphore& h) {
        h.ChangeRed(false);
        h.ChangeYellow(false);
        h.ChangeGreen(true);
        h.ChangeArrow(true);
    });
    co_await seconds(greenTime);
    // Comes after the wait, so the flicker adds to greenTime instead of using part of it.
    StartFlick();
}

void TogetherArrowSemaphoreSystem::Flick() {
    flickWith([this](bool on) {
        if (flickType == FlickType::CarGreen) {
            forEachHead(curCarLights, [on](ViewCarSemaphore& h) {
                h.ChangeGreenEmission(on);
                h.ChangeArrowEmission(on);
            });
        } else if (flickType == FlickType::PeopleGreen) {
            flickPeopleGreens(on);
        }
    });
}

void TogetherArrowSemaphoreSystem::EndFlick() {
    greenFlicking = false;
    switch (flickType) {
        case FlickType::CarGreen:
            forEachHead(curCarLights, [](ViewCarSemaphore& h) {
                // These two calls raise the head's events, so listeners learn that the green has
                // ended only now, not at each blink.
                h.ChangeGreen(false);
                h.ChangeArrow(false);
                h.ChangeYellow(true);
            });
            startRoutine(YellowOff());
            break;
        case FlickType::PeopleGreen:
            endPeopleFlick();
            break;
        case FlickType::Arrow:
            break;  // never chosen here
    }
}

}  // namespace greenlight
