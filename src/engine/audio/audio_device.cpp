#include "engine/audio/audio_device.hpp"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <functional>
#include <map>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/core/engine_context.hpp"

namespace greenlight {
namespace {

// What a voice was told, kept here so that it survives a swap of the output.
struct VoiceSettings {
    const AudioClip* clip = nullptr;
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    Vec3 direction;
};

// The backend holds a voice for each id in `voices`; `output` and `sampleRate` describe that
// backend and change together with it in reopen().
struct DeviceState {
    std::unique_ptr<AudioBackend> backend = makeSilentBackend();
    AudioOutput output = AudioOutput::Silent;
    int sampleRate = 0;
    bool paused = false;
    // Counted up before use, so the first voice is 1 and 0 is free to mark a voice that was moved
    // from.
    VoiceId lastId = 0;
    std::map<VoiceId, VoiceSettings> voices;  // ordered: a swap restores them in creation order
};

void closeAtExit();

// The device stays where it is (see device()); a reset of the engine context puts the
// sound back as a run starts it: silent, not paused, at full volume.
const ResetHook kSoundStartsOver{[] {
    if (AudioDevice::output() != AudioOutput::Silent) AudioDevice::openSilent();
    AudioDevice::resume();
    AudioListener::setVolume(1);
}};

// Never destroyed: voices of scenes that outlive main() still find a device. At exit
// the output is swapped for the silent one, which closes OpenAL's device properly.
DeviceState& device() {
    static DeviceState* state = [] {
        auto* s = new DeviceState;
        std::atexit(closeAtExit);
        return s;
    }();
    return *state;
}

// The id must be in the table. A voice that was moved from has id 0, which is never there, so it
// may only be destroyed or assigned to.
VoiceSettings& settings(VoiceId id) {
    auto it = device().voices.find(id);
    assert(it != device().voices.end() && "a voice used after it was freed");
    return it->second;
}

void applySettings(AudioBackend& backend, VoiceId id, const VoiceSettings& s) {
    // First, because setting a clip stops the voice; reopen() starts it afterwards.
    backend.setClip(id, s.clip);
    backend.setGain(id, s.gain);
    backend.setPitch(id, s.pitch);
    backend.setLooping(id, s.loop);
    backend.setDirection(id, s.direction);
}

// Swaps the output, carrying every voice across at its place in its clip. The old output
// closes before the new one opens: OpenAL talks to one context at a time.
bool reopen(const std::function<std::unique_ptr<AudioBackend>()>& make, AudioOutput output, int sampleRate) {
    DeviceState& d = device();
    struct Place {
        VoiceId id;
        PlaybackState state;
        double offset;
    };
    // State and offset must be read before the old backend is closed, as the table does not keep
    // them.
    std::vector<Place> places;
    for (auto& [id, s] : d.voices) places.push_back({id, d.backend->state(id), d.backend->offset(id)});
    for (auto& [id, s] : d.voices) d.backend->destroyVoice(id);
    d.backend.reset();

    std::unique_ptr<AudioBackend> next = make();
    bool opened = next != nullptr;
    // When the wanted output cannot open, the silent one takes its place and the voices are
    // carried over all the same; only the result tells the caller.
    if (!opened) {
        next = makeSilentBackend();
        output = AudioOutput::Silent;
        sampleRate = 0;
    }
    d.backend = std::move(next);
    d.output = output;
    d.sampleRate = sampleRate;
    d.backend->setListenerGain(AudioListener::volume());
    // Before any voice is started, so that a swap during a pause lets no sound out.
    if (d.paused) d.backend->pauseOutput();
    for (const Place& p : places) {
        d.backend->createVoice(p.id);
        applySettings(*d.backend, p.id, d.voices[p.id]);
        if (p.state == PlaybackState::Stopped) continue;
        // A paused voice is started as well, since start() is what sets the place: one paused at
        // 1.5 seconds starts there and is paused at once.
        d.backend->start(p.id, p.offset);
        if (p.state == PlaybackState::Paused) d.backend->pause(p.id);
    }
    return opened;
}

void closeAtExit() {
    if (device().output != AudioOutput::Silent) reopen(makeSilentBackend, AudioOutput::Silent, 0);
}

}  // namespace

AudioBackend& currentBackend() { return *device().backend; }

// ---- AudioDevice ----

bool AudioDevice::openSpeakers() {
    // Already open speakers are left alone, so a second call does not interrupt the sound.
    if (output() == AudioOutput::Speakers) return true;
    return reopen(makeSpeakerBackend, AudioOutput::Speakers, 0);
}

void AudioDevice::openSilent() {
    if (output() != AudioOutput::Silent) reopen(makeSilentBackend, AudioOutput::Silent, 0);
}

bool AudioDevice::openLoopback(int sampleRate) {
    // Reopens even when a loopback is already open, because the sample rate may differ.
    return reopen([sampleRate] { return makeLoopbackBackend(sampleRate); }, AudioOutput::Loopback,
                  sampleRate);
}

AudioOutput AudioDevice::output() { return device().output; }
int AudioDevice::sampleRate() { return device().sampleRate; }

std::vector<float> AudioDevice::render(int frames) {
    assert(output() == AudioOutput::Loopback && "render() needs the loopback output");
    // Two floats per frame, so 100 frames give 200 values. They start at zero and stay silent if
    // the backend mixes nothing.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    device().backend->render(out);
    return out;
}

void AudioDevice::pause() {
    DeviceState& d = device();
    // Pauses are not counted: after two calls, a single resume() lets the sound go on.
    if (d.paused) return;
    d.paused = true;
    d.backend->pauseOutput();
}

void AudioDevice::resume() {
    DeviceState& d = device();
    if (!d.paused) return;
    d.paused = false;
    d.backend->resumeOutput();
}

bool AudioDevice::paused() { return device().paused; }

void AudioDevice::advance(double seconds) { device().backend->advance(seconds); }

int AudioDevice::voiceCount() { return static_cast<int>(device().voices.size()); }

// ---- AudioVoice ----

AudioVoice::AudioVoice() {
    DeviceState& d = device();
    id_ = ++d.lastId;
    d.voices.emplace(id_, VoiceSettings{});
    d.backend->createVoice(id_);
}

AudioVoice::~AudioVoice() {
    if (id_ == 0) return;
    device().backend->destroyVoice(id_);
    device().voices.erase(id_);
}

AudioVoice::AudioVoice(AudioVoice&& other) noexcept : id_(other.id_) { other.id_ = 0; }

AudioVoice& AudioVoice::operator=(AudioVoice&& other) noexcept {
    if (this != &other) {
        // Takes over the voice held so far and frees it at the end of this block. Without the
        // self-assignment test above, moving a voice onto itself would free it.
        AudioVoice gone(std::move(*this));
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void AudioVoice::setClip(const AudioClip* clip) {
    settings(id_).clip = clip;
    device().backend->setClip(id_, clip);
}

const AudioClip* AudioVoice::clip() const { return settings(id_).clip; }

void AudioVoice::setGain(float gain) {
    gain = gain > 0 ? std::min(gain, 1.0f) : 0.0f;  // NaN counts as silence
    settings(id_).gain = gain;
    device().backend->setGain(id_, gain);
}

void AudioVoice::setPitch(float pitch) {
    // OpenAL takes positive pitches only; the smallest one here is as good as a standstill.
    constexpr float kMinPitch = 0.01f;
    // Written so that NaN, which fails every comparison, also ends up at the minimum.
    pitch = pitch > kMinPitch ? pitch : kMinPitch;
    settings(id_).pitch = pitch;
    device().backend->setPitch(id_, pitch);
}

void AudioVoice::setLooping(bool loop) {
    settings(id_).loop = loop;
    device().backend->setLooping(id_, loop);
}

void AudioVoice::setDirection(Vec3 direction) {
    settings(id_).direction = direction;
    device().backend->setDirection(id_, direction);
}

// Always from the beginning of the clip. This and the calls below record nothing in the table, as
// reopen() asks the backend what each voice is doing.
void AudioVoice::play() { device().backend->start(id_, 0.0); }
void AudioVoice::pause() { device().backend->pause(id_); }
void AudioVoice::resume() { device().backend->resume(id_); }
void AudioVoice::stop() { device().backend->stop(id_); }
PlaybackState AudioVoice::state() const { return device().backend->state(id_); }

}  // namespace greenlight
