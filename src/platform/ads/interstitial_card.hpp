#pragma once

// The game's own interstitial: a full-screen card over everything (a tip, or a car the
// garage sells) that the player closes once it has been up for `closeAfter` seconds;
// until then its close button counts down. The game goes on underneath: the card holds
// no time and no flow, only the presses that land on it.

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_text.hpp"

namespace greenlight {

class InterstitialCard : public Component {
public:
    // Editor fields.
    Ref<ui::Text> headline;
    Ref<ui::Text> body;
    Ref<ui::Button> closeButton;
    Ref<ui::Text> closeLabel;
    // What the cards say, taken in turn by the interstitial's number: "HEADLINE|body".
    std::vector<std::string> messages;
    float closeAfter = 2;  // unscaled seconds

    void awake() override;
    void update() override;

    // Bound to the close button.
    void Close();

    static void reflect(TypeBuilder<InterstitialCard>& t);

private:
    void showCountdown();
};

}  // namespace greenlight
