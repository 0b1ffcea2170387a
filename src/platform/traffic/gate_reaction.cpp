/*
 * Chooses how an agent reacts to a gate from its distance, the signal and the crosswalk's crowd.
 */
#include "platform/traffic/gate_reaction.hpp"

namespace greenlight {

GateReaction reactToGate(const GateApproach& a) {
    bool crowded = a.passersbies >= 1;
    if (a.distance < a.stoppingDistance) {
        if (a.allowed) return crowded ? GateReaction::Hold : GateReaction::StartSpeed;
        // This close, a closed gate holds an agent still outside even when the crosswalk is empty.
        if (!a.inside) return GateReaction::Hold;
        return crowded ? GateReaction::Hold : GateReaction::StartSpeed;
    }
    if (a.allowed)
        return crowded || (a.flicker && !a.inside) ? GateReaction::HalfSpeed : GateReaction::StartSpeed;
    return a.inside ? GateReaction::StartSpeed : GateReaction::HalfSpeed;
}

}  // namespace greenlight
