// fall_check: a content check that no level lets a car fall for ever. In every level of
// the build list the player's car is dropped off the road (just behind the start, and
// at random spots around the level where nothing solid lies below) and the run must end
// in the game over within 10 seconds of game time.
//
//   fall_check [--drops N] [--seed S] [--content DIR] [--levels FIRST-LAST]
//
// N random spots a level (default 2) besides the one behind the start. Exit status: 0
// every drop ended the run in time, 1 a drop did not (each printed), 2 a bad command line.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "session/headless_session.hpp"
#include "vehicle/car_controller.hpp"

namespace fs = std::filesystem;
using namespace greenlight;

namespace {

constexpr double kMustEndWithin = 10.0;  // game seconds
constexpr float kMargin = 60.0f;         // units around the level's ground where drops land
constexpr float kDropHeight = 2.0f;      // above the road's level, as a car leaving its edge
constexpr float kBehindStart = 15.0f;    // units back from the start

carController* playerCar(Scene& scene) {
    for (carController* car : scene.findComponents<carController>())
        if (car->isActiveAndEnabled() && car->body()) return car;
    return nullptr;
}

struct Area {
    float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
    float minZ = std::numeric_limits<float>::max(), maxZ = std::numeric_limits<float>::lowest();
    float top = std::numeric_limits<float>::lowest();
};

// Everything solid that does not move: the road, its verges, the scenery.
Area groundArea(Scene& scene) {
    Area a;
    for (Collider* c : scene.findComponents<Collider>()) {
        if (c->isTrigger || c->attachedRigidBody()) continue;
        const Bounds b = c->bounds();
        a.minX = std::min(a.minX, b.min().x);
        a.maxX = std::max(a.maxX, b.max().x);
        a.minZ = std::min(a.minZ, b.min().z);
        a.maxZ = std::max(a.maxZ, b.max().z);
        a.top = std::max(a.top, b.max().y);
    }
    return a;
}

// Nothing solid below the car's footprint at (x, z): it would fall.
bool offTheRoad(float x, float z, float above) {
    for (float dx : {-2.0f, 0.0f, 2.0f}) {
        for (float dz : {-3.0f, 0.0f, 3.0f}) {
            RaycastHit hit;
            if (physics::raycast({x + dx, above, z + dz}, {0, -1, 0}, above + 1000.0f, hit)) return false;
        }
    }
    return true;
}

class FallCheck {
public:
    FallCheck(const fs::path& content, unsigned seed) : session_(content), random_(seed) {}

    // One level: a drop behind the start, then `drops` at random spots off the road.
    void level(int index, int drops) {
        std::optional<Vec3> behind;
        if (!start(index)) return;
        const Transform& car = playerCar(session_.scene())->transform();
        behind = car.position() - car.forward() * kBehindStart;
        behind->y = car.position().y + kDropHeight;
        drop(index, *behind, "behind the start");
        for (int n = 0; n < drops; ++n) {
            if (!start(index)) return;
            if (auto spot = randomSpot()) drop(index, *spot, "off the road");
        }
    }

    int finish() {
        std::printf(
            "fall_check: %d drops over %d levels, the slowest ended the run after %.1f s; %zu failed\n",
            dropsMade_, levelsChecked_, slowest_, failures_.size());
        for (const std::string& f : failures_) std::printf("  %s\n", f.c_str());
        return failures_.empty() ? 0 : 1;
    }

    void countLevel() { ++levelsChecked_; }

private:
    bool start(int index) {
        if (std::string error = session_.load(index); !error.empty()) {
            failures_.push_back("level " + std::to_string(index) + " does not load: " + error);
            return false;
        }
        session_.frame();  // the level's vehicle is chosen and shown in its first frame
        if (!playerCar(session_.scene())) {
            failures_.push_back("level " + std::to_string(index) + " has no vehicle to drive");
            return false;
        }
        return true;
    }

    std::optional<Vec3> randomSpot() {
        const Area area = groundArea(session_.scene());
        if (area.minX > area.maxX) return std::nullopt;
        std::uniform_real_distribution<float> x(area.minX - kMargin, area.maxX + kMargin);
        std::uniform_real_distribution<float> z(area.minZ - kMargin, area.maxZ + kMargin);
        for (int tries = 0; tries < 200; ++tries) {
            const Vec3 spot{x(random_), kDropHeight, z(random_)};
            if (offTheRoad(spot.x, spot.z, area.top + 50)) return spot;
        }
        return std::nullopt;
    }

    void drop(int level, Vec3 at, const char* where) {
        ++dropsMade_;
        carController* car = playerCar(session_.scene());
        car->transform().setPosition(at);
        for (RigidBody* part : car->object().getComponentsInChildren<RigidBody>(true)) {
            part->setVelocity(Vec3::zero());
            part->setAngularVelocity(Vec3::zero());
        }
        const double dropped = session_.gameTime();
        while (session_.gameTime() - dropped < kMustEndWithin) {
            session_.frame();
            const SceneObject* panel = session_.scene().findAny("Gameover_panel");
            if (panel && panel->activeInHierarchy()) {
                slowest_ = std::max(slowest_, session_.gameTime() - dropped);
                return;
            }
        }
        char text[200];
        std::snprintf(text, sizeof text,
                      "level %d: a car dropped %s at (%.0f, %.0f, %.0f) did not end the run in %.0f s", level,
                      where, at.x, at.y, at.z, kMustEndWithin);
        failures_.push_back(text);
    }

    tools::HeadlessSession session_;
    std::mt19937 random_;
    int dropsMade_ = 0;
    int levelsChecked_ = 0;
    double slowest_ = 0;
    std::vector<std::string> failures_;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Drops the player's car off the road in every level; each drop must end the run within 10 s.",
        "fall_check"};
    int drops = 2;
    unsigned seed = 1;
    fs::path content = GREENLIGHT_CONTENT_DIR;
    std::pair<int, int> levels{1, -1};
    app.add_option("--drops", drops, "Random drops a level, besides the one behind the start")
        ->check(CLI::Range(0, 1000));
    app.add_option("--seed", seed, "Seed of the random spots");
    app.add_option("--content", content, "Content folder")->check(CLI::ExistingDirectory);
    app.add_option("--levels", levels, "First and last level to check")->delimiter('-');
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    FallCheck check(content, seed);
    const int last = levels.second >= levels.first ? levels.second : ContentLibrary(content).sceneCount() - 1;
    for (int level = std::max(levels.first, 1); level <= last; ++level) {
        check.level(level, drops);
        check.countLevel();
    }
    return check.finish();
}
