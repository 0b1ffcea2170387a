/*
 * Runs the garage menu in a scene built in code and checks which vehicle it shows, what it writes
 * to the store and how the camera and the feedback respond. Preferences are written first, then
 * menu() assembles the scene, makes it live and runs it; after that, operations are pressed by
 * name and the scene is read back through its objects. Stored values, scene number 0 and the
 * engine come from the garage fixture. The orbit tests add fingers and a camera, and the feedback
 * tests add a notice, a shaking price tag and sounds through the addExtras hook.
 */
#include "game/car_select.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/device/external_link.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/render/scene/main_camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/garage_feedback.hpp"
#include "game/notice.hpp"
#include "game/widget_shake.hpp"
#include "register_game_garage_fixture.hpp"

namespace greenlight::testing {
namespace {

// Indexed by vehicle. The prices all differ, so the price label tells which vehicle it was written
// for.
constexpr int kPrices[kModels] = {30, 100, 250, 400};

// The main menu's garage, each reference an object named after its field.
class CarSelectTest : public GarageTest {
protected:
    // Set by menu() and replaced by each further call to it; the tests use them after that.
    Ref<Car_Select> garage;
    Ref<SceneObject> rig;

    // Stored values must be written before this call, since the component reads the current
    // vehicle when it starts. A test may call it repeatedly to begin again with a new scene and
    // the same store. A smaller count gives a shorter catalogue.
    Scene& menu(int vehicles = kModels) {
        auto scene = sceneNumber(0);
        SceneObject& root = object(*scene, "vehicleRoot");
        rig = object(*scene, "Garage camera rig");
        rig->transform().setPosition({0, 2, -6});
        auto& g = rig->addComponent<Car_Select>();
        SceneObject& spot = object(*scene, "Car_position");
        // Neither the position nor the turn is the default, so a model that ignored the spot would
        // be noticed.
        spot.transform().setPosition({0, 0.5f, 0});
        spot.transform().setEulerAngles({0, 30, 0});
        g.Car_position = spot;
        g.Total_Coin = &object(*scene, "Total_Coin").addComponent<ui::Text>();
        g.vehicle_cost = &object(*scene, "vehicle_cost").addComponent<ui::Text>();
        g.Buy_Panel = object(*scene, "Buy_Panel", false);
        g.Next_btn = object(*scene, "Next_btn", false);
        SceneObject& buy = object(*scene, "Buy_btn");
        buy.addComponent<ui::Button>();
        g.Buy_btn = buy;
        g.FreeCoins_Panel = object(*scene, "FreeCoins_Panel", false);
        g.spec_speed = &object(*scene, "spec_speed").addComponent<ui::Image>();
        g.spec_break = &object(*scene, "spec_break").addComponent<ui::Image>();
        g.spec_engine = &object(*scene, "spec_engine").addComponent<ui::Image>();
        g.spec_nitro = &object(*scene, "spec_nitro").addComponent<ui::Image>();
        // The two panels are authored the wrong way round, level selection on and main menu off,
        // so the start has to switch both for the first test to pass.
        g.level_selection_panel = object(*scene, "level_selection_panel");
        g.Mainmenu_panel = object(*scene, "Mainmenu_panel", false);
        g.vehicleRoot = &root.transform();
        // The four figures are speed, brake, engine and nitro in hundredths of a full bar. Vehicle
        // 2 has nitro 42, so its bar fills to 0.42.
        for (int v = 0; v < vehicles; ++v)
            g.Car_prefabs.push_back(
                {prefab("model_" + std::to_string(v)), kPrices[v], 10 + v, 20 + v, 30 + v, 40 + v});
        garage = g;
        // Called before the scene goes live, so what a test adds awakes together with the garage.
        addExtras(*scene, g);
        Scene& live = adopt(std::move(scene));
        frames();
        return live;
    }

    // What a test adds to the menu before it goes live.
    virtual void addExtras(Scene&, Car_Select&) {}

