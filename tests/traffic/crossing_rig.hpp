#pragma once

// Crossings built in code for the signal tests: signal heads whose lamps are renderers
// with a housing and a lens material, controllers and gates over them, an engine that
// runs frames of 1/8 s (every timing below is then exact in float), and a timeline of
// what a player would see: which lamps of a head are lit, after each frame.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/frame_loop.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/render/scene/mesh_renderer.hpp"
#include "support/temp_dir.hpp"
#include "traffic/view_car_semaphore.hpp"
#include "traffic/view_people_semaphore.hpp"

namespace greenlight::testing {

inline constexpr float kFrame = 0.125f;

inline std::string stamp(float t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(t));
    return buffer;
}

inline TextureHandle glowTexture(float red) {
    PixelImage image;
    image.width = image.height = 1;
    image.pixels = {static_cast<std::uint8_t>(red * 255), 0, 0, 255};
    return Texture::create(std::move(image));
}

// A lamp: a renderer with the housing in slot 0 and the lens in slot 1.
inline MeshRenderer& lamp(Scene& scene, SceneObject& head, const std::string& name) {
    SceneObject& o = scene.createObject(name, &head.transform());
    auto& renderer = o.addComponent<MeshRenderer>();
    ComponentType type;
    TypeBuilder<MeshRenderer> builder(type);
    MeshRenderer::reflect(builder);
    FieldReader reader;
    type.findField("materials")
        ->read(renderer, Json::parse(R"([{"color": "#202020"}, {"color": "#400000"}])"), reader);
    return renderer;
}

inline bool lit(const Ref<MeshRenderer>& lamp) {
    MeshRenderer* r = lamp.get();
    return r && r->drawnMaterials().size() > 1 && r->drawnMaterials()[1].emissionEnabled();
}

// "RY": the lamps of a head that glow now, in the order red, yellow, green, arrow.
inline std::string litLamps(const TLGraphicsControl& head) {
    std::string s;
    if (lit(head.mshR)) s += 'R';
    if (const auto* car = dynamic_cast<const ViewCarSemaphore*>(&head)) {
        if (lit(car->mshY)) s += 'Y';
        if (lit(car->mshG)) s += 'G';
        if (lit(car->mshA)) s += 'A';
    } else if (lit(head.mshG)) {
        s += 'G';
    }
    return s;
}

class CrossingRig : public ::testing::Test {
protected:
    TempDir content;
    std::optional<Engine> engine;
    InputDevices devices;
    std::optional<FrameLoop> loop;  // the game's frame over the engine and the devices
    std::unique_ptr<Scene> building = std::make_unique<Scene>("crossing");
    std::vector<std::string> timeline;  // "1.125 car G" whenever a watched head changes
    std::vector<std::string> events;    // "1.125 car green true"

    CrossingRig() {
        Time::reset();
        engine.emplace(content.path());
        loop.emplace(*engine, devices);
    }

    ViewCarSemaphore& carHead(const std::string& name) {
        SceneObject& o = building->createObject(name);
        auto& view = o.addComponent<ViewCarSemaphore>();
        view.mshR = lamp(*building, o, name + " red");
        view.mshY = lamp(*building, o, name + " yellow");
        view.mshG = lamp(*building, o, name + " green");
        view.mshA = lamp(*building, o, name + " arrow");
        view.redG = glowTexture(1.0f);
        view.yellowG = glowTexture(0.8f);
        view.greenG = glowTexture(0.2f);
        view.arrowG = glowTexture(0.4f);
        return view;
    }
    ViewPeopleSemaphore& peopleHead(const std::string& name) {
        SceneObject& o = building->createObject(name);
        auto& view = o.addComponent<ViewPeopleSemaphore>();
        view.mshR = lamp(*building, o, name + " red");
        view.mshG = lamp(*building, o, name + " green");
        view.redG = glowTexture(1.0f);
        view.greenG = glowTexture(0.2f);
        return view;
    }
    template <class C>
    C& controller() {
        return building->createObject("controller").addComponent<C>();
    }

    Scene& scene() { return engine->scene(); }
    Scene& start() {
        engine->setScene(std::move(building));
        return engine->scene();
    }

    // Records the green and arrow events of a live head.
    void recordEvents(const std::string& name) {
        auto* head = engine->scene().findAny(name)->getComponent<TLGraphicsControl>();
        auto note = [this, name](const char* what) {
            return [this, name, what](bool v) {
                events.push_back(stamp(Time::time()) + " " + name + " " + what + (v ? " true" : " false"));
            };
        };
        if (auto* car = dynamic_cast<ViewCarSemaphore*>(head)) {
            car->OnCarGreenChanged.subscribe(note("green"));
            car->OnArrowChanged.subscribe(note("arrow"));
        } else if (auto* people = dynamic_cast<ViewPeopleSemaphore*>(head)) {
            people->OnPeopleGreenChanged.subscribe(note("green"));
        }
    }

    // Runs frames until the clock reaches `until`, noting every change of the watched
    // heads' lamps (and of anything `watch` describes) after each frame.
    void runWatching(float until, const std::vector<std::string>& heads,
                     const std::function<std::string()>& watch = {}) {
        std::vector<std::string> last(heads.size() + 1, "?");
        auto look = [&] {
            for (std::size_t i = 0; i <= heads.size(); ++i) {
                std::string now;
                std::string label;
                if (i < heads.size()) {
                    label = heads[i];
                    now = litLamps(*engine->scene().findAny(heads[i])->getComponent<TLGraphicsControl>());
                } else if (watch) {
                    now = watch();
                } else {
                    continue;
                }
                if (now == last[i]) continue;
                last[i] = now;
                timeline.push_back(stamp(Time::time()) + (label.empty() ? "" : " " + label) + " " +
                                   (now.empty() ? "-" : now));
            }
        };
        look();
        while (Time::time() < until - 1e-4f) {
            loop->runFrame(kFrame);
            look();
        }
    }
};

}  // namespace greenlight::testing
