#pragma once

// A crossing side gate: a trigger volume over the crosswalk on one side of a crossing,
// on an object tagged "PeopleSemaphore". It turns the green and arrow events of the
// heads that govern its side into three move states, keeps the list of pedestrians on
// its crosswalk and marks the pedestrians, cars and bicycles inside it. Agents read it;
// it never stops anybody itself. It also counts the red runs of the traffic that
// passes it: a car or bicycle that enters from outside any signal zone while the gate
// does not let its movement go.

#include <vector>

#include "engine/core/reflection.hpp"
#include "platform/traffic/crossing_gate.hpp"
#include "platform/traffic/pedestrian_agent.hpp"
#include "traffic/view_car_semaphore.hpp"
#include "traffic/view_people_semaphore.hpp"

namespace greenlight {

class SemaphoreMovementSide : public CrossingGate {
public:
    // Pedestrians in the volume in order of entry; one with two colliders is listed
    // twice. Weak handles: an agent destroyed while listed is dropped, never read.
    std::vector<Ref<PedestrianAgent>> passersbies;
    bool arrowMoveState = false;
    bool forwardMoveState = false;
    bool peopleMoveState = false;
    std::vector<Ref<ViewCarSemaphore>> carSemaphores;
    std::vector<Ref<ViewPeopleSemaphore>> peopleSemaphores;

    int PassersbiesOnCrosswalk() const override;
    bool ForwardMoveState() const override { return forwardMoveState; }
    bool ArrowMoveState() const override { return arrowMoveState; }
    bool PeopleMoveState() const override { return peopleMoveState; }
    bool flicker() const override { return flicker_; }
    void setFlicker(bool value) override { flicker_ = value; }
    bool IsPassersbiesMoving() const;

    void awake() override;
    void onTriggerEnter(Component& other) override;
    void onTriggerStay(Component& other) override;
    void onTriggerExit(Component& other) override;

    static void reflect(TypeBuilder<SemaphoreMovementSide>& t);

private:
    void ChangeForwardMoveState(bool state) { forwardMoveState = state; }
    void ChangeArrowMoveState(bool state) { arrowMoveState = state; }
    void ChangePeopleMoveState(bool state) { peopleMoveState = state; }
    void countRedRun(Component& other);
    Routine StopInside(Ref<PedestrianAgent> agent);

    bool flicker_ = false;
};

}  // namespace greenlight
