/*
 * Lights and darkens the lamps of a car signal head through one material per lamp, leaving part of
 * the work to the base class, and raises events for green and arrow. awake has to run before the
 * lamps are switched, since it fetches the yellow and arrow materials from their renderers.
 */
#include "traffic/view_car_semaphore.hpp"

namespace greenlight {

void ViewCarSemaphore::awake() {
    TLGraphicsControl::awake();
    yellowMat.fetch(mshY);
    arrowMat.fetch(mshA);
}

void ViewCarSemaphore::ChangeGreen(bool greenState) {
    // The lamp switches before the event goes out, so listeners find it already in its new state.
    TLGraphicsControl::ChangeGreen(greenState);
    OnCarGreenChanged.raise(greenState);
}

void ViewCarSemaphore::ChangeYellow(bool yellowState) {
    if (yellowState)
        yellowMat.light(yellowG);
    else
        yellowMat.darken();
}

void ViewCarSemaphore::ChangeArrow(bool arrowState) {
    if (arrowState)
        arrowMat.light(arrowG);
    else
        arrowMat.darken();
    OnArrowChanged.raise(arrowState);
}

void ViewCarSemaphore::ChangeArrowEmission(bool state) { arrowMat.setEmission(state); }

void ViewCarSemaphore::reflect(TypeBuilder<ViewCarSemaphore>& t) {
    reflectCommon(t);
    t.field("yellowG", &ViewCarSemaphore::yellowG)
        .field("arrowG", &ViewCarSemaphore::arrowG)
        .field("mshY", &ViewCarSemaphore::mshY)
        .field("mshA", &ViewCarSemaphore::mshA);
}

}  // namespace greenlight
