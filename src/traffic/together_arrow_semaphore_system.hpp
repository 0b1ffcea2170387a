#pragma once

// The two-way controller whose turn arrows light together with the green: a cycle of
// three phases, way A (green and arrow), way B (green and arrow), the pedestrians.
// Green and arrow flicker together and go dark together before the yellow.

#include "traffic/standard_semaphore_system.hpp"

namespace greenlight {

class TogetherArrowSemaphoreSystem : public StandardSemaphoreSystem {
public:
    static void reflect(TypeBuilder<TogetherArrowSemaphoreSystem>& t) { reflectCommon(t); }

protected:
    void SetFlow() override;
    void Flick() override;
    void EndFlick() override;
    Routine Green() override;
};

}  // namespace greenlight
