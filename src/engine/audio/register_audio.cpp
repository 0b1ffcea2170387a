/*
 * Ties each audio component class to the string the registry files it under, the source before the
 * listener.
 */
#include "engine/audio/register_audio.hpp"

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

void registerAudioTypes(ComponentRegistry& registry) {
    registry.add<AudioSource>("AudioSource");
    registry.add<AudioListener>("AudioListener");
}

}  // namespace greenlight
