// Every panel and button of a level's interface, walked from every panel state a player
// can reach: from each state, each button a player can press there (and Escape) is
// pressed in a fresh run that replays the way there, and the state it leads to is
// explored in turn. Every state found must lead on, by some button, to a scene change
// or to the level running again: no panel holds the game for ever (seen before: pause
// opened under the game over, then the claim's load waited at time scale 0).

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <sstream>

#include "level_session.hpp"

namespace greenlight::testing {
namespace {

// One thing a player does: tap a button (by name) or press Escape.
struct Step {
    std::string button;  // empty: Escape
    std::string text() const { return button.empty() ? "Escape" : button; }
};
using Path = std::vector<Step>;

// How a walk begins: a level, and what brings it to the first panel state.
struct Seed {
    const char* name;
    int level;
    bool offline;
    std::function<bool(LevelSession&)> reach;
};

// What the player faces after a step, once the game has had time to answer.
struct State {
    bool left = false;     // a scene change began or the game quit
    bool driving = false;  // the pedal can be pressed and the clock runs
    float timeScale = 1;
    std::vector<std::string> buttons;  // reachable buttons, by name, sorted

    std::string key() const {
        if (left) return "left";
        std::string k = driving ? "driving" : timeScale == 0 ? "stopped" : "running";
        for (const std::string& b : buttons) k += " " + b;
        return k;
    }
};

constexpr float kAnswerTime = 4.0f;  // the longest wait of a panel's flow is 3 s

State observe(LevelSession& s) {
    State state;
    state.left = s.leftTheLevel();
    if (state.left) return state;
    state.timeScale = Time::timeScale();
    state.driving = state.timeScale == 1 && s.reachable("Pedal_forward");
    for (SceneObject* b : s.reachableButtons()) state.buttons.push_back(b->name());
    std::sort(state.buttons.begin(), state.buttons.end());
    state.buttons.erase(std::unique(state.buttons.begin(), state.buttons.end()), state.buttons.end());
    return state;
}

State replay(const Seed& seed, const Path& path) {
    LevelSession s(seed.level, seed.offline);
    if (!seed.reach(s))
        throw std::runtime_error(std::string("the walk's start was not reached: ") + seed.name);
    for (const Step& step : path) {
        if (step.button.empty()) {
            s.press(Key::Escape);
        } else {
            SceneObject* button = nullptr;
            for (SceneObject* b : s.reachableButtons())
                if (b->name() == step.button) button = b;
            if (!button) throw std::runtime_error("the replay lost its way at " + step.text());
            s.tap(*button);
        }
        // Time to answer: timed panels, chains and loads; a change of scene ends the walk.
        s.runUntil([&s] { return s.leftTheLevel(); }, kAnswerTime);
        if (s.leftTheLevel()) break;
    }
    return observe(s);
}

std::string describe(const Path& path) {
    std::string out;
    for (const Step& step : path) out += (out.empty() ? "" : " > ") + step.text();
    return out.empty() ? "(start)" : out;
}

class LevelUiWalk : public ::testing::TestWithParam<Seed> {};

TEST_P(LevelUiWalk, EveryPanelStateLeadsToASceneChangeOrARunningLevel) {
    const Seed& seed = GetParam();
    struct Node {
        State state;
        Path path;
        std::vector<std::string> next;  // keys of the states each action led to
    };
    std::map<std::string, Node> nodes;
    std::deque<std::string> open;
    const State first = replay(seed, {});
    nodes[first.key()] = {first, {}, {}};
    open.push_back(first.key());
    while (!open.empty()) {
        Node& node = nodes[open.front()];
        open.pop_front();
        if (node.state.left) continue;
        std::vector<Step> actions{{""}};
        for (const std::string& b : node.state.buttons) actions.push_back({b});
        for (const Step& action : actions) {
            Path path = node.path;
            path.push_back(action);
            const State reached = replay(seed, path);
            const std::string key = reached.key();
            node.next.push_back(key);
            if (!nodes.count(key)) {
                nodes[key] = {reached, path, {}};
                open.push_back(key);
            }
        }
    }

    // A state is fine when it has left the level, is being driven, or leads to one that is.
    std::set<std::string> fine;
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [key, node] : nodes) {
            if (fine.count(key)) continue;
            const bool ok = node.state.left || node.state.driving ||
                            std::any_of(node.next.begin(), node.next.end(),
                                        [&](const std::string& n) { return fine.count(n) > 0; });
            if (ok) grew = fine.insert(key).second;
        }
    }
    std::ostringstream walked;
    for (const auto& [key, node] : nodes) walked << "  " << describe(node.path) << "  ->  " << key << "\n";
    for (const auto& [key, node] : nodes)
        EXPECT_TRUE(fine.count(key)) << "stuck after " << describe(node.path) << ": " << key << "\nwalked:\n"
                                     << walked.str();
    EXPECT_TRUE(nodes.count("left")) << "some way leads out of the level\n" << walked.str();
}

