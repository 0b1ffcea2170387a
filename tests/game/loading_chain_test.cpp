/*
 * Checks how the game moves from scene to scene: which level follows which, how a load drives a
 * bar, and the timed chain that a button press starts. A chain case builds a scene around one
 * owner component, invokes an operation on it by name and counts frames through two waits, first
 * until the loading screen shows and then until the load begins. Both boundaries are tested one
 * frame early and on the frame itself, so a wait that is too short or too long fails.
 */
#include "game/loading_chain.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game/scene_numbers.hpp"
#include "level_flow_fixture.hpp"
#include "level_objects.hpp"

namespace greenlight::testing {
namespace {

TEST(NextLevel, FollowsThePlayOrderAndGoesRoundAfterTheLast) {
    struct Case {
        int scene;
        int next;
    };
    // Scene 40 wraps to 1 and not to 0, so going round never lands on scene 0, which the Home
    // operations below load.
    for (Case c : {Case{0, 1}, Case{1, 2}, Case{17, 18}, Case{39, 40}, Case{40, 1}})
        EXPECT_EQ(nextLevel(c.scene), c.next) << "after scene " << c.scene;
}

TEST(FollowLoad, TheBarShowsTheProgressOfALoadThatIsNotDone) {
    Scene scene;
    SceneObject& o = scene.createObject("loadingBar");
    auto& bar = o.addComponent<ui::Slider>();
    Ref<ui::Slider> ref(bar);
    bar.value = kUntouchedBar;

    followLoad(std::nullopt, ref);
    EXPECT_EQ(bar.value, kUntouchedBar) << "no load, no change";

    auto state = std::make_shared<LoadHandle::State>();
    state->progress = 0.6f;
    followLoad(LoadHandle(state), ref);
    EXPECT_FLOAT_EQ(bar.value, 0.6f);

    // Progress and done change together, so a bar that still copied progress would read 1.0 here
    // and fail.
    state->progress = 1.0f;
    state->done = true;
    followLoad(LoadHandle(state), ref);
    EXPECT_FLOAT_EQ(bar.value, 0.6f) << "a finished load leaves the bar where it was";

    followLoad(LoadHandle(std::make_shared<LoadHandle::State>()),
               Ref<ui::Slider>());  // no bar: nothing to do
}

// One member of the family, started through the owner's reflected operation as a button
// binding would start it.
struct ChainCase {
    // Any text other than "finishScript" takes the Game_over_handler branch in level() and
    // barValue().
    const char* owner;  // "finishScript" or "Game_over_handler"
    const char* operation;
    int level;
    float delay;     // until the loading screen shows
    float loadWait;  // from then until the load starts
    int target;
};

class LoadingChainTest : public LevelFlowTest, public ::testing::WithParamInterface<ChainCase> {
protected:
    // Held as a Ref because the load destroys the scene that owns the component; get() then gives
    // null, which loadStarted() relies on.
    Ref<Component> owner;
    const char* screenName = "";

    Scene& level(const ChainCase& c) {
        auto scene = sceneNumber(c.level);
        if (std::string(c.owner) == "finishScript") {
            owner = Ref<Component>(addFinishLine(*scene, claimModels()));
            screenName = "loadingScreen";
        } else {
            owner = Ref<Component>(addInLevelMenu(*scene, claimModels()));
            screenName = "Loading_panel";
        }
        // Only the unique_ptr moves, so the Ref taken above still points at the same component.
        return adopt(std::move(scene));
    }
    bool loadStarted() const {
        Component* c = owner.get();
        if (!c) return true;  // the scene was replaced, which only a load does
        if (auto* f = dynamic_cast<finishScript*>(c)) return f->loadHandle().has_value();
        // The cast is to a reference, so an owner of some third type throws std::bad_cast instead
        // of passing as "not started".
        return dynamic_cast<Game_over_handler&>(*c).loadHandle().has_value();
    }
    float barValue() {
        return active()
            .findAny(std::string(c().owner) == "finishScript" ? "loadingBar" : "Loading_bar")
            ->getComponent<ui::Slider>()
            ->value;
    }
    const ChainCase& c() const { return GetParam(); }
};

TEST_P(LoadingChainTest, WaitsShowsTheLoadingScreenWaitsAgainThenLoads) {
    Scene& old = level(c());
    frames(1);
    const OperationInfo* op = owner->type()->findOperation(c().operation);
    ASSERT_NE(op, nullptr) << c().operation;

    // The monostate stands for a call without an argument.
    op->invoke(*owner, std::monostate{});

    frames(framesFor(c().delay) - 1);
    EXPECT_FALSE(shown(screenName));
    frames(1);
    EXPECT_TRUE(shown(screenName));

    // The second wait counts from the frame on which the screen appeared. Claim_car therefore
    // loads 2.0 + 0.6 = 2.6 s after the press.
    frames(framesFor(c().loadWait) - 1);
    EXPECT_FALSE(loadStarted());
    EXPECT_EQ(barValue(), kUntouchedBar) << "the bar stands still until the load has started";
    frames(1);
    EXPECT_TRUE(loadStarted());

    // Waiting for the old scene to go matters for Restart, where 17 leads to 17: the build index
    // alone would match even if nothing had loaded.
    ASSERT_TRUE(runUntilSceneReplaced(old));
    EXPECT_EQ(active().buildIndex(), c().target);
}

INSTANTIATE_TEST_SUITE_P(Members, LoadingChainTest,
                         ::testing::Values(ChainCase{"finishScript", "Claim_car", 40, 2.0f, 0.6f, 1},
                                           ChainCase{"finishScript", "Loss_it", 17, 2.0f, 0.6f, 18},
                                           ChainCase{"finishScript", "Restart", 17, 0.5f, 1.0f, 17},
                                           ChainCase{"finishScript", "Home", 17, 0.5f, 1.0f, 0},
                                           ChainCase{"Game_over_handler", "Skip_level", 40, 0.5f, 0.4f, 1},
                                           ChainCase{"Game_over_handler", "Skip_level", 12, 0.5f, 0.4f, 13},
                                           ChainCase{"Game_over_handler", "Home", 17, 0.2f, 0.4f, 0},
                                           ChainCase{"Game_over_handler", "Mainmenu", 17, 0.2f, 0.4f, 0},
                                           ChainCase{"Game_over_handler", "Loose", 17, 0.2f, 0.4f, 17},
                                           ChainCase{"Game_over_handler", "Restart", 17, 0.2f, 0.4f, 17},
                                           ChainCase{"Game_over_handler", "claim_panel", 17, 2.0f, 0.4f, 17}),
                         [](const ::testing::TestParamInfo<ChainCase>& info) {
                             // The level is part of the name because Skip_level runs for both 40
                             // and 12, and test names within a suite must be unique.
                             return std::string(info.param.owner) + "_" + info.param.operation + "_" +
                                    std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace greenlight::testing
