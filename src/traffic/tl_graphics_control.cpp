#include "traffic/tl_graphics_control.hpp"

namespace greenlight {

void TLGraphicsControl::awake() {
    greenMat.fetch(mshG);
    redMat.fetch(mshR);
}

void TLGraphicsControl::ChangeGreen(bool greenState) {
    if (greenState)
        greenMat.light(greenG);
    else
        greenMat.darken();
}

void TLGraphicsControl::ChangeRed(bool redState) {
    if (redState) {
        // Controllers turn every head red from their own creation handler, which may
        // run before this view's.
        if (!redMat.fetched()) redMat.fetch(mshR);
        redMat.light(redG);
    } else {
        redMat.darken();
    }
}

void TLGraphicsControl::ChangeGreenEmission(bool enable) { greenMat.setEmission(enable); }

}  // namespace greenlight
