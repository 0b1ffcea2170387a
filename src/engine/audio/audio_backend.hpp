#pragma once

// Inside the audio layer only: what an output (OpenAL's device, OpenAL's loopback, or
// the silent one) must do. The device layer above keeps every voice's settings, so that
// a voice carries on when the output is swapped.

#include <cstdint>
#include <memory>
#include <span>

#include "engine/audio/audio_voice.hpp"
#include "engine/core/math.hpp"

namespace greenlight {

class AudioClip;

using VoiceId = std::uint32_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void createVoice(VoiceId id) = 0;
    virtual void destroyVoice(VoiceId id) = 0;

    // Stops the voice. Null leaves it with nothing to play.
    virtual void setClip(VoiceId id, const AudioClip* clip) = 0;
    virtual void setGain(VoiceId id, float gain) = 0;    // 0..1
    virtual void setPitch(VoiceId id, float pitch) = 0;  // > 0; 2 is an octave up
    virtual void setLooping(VoiceId id, bool loop) = 0;
    // Where the sound comes from, seen from the listener: x right, y up, z forward, as a
    // unit vector; zero for a sound heard inside the head (2D).
    virtual void setDirection(VoiceId id, Vec3 direction) = 0;

    // Plays from `offset` seconds into the clip, whatever the voice was doing.
    virtual void start(VoiceId id, double offset) = 0;
    virtual void pause(VoiceId id) = 0;   // a playing voice holds its place
    virtual void resume(VoiceId id) = 0;  // a paused voice goes on
    virtual void stop(VoiceId id) = 0;
    virtual PlaybackState state(VoiceId id) const = 0;
    virtual double offset(VoiceId id) const = 0;  // seconds into the clip

    virtual void setListenerGain(float gain) = 0;  // 0..1

    // Everything falls silent and holds its place; voices keep reporting what they were
    // doing. Nothing moves on until resumeOutput.
    virtual void pauseOutput() = 0;
    virtual void resumeOutput() = 0;

    // The silent output plays on this clock; OpenAL keeps its own.
    virtual void advance(double /*seconds*/) {}
    // Loopback only: mixes frames of interleaved stereo into `out`; false elsewhere.
    virtual bool render(std::span<float> /*out*/) { return false; }
};

// The output every voice plays on now (kept by audio_device.cpp).
AudioBackend& currentBackend();

std::unique_ptr<AudioBackend> makeSilentBackend();
// Null when there is no sound device (the reason is logged).
std::unique_ptr<AudioBackend> makeSpeakerBackend();
// Null when OpenAL lacks ALC_SOFT_loopback or the float stereo format.
std::unique_ptr<AudioBackend> makeLoopbackBackend(int sampleRate);

}  // namespace greenlight