    // The name must exist in the active scene, as the result is dereferenced unchecked.
    SceneObject& named(const std::string& name) { return *active().findAny(name); }
    // Reads the object's own flag; a hidden parent does not change the answer.
    bool shown(const std::string& name) { return named(name).activeSelf(); }
    bool buyButtonInteractable() { return named("Buy_btn").getComponent<ui::Button>()->interactable; }
    std::string label(const std::string& name) { return named(name).getComponent<ui::Text>()->text; }
    float fill(const std::string& name) { return named(name).getComponent<ui::Image>()->fillAmount; }

    // The vehicle whose model is on display; -1 unless exactly one model is.
    int displayedModel() {
        // Instances are counted over all models, so an old model left beside the new one gives -1
        // just as an empty display does.
        int found = -1, count = 0;
        for (int v = 0; v < kModels; ++v) {
            int n = countNamed(modelName(v));
            count += n;
            if (n > 0) found = v;
        }
        return count == 1 ? found : -1;
    }
    // Three signs must agree. These two looks are not opposites: right after the start the next
    // button is still hidden, and neither holds.
    bool ownedLook() { return !shown("Buy_Panel") && !buyButtonInteractable() && shown("Next_btn"); }
    bool buyLook() { return shown("Buy_Panel") && buyButtonInteractable() && !shown("Next_btn"); }

