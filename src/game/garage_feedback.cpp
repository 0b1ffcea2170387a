/*
 * Turns the outcome of a menu press into a message, a shake or a sound. Refusals known at once go
 * straight through refuse, while a link's outcome comes later, so followLink stores the attempt
 * and update polls it until it settles.
 */
#include "game/garage_feedback.hpp"

namespace greenlight {

void GarageFeedback::purchaseRefused(int price, int balance) {
    // Expects balance below price: 500 against 320 asks for 180 more, but an equal balance would
    // ask for 0.
    refuse("NOT ENOUGH COINS\nThis car costs " + std::to_string(price) + ": collect " +
           std::to_string(price - balance) + " more on the road.");
    if (WidgetShake* shake = priceShake.get()) shake->Play();
}

void GarageFeedback::purchased() {
    if (AudioSource* sound = boughtSound.get()) sound->play();
}

void GarageFeedback::followLink(const Result<LinkAttempt>& opened, std::string failureText) {
    // An opener error becomes an already failed attempt, so update reports both kinds of failure.
    // A new link replaces one still pending.
    link_ = opened ? opened.value() : LinkAttempt::failed(opened.error().message);
    linkFailureText_ = std::move(failureText);
}

void GarageFeedback::LevelLocked(int level) {
    refuse("LEVEL " + std::to_string(level) + " IS LOCKED\nFinish level " + std::to_string(level - 1) +
           " to open it.");
}

void GarageFeedback::update() {
    if (!link_ || link_->state() == LinkAttempt::State::Pending) return;
    if (link_->state() == LinkAttempt::State::Failed) refuse(linkFailureText_);
    // Dropping the settled attempt keeps a failure from being announced again every frame.
    link_.reset();
}

void GarageFeedback::refuse(const std::string& text) {
    if (Notice* n = notice.get()) n->Show(text);
    if (AudioSource* sound = refusedSound.get()) sound->play();
}

void GarageFeedback::reflect(TypeBuilder<GarageFeedback>& t) {
    t.field("notice", &GarageFeedback::notice)
        .required()
        .field("priceShake", &GarageFeedback::priceShake)
        .required()
        .field("boughtSound", &GarageFeedback::boughtSound)
        .field("refusedSound", &GarageFeedback::refusedSound)
        .operation("LevelLocked", &GarageFeedback::LevelLocked);
}

}  // namespace greenlight
