/*
 * Polls the music source and the listener volume each frame and recolours both button pairs to
 * match, keeping no state of its own.
 */
#include "game/sound_switch_view.hpp"

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"

namespace greenlight {

// Music_enable and Music_Disable switch the source of the object tagged "music".
bool SoundSwitchView::musicPlaying(const Scene& scene) {
    const SceneObject* music = scene.findWithTag("music");
    const AudioSource* source = music ? music->getComponent<AudioSource>() : nullptr;
    // A missing music object, or one without a source, counts as off.
    return source && source->enabled();
}

void SoundSwitchView::update() {
    light(musicOn, musicOff, musicPlaying(scene()));
    // Any volume above 0 is on: 0.3 lights the same button as 1.
    light(soundOn, soundOff, AudioListener::volume() > 0);
}

void SoundSwitchView::light(const Ref<ui::Image>& on, const Ref<ui::Image>& off, bool isOn) const {
    if (ui::Image* image = on.get()) image->color = isOn ? litOnColor : dimColor;
    if (ui::Image* image = off.get()) image->color = isOn ? dimColor : litOffColor;
}

}  // namespace greenlight
