/*
 * Turns the player's first contact with the line into a chain of timed steps and then a scene
 * change. finish() records the win and schedules the first step; each step up to the coin panel
 * schedules the next, while the vehicle offer waits for an operation to ask for it. The offer step
 * leaves its vehicle number in j, which Claim_car reads later. The ways out of the level meet in
 * leave(), which starts a delay stage followed by a load stage that works with async.
 */
#include "game/finish_script.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "game/loading_chain.hpp"
#include "game/player_vehicle.hpp"
#include "game/scene_numbers.hpp"
#include "game/shown.hpp"
#include "game/unlock_mark.hpp"
#include "game/vehicle_offer.hpp"
#include "platform/ads/ads_manager.hpp"

namespace greenlight {

void finishScript::update() { followLoad(async, loadingBar); }

void finishScript::onCollisionEnter(const Collision& collision) {
    if (collision.other) finish(*collision.other);
}

// A finish line authored as a trigger volume finishes the same way.
void finishScript::onTriggerEnter(Component& otherCollider) { finish(otherCollider.object()); }

// Both contact hooks end here, and anything but the player's vehicle is turned away before any
// state changes, so other objects cannot use up the line.
void finishScript::finish(const SceneObject& touching) {
    if (!isPlayerVehicle(touching)) return;
    // Without its collider the line hears no further contact, so the level finishes once.
    if (auto* line = getComponent<Collider>()) line->setEnabled(false);
    finished_ = true;
    // The mark is raised at the contact and not at the end of the celebration, so the unlock does
    // not depend on which panel the player leaves from.
    raiseUnlockMark(scene().buildIndex());
    schedule("Show_Particles", 2.0f);
    hide(Hide_Ui);
    show(Particle_1);
    raiseAdRequest();
}

// The steps are scheduled one from another, so the waits add up: 2 s to here, 2 more to the
// victory panel and 1 more to the coin panel. Changing one wait shifts everything after it.
void finishScript::Show_Particles() {
    show(After_Finish_camera);
    hide(Particle_1);
    show(Particle_2);
    show(Particle_3);
    schedule("Show_Victory_panel", 2.0f);
}

void finishScript::Show_Victory_panel() {
    show(Finish_panel);
    show(Victory_Img);
    schedule("Show_Coin_panel", 1.0f);
}

void finishScript::Show_Coin_panel() {
    hide(Particle_2);
    hide(Particle_3);
    show(Coin_position);
    show(Particle_4);
    hide(Victory_Img);
    show(Coin_panel);
}

void finishScript::Call_Claim_cars() { schedule("Show_Claim_cars", 3.0f); }

// Particle_3 is already hidden by the coin step; hiding it again keeps this step correct if it is
// run without that one.
void finishScript::Show_Claim_cars() {
    hide(After_Finish_camera);
    show(After_Finish_camera_2);
    hide(Particle_3);
    hide(Particle_4);
    show(Particle_5);
    show(Car_claim_position);
    hide(Coin_panel);
    show(Car_Claim_panel);
    // The scan works with the running counter and j, and its result decides whether a display
    // model is placed. The panel is opened before this, so it shows with or without a model.
    if (scanForOffer({static_cast<int>(car_Claim.size()), Unlocked_car_counter, j}))
        placeOffer(*this, car_Claim, j, Car_claim_position);
}

// Uses the j left by the offer step, so it belongs after Show_Claim_cars. The 2 s given to the
// chain leave the unlocked panel on view before the loading screen.
void finishScript::Claim_car() {
    raiseAdRequest();
    hide(Car_Claim_panel);
    show(Car_Unlocked_panel);
    show(Particle_6);
    claimOffer(j, static_cast<int>(car_Claim.size()));
    leave(LoadLevelGame(2.0f));
}

// Goes on to the next level just as a claim does, with the same wait, but claims nothing.
void finishScript::Loss_it() { leave(LoadLevelGame(2.0f)); }
void finishScript::Restart() { leave(Restart_LoadLevelGame(0.5f)); }
void finishScript::Home() { leave(Home_LoadLevelGame(0.5f)); }

// The time runs again first, so that the chain's waits run down whatever paused it.
void finishScript::leave(Routine chain) {
    Time::setTimeScale(1);
    startRoutine(std::move(chain));
}
void finishScript::Call_Interstitial() { raiseAdRequest(); }

// The load stage is passed as a function for the delay stage to call. After a claim the waits are
// 2.0 s and then 0.6 s, so the load begins about 2.6 s after the button.
Routine finishScript::LoadLevelGame(float waitTime) {
    return delayStage(*this, waitTime, loadingScreen, [this] { return LoadLevelAsync(); });
}
Routine finishScript::LoadLevelAsync() {
    return loadStage(
        0.6f, [this] { return nextLevel(scene().buildIndex()); }, async);
}
Routine finishScript::Restart_LoadLevelGame(float waitTime) {
    return delayStage(*this, waitTime, loadingScreen, [this] { return Restart_LoadLevelAsync(); });
}
// Restart and home wait longer in the load stage than the way to the next level, 1.0 s against
// 0.6, but less before it: 0.5 + 1.0 makes 1.5 s in all.
Routine finishScript::Restart_LoadLevelAsync() {
    return loadStage(
        1.0f, [this] { return scene().buildIndex(); }, async);
}
Routine finishScript::Home_LoadLevelGame(float waitTime) {
    return delayStage(*this, waitTime, loadingScreen, [this] { return Home_LoadLevelAsync(); });
}
Routine finishScript::Home_LoadLevelAsync() {
    return loadStage(
        1.0f, [] { return kMainMenuScene; }, async);
}

// The strings are names that data and schedule() use, so renaming a method means changing its
// operation here and each schedule call that names it.
void finishScript::reflect(TypeBuilder<finishScript>& t) {
    t.field("loadingScreen", &finishScript::loadingScreen)
        .required()
        .field("loadingBar", &finishScript::loadingBar)
        .required()
        .field("car_Claim", &finishScript::car_Claim)
        .required()
        .field("Finish_panel", &finishScript::Finish_panel)
        .required()
        .field("Victory_Img", &finishScript::Victory_Img)
        .required()
        .field("Coin_panel", &finishScript::Coin_panel)
        .required()
        .field("Car_Claim_panel", &finishScript::Car_Claim_panel)
        .required()
        .field("Car_Unlocked_panel", &finishScript::Car_Unlocked_panel)
        .required()
        .field("Coin_position", &finishScript::Coin_position)
        .required()
        .field("Car_claim_position", &finishScript::Car_claim_position)
        .required()
        .field("Hide_Ui", &finishScript::Hide_Ui)
        .required()
        .field("Particle_1", &finishScript::Particle_1)
        .required()
        .field("Particle_2", &finishScript::Particle_2)
        .required()
        .field("Particle_3", &finishScript::Particle_3)
        .required()
        .field("Particle_4", &finishScript::Particle_4)
        .required()
        .field("Particle_5", &finishScript::Particle_5)
        .required()
        .field("Particle_6", &finishScript::Particle_6)
        .required()
        .field("After_Finish_camera", &finishScript::After_Finish_camera)
        .required()
        .field("After_Finish_camera_2", &finishScript::After_Finish_camera_2)
        .required()
        .operation("Call_Claim_cars", &finishScript::Call_Claim_cars)
        .operation("Claim_car", &finishScript::Claim_car)
        .operation("Loss_it", &finishScript::Loss_it)
        .operation("Restart", &finishScript::Restart)
        .operation("Home", &finishScript::Home)
        .operation("Call_Interstitial", &finishScript::Call_Interstitial)
        .operation("Show_Particles", &finishScript::Show_Particles)
        .operation("Show_Victory_panel", &finishScript::Show_Victory_panel)
        .operation("Show_Coin_panel", &finishScript::Show_Coin_panel)
        .operation("Show_Claim_cars", &finishScript::Show_Claim_cars);
}

}  // namespace greenlight
