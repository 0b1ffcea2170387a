#pragma once

// What a signal controller switches on a signal head. The game's lamp views implement
// it; the traffic package's own controller (the T-junction) drives heads through it.
// Every operation switches one lamp: true lights it, false darkens it. The emission
// operations are the flicker: they switch the glow alone and announce nothing. A
// pedestrian head has no yellow lamp and no arrow; on it those operations do nothing.

#include "engine/core/component.hpp"

namespace greenlight {

class SignalHead : public Component {
public:
    virtual void ChangeRed(bool redState) = 0;
    virtual void ChangeGreen(bool greenState) = 0;
    virtual void ChangeGreenEmission(bool enable) = 0;
    virtual void ChangeYellow(bool /*yellowState*/) {}
    virtual void ChangeArrow(bool /*arrowState*/) {}
    virtual void ChangeArrowEmission(bool /*state*/) {}
};

}  // namespace greenlight
