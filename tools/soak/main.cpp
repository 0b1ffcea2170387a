// soak: plays the game at random from the inside for a given amount of game time and
// reports what a long session turns up: a crash (the soak dies with it), a body whose
// position or velocity is not finite or runs away, an error in the log, memory that grows.
//
//   soak [--seconds S] [--visit V] [--seed N] [--content DIR]
//
// It goes round the main menu (random taps on whatever can be pressed there, the garage
// included) and every level of the build list in turn, each with the next vehicle of the
// garage's catalogue, V seconds of game time a visit, holding random driving keys and
// tapping random widgets (pause, resume, retry, skip ...). Levels and vehicles are read
// from the content, so new ones are soaked as they land. Exit status: 0 nothing found,
// 1 something found (each finding printed), 2 a bad command line.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/rigid_body.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_bindings.hpp"
#include "engine/ui/widget_query.hpp"
#include "game/car_select.hpp"
#include "session/headless_session.hpp"

namespace fs = std::filesystem;
using namespace greenlight;

namespace {

// Farther than any level reaches, or faster than any vehicle goes: something ran away.
constexpr float kMaxDistance = 1e5f;
constexpr float kMaxSpeed = 2000.0f;
// Growth of the resident memory between the end of the first round and the end of the
// soak that counts as a leak.
constexpr double kMaxGrowthMb = 64;
constexpr std::size_t kMaxFindingsShown = 20;

const Key kDrivingKeys[] = {Key::Up, Key::Down, Key::Left, Key::Right, Key::Space,
                            Key::W,  Key::S,    Key::A,    Key::D};

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1048576.0);
}

// Widgets a player could press now, but none that quits the game.
std::vector<Vec2> pressableWidgets(Scene& scene) {
    auto quits = [](const std::vector<ui::OperationCall>& calls) {
        return std::any_of(calls.begin(), calls.end(), [](const ui::OperationCall& b) {
            return b.operation == "Quit_Game" || b.operation == "Exit_Game";
        });
    };
    std::vector<Vec2> centres;
    auto consider = [&](const SceneObject& object) {
        nlohmann::json described;
        describeWidget(object, described);
        if (!described.contains("rect")) return;
        const auto& r = described["rect"];
        centres.push_back(
            {r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2});
    };
    for (ui::Button* button : scene.findComponents<ui::Button>()) {
        if (!button->isActiveAndEnabled() || !button->interactable || quits(button->clickCalls)) continue;
        consider(button->object());
    }
    for (ui::EventBindings* widget : scene.findComponents<ui::EventBindings>()) {
        if (!widget->isActiveAndEnabled() || quits(widget->clickCalls) || quits(widget->downCalls)) continue;
        consider(widget->object());
    }
    return centres;
}

class Soak {
public:
    Soak(const fs::path& content, unsigned seed, double visitSeconds)
        : session_(content), random_(seed), visitSeconds_(visitSeconds) {}

    int run(double seconds) {
        // Coins enough for the garage to buy whatever it offers.
        prefs::writeInt("Total_Coin", 1'000'000);
        if (!load(0)) return finish(seconds);
        vehicles_ = countVehicles();
        levels_ = session_.engine().content().sceneCount() - 1;
        int visit = 0;
        while (session_.gameTime() < seconds && findings_.size() < kMaxFindingsShown) {
            // A round is the main menu, then every level in order.
            const int scene = visit % (levels_ + 1);
            if (scene > 0) prepareVehicle(vehicleForVisit_++ % std::max(vehicles_, 1));
            if (!load(scene)) break;
            play(std::min(visitSeconds_, seconds - session_.gameTime()));
            ++visit;
            if (visit == levels_ + 1) baselineMb_ = residentMb();  // one round done: warmed up
        }
        return finish(seconds);
    }

private:
    bool load(int index) {
        releaseEverything();
        if (std::string error = session_.load(index); !error.empty()) {
            findings_.push_back("scene " + std::to_string(index) + " does not load: " + error);
            return false;
        }
        ++loads_;
        return true;
    }

    int countVehicles() {
        const Car_Select* garage = session_.scene().findComponent<Car_Select>(true);
        return garage ? static_cast<int>(garage->Car_prefabs.size()) : 1;
    }

    // The next level drives this vehicle, as the garage leaves it chosen and owned.
    void prepareVehicle(int vehicle) {
        prefs::writeInt("Current_Car", vehicle);
        prefs::writeInt("PrchasedVehicle" + std::to_string(vehicle), 1);
    }

    void play(double seconds) {
        const double end = session_.gameTime() + seconds;
        while (session_.gameTime() < end) {
            randomInput();
            session_.frame();
            if (session_.engine().quitRequested()) {
                findings_.push_back("the game asked to quit without the quit button being pressed");
                return;
            }
            checkBodies();
            checkErrors();
        }
    }

