/*
 * Turns a source's settings into commands for its voices: one lasting voice for the clip, made in
 * awake(), and a short list of one-shot voices. Setters store the value first and pass it on to
 * the voices that exist, so before awake() they only store, and awake() then pushes the whole set
 * at once. Gain and direction are worked out here from the active listener; setters refresh them,
 * and so does lateUpdate() for a spatial source.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/clip_field.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {
namespace {

float clamp01(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }  // NaN counts as 0

}  // namespace

void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip_)
        .field("playOnAwake", &AudioSource::playOnAwake_)
        .field("loop", &AudioSource::loop_)
        .field("volume", &AudioSource::volume_)
        .field("pitch", &AudioSource::pitch_)
        .field("mute", &AudioSource::mute_)
        .field("spatialBlend", &AudioSource::spatialBlend_)
        .field("minDistance", &AudioSource::minDistance_)
        .field("maxDistance", &AudioSource::maxDistance_)
        .operation("Play", &AudioSource::play)
        .operation("Stop", &AudioSource::stop)
        .operation("Pause", &AudioSource::pause)
        .operation("UnPause", &AudioSource::unPause);
}

// The fields are registered as bare members, so a loaded value has bypassed the setters; their
// limits are applied here, before the voice hears of it.
void AudioSource::awake() {
    volume_ = clamp01(volume_);
    spatialBlend_ = clamp01(spatialBlend_);
    setDistances(minDistance_, maxDistance_);

    // The voice must exist before direction() and applyGain() are called below, since both treat a
    // source without one as flat.
    voice_.emplace();
    voice_->setClip(clip_);
    voice_->setLooping(loop_);
    voice_->setPitch(pitch_);
    voice_->setDirection(direction());
    applyGain();
}

void AudioSource::onEnable() {
    if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
    oneShots_.clear();
    voice_.reset();
}

void AudioSource::lateUpdate() {
    // One-shots that have ended give their slot back.
    std::erase_if(oneShots_, [](const OneShot& s) { return s.voice.state() == PlaybackState::Stopped; });
    // A flat source's gain and direction depend on no position, so the setters alone keep them
    // current.
    if (spatialBlend_ <= 0) return;
    // The object or the listener may have moved.
    Vec3 dir = direction();
    if (voice_) voice_->setDirection(dir);
    for (OneShot& s : oneShots_) s.voice.setDirection(dir);
    applyGain();
}

void AudioSource::setClip(const AudioClip* clip) {
    clip_ = clip;
    if (voice_) voice_->setClip(clip);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (voice_) voice_->setLooping(loop);
}

void AudioSource::setVolume(float volume) {
    volume_ = clamp01(volume);
    applyGain();
}

void AudioSource::setPitch(float pitch) {
    pitch_ = pitch;
    if (voice_) voice_->setPitch(pitch);
    for (OneShot& s : oneShots_) s.voice.setPitch(pitch);
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    applyGain();
}

// A blend of 0 has to reach the voices here: lateUpdate() skips flat sources, so one panned
// earlier would stay panned.
void AudioSource::setSpatialBlend(float blend) {
    spatialBlend_ = clamp01(blend);
    Vec3 dir = direction();
    if (voice_) voice_->setDirection(dir);
    for (OneShot& s : oneShots_) s.voice.setDirection(dir);
    applyGain();
}

void AudioSource::setDistances(float minDistance, float maxDistance) {
    // loudness() divides by a distance clamped to this range: a minimum of 0 becomes 0.01 to avoid
    // 0 / 0, and the maximum is raised to the minimum because std::clamp needs ordered bounds.
    minDistance_ = std::max(minDistance, 0.01f);
    maxDistance_ = std::max(maxDistance, minDistance_);
    applyGain();
}

bool AudioSource::canPlay(const char* what) const {
    if (!voice_ || !isActiveAndEnabled()) {
        logWarning(std::string("AudioSource: cannot ") + what + " while the source is disabled or inactive",
                   &object());
        return false;
    }
    return true;
}

void AudioSource::play() {
    if (canPlay("play")) voice_->play();
}

void AudioSource::stop() {
    if (voice_) voice_->stop();
    // Stopped one-shots stay in the list until the next lateUpdate() removes them.
    for (OneShot& s : oneShots_) s.voice.stop();
}

void AudioSource::pause() {
    if (voice_) voice_->pause();
}

void AudioSource::unPause() {
    if (voice_) voice_->resume();
}

bool AudioSource::isPlaying() const { return voice_ && voice_->isPlaying(); }

void AudioSource::playOneShot(const AudioClip& clip, float volumeScale) {
    if (!canPlay("play a one-shot")) return;
    // Ended one-shots count too until lateUpdate() clears them. Erasing an entry destroys its
    // voice, which silences it.
    if (oneShots_.size() == kMaxOneShots) oneShots_.erase(oneShots_.begin());  // the oldest
    OneShot& shot = oneShots_.emplace_back(OneShot{AudioVoice(), clamp01(volumeScale)});
    shot.voice.setClip(&clip);
    shot.voice.setPitch(pitch_);
    shot.voice.setDirection(direction());
    shot.voice.setGain(loudness() * shot.volumeScale);
    shot.voice.play();
}

float AudioSource::loudness() const {
    if (mute_) return 0;
    AudioListener* listener = AudioListener::active();
    if (spatialBlend_ <= 0 || !listener || !voice_) return volume_;
    float distance = greenlight::distance(transform().position(), listener->transform().position());
    // With distances 2 to 10, an object 8 away gives 2 / 8 = 0.25; at blend 0.5 that becomes
    // 0.625, and a volume of 0.8 ends as 0.5. At 50 away the clamp holds the falloff at 2 / 10 =
    // 0.2.
    float falloff = minDistance_ / std::clamp(distance, minDistance_, maxDistance_);
    return volume_ * lerp(1.0f, falloff, spatialBlend_);
}

Vec3 AudioSource::direction() const {
    AudioListener* listener = AudioListener::active();
    if (spatialBlend_ <= 0 || !listener || !voice_) return Vec3::zero();
    const Transform& ears = listener->transform();
    // The inverse rotation turns the world offset into the listener's own axes. Normalizing drops
    // the distance, which loudness() accounts for.
    return (ears.rotation().inverse() * (transform().position() - ears.position())).normalized();
}

void AudioSource::applyGain() {
    float gain = loudness();
    if (voice_) voice_->setGain(gain);
    for (OneShot& s : oneShots_) s.voice.setGain(gain * s.volumeScale);
}

}  // namespace greenlight
