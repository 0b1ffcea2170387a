#pragma once

// The garage of the main menu: shows one vehicle of the catalogue at a time on the
// display spot, pages through the catalogue, buys and selects vehicles, fills the four
// rating bars, and drives the menu's panels and links. Its own object orbits the
// displayed vehicle and carries (or parents) the garage camera.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/car_prefab.hpp"
#include "game/garage_feedback.hpp"

namespace greenlight {

class Car_Select : public Component {
public:
    Ref<SceneObject> Car_position;  // display spot: models appear at its position and rotation
    Ref<ui::Text> Total_Coin;       // the coin balance
    Ref<SceneObject> Buy_Panel;     // shown while the displayed vehicle is not owned
    Ref<SceneObject> Next_btn;      // shown while the displayed vehicle is owned
    Ref<SceneObject> Buy_btn;       // its Button takes presses only while not owned
    float cameraRotateSpeed = 5;    // scale of the orbit step
    Ref<Transform> vehicleRoot;     // centre of the orbit
    Ref<SceneObject> FreeCoins_Panel;
    Ref<ui::Text> vehicle_cost;          // price of the displayed vehicle
    std::vector<CarPrefab> Car_prefabs;  // the catalogue, by vehicle number
    Ref<ui::Image> spec_speed;           // rating bars, by fill amount
    Ref<ui::Image> spec_break;
    Ref<ui::Image> spec_engine;
    Ref<ui::Image> spec_nitro;
    Ref<SceneObject> level_selection_panel;
    Ref<SceneObject> Mainmenu_panel;
    // Says why a purchase or a link did not go through; none: refused without a word.
    Ref<GarageFeedback> feedback;

    void start() override;
    void update() override;

    void Specification();
    void Level_selection();
    void Mainmenu_Panel();
    void Next_Vehicle();
    void Pre_Vehicle();
    void Select_Car();
    void Buy_Vehicle();
    void Free_coins();
    void Quit_Game();
    void Privacy_policy();
    void More_Games();
    void freecoin_Panel_on();
    void close();
    void coins25();
    void coins75();

    // The vehicle number on display; -1 stands for the last vehicle when Next_Vehicle
    // reached it.
    int carIndex() const { return car_index; }
    float orbitStep() const { return x; }  // degrees per frame

    static void reflect(TypeBuilder<Car_Select>& t);

private:
    int vehicleCount() const { return static_cast<int>(Car_prefabs.size()); }
    void ownedLook();
    void buyLook(int vehicle);
    // The owned look for an owned vehicle and for vehicle 0, the buy look otherwise.
    void presentLook(int vehicle);
    void showVehicle(int vehicle);
    void createModel(int vehicle);
    void showBalance();
    void orbit();

    int car_index = 0;
    float x = 0;  // orbit step, degrees per frame
    prefs::ChangeWatch balanceWatch_;
};

}  // namespace greenlight
