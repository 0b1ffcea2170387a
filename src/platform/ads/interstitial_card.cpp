/*
 * Fills a card from the open interstitial's number, counts down to its close button and removes
 * the card once none is open. Number and opening time live in the service, so a copy made in a
 * later scene carries on with the same message and countdown.
 */
#include "platform/ads/interstitial_card.hpp"

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "platform/ads/advertising_service.hpp"

namespace greenlight {

// Filled in as it is made, so that its first frame on screen already says it all.
void InterstitialCard::awake() {
    const int number = AdvertisingService::instance().openInterstitial();
    if (!messages.empty() && number > 0) {
        // Numbers start at 1: with three messages, number 1 takes index 0 and number 4 wraps back
        // to it.
        const std::string& message = messages[static_cast<std::size_t>(number - 1) % messages.size()];
        const std::size_t bar = message.find('|');
        if (ui::Text* h = headline.get()) h->text = message.substr(0, bar);
        // Without a bar the whole message is the headline and the body is emptied.
        if (ui::Text* b = body.get()) b->text = bar == std::string::npos ? "" : message.substr(bar + 1);
    }
    showCountdown();
}

void InterstitialCard::update() {
    if (!AdvertisingService::instance().openInterstitial()) {
        scene().destroy(object());
        return;
    }
    showCountdown();
}

void InterstitialCard::showCountdown() {
    const float left = closeAfter - AdvertisingService::instance().openFor(Time::unscaledTime());
    // With closeAfter 2, after 0.5 seconds 1.5 are left: the button stays locked and the label
    // rounds up to 2.
    if (ui::Button* close = closeButton.get()) close->interactable = left <= 0;
    if (ui::Text* label = closeLabel.get())
        label->text =
            left > 0 ? "CLOSE IN " + std::to_string(static_cast<int>(std::ceil(left))) : "CLOSE  \u2715";
}

void InterstitialCard::Close() {
    // The service must close too, or the ads manager would put up a new copy.
    AdvertisingService::instance().closeInterstitial();
    scene().destroy(object());
}

void InterstitialCard::reflect(TypeBuilder<InterstitialCard>& t) {
    t.field("headline", &InterstitialCard::headline)
        .required()
        .field("body", &InterstitialCard::body)
        .required()
        .field("closeButton", &InterstitialCard::closeButton)
        .required()
        .field("closeLabel", &InterstitialCard::closeLabel)
        .required()
        .field("messages", &InterstitialCard::messages)
        .required()
        .field("closeAfter", &InterstitialCard::closeAfter)
        .operation("Close", &InterstitialCard::Close);
}

}  // namespace greenlight
