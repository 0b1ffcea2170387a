#pragma once

// The controller of a crossing of two roads whose ways take turns, each with its own
// turn arrow: a five-phase cycle of way A's green, way B's green, way A's arrow, way
// B's arrow and the pedestrians. Way A is the heads `blockFirstWay` selects with its
// editor value: true the first way, false the second. The selector flips after every
// phase and is restored from `cachedWay` by the pedestrian phase, so every cycle starts
// with way A.

#include <vector>

#include "traffic/one_way_semaphore_system.hpp"

namespace greenlight {

class StandardSemaphoreSystem : public OneWaySemaphoreSystem {
public:
    int semState = 0;        // the phase running, 1..5; 0 before the first and in the last red hold
    bool cachedWay = false;  // blockFirstWay's editor value
    std::vector<Ref<ViewCarSemaphore>> secondWayCarLights;
    float arrowTime = 0;         // seconds of steady arrow before its flicker
    bool blockFirstWay = false;  // true drives firstWayCarLights, false secondWayCarLights

    void awake() override;

    static void reflect(TypeBuilder<StandardSemaphoreSystem>& t) { reflectCommon(t); }

protected:
    void SetFlow() override;
    void ChangeSemaphoreState() override;
    void Flick() override;
    void EndFlick() override;

    template <class T>
    static void reflectCommon(TypeBuilder<T>& t) {
        OneWaySemaphoreSystem::reflectCommon(t);
        t.field("secondWayCarLights", static_cast<std::vector<Ref<ViewCarSemaphore>> T::*>(
                                          &StandardSemaphoreSystem::secondWayCarLights))
            .noEmptyEntries()
            .field("arrowTime", static_cast<float T::*>(&StandardSemaphoreSystem::arrowTime))
            .field("blockFirstWay", static_cast<bool T::*>(&StandardSemaphoreSystem::blockFirstWay));
    }
    // The heads of the way the selector names.
    void selectWay() { curCarLights = blockFirstWay ? firstWayCarLights : secondWayCarLights; }
    // The pedestrian phase's end, shared with the together-arrow controller.
    void endPeopleFlick();

private:
    Routine Arrow();
};

}  // namespace greenlight
