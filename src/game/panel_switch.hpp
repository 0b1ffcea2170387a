#pragma once

// Shows and hides the panel it sits on, for buttons that open a panel of their own
// (the quit question, the wait for a car offer) without a component of the game's
// flow behind them.

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

class PanelSwitch : public Component {
public:
    void Show() { object().setActive(true); }
    void Hide() { object().setActive(false); }

    static void reflect(TypeBuilder<PanelSwitch>& t) {
        t.operation("Show", &PanelSwitch::Show).operation("Hide", &PanelSwitch::Hide);
    }
};

}  // namespace greenlight
