#pragma once

#include <functional>

namespace greenlight {

// The advertising service the game reaches through the ads manager. It shows a
// full-screen interstitial when asked and never makes the game wait for it: the game's
// flow runs on underneath while the card is up, until the player closes it.
//
// The interstitials are the game's own cards (a tip or a car of the garage), which the
// ads manager of each scene puts on screen while one is open, so that a card opened
// just before a scene change stays up in the next scene.
//
// One for the run, kept in the engine context.
class AdvertisingService {
public:
    using Presenter = std::function<void()>;

    static AdvertisingService& instance();

    // Counts the request and opens an interstitial unless one is already up. No
    // completion callback: the game never learns the outcome.
    void showInterstitial();
    int interstitialsRequested() const { return requested_; }

    // The interstitial up now: its number (1 for the first of the run), 0 when none is.
    int openInterstitial() const { return open_; }
    // Unscaled seconds it has been up, given the game clock's unscaled time now.
    float openFor(float unscaledNow) const { return open_ ? unscaledNow - openedAt_ : 0.0f; }
    void closeInterstitial() { open_ = 0; }

    // Called on every request, after the interstitial opened (tests).
    void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

private:
    int requested_ = 0;
    int open_ = 0;
    float openedAt_ = 0;
    Presenter presenter_;
};

}  // namespace greenlight
