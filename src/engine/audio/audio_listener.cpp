#include "engine/audio/audio_listener.hpp"

#include <algorithm>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {
namespace {

float gVolume = 1.0f;
// Enabled listeners, the one enabled last at the back. Entries leave on disable, which
// the engine runs before a component is destroyed.
std::vector<AudioListener*> gEnabled;

void forget(AudioListener* listener) { std::erase(gEnabled, listener); }

}  // namespace

float AudioListener::volume() { return gVolume; }

void AudioListener::setVolume(float volume) {
    gVolume = volume > 0 ? std::min(volume, 1.0f) : 0.0f;  // NaN counts as silence
    currentBackend().setListenerGain(gVolume);
}

AudioListener* AudioListener::active() { return gEnabled.empty() ? nullptr : gEnabled.back(); }

AudioListener::~AudioListener() { forget(this); }

void AudioListener::onEnable() {
    forget(this);
    gEnabled.push_back(this);
}

void AudioListener::onDisable() { forget(this); }

void AudioListener::reflect(TypeBuilder<AudioListener>&) {}

}  // namespace greenlight
