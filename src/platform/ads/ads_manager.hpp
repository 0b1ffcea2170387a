#pragma once

#include "engine/core/component.hpp"
#include "engine/core/content.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

class InterstitialCard;

// Holds the connection to the advertising service and turns the process-wide request
// flag into at most one interstitial per frame. While the service has an interstitial
// open, this scene shows it: a copy of `interstitialCard` (none: the request is only
// counted).
class AdsManager : public Component {
public:
    // 1: an interstitial is wanted at the next frame; 0: nothing pending. Game code
    // writes only 1 (raiseAdRequest), this component writes only 0. Kept across scenes.
    static inline int adcounter = 0;

    PrefabRef interstitialCard;  // the card's template, with an InterstitialCard on its root

    void update() override;

    static void reflect(TypeBuilder<AdsManager>& t) {
        t.field("interstitialCard", &AdsManager::interstitialCard);
    }

private:
    Ref<InterstitialCard> card_;  // the copy on screen
};

// Any number of raises before the next consume yield one interstitial.
inline void raiseAdRequest() { AdsManager::adcounter = 1; }

}  // namespace greenlight
