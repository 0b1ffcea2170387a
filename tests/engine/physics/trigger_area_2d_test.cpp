// Upright rectangles in the x-y plane that tell their objects when they start to overlap.

#include "engine/physics/trigger_area_2d.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/scene_fixture.hpp"

namespace greenlight::testing {
namespace {

// Notes every 2D enter its object hears, by the other area's object name.
struct EnterLog : Component {
    // One entry for each enter, in the order heard and with repeats kept, so the size counts
    // enters and the text says who came.
    std::vector<std::string> entered;
    void onTriggerEnter2D(Component& other) override { entered.push_back(other.object().name()); }
};

// Each test calls build() first, then moves the player or changes the gem's area and runs frames
// before it reads the two logs.
class TriggerArea2DTest : public EngineTest {
protected:
    Ref<SceneObject> gem, player;
    Ref<EnterLog> gemLog, playerLog;

    // The gem covers -1 to 1 on both axes, and the player, 1 wide, starts at x = 10 with its near
    // edge at 9.5. The frame run here sees them apart, so any overlap a test makes later is a
    // fresh start.
    void build() {
        load([this](Scene& scene) {
            SceneObject& g = scene.createObject("Gem");
            g.addComponent<TriggerArea2D>().size = {2, 2};
            gemLog = &g.addComponent<EnterLog>();
            SceneObject& p = scene.createObject("Player");
            p.transform().setPosition({10, 0, 0});
            p.addComponent<TriggerArea2D>().size = {1, 1};
            playerLog = &p.addComponent<EnterLog>();
            gem = g;
            player = p;
        });
        frames(1);
    }
};

TEST_F(TriggerArea2DTest, BothSidesHearTheStartOfAnOverlapOnce) {
    build();
    player->transform().setPosition({1.4f, 0.5f, 3});  // edges 1 and 0.9 apart: overlapping; z plays no part
    frames(10);
    EXPECT_EQ(gemLog->entered, std::vector<std::string>{"Player"});
    EXPECT_EQ(playerLog->entered, std::vector<std::string>{"Gem"});

    // The near edge is now at 4.5, well clear of the gem's at 1. The frame that follows has to run
    // while they are apart, or the return would count as the same overlap.
    player->transform().setPosition({5, 0, 0});
    frames(1);
    player->transform().setPosition({0, 0, 0});
    frames(1);
    EXPECT_EQ(gemLog->entered.size(), 2u) << "leaving and coming back is a new enter";
}

TEST_F(TriggerArea2DTest, AreasApartOrSwitchedOffHearNothing) {
    build();
    player->transform().setPosition({1.6f, 0, 0});  // 0.1 apart
    frames(5);
    EXPECT_TRUE(gemLog->entered.empty());
    // Only the gem's area goes off. The player's stays on, yet its log must stay empty too: an
    // area that is off is no partner for others either.
    gem->getComponent<TriggerArea2D>()->setEnabled(false);
    player->transform().setPosition({0, 0, 0});
    frames(5);
    EXPECT_TRUE(gemLog->entered.empty());
    EXPECT_TRUE(playerLog->entered.empty());
}

TEST_F(TriggerArea2DTest, ThePausedGameReportsNothing) {
    build();
    Time::setTimeScale(0);
    player->transform().setPosition({0, 0, 0});
    frames(5);
    EXPECT_TRUE(gemLog->entered.empty());
    // The overlap begun during the pause is still there, and the first running frame reports it:
    // held back, not lost.
    Time::setTimeScale(1);
    frames(1);
    EXPECT_EQ(gemLog->entered.size(), 1u);
}

TEST_F(TriggerArea2DTest, ScaleGrowsTheArea) {
    build();
    // The player's near edge is at 2 and the gem's at 1, so they start a full unit apart.
    player->transform().setPosition({2.5f, 0, 0});
    frames(1);
    ASSERT_TRUE(gemLog->entered.empty());
    gem->transform().setLocalScale({2, 2, 2});  // half width 2 reaches the player's edge at 2
    // The edges now meet exactly at 2, so this also fixes that touching counts as overlapping.
    frames(1);
    EXPECT_EQ(gemLog->entered.size(), 1u);
}

}  // namespace
}  // namespace greenlight::testing
