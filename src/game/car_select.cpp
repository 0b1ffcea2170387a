/*
 * Runs the garage menu: pages through a catalogue of vehicles, sells and selects them, and turns
 * the view about the one on display. Buttons reach the public methods through the operations
 * registered in reflect(), while update() refreshes the coin label and moves the orbit. Paging,
 * buying and selecting share car_index, which may be -1 for the last vehicle, so each of them
 * resolves that value before using it as an index. Coins, ownership and the current vehicle live
 * in the preferences store rather than in this component.
 */
#include "game/car_select.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/device/external_link.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/render/scene/main_camera.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/button.hpp"
#include "game/car_select_links.hpp"
#include "game/car_select_orbit.hpp"
#include "game/player_vehicle.hpp"
#include "game/progress_keys.hpp"
#include "game/shown.hpp"
#include "platform/ads/ads_manager.hpp"

namespace greenlight {
namespace {

void setLabel(const Ref<ui::Text>& label, int value) {
    if (ui::Text* text = label.get()) text->text = std::to_string(value);
}

// Maps a rating of 0 to 100 to a fill of 0 to 1, so 75 fills 0.75. The cast comes before the
// division because integer division would give 0 for every rating below 100.
void setFill(const Ref<ui::Image>& bar, int rating) {
    if (ui::Image* image = bar.get()) image->fillAmount = static_cast<float>(rating) / 100.0f;
}

// Does nothing when the reference is empty or its object has no Button.
void setInteractable(const Ref<SceneObject>& holder, bool interactable) {
    if (SceneObject* o = holder.get())
        if (auto* button = o->getComponent<ui::Button>()) button->interactable = interactable;
}

}  // namespace

// required() applies to the field named just before it. The two fields without it are
// cameraRotateSpeed, which has a default, and feedback, which is tested before each use.
void Car_Select::reflect(TypeBuilder<Car_Select>& t) {
    t.field("Car_position", &Car_Select::Car_position)
        .required()
        .field("Total_Coin", &Car_Select::Total_Coin)
        .required()
        .field("Buy_Panel", &Car_Select::Buy_Panel)
        .required()
        .field("Next_btn", &Car_Select::Next_btn)
        .required()
        .field("Buy_btn", &Car_Select::Buy_btn)
        .required()
        .field("cameraRotateSpeed", &Car_Select::cameraRotateSpeed)
        .field("vehicleRoot", &Car_Select::vehicleRoot)
        .required()
        .field("FreeCoins_Panel", &Car_Select::FreeCoins_Panel)
        .required()
        .field("vehicle_cost", &Car_Select::vehicle_cost)
        .required()
        .field("Car_prefabs", &Car_Select::Car_prefabs)
        .required()
        .field("spec_speed", &Car_Select::spec_speed)
        .required()
        .field("spec_break", &Car_Select::spec_break)
        .required()
        .field("spec_engine", &Car_Select::spec_engine)
        .required()
        .field("spec_nitro", &Car_Select::spec_nitro)
        .required()
        .field("level_selection_panel", &Car_Select::level_selection_panel)
        .required()
        .field("Mainmenu_panel", &Car_Select::Mainmenu_panel)
        .required()
        .field("feedback", &Car_Select::feedback);
    // Scene bindings refer to operations by these strings, so changing one breaks the buttons that
    // call it even when the C++ method keeps its name.
    t.operation("Specification", &Car_Select::Specification)
        .operation("Level_selection", &Car_Select::Level_selection)
        .operation("Mainmenu_Panel", &Car_Select::Mainmenu_Panel)
        .operation("Next_Vehicle", &Car_Select::Next_Vehicle)
        .operation("Pre_Vehicle", &Car_Select::Pre_Vehicle)
        .operation("Select_Car", &Car_Select::Select_Car)
        .operation("Buy_Vehicle", &Car_Select::Buy_Vehicle)
        .operation("Free_coins", &Car_Select::Free_coins)
        .operation("Quit_Game", &Car_Select::Quit_Game)
        .operation("Privacy_policy", &Car_Select::Privacy_policy)
        .operation("More_Games", &Car_Select::More_Games)
        .operation("freecoin_Panel_on", &Car_Select::freecoin_Panel_on)
        .operation("close", &Car_Select::close)
        .operation("coins25", &Car_Select::coins25)
        .operation("coins75", &Car_Select::coins75);
}

void Car_Select::start() {
    show(Mainmenu_panel);
    hide(level_selection_panel);
    showBalance();
    // A stored vehicle number outside the catalogue (an edited or older save) shows
    // vehicle 0 rather than reading past the catalogue.
    const int current = currentVehicle(vehicleCount());
    // createModel() indexes the catalogue unchecked, so an empty catalogue must not reach it.
    if (vehicleCount() > 0) createModel(current);
    // Set before Specification() below, which takes the vehicle to rate from car_index.
    car_index = current;
    // The current vehicle is shown as owned without a test; Next_btn keeps its authored state.
    setInteractable(Buy_btn, false);
    hide(Buy_Panel);
    Specification();
}

void Car_Select::update() {
    showBalance();  // a purchase shows at once
    orbit();
}

void Car_Select::showBalance() {
    // The store is read and the text rebuilt only when the watch reports a change, not on every
    // frame.
    if (balanceWatch_.changed()) setLabel(Total_Coin, prefs::readInt(kTotalCoinKey));
}

void Car_Select::orbit() {
    const auto touches = InputDevices::current().touches();
    OrbitTouch touch{static_cast<int>(touches.size())};
    // Touch details are read only for a single finger, which also guarantees that touches[0]
    // exists. Any other count lets the view drift.
    if (touch.count == 1) {
        // Movement in either direction counts. A purely vertical drag therefore has moved set with
        // horizontal 0, which eases the spin towards 0 while the view still zooms in.
        touch.moved = touches[0].delta != Vec2{};
        touch.horizontal = touches[0].delta.x;
    }
    MainCamera* camera = MainCamera::current();
    // Without a camera the field of view starts at 60, the zoomed-out value, and the result is
    // dropped; the object still orbits.
    GarageOrbit now{x, camera ? camera->fieldOfView() : 60.0f};
    GarageOrbit next = nextOrbit(now, cameraRotateSpeed, touch, Time::deltaTime());
    // The step carries over between frames, so the spin eases instead of jumping. At the default
    // speed of 5 it heads for 5 × 0.02 = 0.1 degrees a frame when drifting, and for 5 × 2 = 10 in
    // a drag of 2 pixels or more to the right.
    x = next.step;
    if (camera) camera->setFieldOfView(next.fieldOfView);
    if (Transform* root = vehicleRoot.get()) transform().rotateAround(root->position(), Vec3::up(), x);
}

// -1 reads as the last vehicle, which is what it stands for.
void Car_Select::Specification() {
    const int vehicle = car_index < 0 ? vehicleCount() - 1 : car_index;
    // Also covers an empty catalogue, where -1 resolves to 0 - 1 = -1 and index 0 is already past
    // the end.
    if (vehicle < 0 || vehicle >= vehicleCount()) return;
    const CarPrefab& entry = Car_prefabs[vehicle];
    setFill(spec_speed, entry.speed);
    setFill(spec_break, entry.Break);
    setFill(spec_engine, entry.engine);
    setFill(spec_nitro, entry.nitro);
}

void Car_Select::ownedLook() {
    hide(Buy_Panel);
    setInteractable(Buy_btn, false);
    show(Next_btn);
}

// Needs a valid catalogue index, since the price is read without a range check.
void Car_Select::buyLook(int vehicle) {
    show(Buy_Panel);
    setInteractable(Buy_btn, true);
    hide(Next_btn);
    setLabel(vehicle_cost, Car_prefabs[vehicle].price);
}

void Car_Select::presentLook(int vehicle) {
    // An owned vehicle returns before buyLook(), so vehicle_cost keeps the text it had.
    if (isVehicleOwned(vehicle)) {
        ownedLook();
        return;
    }
    buyLook(vehicle);
    if (vehicle == 0) ownedLook();  // vehicle 0 is always presented as owned
}

void Car_Select::createModel(int vehicle) {
    const PrefabRef& model = Car_prefabs[vehicle].vehicle;
    SceneObject* spot = Car_position.get();
    // With no model or no display spot nothing is created, yet the callers still update the bars
    // and buttons.
    if (!model || !spot) return;
    scene().instantiate(*model, spot->transform().position(), spot->transform().rotation());
}

// The old model is marked for destruction before the new one is made. In the other order the
// search by tag could pick the new model and remove it.
void Car_Select::showVehicle(int vehicle) {
    // The model on display is the tagged object not already on its way out, so that two
    // page turns within one frame still leave exactly one model.
    for (SceneObject* shown : scene().findAllWithTag(kPlayerVehicleTag)) {
        if (shown->destroyPending()) continue;
        scene().destroy(*shown);
        break;
    }
    createModel(vehicle);
}

void Car_Select::Next_Vehicle() {
    const int n = vehicleCount();
    if (n == 0) return;
    // From -1 this gives 0, so leaving the last vehicle wraps to the first without a special case.
    int i = car_index + 1;
    if (i > n - 1) i = 0;
    car_index = i;
    presentLook(i);
    Specification();
    showVehicle(i);
    // Set after everything above has used i. With three vehicles, a step from 1 shows vehicle 2
    // and stores -1; the next step computes 0.
    if (i == n - 1) car_index = -1;  // the last vehicle, reached going forwards
}

void Car_Select::Pre_Vehicle() {
    const int n = vehicleCount();
    if (n == 0) return;
    const int p = car_index - 1;
    if (p < 0) {  // from vehicle 0, and from the -1 that Next_Vehicle leaves on the last one
        showVehicle(n - 1);
        // Stores the real index before Specification() reads it, so after paging backwards the
        // last vehicle is n - 1 and not -1.
        car_index = n - 1;
        Specification();
        presentLook(n - 1);
        return;
    }
    car_index = p;
    presentLook(p);
    Specification();
    showVehicle(p);
}

void Car_Select::Select_Car() {
    const int n = vehicleCount();
    if (n == 0) return;
    // The stored number must be a catalogue index, so -1 becomes the last one: 4 in a catalogue of
    // five.
    if (car_index < 0) car_index = n - 1;
    // Stays in scope to the end of the method, so both writes below fall within one batch.
    ProgressBatch selection;
    prefs::writeInt(kCurrentCarKey, car_index);
    // Vehicle 0 is presented as owned without a stored record; selecting it writes that record.
    if (car_index == 0) setVehicleOwned(0, true);
}

void Car_Select::Buy_Vehicle() {
    const int n = vehicleCount();
    if (n == 0) return;
    // Resolved before the price lookup, which would otherwise index the catalogue with -1.
    if (car_index < 0) car_index = n - 1;
    const int price = Car_prefabs[car_index].price;
    const int balance = prefs::readInt(kTotalCoinKey);
    // A balance equal to the price is enough: 500 coins buy a vehicle of 500 and leave 0. A
    // refusal writes nothing to the store and keeps the buy look.
    if (balance < price) {
        if (GarageFeedback* f = feedback.get()) f->purchaseRefused(price, balance);
        return;
    }
    // Turns Buy_btn off, so the button takes no further press for a vehicle just paid for.
    ownedLook();
    ProgressBatch purchase;  // coins spent without the vehicle owned would be lost
    prefs::writeInt(kTotalCoinKey, balance - price);
    // Buying also makes the vehicle the current one, without a separate Select_Car().
    prefs::writeInt(kCurrentCarKey, car_index);
    setVehicleOwned(car_index, true);
    if (GarageFeedback* f = feedback.get()) f->purchased();
}

// This and Mainmenu_Panel() are a pair: each shows one panel and hides the other, so the two are
// not left open together.
void Car_Select::Level_selection() {
    hide(Mainmenu_panel);
    show(level_selection_panel);
}

void Car_Select::Mainmenu_Panel() {
    show(Mainmenu_panel);
    hide(level_selection_panel);
}

// Leaves the other panels as they are, so close() has only this one to hide.
void Car_Select::freecoin_Panel_on() { show(FreeCoins_Panel); }
void Car_Select::close() { hide(FreeCoins_Panel); }

// The free-coins buttons ask for an ad and nothing more: they add no coins.
void Car_Select::Free_coins() { raiseAdRequest(); }
void Car_Select::coins25() { raiseAdRequest(); }
void Car_Select::coins75() { raiseAdRequest(); }

void Car_Select::Privacy_policy() {
    // Kept in a local because the address is needed twice: to open the page, and in the message
    // that lets the player type it in by hand.
    const std::string url = privacyPolicyUrl();
    const Result<LinkAttempt> opened = openExternalLink(url);
    if (GarageFeedback* f = feedback.get())
        f->followLink(opened,
                      "CAN'T OPEN THE PRIVACY POLICY\nNo web browser took the link. The page is at " + url);
}

void Car_Select::More_Games() {
    // The link uses an app store scheme that a desktop system may have no program for, hence a
    // message that points to the phone.
    const Result<LinkAttempt> opened = openExternalLink(kMoreGamesUrl);
    if (GarageFeedback* f = feedback.get())
        f->followLink(
            opened, "NO APP STORE ON THIS COMPUTER\nFind more Vorbeck Games in the app store of your phone.");
}
void Car_Select::Quit_Game() { quitApplication(); }

}  // namespace greenlight
