#pragma once

#include <vector>

namespace greenlight {

enum class AudioOutput {
    Silent,    // plays nothing, but every source keeps its state and runs on advance()
    Speakers,  // the system's default sound device
    Loopback,  // mixed on request into a buffer (tests)
};

// The process-wide sound output. It starts silent, so that headless runs and tests make
// no sound unless they ask; the host opens the speakers when it has a window. Every
// source plays on whichever output is open, and carries on when it is swapped.
// Main thread only.
class AudioDevice {
public:
    // The default sound device. Without one (no sound card, no sound server) the output
    // stays silent, a warning says why, and the result is false: the game runs the same.
    static bool openSpeakers();
    static void openSilent();
    // Stereo at `sampleRate`, rendered by render(). False, with the output silent, when
    // this OpenAL lacks the ALC_SOFT_loopback extension.
    static bool openLoopback(int sampleRate = 44100);
    static AudioOutput output();
    static int sampleRate();  // of the open output; 0 when silent

    // Loopback only: mixes the next `frames` frames, interleaved stereo (left, right).
    static std::vector<float> render(int frames);

    // Silences every sound where it is (the window was minimised) and lets it go on;
    // sources keep reporting that they play. Survives a swap of the output.
    static void pause();
    static void resume();
    static bool paused();

    // The silent output's clock: the host advances it by the frame's unscaled time, so a
    // headless run at a fixed frame time is reproducible. Real outputs keep their own.
    static void advance(double seconds);

    // Voices alive on the device (each source holds one, plus its one-shots).
    static int voiceCount();
};

}  // namespace greenlight
