#pragma once

#include "engine/core/component.hpp"

namespace greenlight {

template <class T>
class TypeBuilder;

// The ears of a scene, normally on its main camera: sources with a spatial blend are
// heard from this object's position and facing. The static volume is the game's master
// volume; it belongs to the process, so it holds across scene loads, with or without a
// listener in the scene.
class AudioListener : public Component {
public:
    static float volume();                // 0..1; 1 when the program starts
    static void setVolume(float volume);  // clamped to 0..1

    // The listener enabled last that is still enabled; null when the scene has none,
    // and then every source is heard as a 2D sound.
    static AudioListener* active();

    ~AudioListener() override;
    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<AudioListener>& type);
};

}  // namespace greenlight
