/*
 * Passes a focus change to the screen state first, then resumes or pauses the audio device.
 */
#include "engine/app/window_focus.hpp"

#include "engine/audio/audio_device.hpp"
#include "engine/core/screen.hpp"

namespace greenlight {

void applyWindowFocus(bool inFocus) {
    screen::setInFocus(inFocus);
    if (inFocus)
        AudioDevice::resume();
    else
        AudioDevice::pause();
}

}  // namespace greenlight
