/*
 * Switches the music by enabling or disabling one audio source, looked up by tag at each call, and
 * all sound by setting the listener volume to 0 or 1, so neither switch changes the state of the
 * other.
 */
#include "game/sound_halndler.hpp"

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"

namespace greenlight {
namespace {

constexpr std::string_view kMusicTag = "music";

}  // namespace

void Sound_Halndler::Music_enable() { enableMusic(true); }
void Sound_Halndler::Music_Disable() { enableMusic(false); }
void Sound_Halndler::Mute_sound() { AudioListener::setVolume(0); }
void Sound_Halndler::Un_Mute_sound() { AudioListener::setVolume(1); }

void Sound_Halndler::enableMusic(bool enabled) {
    // A scene without music has nothing to switch.
    if (SceneObject* music = scene().findWithTag(kMusicTag))
        if (auto* source = music->getComponent<AudioSource>()) source->setEnabled(enabled);
}

}  // namespace greenlight
