#pragma once

// The finish line of a level. When the player's vehicle touches it the level counts as
// finished: the next level is unlocked, an ad is requested and a timed sequence of
// effects, cameras and panels presents the result. From the result panels the player
// may be offered a vehicle and claim it, go on without it, replay the level or go home;
// each ends in a scene change behind the loading screen.
//
// Sequence, in scaled seconds after the contact: 2 s the finish camera and effects,
// 4 s the victory panel, 5 s the coin panel; the offer follows 3 s after its button.

#include <optional>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"
#include "engine/ui/slider.hpp"

namespace greenlight {

class finishScript : public Component {
public:
    // ---- editor fields (reflect() gives the order of the data) ----

    Ref<SceneObject> loadingScreen;
    Ref<ui::Slider> loadingBar;
    // Display model of each claimable vehicle, indexed by vehicle number.
    std::vector<PrefabRef> car_Claim;
    Ref<SceneObject> Finish_panel;
    Ref<SceneObject> Victory_Img;
    Ref<SceneObject> Coin_panel;
    Ref<SceneObject> Car_Claim_panel;     // offers a vehicle
    Ref<SceneObject> Car_Unlocked_panel;  // shown once the vehicle is claimed
    Ref<SceneObject> Coin_position;
    // The offered model is placed at its position and rotation; shown with the offer.
    Ref<SceneObject> Car_claim_position;
    Ref<SceneObject> Hide_Ui;  // the in-level interface, hidden at the finish
    Ref<SceneObject> Particle_1;
    Ref<SceneObject> Particle_2;
    Ref<SceneObject> Particle_3;
    Ref<SceneObject> Particle_4;
    Ref<SceneObject> Particle_5;
    Ref<SceneObject> Particle_6;
    Ref<SceneObject> After_Finish_camera;    // the finish view
    Ref<SceneObject> After_Finish_camera_2;  // the view of the offered vehicle

    // ---- hooks and operations ----

    void update() override;
    void onCollisionEnter(const Collision& collision) override;
    void onTriggerEnter(Component& otherCollider) override;

    // Bound to the buttons of the result panels.
    void Call_Claim_cars();
    void Claim_car();
    void Loss_it();
    void Restart();
    void Home();
    void Call_Interstitial();

    // The latest load of a scene-change chain (reports, tests).
    const std::optional<LoadHandle>& loadHandle() const { return async; }
    // The player's vehicle has crossed the line: the level is won, and no hazard of the
    // level can turn it into a loss any more.
    bool finished() const { return finished_; }

    static void reflect(TypeBuilder<finishScript>& t);

private:
    void finish(const SceneObject& touching);
    void leave(Routine chain);

    // Run only by scheduling them by name.
    void Show_Particles();
    void Show_Victory_panel();
    void Show_Coin_panel();
    void Show_Claim_cars();

    // Scene-change chains: delay stage, then load stage.
    Routine LoadLevelGame(float waitTime);  // to the next level
    Routine LoadLevelAsync();
    Routine Restart_LoadLevelGame(float waitTime);  // this level again
    Routine Restart_LoadLevelAsync();
    Routine Home_LoadLevelGame(float waitTime);  // the main menu
    Routine Home_LoadLevelAsync();

    std::optional<LoadHandle> async;
    int Unlocked_car_counter = 0;  // owned vehicles seen by the offer scans; never reset
    int j = 0;                     // vehicle number of the offer
    bool finished_ = false;
};

}  // namespace greenlight
