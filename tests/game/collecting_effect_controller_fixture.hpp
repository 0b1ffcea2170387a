#pragma once

// A level with coins for the pickup and collect-effect tests: the coin counter and its
// label, the pop position and the controller (with its collect sound), the player's car
// and a traffic car as kinematic boxes that the test drives through the coins.

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/collecting_effect_controller.hpp"
#include "game/get_coins.hpp"
#include "game/item_displayer.hpp"
#include "game/rotate_coin.hpp"
#include "register_game_garage_fixture.hpp"

namespace greenlight::testing {

inline constexpr Vec3 kCounterAt{600, 40, 0};
inline constexpr Vec3 kPopAt{300, 500, 0};
inline constexpr Vec3 kParked{-50, 0, 0};

class CoinLevelTest : public GarageTest {
protected:
    Ref<CollectingEffectController> effect;
    Ref<ItemDisplayer> counter;
    Ref<SceneObject> playerCar;
    Ref<SceneObject> trafficCar;

    // A level with a coin at each of `coins` positions, named Coin_0, Coin_1, ...
    Scene& level(std::vector<Vec3> coins,
                 const std::function<void(CollectingEffectController&)>& setUp = {}) {
        auto scene = sceneNumber(3);
        SceneObject& label = object(*scene, "_itemDisplay");
        label.addComponent<ui::Text>();
        SceneObject& display = object(*scene, "_itemDisplayer");
        display.transform().setPosition(kCounterAt);
        auto& items = display.addComponent<ItemDisplayer>();
        items._itemDisplay = label.getComponent<ui::Text>();
        counter = items;
        SceneObject& pop = object(*scene, "_popPosition");
        pop.transform().setPosition(kPopAt);

        SceneObject& controller = object(*scene, "Collect effect");
        auto& sound = controller.addComponent<AudioSource>();
        sound.setPlayOnAwake(false);
        sound.setClip(AudioClip::find("coin"));
        auto& c = controller.addComponent<CollectingEffectController>();
        c._itemDisplayer = &display.transform();
        c._popPosition = &pop.transform();
        c._itemPrefab = prefab("coin_icon");
        if (setUp) setUp(c);
        effect = c;

        for (std::size_t i = 0; i < coins.size(); ++i) {
            SceneObject& coin = object(*scene, "Coin_" + std::to_string(i));
            coin.transform().setPosition(coins[i]);
            auto& volume = coin.addComponent<SphereCollider>();
            volume.isTrigger = true;
            volume.radius = 0.5f;
            coin.addComponent<Get_coins>();
            coin.addComponent<Rotate_coin>();
        }
        playerCar = car(*scene, "Player car", "ignoreSensor");
        trafficCar = car(*scene, "Traffic car", "Car");
        adopt(std::move(scene));
        frames();
        return active();
    }

    // Puts a car at `where`; the trigger volumes there notice it at the next physics step.
    static void drive(const Ref<SceneObject>& car, Vec3 where) { car->transform().setPosition(where); }

    // Runs frames until `done` holds; false if it still does not after `limit` seconds.
    bool runUntil(const std::function<bool()>& done, float limit = 5) {
        for (float t = 0; t < limit; t += kStepFrame) {
            if (done()) return true;
            frames();
        }
        return done();
    }
    int running() const {
        int n = 0;
        for (const auto& icon : effect->itemList()) n += icon.get() && icon->isRunning();
        return n;
    }
    bool allLanded() const { return running() == 0; }
    bool coinExists(int i) { return countNamed("Coin_" + std::to_string(i)) == 1; }

private:
    static Ref<SceneObject> car(Scene& scene, const std::string& name, const std::string& tag) {
        SceneObject& o = scene.createObject(name);
        o.setTag(tag);
        o.transform().setPosition(kParked);
        o.addComponent<BoxCollider>().size = {2, 1, 2};
        auto& body = o.addComponent<RigidBody>();
        body.isKinematic = true;
        body.useGravity = false;
        return Ref<SceneObject>(o);
    }
};

}  // namespace greenlight::testing
