#pragma once

// How a car or bicycle agent answers the crossing side gate ahead of it. Pure: the
// agent passes what it knows and what it reads of the gate.

namespace greenlight {

enum class GateReaction {
    Hold,        // stop before the gate's line (or where it is, once past it)
    StartSpeed,  // drive on at the agent's start speed
    HalfSpeed,   // slow to half the start speed
};

struct GateApproach {
    float distance = 0;          // from the agent's front to the gate's line; 0 once in it
    float stoppingDistance = 0;  // the agent's
    bool allowed = false;        // the gate lets the agent's movement (straight or turning) go
    int passersbies = 0;         // pedestrians on the gate's crosswalk
    bool flicker = false;        // the gate's flag
    bool inside = false;         // the agent is inside a signal zone or a gate volume
};

GateReaction reactToGate(const GateApproach& a);

}  // namespace greenlight
