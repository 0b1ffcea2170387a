#pragma once

#include <cstdint>

#include "engine/core/math.hpp"

namespace greenlight {

class AudioClip;

enum class PlaybackState { Stopped, Playing, Paused };

// One sound on the process-wide audio device: a clip with its own gain, pitch and
// looping. It owns its slot on the device: destroying it stops the sound and frees the
// slot. Settings made while nothing plays take effect when it plays; every voice carries
// on, settings and place, when the device's output is swapped (AudioDevice).
class AudioVoice {
public:
    AudioVoice();
    ~AudioVoice();
    AudioVoice(AudioVoice&& other) noexcept;
    AudioVoice& operator=(AudioVoice&& other) noexcept;
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Changing the clip stops the voice.
    void setClip(const AudioClip* clip);
    const AudioClip* clip() const;
    void setGain(float gain);    // clamped to 0..1
    void setPitch(float pitch);  // playback speed, 2 is an octave up; at least a tiny bit above 0
    void setLooping(bool loop);
    // Listener-relative direction (x right, y up, z forward), unit length; zero plays the
    // sound centred, as a 2D sound.
    void setDirection(Vec3 direction);

    void play();    // from the start of the clip, whatever it was doing
    void pause();   // only a playing voice pauses
    void resume();  // only a paused voice resumes
    void stop();
    PlaybackState state() const;
    bool isPlaying() const { return state() == PlaybackState::Playing; }

private:
    std::uint32_t id_ = 0;  // 0 once moved from
};

}  // namespace greenlight
