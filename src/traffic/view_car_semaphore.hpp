#pragma once

// A car signal head: red, yellow and green lamps and a turn arrow. It announces every
// switch of its green and of its arrow, lit or dark, whatever the lamp showed before;
// the flicker operations announce nothing.

#include "engine/core/event.hpp"
#include "traffic/tl_graphics_control.hpp"

namespace greenlight {

class ViewCarSemaphore : public TLGraphicsControl {
public:
    LampMaterial yellowMat;  // at creation
    LampMaterial arrowMat;   // at creation
    TextureHandle yellowG;
    TextureHandle arrowG;
    Ref<MeshRenderer> mshY;
    Ref<MeshRenderer> mshA;
    BoolEvent OnCarGreenChanged;  // raised by ChangeGreen
    BoolEvent OnArrowChanged;     // raised by ChangeArrow

    void awake() override;

    void ChangeGreen(bool greenState) override;
    void ChangeYellow(bool yellowState) override;
    void ChangeArrow(bool arrowState) override;
    void ChangeArrowEmission(bool state) override;

    static void reflect(TypeBuilder<ViewCarSemaphore>& t);
};

}  // namespace greenlight
