#pragma once

// The in-level menu of every level: shows the level number, opens the game-over panels
// after a crash, pauses and resumes, offers a vehicle on retry, skips the level, and
// leaves the level behind the loading screen.

#include <optional>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_text.hpp"

namespace greenlight {

class Game_over_handler : public Component {
public:
    // ---- editor fields (reflect() gives the order of the data) ----

    Ref<ui::Text> Level_number;  // reads "LEVEL 7" in level 7
    Ref<SceneObject> Loading_panel;
    Ref<ui::Slider> Loading_bar;
    Ref<SceneObject> Pause_panel;
    Ref<SceneObject> Gameover_panel;
    Ref<SceneObject> Skip_retry_panel;
    Ref<SceneObject> vehicle_available_panel;  // offers a vehicle
    Ref<SceneObject> vehicle_unlock_panel;     // shown once the vehicle is claimed
    // Display model of each claimable vehicle, indexed by vehicle number.
    std::vector<PrefabRef> Vehicle_Claim;
    // The offered model is placed at its position and rotation; shown with the offer.
    Ref<SceneObject> Car_claim_position;
    Ref<SceneObject> Particle_1;
    Ref<SceneObject> Particle_2;
    Ref<SceneObject> Particle_3;
    Ref<SceneObject> After_Finish_camera_1;  // the crash view
    Ref<SceneObject> After_Finish_camera_2;  // the view of the offered vehicle
    Ref<SceneObject> ControlPanel;           // the driving controls

    // 1: a crash happened and its game over is not shown yet. Written by the hazards,
    // polled here once per frame; kept across scenes and dropped when a level starts.
    static inline int Gameover_var = 0;

    // ---- hooks and operations ----

    void start() override;
    void update() override;

    // Bound to the buttons of the in-level menu and its panels.
    void Game_Over();
    void Show_vehicle_available_panel();
    void claim_panel();
    void Skip_level();
    void Retry();
    void Pause_game();
    void Resume_game();
    void Home();
    void Mainmenu();
    void Loose();
    void Restart();
    void Exit_Game();

    // Whether the player is driving the level: the driving controls are up, no result
    // panel is, the level is not being left and no one else holds the time (the offline
    // notice). Only then does Pause_game pause.
    bool drivingNow() const;

    // The latest load of a scene-change chain (reports, tests).
    const std::optional<LoadHandle>& loadHandle() const { return async; }

    static void reflect(TypeBuilder<Game_over_handler>& t);

private:
    // Every way out of the level starts here: the time runs again first, so that the
    // chain's waits run down even when the player left from a paused game.
    void leave(Routine chain);

    // Scene-change chains: delay stage, then load stage.
    Routine LoadLevelGame(float waittime);  // to the next level
    Routine LoadLevelAsync();
    Routine Home_LoadLevelGame(float waittime);  // the main menu
    Routine Home_LoadLevelAsync();
    Routine Retry_LoadLevelGame(float waittime);  // this level again
    Routine Retry_LoadLevelAsync();

    std::optional<LoadHandle> async;
    int Unlocked_car_counter = 0;  // owned vehicles seen by the offer scans; never reset
    int j = 0;                     // vehicle number of the offer
    bool leaving_ = false;         // a scene-change chain has started
};

}  // namespace greenlight
