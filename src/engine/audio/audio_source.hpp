#pragma once

#include <optional>
#include <vector>

#include "engine/audio/audio_voice.hpp"
#include "engine/core/component.hpp"

namespace greenlight {

class AudioClip;
template <class T>
class TypeBuilder;

// Plays a clip from a scene object. Editor fields, with their defaults:
//   clip          name of a clip ("engine", "skid", "coin", "click", "music"); none by default
//   playOnAwake   true: plays from the start each time the source becomes enabled
//   loop          false
//   volume        1, in 0..1
//   pitch         1: playback speed, 2 is an octave up and twice as fast
//   mute          false: a muted source goes on playing, unheard
//   spatialBlend  0 plays the sound flat (2D); 1 places it at the object, heard from the
//                 scene's AudioListener: panned by direction and quieter with distance
//   minDistance   1, maxDistance 500 (world units): full loudness up to minDistance, then
//                 falling as minDistance / distance, no further beyond maxDistance
//
// Disabling the source, or deactivating its object, stops it; a source that is not
// active and enabled cannot be played (a warning says so). Its sounds end with it.
class AudioSource : public Component {
public:
    const AudioClip* clip() const { return clip_; }
    void setClip(const AudioClip* clip);  // stops what was playing
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    float volume() const { return volume_; }
    void setVolume(float volume);           // clamped to 0..1
    float pitch() const { return pitch_; }  // as set; playback holds it above 0
    void setPitch(float pitch);
    bool mute() const { return mute_; }
    void setMute(bool mute);
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float blend);  // clamped to 0..1
    float minDistance() const { return minDistance_; }
    float maxDistance() const { return maxDistance_; }
    void setDistances(float minDistance, float maxDistance);

    void play();     // the clip from its start
    void stop();     // the clip and every one-shot
    void pause();    // the clip holds its place
    void unPause();  // and goes on from there
    // True while the clip plays (not while paused, not for one-shots). A looping clip
    // plays until stopped; one that does not loop stops at its end.
    bool isPlaying() const;
    // Plays `clip` once on top of whatever the source plays, at the source's volume
    // times `volumeScale`, pitch and place. A few can overlap; a further one cuts the
    // oldest short.
    void playOneShot(const AudioClip& clip, float volumeScale = 1.0f);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    void onDestroy() override;

    static void reflect(TypeBuilder<AudioSource>& type);

private:
    struct OneShot {
        AudioVoice voice;
        float volumeScale;
    };
    static constexpr std::size_t kMaxOneShots = 8;

    bool canPlay(const char* what) const;
    float loudness() const;  // volume, mute and, in 3D, distance
    Vec3 direction() const;  // seen from the listener; zero when heard flat
    void applyGain();

    // Editor fields.
    const AudioClip* clip_ = nullptr;  // clips live for the whole run
    bool playOnAwake_ = true;
    bool loop_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    bool mute_ = false;
    float spatialBlend_ = 0;
    float minDistance_ = 1;
    float maxDistance_ = 500;

    // Made when the source awakes: a source that never goes live (one built to check a
    // template) takes no slot on the device.
    std::optional<AudioVoice> voice_;
    std::vector<OneShot> oneShots_;  // oldest first
};

}  // namespace greenlight
