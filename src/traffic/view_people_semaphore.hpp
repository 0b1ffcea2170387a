#pragma once

// A pedestrian signal head: red and green lamps. It announces every switch of its green.

#include "engine/core/event.hpp"
#include "traffic/tl_graphics_control.hpp"

namespace greenlight {

class ViewPeopleSemaphore : public TLGraphicsControl {
public:
    BoolEvent OnPeopleGreenChanged;  // raised by ChangeGreen

    void ChangeGreen(bool greenState) override;

    static void reflect(TypeBuilder<ViewPeopleSemaphore>& t) { reflectCommon(t); }
};

}  // namespace greenlight
