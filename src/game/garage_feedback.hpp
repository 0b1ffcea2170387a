#pragma once

// What the main menu says and plays back when a press cannot do what it asks: a car
// the player cannot pay for (a message, the price shakes, a refusal sound), a locked
// level (a message and the refusal sound), a link this computer cannot open (a message
// once the opener has given up). A purchase that goes through rings the till.

#include <optional>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"
#include "engine/device/external_link.hpp"
#include "game/notice.hpp"
#include "game/widget_shake.hpp"

namespace greenlight {

class GarageFeedback : public Component {
public:
    Ref<Notice> notice;
    Ref<WidgetShake> priceShake;  // the price tag of the car on display
    Ref<AudioSource> boughtSound;
    Ref<AudioSource> refusedSound;

    void purchaseRefused(int price, int balance);
    void purchased();
    // Keeps an eye on a link handed to the opener; says `failureText` if it fails.
    void followLink(const Result<LinkAttempt>& opened, std::string failureText);

    // Bound to each lock image with the level number it covers.
    void LevelLocked(int level);

    void update() override;

    static void reflect(TypeBuilder<GarageFeedback>& t);

private:
    void refuse(const std::string& text);

    std::optional<LinkAttempt> link_;
    std::string linkFailureText_;
};

}  // namespace greenlight
