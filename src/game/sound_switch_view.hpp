#pragma once

// Shows which way the music and sound switches stand: of each pair of buttons (on,
// off) the one in force is lit and the other dimmed. The state is read afresh every
// frame from what the switches act on (the music object's source, the listener's
// volume), so it is right whichever scene's buttons changed it.

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"
#include "engine/ui/ui_image.hpp"

namespace greenlight {

class SoundSwitchView : public Component {
public:
    Ref<ui::Image> musicOn;
    Ref<ui::Image> musicOff;
    Ref<ui::Image> soundOn;
    Ref<ui::Image> soundOff;
    Color litOnColor{0.18f, 0.72f, 0.33f, 1};  // the "on" button while it is on
    Color litOffColor{0.86f, 0.3f, 0.22f, 1};  // the "off" button while it is off
    Color dimColor{0.25f, 0.28f, 0.34f, 0.85f};

    void update() override;

    static bool musicPlaying(const Scene& scene);

    static void reflect(TypeBuilder<SoundSwitchView>& t) {
        t.field("musicOn", &SoundSwitchView::musicOn)
            .required()
            .field("musicOff", &SoundSwitchView::musicOff)
            .required()
            .field("soundOn", &SoundSwitchView::soundOn)
            .required()
            .field("soundOff", &SoundSwitchView::soundOff)
            .required()
            .field("litOnColor", &SoundSwitchView::litOnColor)
            .field("litOffColor", &SoundSwitchView::litOffColor)
            .field("dimColor", &SoundSwitchView::dimColor);
    }

private:
    void light(const Ref<ui::Image>& on, const Ref<ui::Image>& off, bool isOn) const;
};

}  // namespace greenlight
