#pragma once

// A level of the game's real content run in-process the way the host runs it: devices
// the test feeds, the UI's dispatch, the engine's frame, sixty frames a second, a fresh
// in-memory progress store and every static of the game as a new run has it. Taps land
// on widgets as a finger would (down, a frame, up), keys go down and up a frame apart.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "controls/steering_wheel.hpp"
#include "engine/app/engine_types.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/engine_context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/time.hpp"
#include "engine/device/reachability.hpp"
#include "engine/input/input_action.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/store/prefs.hpp"
#include "engine/store/progress_store.hpp"
#include "engine/ui/pointer_router.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_tree.hpp"
#include "game/game_over_handler.hpp"
#include "game/get_coins.hpp"
#include "platform/ads/ads_manager.hpp"
#include "platform/ads/advertising_service.hpp"
#include "register_game.hpp"
#include "vehicle/car_controller.hpp"

namespace greenlight::testing {

// A level whose road, driven straight on at full pedal, ends in a crash at its first
// bend, about 7 s in: the tests that need a game over drive it.
inline constexpr int kCrashingLevel = 4;

class LevelSession {
    // First of all: every session starts from the state a new run of the game has.
    struct FreshRun {
        FreshRun() { EngineContext::instance().reset(); }
    } fresh_;

public:
    static constexpr float kFrame = 1.0f / 60;

    explicit LevelSession(int sceneIndex, bool offline = false, Vec2 screen = {1280, 720})
        : engine_(GREENLIGHT_CONTENT_DIR) {
        static const bool registered = [] {
            registerEngineTypes(ComponentRegistry::global());
            registerGameTypes(ComponentRegistry::global());
            return true;
        }();
        (void)registered;
        setLogThreshold(LogLevel::Info);  // a run of the game, quiet as one
        setReachabilityOverride(offline ? ReachabilityOverride::Offline : ReachabilityOverride::Online);
        InputDevices::setCurrent(&devices);
        UiSystem::setScreenSize(screen);
        engine_.setReproducibleLoads(true);
        auto loaded = engine_.loadScene(sceneIndex);
        if (!loaded) throw std::runtime_error(loaded.error().describe());
        start_ = &engine_.scene();
    }
    ~LevelSession() {
        InputDevices::setCurrent(nullptr);
        setReachabilityOverride(ReachabilityOverride::None);
        Time::setTimeScale(1);
        setLogThreshold(LogLevel::Debug);
        UiSystem::setScreenSize({1280, 720});
    }
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    Scene& scene() { return engine_.scene(); }
    Engine& engine() { return engine_; }
    // The scene the session started in was replaced, or the game asked to quit.
    bool leftTheLevel() { return &engine_.scene() != start_ || engine_.quitRequested(); }

    void frame() {
        UiSystem::dispatch(engine_.scene(), devices);
        updateInputActions();
        engine_.runFrame(kFrame);
        AudioDevice::advance(kFrame);
        devices.beginFrame();
    }
    void run(float seconds) {
        for (int i = static_cast<int>(seconds / kFrame + 0.5f); i > 0; --i) frame();
    }
    // Frames until `done` holds or the level is left; false after `limit` seconds.
    bool runUntil(const std::function<bool()>& done, float limit) {
        for (float t = 0; t < limit; t += kFrame) {
            if (done()) return true;
            if (leftTheLevel()) return false;
            frame();
        }
        return done();
    }

    // A finger on the centre of the widget, lifted a frame later.
    void tap(const SceneObject& widget) {
        UiSystem::layout(engine_.scene());
        const ui::UiNode* node = engine_.scene().service<ui::UiTree>().find(widget);
        if (!node) throw std::runtime_error("no widget " + widget.name());
        const Vec2 at = node->screenCentre();
        const int finger = ++fingers_;
        devices.touchDown(finger, at);
        frame();
        devices.touchUp(finger, at);
        frame();
    }
    void press(Key key) {
        devices.keyDown(key);
        frame();
        devices.keyUp(key);
        frame();
    }

    // The buttons a player can press now: shown, interactable and on top where they are.
    std::vector<SceneObject*> reachableButtons() {
        UiSystem::layout(engine_.scene());
        const ui::UiTree& tree = engine_.scene().service<ui::UiTree>();
        std::vector<SceneObject*> out;
        for (const ui::UiNode& n : tree.nodes())
            if (n.button && n.visible && ui::PointerRouter::receiverAt(tree, n.screenCentre()) == n.object)
                out.push_back(n.object);
        return out;
    }
    // The named widget is shown and nothing covers its centre.
    bool reachable(const std::string& name) {
        SceneObject* o = engine_.scene().findAny(name);
        if (!o || !o->activeInHierarchy()) return false;
        UiSystem::layout(engine_.scene());
        const ui::UiTree& tree = engine_.scene().service<ui::UiTree>();
        const ui::UiNode* n = tree.find(*o);
        return n && ui::PointerRouter::receiverAt(tree, n->screenCentre()) == o;
    }
    bool shown(const std::string& name) {
        SceneObject* o = engine_.scene().findAny(name);
        return o && o->activeInHierarchy();
    }

    InputDevices devices;

private:
    ProgressStore store_ = ProgressStore::inMemory();
    ScopedProgressStore useStore_{store_};
    Engine engine_;
    const Scene* start_ = nullptr;
    int fingers_ = 100;
};

}  // namespace greenlight::testing
