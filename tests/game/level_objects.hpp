/*
 * Builders that put a finishScript or a Game_over_handler into a scene and wire up its references,
 * so that tests can look objects up by name. namedObject() makes a plain object, namedWidget()
 * makes one with a UI component, and the two add functions combine them and return the finished
 * component. The scene passed in owns all that is created, so the returned references last no
 * longer than it does.
 */
#pragma once

// The finish line and the in-level menu as a level lays them out: every reference is an
// object of its own, named after the field, hidden unless the level shows it from the
// start. The loading bars start at 0.25 so a test can see that nothing moved them.

#include <string>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/finish_script.hpp"
#include "game/game_over_handler.hpp"

namespace greenlight::testing {

// Not 0, so an untouched bar can be told from one set to the progress of a load that has only just
// begun.
inline constexpr float kUntouchedBar = 0.25f;

// The name should be unique within the scene, because tests find the object again by name alone.
inline Ref<SceneObject> namedObject(Scene& scene, const std::string& name, bool active = false) {
    SceneObject& o = scene.createObject(name);
    o.setActive(active);
    return Ref<SceneObject>(o);
}

// W is the component to add, such as ui::Slider. The object is switched on, unlike namedObject()'s
// default, and the result refers to the component, not to the object.
template <class W>
Ref<W> namedWidget(Scene& scene, const std::string& name) {
    SceneObject& o = *namedObject(scene, name, true);
    return Ref<W>(o.addComponent<W>());
}

// The models keep their order in car_Claim: with the list from claimModels(), index 3 holds prefab
// vehicle_3.
inline finishScript& addFinishLine(Scene& scene, std::vector<PrefabRef> claimModels) {
    SceneObject& line = scene.createObject("Finish line");
    line.addComponent<BoxCollider>().size = {10, 0.2f, 1};
    auto& f = line.addComponent<finishScript>();
    f.loadingScreen = namedObject(scene, "loadingScreen");
    f.loadingBar = namedWidget<ui::Slider>(scene, "loadingBar");
    f.loadingBar->value = kUntouchedBar;
    f.car_Claim = std::move(claimModels);
    f.Finish_panel = namedObject(scene, "Finish_panel");
    f.Victory_Img = namedObject(scene, "Victory_Img");
    f.Coin_panel = namedObject(scene, "Coin_panel");
    f.Car_Claim_panel = namedObject(scene, "Car_Claim_panel");
    f.Car_Unlocked_panel = namedObject(scene, "Car_Unlocked_panel");
    f.Coin_position = namedObject(scene, "Coin_position");
    f.Car_claim_position = namedObject(scene, "Car_claim_position");
    // The only plain object of the finish line that starts switched on.
    f.Hide_Ui = namedObject(scene, "Hide_Ui", true);
    f.Particle_1 = namedObject(scene, "Particle_1");
    f.Particle_2 = namedObject(scene, "Particle_2");
    f.Particle_3 = namedObject(scene, "Particle_3");
    f.Particle_4 = namedObject(scene, "Particle_4");
    f.Particle_5 = namedObject(scene, "Particle_5");
    f.Particle_6 = namedObject(scene, "Particle_6");
    f.After_Finish_camera = namedObject(scene, "After_Finish_camera");
    f.After_Finish_camera_2 = namedObject(scene, "After_Finish_camera_2");
    return f;
}

// Shares names such as Particle_1 and Car_claim_position with addFinishLine(), so a scene given
// both would hold two objects under one name and a lookup could not tell them apart.
inline Game_over_handler& addInLevelMenu(Scene& scene, std::vector<PrefabRef> claimModels) {
    SceneObject& menu = scene.createObject("In-level menu");
    auto& g = menu.addComponent<Game_over_handler>();
    // Gets no text here; the menu writes it from the scene's build number, for example LEVEL 7.
    g.Level_number = namedWidget<ui::Text>(scene, "Level_number");
    g.Loading_panel = namedObject(scene, "Loading_panel");
    g.Loading_bar = namedWidget<ui::Slider>(scene, "Loading_bar");
    g.Loading_bar->value = kUntouchedBar;
    g.Pause_panel = namedObject(scene, "Pause_panel", true);  // start() hides it
    g.Gameover_panel = namedObject(scene, "Gameover_panel");
    g.Skip_retry_panel = namedObject(scene, "Skip_retry_panel");
    g.vehicle_available_panel = namedObject(scene, "vehicle_available_panel");
    g.vehicle_unlock_panel = namedObject(scene, "vehicle_unlock_panel");
    g.Vehicle_Claim = std::move(claimModels);
    g.Car_claim_position = namedObject(scene, "Car_claim_position");
    g.Particle_1 = namedObject(scene, "Particle_1");
    g.Particle_2 = namedObject(scene, "Particle_2");
    g.Particle_3 = namedObject(scene, "Particle_3");
    g.After_Finish_camera_1 = namedObject(scene, "After_Finish_camera_1");
    g.After_Finish_camera_2 = namedObject(scene, "After_Finish_camera_2");
    // On from the start, since opening the game over is expected to switch it off.
    g.ControlPanel = namedObject(scene, "ControlPanel", true);
    return g;
}

}  // namespace greenlight::testing
