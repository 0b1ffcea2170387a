#pragma once

// Fixtures that put the process-wide audio device into a known state and back to silent
// afterwards, and tones whose pitch is easy to measure.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_listener.hpp"
#include "signal_measure.hpp"

namespace greenlight::testing {

inline constexpr int kLoopbackRate = 44100;

// One second of a 441 Hz sine, a whole number of cycles, so it loops cleanly.
inline const AudioClip& testSine() {
    static const AudioClip& clip = []() -> const AudioClip& {
        std::vector<float> samples(kLoopbackRate);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] =
                0.5f * static_cast<float>(std::sin(2 * 3.141592653589793 * 441.0 * i / kLoopbackRate));
        return AudioClip::add("test sine 441 Hz", std::move(samples), kLoopbackRate);
    }();
    return clip;
}

class SilentOutput : public ::testing::Test {
protected:
    void SetUp() override {
        AudioDevice::openSilent();
        AudioDevice::resume();
        AudioListener::setVolume(1);
    }
    void TearDown() override {
        AudioDevice::resume();
        AudioListener::setVolume(1);
    }
};

class LoopbackOutput : public ::testing::Test {
protected:
    void SetUp() override {
        AudioDevice::resume();
        AudioListener::setVolume(1);
        if (!AudioDevice::openLoopback(kLoopbackRate))
            GTEST_SKIP()
                << "this OpenAL has no ALC_SOFT_loopback extension, so nothing can be rendered to a buffer";
    }
    void TearDown() override {
        AudioDevice::resume();
        AudioDevice::openSilent();
        AudioListener::setVolume(1);
    }

    // The left channel of the next `frames` frames, after `settle` frames that let
    // OpenAL's resampler and gain ramps settle.
    static std::vector<float> renderLeft(int frames, int settle = 2048) {
        if (settle > 0) AudioDevice::render(settle);
        return channel(AudioDevice::render(frames), 0);
    }
};

}  // namespace greenlight::testing
