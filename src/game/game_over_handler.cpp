/*
 * Runs the level's menu by polling once per frame and by answering button operations. A crash
 * reaches it only through the static Gameover_var, which update() turns into the game-over panels;
 * from there the player goes to the vehicle offer, skips the level or reloads it. Pausing works by
 * setting the time scale to 0, so drivingNow() guards it and leave() undoes it before any
 * scene-change chain starts. The offer's vehicle number stays in j between showing the offer and
 * claiming it.
 */
#include "game/game_over_handler.hpp"

#include <string>

#include "engine/core/engine_context.hpp"
#include "engine/core/screen.hpp"
#include "engine/core/time.hpp"
#include "game/loading_chain.hpp"
#include "game/scene_numbers.hpp"
#include "game/shown.hpp"
#include "game/unlock_mark.hpp"
#include "game/vehicle_offer.hpp"
#include "platform/ads/ads_manager.hpp"

namespace greenlight {

// The run's statics start over with the engine context (at each test's start).
static const ResetHook kStaticsStartOver{[] { Game_over_handler::Gameover_var = 0; }};

namespace {
constexpr float kChainLoadWait = 0.4f;  // scaled seconds between loading screen and load
}

void Game_over_handler::start() {
    // The build index doubles as the level number, so the order of scenes in the build decides
    // what the player reads.
    if (ui::Text* label = Level_number.get()) label->text = "LEVEL " + std::to_string(scene().buildIndex());
    hide(Pause_panel);
    Gameover_var = 0;  // a crash of another scene is not this level's
}

void Game_over_handler::update() {
    // The flag is cleared before the panels open, so one crash opens them once and a later write
    // of 1 counts as a new crash.
    if (Gameover_var == 1) {
        Gameover_var = 0;
        Game_Over();
    }
    // The player looked away (the window went to the background): the level waits on
    // the pause panel, as a phone game does when it leaves the screen.
    if (!screen::inFocus() && drivingNow()) Pause_game();
    followLoad(async, Loading_bar);
}

// Leaves the time scale alone, so effects and later waits go on running. Showing the game-over
// panel and hiding the controls each make drivingNow() false, so losing focus from here on does
// not pause.
void Game_over_handler::Game_Over() {
    show(Gameover_panel);
    show(Skip_retry_panel);
    show(After_Finish_camera_1);
    show(Particle_1);
    hide(ControlPanel);
}

// Retrying leads to the vehicle offer first; the reload itself comes from claim_panel, Loose or
// Restart.
void Game_over_handler::Retry() { Show_vehicle_available_panel(); }

void Game_over_handler::Show_vehicle_available_panel() {
    hide(After_Finish_camera_1);
    show(After_Finish_camera_2);
    show(Car_claim_position);
    hide(Particle_1);
    show(Particle_2);
    hide(Skip_retry_panel);
    show(vehicle_available_panel);
    // A successful scan is what puts a model at the claim position, and j then names the vehicle
    // that claim_panel will claim. The panel is already open by now, whatever the scan returns.
    if (scanForOffer({static_cast<int>(Vehicle_Claim.size()), Unlocked_car_counter, j}))
        placeOffer(*this, Vehicle_Claim, j, Car_claim_position);
}

// Relies on j from the offer, so it belongs after Show_vehicle_available_panel. Unlike the claim
// at the finish, this one reloads the same level, since the crash did not win it. The 2 s wait
// leaves the unlock panel readable.
void Game_over_handler::claim_panel() {
    raiseAdRequest();
    show(vehicle_unlock_panel);
    hide(vehicle_available_panel);
    show(Particle_3);
    claimOffer(j, static_cast<int>(Vehicle_Claim.size()));
    leave(Retry_LoadLevelGame(2.0f));
}

void Game_over_handler::Skip_level() {
    raiseAdRequest();
    raiseUnlockMark(scene().buildIndex());  // a skipped level counts as finished
    leave(LoadLevelGame(0.5f));
}

// A pause over a result panel would stop the time its flow runs on (the claim's load
// waited for ever under the pause panel), and a pause behind the offline notice would
// let Resume_game release the hold.
bool Game_over_handler::drivingNow() const {
    // Without a control panel the answer is no, so such a level cannot be paused at all. The check
    // covers parents too: controls under an inactive parent do not count as up.
    const SceneObject* controls = ControlPanel.get();
    const bool resultShown =
        isShown(Gameover_panel) || isShown(vehicle_available_panel) || isShown(vehicle_unlock_panel);
    return controls && controls->activeInHierarchy() && !resultShown && !leaving_ && Time::timeScale() != 0;
}

// Asking twice does no harm: after the first pause the time scale is 0, drivingNow() is false and
// the second call returns. update() depends on this, as it may ask in every frame without focus.
void Game_over_handler::Pause_game() {
    if (!drivingNow()) return;
    Time::setTimeScale(0);
    show(Pause_panel);
}

// Sets normal speed outright and does not restore an earlier scale, so a slow-motion scale in
// force before the pause would be lost.
void Game_over_handler::Resume_game() {
    Time::setTimeScale(1);
    hide(Pause_panel);
}

void Game_over_handler::Home() {
    hide(Pause_panel);
    leave(Home_LoadLevelGame(0.2f));
}

void Game_over_handler::Mainmenu() { Home(); }

void Game_over_handler::Restart() {
    leave(Retry_LoadLevelGame(0.2f));
    hide(Pause_panel);
}

// Same chain and wait as Restart, but it leaves the pause panel as it is.
void Game_over_handler::Loose() { leave(Retry_LoadLevelGame(0.2f)); }

void Game_over_handler::leave(Routine chain) {
    Time::setTimeScale(1);
    // Set before the chain starts, so losing focus during its waits cannot pause the game; at a
    // time scale of 0 those scaled waits would not end. It is not cleared again, as the chain ends
    // in a scene change.
    leaving_ = true;
    startRoutine(std::move(chain));
}

void Game_over_handler::Exit_Game() { quitApplication(); }

// The waits of the two stages add up: skipping a level gives 0.5 + 0.4, so the load begins about
// 0.9 s after the button, and a restart takes 0.2 + 0.4.
Routine Game_over_handler::LoadLevelGame(float waittime) {
    return delayStage(*this, waittime, Loading_panel, [this] { return LoadLevelAsync(); });
}
Routine Game_over_handler::LoadLevelAsync() {
    return loadStage(
        kChainLoadWait, [this] { return nextLevel(scene().buildIndex()); }, async);
}
Routine Game_over_handler::Home_LoadLevelGame(float waittime) {
    return delayStage(*this, waittime, Loading_panel, [this] { return Home_LoadLevelAsync(); });
}
Routine Game_over_handler::Home_LoadLevelAsync() {
    return loadStage(
        kChainLoadWait, [] { return kMainMenuScene; }, async);
}
Routine Game_over_handler::Retry_LoadLevelGame(float waittime) {
    return delayStage(*this, waittime, Loading_panel, [this] { return Retry_LoadLevelAsync(); });
}
// Loads the current build index again, so the level returns as a fresh scene, and start() there
// clears any crash still flagged.
Routine Game_over_handler::Retry_LoadLevelAsync() {
    return loadStage(
        kChainLoadWait, [this] { return scene().buildIndex(); }, async);
}

// Buttons reach the methods by these operation names, so a rename here must be matched in the
// scene data. Gameover_var is absent because it is shared run state and not a setting of one
// level.
void Game_over_handler::reflect(TypeBuilder<Game_over_handler>& t) {
    t.field("Level_number", &Game_over_handler::Level_number)
        .required()
        .field("Loading_panel", &Game_over_handler::Loading_panel)
        .required()
        .field("Loading_bar", &Game_over_handler::Loading_bar)
        .required()
        .field("Pause_panel", &Game_over_handler::Pause_panel)
        .required()
        .field("Gameover_panel", &Game_over_handler::Gameover_panel)
        .required()
        .field("Skip_retry_panel", &Game_over_handler::Skip_retry_panel)
        .required()
        .field("vehicle_available_panel", &Game_over_handler::vehicle_available_panel)
        .required()
        .field("vehicle_unlock_panel", &Game_over_handler::vehicle_unlock_panel)
        .required()
        .field("Vehicle_Claim", &Game_over_handler::Vehicle_Claim)
        .required()
        .field("Car_claim_position", &Game_over_handler::Car_claim_position)
        .required()
        .field("Particle_1", &Game_over_handler::Particle_1)
        .required()
        .field("Particle_2", &Game_over_handler::Particle_2)
        .required()
        .field("Particle_3", &Game_over_handler::Particle_3)
        .required()
        .field("After_Finish_camera_1", &Game_over_handler::After_Finish_camera_1)
        .required()
        .field("After_Finish_camera_2", &Game_over_handler::After_Finish_camera_2)
        .required()
        .field("ControlPanel", &Game_over_handler::ControlPanel)
        .required()
        .operation("Game_Over", &Game_over_handler::Game_Over)
        .operation("Show_vehicle_available_panel", &Game_over_handler::Show_vehicle_available_panel)
        .operation("claim_panel", &Game_over_handler::claim_panel)
        .operation("Skip_level", &Game_over_handler::Skip_level)
        .operation("Retry", &Game_over_handler::Retry)
        .operation("Pause_game", &Game_over_handler::Pause_game)
        .operation("Resume_game", &Game_over_handler::Resume_game)
        .operation("Home", &Game_over_handler::Home)
        .operation("Mainmenu", &Game_over_handler::Mainmenu)
        .operation("Loose", &Game_over_handler::Loose)
        .operation("Restart", &Game_over_handler::Restart)
        .operation("Exit_Game", &Game_over_handler::Exit_Game);
}

}  // namespace greenlight
