#pragma once

// The menu buttons that switch the music and all sound on and off. The music switch
// lasts as long as the music object does; the sound switch is the process-wide listener
// volume, which holds across scene loads until the application ends. Neither is saved.

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

class Sound_Halndler : public Component {
public:
    void Music_enable();  // the audio source on the object tagged "music"
    void Music_Disable();
    void Mute_sound();     // listener volume 0
    void Un_Mute_sound();  // listener volume 1

    static void reflect(TypeBuilder<Sound_Halndler>& t) {
        t.operation("Music_enable", &Sound_Halndler::Music_enable)
            .operation("Music_Disable", &Sound_Halndler::Music_Disable)
            .operation("Mute_sound", &Sound_Halndler::Mute_sound)
            .operation("Un_Mute_sound", &Sound_Halndler::Un_Mute_sound);
    }

private:
    void enableMusic(bool enabled);
};

}  // namespace greenlight
