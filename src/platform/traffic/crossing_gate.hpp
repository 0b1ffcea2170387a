#pragma once

// What a traffic agent reads of a crossing side gate: a trigger volume over a crosswalk,
// on an object tagged "PeopleSemaphore". The game's gate component implements it and
// keeps the states; agents only read them (and report passing its line, so that the
// gate can count a red run).

#include "engine/core/component.hpp"

namespace greenlight {

class VehicleAgent;

class CrossingGate : public Component {
public:
    static constexpr const char* kTag = "PeopleSemaphore";

    virtual int PassersbiesOnCrosswalk() const = 0;  // pedestrians on the crosswalk now
    virtual bool ForwardMoveState() const = 0;       // straight traffic may go
    virtual bool ArrowMoveState() const = 0;         // turning traffic may go
    virtual bool PeopleMoveState() const = 0;        // pedestrians may cross
    virtual bool flicker() const = 0;
    virtual void setFlicker(bool value) = 0;

    // Whether the gate lets an agent go that turns (true) or goes straight.
    bool allows(bool turning) const { return turning ? ArrowMoveState() : ForwardMoveState(); }
};

}  // namespace greenlight
