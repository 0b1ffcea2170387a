#pragma once

// Menus and levels built in code for the garage, coin and switch tests: an engine over
// a content folder with a two-scene build list (a menu and a level holding the offline
// notice), display-model prefabs for four vehicles and a coin-icon prefab; a fresh
// in-memory progress store; and frames of one physics step each.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/frame_loop.hpp"
#include "engine/audio/register_audio.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/device/reachability.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/physics/register_physics.hpp"
#include "engine/store/prefs.hpp"
#include "engine/store/progress_store.hpp"
#include "engine/ui/register_ui.hpp"
#include "game/collecting_effect_controller.hpp"
#include "game/get_coins.hpp"
#include "game/progress_keys.hpp"
#include "game/register_game_garage.hpp"
#include "platform/ads/ads_manager.hpp"
#include "platform/collect/register_collect.hpp"
#include "support/temp_dir.hpp"

namespace greenlight::testing {

inline constexpr float kStepFrame = Time::kFixedStep;  // one physics step per frame
inline constexpr int kModels = 4;

// "Vehicle 2 model": the root of display-model prefab model_2.
inline std::string modelName(int vehicle) { return "Vehicle " + std::to_string(vehicle) + " model"; }

// Collects log lines while it lives.
class LogLines {
public:
    // The sink captures this, so the object must stay where it is while installed: hence the
    // deleted copies, which also rule out a move. Lines are copied into strings because the sink
    // is handed only a view.
    LogLines() {
        setLogSink([this](LogLevel level, std::string_view line) {
            lines.push_back({level, std::string(line)});
        });
    }
    // Clears the sink so that no later log call reaches a dead object. It does not bring back a
    // sink that was set earlier.
    ~LogLines() { setLogSink({}); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;

    // Counts the lines whose level equals `level` exactly and whose text contains `part`, so
    // errors are left out when warnings are asked for. An empty part matches every line of that
    // level.
    int countContaining(std::string_view part, LogLevel level) const {
        int n = 0;
        for (const Line& l : lines) n += l.level == level && l.text.find(part) != std::string::npos;
        return n;
    }
};

class GarageTest : public ::testing::Test {
protected:
    TempDir content;
    ProgressStore store = ProgressStore::inMemory();
    ScopedProgressStore useStore{store};
    std::optional<Engine> engine;
    InputDevices devices;
    std::optional<FrameLoop> loop;  // the game's frame over the engine and the devices

    GarageTest() {
        ComponentRegistry& registry = ComponentRegistry::global();
        registerPhysicsTypes(registry);
        registerAudioTypes(registry);
        registerUiTypes(registry);
        registerCollectTypes(registry);
        registerGameGarageTypes(registry);
        writeContent();
        engine.emplace(content.path());
        loop.emplace(*engine, devices);
    }
    ~GarageTest() override { engine.reset(); }

    // The number needs no entry in the build list, so tests can use 2 or 5 although the list has
    // only two scenes.
    static std::unique_ptr<Scene> sceneNumber(int buildIndex) {
        return std::make_unique<Scene>("scene " + std::to_string(buildIndex), buildIndex);
    }
    static SceneObject& object(Scene& scene, const std::string& name, bool active = true) {
        SceneObject& o = scene.createObject(name);
        o.setActive(active);
        return o;
    }
    // Moving the pointer hands over ownership but leaves the Scene at its address, so references
    // taken while building it stay usable afterwards.
    Scene& adopt(std::unique_ptr<Scene> scene) {
        engine->setScene(std::move(scene));
        return engine->scene();
    }
    Scene& active() { return engine->scene(); }

    void frames(int count = 1) {
        for (int i = 0; i < count; ++i) loop->runFrame(kStepFrame);
    }
    void runFor(float seconds) { frames(static_cast<int>(seconds / kStepFrame + 0.5f)); }

    // A prefab that fails to load marks the test failed without stopping it; the caller then gets
    // a null reference.
    PrefabRef prefab(const std::string& name) {
        auto loaded = engine->content().prefab(name);
        EXPECT_TRUE(loaded.ok()) << loaded.error().describe();
        return loaded.ok() ? loaded.value() : nullptr;
    }

    // Objects of the active scene with this name that are not on their way out.
    int countNamed(const std::string& name) {
        int n = 0;
        for (const auto& o : active().objects()) n += o->name() == name && !o->destroyPending();
        return n;
    }

private:
    // An ofstream does not create folders, so the parent is made first. The temporary stream
    // closes at the end of the statement, so the text is on disk before the engine opens the
    // folder.
    void write(const std::filesystem::path& relative, const std::string& text) {
        std::filesystem::create_directories((content / relative).parent_path());
        std::ofstream(content / relative) << text;
    }
    void writeContent() {
        write("scenes/build_list.json", R"(["menu.json", "level.json"])");
        write("scenes/menu.json", R"({"name": "menu", "objects": [{"id": "menu", "name": "Menu"}]})");
        // The guard's field names the panel by its id, not by its object name. The panel starts
        // inactive, so finding it active means that something switched it on.
        write("scenes/level.json", R"({"name": "level", "objects": [
            {"id": "panel", "name": "Internet_connection_Panel", "active": false},
            {"id": "guard", "name": "Connection guard", "components": [
                {"type": "Check_Internet", "fields": {"Internet_connection_Panel": "panel"}}]}]})");
        for (int v = 0; v < kModels; ++v)
            write("prefabs/model_" + std::to_string(v) + ".json",
                  R"({"name": "model", "objects": [{"id": "model", "name": ")" + modelName(v) +
                      R"(", "tag": "ignoreSensor"}]})");
        write("prefabs/coin_icon.json",
              R"({"name": "coin_icon", "objects": [{"id": "icon", "name": "Coin icon",
            "components": [{"type": "Image"},
                           {"type": "CollectAnimation", "fields": {"popDuration": 0.1, "flySpeed": 1000}}]}]})");
    }
};

}  // namespace greenlight::testing
