#pragma once

namespace greenlight {

class ComponentRegistry;

// "AudioSource" and "AudioListener", so that scenes can name them.
void registerAudioTypes(ComponentRegistry& registry);

}  // namespace greenlight
