#pragma once

#include <functional>

namespace greenlight {

// The advertising service the game reaches through the ads manager. It shows a
// full-screen interstitial when asked and never makes the game wait for it. Without a
// presenter (headless runs, tests) a request is counted and logged only. One for the
// run, kept in the engine context.
class AdvertisingService {
public:
    using Presenter = std::function<void()>;

    static AdvertisingService& instance();

    void showInterstitial();  // no completion callback: the game never learns the outcome
    int interstitialsRequested() const { return requested_; }

    // The app's UI installs what puts the interstitial on screen.
    void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

private:
    int requested_ = 0;
    Presenter presenter_;
};

}  // namespace greenlight