    void randomInput() {
        InputDevices& input = session_.input();
        std::uniform_real_distribution<double> chance(0, 1);
        // A key changes now and then, so that it is held for a while, as a player holds it.
        if (chance(random_) < 0.05) {
            const Key key = kDrivingKeys[random_() % std::size(kDrivingKeys)];
            if (input.held(key))
                input.keyUp(key);
            else
                input.keyDown(key);
        }
        if (tapAt_) {
            input.touchUp(kTouchId, *tapAt_);
            tapAt_.reset();
        } else if (chance(random_) < 0.02) {
            const std::vector<Vec2> widgets = pressableWidgets(session_.scene());
            if (!widgets.empty()) {
                tapAt_ = widgets[random_() % widgets.size()];
                input.touchDown(kTouchId, *tapAt_);
                ++taps_;
            }
        }
    }

    void releaseEverything() {
        InputDevices& input = session_.input();
        for (Key key : kDrivingKeys)
            if (input.held(key)) input.keyUp(key);
        if (tapAt_) input.touchUp(kTouchId, *tapAt_);
        tapAt_.reset();
        session_.input().beginFrame();
    }

    void checkBodies() {
        for (RigidBody* body : session_.scene().findComponents<RigidBody>()) {
            const Vec3 p = body->transform().position();
            const Vec3 v = body->velocity();
            std::string problem;
            if (!p.isFinite() || !v.isFinite())
                problem = "a position or velocity that is not finite";
            else if (p.length() > kMaxDistance)
                problem = "run away to " + std::to_string(p.length()) + " units";
            else if (v.length() > kMaxSpeed)
                problem = "a speed of " + std::to_string(v.length()) + " units/s";
            if (problem.empty()) continue;
            note("scene " + std::to_string(session_.scene().buildIndex()) + ", body '" +
                 body->object().name() + "' at " + std::to_string(session_.gameTime()) + " s: " + problem);
            body->object().setActive(false);  // reported once; the soak goes on
        }
    }

    void checkErrors() {
        const auto& errors = session_.errors();
        for (; errorsSeen_ < errors.size(); ++errorsSeen_)
            note("scene " + std::to_string(session_.scene().buildIndex()) +
                 " logged: " + errors[errorsSeen_]);
    }

    void note(std::string finding) {
        if (findings_.size() < kMaxFindingsShown) findings_.push_back(std::move(finding));
        ++findingCount_;
    }

    int finish(double seconds) {
        const double endMb = residentMb();
        if (baselineMb_ > 0 && endMb - baselineMb_ > kMaxGrowthMb)
            note("memory grew from " + std::to_string(baselineMb_) + " MB to " + std::to_string(endMb) +
                 " MB");
        findingCount_ = std::max(findingCount_, findings_.size());
        char memory[96];
        if (baselineMb_ > 0)
            std::snprintf(memory, sizeof memory, "%.0f MB after the first round, %.0f MB at the end",
                          baselineMb_, endMb);
        else
            std::snprintf(memory, sizeof memory, "%.0f MB at the end (no whole round to compare with)",
                          endMb);
        std::printf(
            "soak: %.0f s of game time (of %.0f asked), %d scene loads over %d levels and %d vehicles, "
            "%d taps; memory %s; %zu findings\n",
            session_.gameTime(), seconds, loads_, levels_, vehicles_, taps_, memory, findingCount_);
        for (const std::string& finding : findings_) std::printf("  %s\n", finding.c_str());
        return findingCount_ == 0 ? 0 : 1;
    }

    static constexpr int kTouchId = 77;

    tools::HeadlessSession session_;
    std::mt19937 random_;
    double visitSeconds_;
    int levels_ = 0;
    int vehicles_ = 0;
    int vehicleForVisit_ = 0;
    int loads_ = 0;
    int taps_ = 0;
    std::optional<Vec2> tapAt_;
    std::size_t errorsSeen_ = 0;
    double baselineMb_ = 0;
    std::vector<std::string> findings_;
    std::size_t findingCount_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Plays the game at random for a while and reports crashes, runaway bodies, errors and leaks.",
        "soak"};
    double seconds = 600;
    double visit = 20;
    unsigned seed = 1;
    fs::path content = GREENLIGHT_CONTENT_DIR;
    app.add_option("--seconds", seconds, "Game time to play, in seconds")->check(CLI::Range(1.0, 1e7));
    app.add_option("--visit", visit, "Game seconds spent in each scene before the next")
        ->check(CLI::Range(0.5, 3600.0));
    app.add_option("--seed", seed, "Seed of the random play");
    app.add_option("--content", content, "Content folder")->check(CLI::ExistingDirectory);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    return Soak(content, seed, visit).run(seconds);
}