    // Looks the operation up by its reflected name, as a button's binding names it, so a missing
    // registration fails here too. The assertion leaves this helper alone, not the calling test.
    void press(const std::string& operation) {
        const OperationInfo* op = garage->type()->findOperation(operation);
        ASSERT_NE(op, nullptr) << operation;
        op->invoke(*garage, {});
        frames();  // the replaced model goes in the destroy phase
    }
    // "N" Next_Vehicle, "P" Pre_Vehicle, one letter a press.
    void turn(const std::string& pages) {
        // Any letter other than N counts as a step back.
        for (char c : pages) press(c == 'N' ? "Next_Vehicle" : "Pre_Vehicle");
    }
};

TEST_F(CarSelectTest, AFreshStoreShowsVehicleZeroAsOwnedWithABalanceOfZero) {
    menu();
    EXPECT_EQ(displayedModel(), 0);
    SceneObject& model = named(modelName(0));
    EXPECT_EQ(model.transform().position(), (Vec3{0, 0.5f, 0}));
    EXPECT_LT(angleBetween(model.transform().rotation(), Quat::euler(0, 30, 0)), 0.01f);
    EXPECT_FALSE(shown("Buy_Panel"));
    EXPECT_FALSE(buyButtonInteractable());
    EXPECT_FALSE(shown("Next_btn")) << "the next button keeps its authored state at start";
    EXPECT_EQ(label("Total_Coin"), "0");
    EXPECT_TRUE(shown("Mainmenu_panel"));
    EXPECT_FALSE(shown("level_selection_panel"));
    EXPECT_EQ(garage->carIndex(), 0);
    EXPECT_FLOAT_EQ(fill("spec_speed"), 0.10f);
    EXPECT_FLOAT_EQ(fill("spec_break"), 0.20f);
    EXPECT_FLOAT_EQ(fill("spec_engine"), 0.30f);
    EXPECT_FLOAT_EQ(fill("spec_nitro"), 0.40f);
}

TEST_F(CarSelectTest, StartShowsTheCurrentVehicleAndItsSpecification) {
    // No ownership key is written for vehicle 2, so the owned look at the start comes from its
    // being the current one.
    prefs::writeInt(kCurrentCarKey, 2);
    menu();
    EXPECT_EQ(displayedModel(), 2);
    EXPECT_EQ(garage->carIndex(), 2);
    EXPECT_FLOAT_EQ(fill("spec_nitro"), 0.42f);
    EXPECT_FALSE(buyButtonInteractable()) << "the current vehicle is shown as owned without a test";
}

TEST_F(CarSelectTest, AStoredVehicleOutsideTheCatalogueShowsVehicleZero) {
    // One past the last, far beyond it and below zero. Each round builds the menu anew over the
    // stored value.
    for (int stored : {kModels, 17, -2}) {
        prefs::writeInt(kCurrentCarKey, stored);
        menu();
        EXPECT_EQ(displayedModel(), 0) << stored;
        EXPECT_EQ(garage->carIndex(), 0) << stored;
    }
}

enum class Look { Owned, Buy };

struct PageCase {
    const char* name;
    // Values other than 1 are allowed, to show that they do not count as owned.
    std::vector<std::pair<int, int>> keys;  // owned-vehicle keys written before: vehicle, value
    const char* pages;
    // Kept apart from the model because the index can be -1 while the last vehicle is on display.
    int carIndex;
    int model;
    Look look;
    const char* cost;  // the price label afterwards
};

class CarSelectPages : public CarSelectTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(CarSelectPages, TurningPagesShowsTheVehicleWithItsLook) {
    const PageCase& c = GetParam();
    // Ownership goes into the store before the menu exists, so every page turn sees it.
    for (auto [vehicle, value] : c.keys) prefs::writeInt(ownedVehicleKey(vehicle), value);
    menu();
    turn(c.pages);
    EXPECT_EQ(garage->carIndex(), c.carIndex);
    EXPECT_EQ(displayedModel(), c.model);
    if (c.look == Look::Owned)
        EXPECT_TRUE(ownedLook());
    else
        EXPECT_TRUE(buyLook());
    EXPECT_EQ(label("vehicle_cost"), c.cost);
    // An index of -1 stands for the last vehicle, so the speed bar is then expected at (10 + 3) /
    // 100 = 0.13.
    const int shownVehicle = c.carIndex < 0 ? kModels - 1 : c.carIndex;
    EXPECT_FLOAT_EQ(fill("spec_speed"), static_cast<float>(10 + shownVehicle) / 100.0f);
}

// Next runs 0, 1, 2, then -1 with model 3 on display, then 0. Previous from -1 gives index 3 with
// the same model, and from there 2. The price label changes with the buy look and is left alone by
// the owned look: with vehicle 2 owned, "NN" still reads 100 from vehicle 1, and an owned last
// vehicle reached by "P" leaves it empty.
INSTANTIATE_TEST_SUITE_P(
    Garage, CarSelectPages,
    ::testing::Values(
        PageCase{"NextFromVehicleZero", {}, "N", 1, 1, Look::Buy, "100"},
        PageCase{"NextOntoTheLastLeavesMinusOne", {}, "NNN", -1, 3, Look::Buy, "400"},
        PageCase{"NextPastTheLastShowsVehicleZeroOwned", {}, "NNNN", 0, 0, Look::Owned, "30"},
        PageCase{"PreviousFromVehicleZeroShowsTheLast", {}, "P", 3, 3, Look::Buy, "400"},
        PageCase{"PreviousAfterNextReachedTheLastShowsItAgain", {}, "NNNP", 3, 3, Look::Buy, "400"},
        PageCase{"ASecondPreviousShowsTheOneBefore", {}, "NNNPP", 2, 2, Look::Buy, "250"},
        // Vehicle 0 gets the buy look first, so its price is in the label behind the owned look.
        PageCase{"PreviousOntoVehicleZeroShowsItOwned", {}, "NP", 0, 0, Look::Owned, "30"},
        PageCase{"AnOwnedVehicleShowsOwned", {{2, 1}}, "NN", 2, 2, Look::Owned, "100"},
        PageCase{"AnOwnedLastVehicleShowsOwned", {{3, 1}}, "P", 3, 3, Look::Owned, ""},
        PageCase{"AKeyOfTwoIsNotOwned", {{2, 2}}, "NN", 2, 2, Look::Buy, "250"},
        PageCase{"VehicleOneNeverReadsVehicleTensKey", {{10, 1}}, "N", 1, 1, Look::Buy, "100"}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

TEST_F(CarSelectTest, TwoPageTurnsWithinOneFrameLeaveOneModel) {
    menu();
    // Called directly, as press() would run frames in between. The first call's model is replaced
    // before any destroy phase has run, and it must still go.
    garage->Next_Vehicle();
    garage->Next_Vehicle();
    frames();
    EXPECT_EQ(displayedModel(), 2);
}

TEST_F(CarSelectTest, ACatalogueOfOneVehicleKeepsShowingItOwned) {
    // Vehicle 0 is also the last one here, so Next leaves the index at -1 and Previous brings it
    // to 0. Being vehicle 0 decides the look in both cases.
    menu(1);
    turn("N");
    EXPECT_EQ(garage->carIndex(), -1);
    EXPECT_EQ(displayedModel(), 0);
    EXPECT_TRUE(ownedLook());
    turn("P");
    EXPECT_EQ(garage->carIndex(), 0);
    EXPECT_EQ(displayedModel(), 0);
    EXPECT_TRUE(ownedLook());
}

struct PurchaseCase {
    const char* name;
    const char* pages;  // to the vehicle to buy
    int balance;
    // Also the index expected after a purchase; for "NNN" the index goes from -1 to 3 when the
    // vehicle is bought.
    int vehicle;  // the vehicle on display
    bool bought;
};

class CarSelectPurchase : public CarSelectTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(CarSelectPurchase, BuysOnlyWhenTheBalanceCoversThePrice) {
    const PurchaseCase& c = GetParam();
    prefs::writeInt(kTotalCoinKey, c.balance);
    menu();
    turn(c.pages);
    // Taken after the page turns, so the comparison covers the purchase alone. It holds every
    // entry, which catches a write to any key.
    const auto before = store.entries();
    press("Buy_Vehicle");
    if (c.bought) {
        // A purchase does three things to the store: it takes the price, makes the vehicle current
        // and records it as owned.
        EXPECT_EQ(prefs::readInt(kTotalCoinKey), c.balance - kPrices[c.vehicle]);
        EXPECT_EQ(prefs::readInt(kCurrentCarKey), c.vehicle);
        EXPECT_TRUE(isVehicleOwned(c.vehicle));
        EXPECT_TRUE(ownedLook());
        EXPECT_EQ(garage->carIndex(), c.vehicle);
        EXPECT_EQ(label("Total_Coin"), std::to_string(c.balance - kPrices[c.vehicle])) << "shown at once";
    } else {
        EXPECT_EQ(store.entries(), before) << "a refused purchase writes nothing";
        EXPECT_TRUE(buyLook());
    }
}

// The limit is tested from both sides at vehicle 1: a balance of 100 buys and leaves 0, while 99
// is refused. With 1000 coins, vehicle 2 at 250 leaves 750.
INSTANTIATE_TEST_SUITE_P(
    Garage, CarSelectPurchase,
    ::testing::Values(PurchaseCase{"ExactPriceBuysAndLeavesZero", "N", 100, 1, true},
                      PurchaseCase{"OneCoinShortChangesNothing", "N", 99, 1, false},
                      PurchaseCase{"MoreThanThePriceKeepsTheRest", "NN", 1000, 2, true},
                      PurchaseCase{"RightAfterReachingTheLastBuysTheLast", "NNN", 400, 3, true},
                      PurchaseCase{"AnEmptyPurseBuysNothing", "P", 0, 3, false}),
    [](const ::testing::TestParamInfo<PurchaseCase>& info) { return std::string(info.param.name); });

TEST_F(CarSelectTest, SelectingVehicleZeroWritesItsOwnershipAndOthersWriteNone) {
    menu();
    press("Select_Car");
    EXPECT_EQ(prefs::readInt(kCurrentCarKey), 0);
    EXPECT_EQ(prefs::readInt(ownedVehicleKey(0)), 1);

    // From vehicle 0 to vehicle 2, which is not owned; selecting it still makes it current.
    turn("NN");
    press("Select_Car");
    EXPECT_EQ(prefs::readInt(kCurrentCarKey), 2);
    EXPECT_EQ(store.entries().count(ownedVehicleKey(2)), 0u) << "selecting does not test or grant ownership";

    turn("N");  // onto the last: car_index -1
    press("Select_Car");
    EXPECT_EQ(prefs::readInt(kCurrentCarKey), kModels - 1);
    // Selecting also turns the -1 left by paging into the real index 3, so the store never
    // receives -1 here.
    EXPECT_EQ(garage->carIndex(), kModels - 1);
}

TEST_F(CarSelectTest, TheFreeCoinsButtonsOnlyRequestAnAd) {
    for (const char* button : {"Free_coins", "coins25", "coins75"}) {
        prefs::writeInt(kTotalCoinKey, 120);
        menu();
        press("freecoin_Panel_on");
        // The counter is static and outlives each menu, so it is reset just before the press that
        // is to be counted.
        AdsManager::adcounter = 0;
        press(button);
        EXPECT_EQ(AdsManager::adcounter, 1) << button;
        EXPECT_EQ(prefs::readInt(kTotalCoinKey), 120) << button;
        EXPECT_TRUE(shown("FreeCoins_Panel")) << button << " changes no panel";
    }
}

TEST_F(CarSelectTest, PanelButtonsSwitchTheirPanels) {
    menu();
    press("Level_selection");
    EXPECT_FALSE(shown("Mainmenu_panel"));
    EXPECT_TRUE(shown("level_selection_panel"));
    // press() takes an operation's name and shown() an object's: here they differ by one capital
    // letter.
    press("Mainmenu_Panel");
    EXPECT_TRUE(shown("Mainmenu_panel"));
    EXPECT_FALSE(shown("level_selection_panel"));
    press("freecoin_Panel_on");
    EXPECT_TRUE(shown("FreeCoins_Panel"));
    press("close");
    EXPECT_FALSE(shown("FreeCoins_Panel"));
}

TEST_F(CarSelectTest, LinksOpenThePrivacyPageAndTheStoreSearch) {
    menu();
    // In place before the presses, so that the links are recorded rather than opened.
    LinkRecorder links;
    press("Privacy_policy");
    press("More_Games");
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(links.links().size(), 2u);
    const std::string& privacy = links.links()[0];
    EXPECT_THAT(privacy, ::testing::StartsWith("https://"));
    EXPECT_THAT(privacy, ::testing::EndsWith("/privacy.html"));
    // What lies between the scheme, 8 characters long, and the page name. It must be non-empty and
    // hold no slash.
    const std::string host = privacy.substr(8, privacy.size() - 8 - std::string("/privacy.html").size());
    EXPECT_FALSE(host.empty());
    EXPECT_EQ(host.find('/'), std::string::npos) << "the page sits at the root of the site";
    EXPECT_EQ(links.links()[1], "market://search?q=Vorbeck Games");
}

TEST_F(CarSelectTest, QuitAsksTheEngineToQuit) {
    menu();
    // Checked first, so that the later true is known to come from the press.
    EXPECT_FALSE(engine->quitRequested());
    press("Quit_Game");
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(CarSelectTest, TheBalanceLabelFollowsTheStoreEveryFrame) {
    menu();
    // Written behind the component's back, with no operation pressed: the label must pick it up on
    // its own.
    prefs::writeInt(kTotalCoinKey, 500);
    frames();
    EXPECT_EQ(label("Total_Coin"), "500");
}

// Turns and zoom of the garage camera as the player's fingers drive them.
class CarSelectOrbit : public CarSelectTest {
protected:
    InputDevices devices;
    CameraView camera;
    // The current devices are a global pointer to this fixture's member. The destructor clears it,
    // so nothing later reads devices that are gone.
    CarSelectOrbit() {
        InputDevices::setCurrent(&devices);
        camera.camera.fieldOfView = 60;
    }
    ~CarSelectOrbit() override { InputDevices::setCurrent(nullptr); }

    // The rig's turn about the vehicle since `from`, degrees, positive to the right.
    float turnedSince(Vec3 from) {
        // Both positions are flattened to the ground and measured about the origin. The angle
        // itself has no sign, so the cross product's height supplies it: from (0, 0, -6) to (-6,
        // 0, 0) gives +90. Turns must stay under half a circle to read correctly.
        Vec3 a = from - Vec3{0, from.y, 0};
        Vec3 b = rig->transform().position();
        b.y = 0;
        const float sign = cross(a, b).y >= 0 ? 1.0f : -1.0f;
        return sign * angleBetween(a, b);
    }
};

TEST_F(CarSelectOrbit, WithoutAFingerTheViewDriftsAroundTheVehicleAndZoomsOut) {
    ScopedMainCamera main(camera);
    // Narrower than the 60 set by the constructor, and the view must widen from here.
    camera.camera.fieldOfView = 50;
    menu();
    const Vec3 before = rig->transform().position();
    frames(10);
    EXPECT_GT(garage->orbitStep(), 0.0f);
    EXPECT_LT(garage->orbitStep(), 0.1f);
    EXPECT_GT(turnedSince(before), 0.0f);
    // An equal distance before and after shows that the rig moves on a circle rather than drifting
    // away.
    EXPECT_NEAR(distance(rig->transform().position(), Vec3{}), distance(before, Vec3{}), 1e-3f)
        << "the rig circles the vehicle root";
    EXPECT_GT(camera.fieldOfView(), 50.0f);
}

TEST_F(CarSelectOrbit, AOneFingerDragSpinsTheViewItsWayAndZoomsIn) {
    ScopedMainCamera main(camera);
    // Down before the menu is built, so no frame passes without a finger and the idle drift does
    // not start first.
    devices.touchDown(1, {400, 300});
    menu();
    const Vec3 before = rig->transform().position();
    // Thirty steps of 10 pixels carry the finger from 400 to 100. Each step drops the previous
    // movement first, so a frame sees its own 10 pixels.
    for (int i = 0; i < 30; ++i) {
        devices.beginFrame();
        devices.touchMove(1, {400.0f - 10.0f * static_cast<float>(i + 1), 300});
        frames();
    }
    EXPECT_LT(garage->orbitStep(), -1.0f) << "dragging left spins the view left";
    EXPECT_LT(turnedSince(before), 0.0f);
    EXPECT_LT(camera.fieldOfView(), 60.0f);

    // A finger held still keeps both as they are.
    const float step = garage->orbitStep();
    const float fov = camera.fieldOfView();
    // A new frame without a move: the finger is still down but has travelled nothing, which is
    // neither a drag nor the idle case.
    devices.beginFrame();
    frames();
    EXPECT_FLOAT_EQ(garage->orbitStep(), step);
    EXPECT_FLOAT_EQ(camera.fieldOfView(), fov);
}

TEST_F(CarSelectOrbit, WithNoMainCameraTheViewStillTurns) {
    // The fixture's camera is not made the main one here, so the zoom has nothing to act on while
    // the rig still turns.
    menu();
    const Vec3 before = rig->transform().position();
    frames(5);
    EXPECT_GT(turnedSince(before), 0.0f);
}

// The menu's feedback: a message panel, a price tag that shakes and the two sounds.
class CarSelectFeedback : public CarSelectTest {
protected:
    // Runs inside menu(), before the scene goes live, and wires every reference the feedback
    // needs. The notice panel starts hidden.
    void addExtras(Scene& scene, Car_Select& g) override {
        SceneObject& noticePanel = object(scene, "Menu_notice", false);
        auto& n = noticePanel.addComponent<Notice>();
        n.message = &object(scene, "Menu_notice_text").addComponent<ui::Text>();
        SceneObject& tag = object(scene, "Price_tag");
        // A resting place other than zero, so that coming back to rest can be told from being
        // reset to the origin.
        tag.addComponent<ui::RectTransform>().anchoredPosition = {40, 0};
        SceneObject& sounds = object(scene, "Garage_feedback");
        auto& f = sounds.addComponent<GarageFeedback>();
        f.notice = &n;
        f.priceShake = &tag.addComponent<WidgetShake>();
        f.boughtSound = &sounds.addComponent<AudioSource>();
        f.refusedSound = &sounds.addComponent<AudioSource>();
        // Neither source plays by itself, so a playing source means that the feedback started it.
        f.boughtSound->setPlayOnAwake(false);
        f.refusedSound->setPlayOnAwake(false);
        f.boughtSound->setClip(AudioClip::find("buy"));
        f.refusedSound->setClip(AudioClip::find("refuse"));
        g.feedback = &f;
        feedback = &f;
    }
    std::string noticeText() { return feedback->notice->shownText(); }
    Vec2 priceTagAt() { return named("Price_tag").getComponent<ui::RectTransform>()->anchoredPosition; }

    // Null until menu() has called addExtras.
    GarageFeedback* feedback = nullptr;
};

TEST_F(CarSelectFeedback, ARefusedPurchaseSaysWhyShakesThePriceAndSounds) {
    prefs::writeInt(kTotalCoinKey, 30);
    menu();
    turn("N");  // vehicle 1, 100 coins
    press("Buy_Vehicle");
    EXPECT_THAT(noticeText(), ::testing::HasSubstr("NOT ENOUGH COINS"));
    // The price of 100 less the 30 held.
    EXPECT_THAT(noticeText(), ::testing::HasSubstr("collect 70 more"));
    EXPECT_TRUE(feedback->refusedSound->isPlaying());
    EXPECT_FALSE(feedback->boughtSound->isPlaying());
    // Long enough to be in the middle of the shake, which moves the tag sideways and leaves its
    // height alone.
    runFor(0.1f);
    EXPECT_NE(priceTagAt().x, 40.0f) << "the price shakes";
    EXPECT_EQ(priceTagAt().y, 0.0f);
    // Long enough for both the shake and the message to end.
    runFor(3.0f);
    EXPECT_EQ(priceTagAt(), (Vec2{40, 0})) << "and comes back to rest";
    EXPECT_EQ(noticeText(), "") << "the message goes by itself";
    EXPECT_EQ(prefs::readInt(kTotalCoinKey), 30);
}

TEST_F(CarSelectFeedback, APurchaseRingsTheTillAndSaysNothing) {
    // Exactly the price of vehicle 1, so the purchase goes through with nothing left over.
    prefs::writeInt(kTotalCoinKey, 100);
    menu();
    turn("N");
    press("Buy_Vehicle");
    EXPECT_TRUE(feedback->boughtSound->isPlaying());
    EXPECT_FALSE(feedback->refusedSound->isPlaying());
    EXPECT_EQ(noticeText(), "");
}

TEST_F(CarSelectFeedback, ALinkThisComputerCannotOpenIsSaidOnceTheOpenerGivesUp) {
    menu();
    // The feedback is given the attempt while it is still open and learns the outcome later, when
    // the test finishes it through its own handle.
    const LinkAttempt attempt = LinkAttempt::pending();
    feedback->followLink(attempt, "NO APP STORE ON THIS COMPUTER");
    runFor(0.5f);
    EXPECT_EQ(noticeText(), "") << "nothing while the opener is still trying";
    attempt.finish(false, "nothing on this computer opens market: links");
    frames();
    EXPECT_EQ(noticeText(), "NO APP STORE ON THIS COMPUTER");
    EXPECT_TRUE(feedback->refusedSound->isPlaying());

    // One that opens says nothing; so does a link the recorder takes (headless runs).
    runFor(3.0f);
    // The first message has gone by now, so an empty text below means that neither link said
    // anything.
    const LinkAttempt fine = LinkAttempt::pending();
    feedback->followLink(fine, "NOT SHOWN");
    fine.finish(true);
    LinkRecorder links;
    press("More_Games");
    runFor(0.5f);
    EXPECT_EQ(noticeText(), "");
}

TEST_F(CarSelectFeedback, ALockedLevelSaysWhichLevelOpensIt) {
    menu();
    // Takes the number of the locked level and names the one before it as the level to finish: 5
    // gives 4.
    feedback->LevelLocked(5);
    EXPECT_THAT(noticeText(), ::testing::HasSubstr("LEVEL 5 IS LOCKED"));
    EXPECT_THAT(noticeText(), ::testing::HasSubstr("Finish level 4"));
    EXPECT_TRUE(feedback->refusedSound->isPlaying());
}

}  // namespace
}  // namespace greenlight::testing
