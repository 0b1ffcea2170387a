/*
 * Switches the pedestrian green through the base class, then announces the new state.
 */
#include "traffic/view_people_semaphore.hpp"

namespace greenlight {

void ViewPeopleSemaphore::ChangeGreen(bool greenState) {
    TLGraphicsControl::ChangeGreen(greenState);
    OnPeopleGreenChanged.raise(greenState);
}

}  // namespace greenlight