bool holdUpUntil(LevelSession& s, const char* panel, float limit) {
    s.devices.keyDown(Key::Up);
    const bool reached = s.runUntil([&] { return s.shown(panel); }, limit);
    s.devices.keyUp(Key::Up);
    s.run(kAnswerTime);
    return reached;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelUiWalk,
    ::testing::Values(Seed{"Driving", 2, false,
                           [](LevelSession& s) {
                               s.run(1.0f);
                               return true;
                           }},
                      Seed{"Crashed", kCrashingLevel, false,
                           [](LevelSession& s) { return holdUpUntil(s, "Gameover_panel", 20); }},
                      Seed{"Finished", 1, false,
                           [](LevelSession& s) { return holdUpUntil(s, "Coin_panel", 40); }},
                      Seed{"Offline", 3, true,
                           [](LevelSession& s) {
                               s.run(1.0f);
                               return true;
                           }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelUi, TheCrashPauseClaimSequenceReachesTheNextScene) {
    // Crash, Escape, RETRY, DRIVE IT: it once stopped the game for good.
    LevelSession s(kCrashingLevel);
    ASSERT_TRUE(holdUpUntil(s, "Gameover_panel", 20));
    // The crash asked for an ad: the card is up, and closes once it has been for 2 s.
    ASSERT_TRUE(s.shown("Interstitial_close"));
    ASSERT_TRUE(s.runUntil([&s] { return s.reachable("Interstitial_close"); }, 3.0f));
    s.tap(*s.scene().findAny("Interstitial_close"));
    s.run(0.1f);
    EXPECT_FALSE(s.shown("Interstitial_close"));
    s.press(Key::Escape);
    EXPECT_FALSE(s.shown("Pause_panel")) << "no pause over the game over";
    EXPECT_EQ(Time::timeScale(), 1.0f);
    s.tap(*s.scene().findAny("Retry_button"));
    s.run(1.0f);
    s.tap(*s.scene().findAny("Claim_retry_button"));
    EXPECT_TRUE(s.runUntil([&s] { return s.leftTheLevel(); }, 10.0f));
    EXPECT_EQ(s.scene().buildIndex(), kCrashingLevel) << "the level again, with the claimed car";
}

TEST(LevelUi, WinningACarShowsSomethingIsComingUntilTheOfferIsUp) {
    LevelSession s(1);
    ASSERT_TRUE(holdUpUntil(s, "Coin_panel", 40));
    if (s.shown("Interstitial_close")) s.tap(*s.scene().findAny("Interstitial_close"));
    s.tap(*s.scene().findAny("Claim_cars_button"));
    EXPECT_TRUE(s.shown("Offer_wait")) << "at once";
    EXPECT_FALSE(s.reachable("Next_level_button")) << "the coin panel's buttons wait too";
    s.run(2.5f);
    EXPECT_TRUE(s.shown("Offer_wait"));
    EXPECT_FALSE(s.shown("Car_Claim_panel"));
    s.run(0.6f);
    EXPECT_TRUE(s.shown("Car_Claim_panel"));
    EXPECT_FALSE(s.shown("Offer_wait")) << "gone with the coin panel";
}

}  // namespace
}  // namespace greenlight::testing
