// The finish's stars and the claim's crate.

#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine/ui/ui_image.hpp"
#include "helpers/loot_box_effect.hpp"
#include "helpers/star_effect.hpp"
#include "helpers_fixture.hpp"

namespace greenlight::testing {
namespace {

struct StarCase {
    int total, collected, stars;
};

TEST(Stars, OneForFinishingMoreForCoins) {
    const StarCase cases[] = {{10, 0, 1},  {10, 4, 1}, {10, 5, 2},  {10, 8, 2}, {10, 9, 3},
                              {10, 10, 3}, {0, 0, 3},  {10, 14, 3}, {10, -2, 1}};
    for (const StarCase& c : cases)
        EXPECT_EQ(starsEarned(c.total, c.collected, 0.5f, 0.9f), c.stars) << c.collected << " of " << c.total;
}

TEST(Stars, PopGrowsPastFullSizeAndSettles) {
    EXPECT_EQ(starPopScale(-0.1f, 0.4f, 1.6f), 0.0f);
    EXPECT_NEAR(starPopScale(0.2f, 0.4f, 1.6f), 1.6f, 1e-5f);
    EXPECT_NEAR(starPopScale(0.3f, 0.4f, 1.6f), 1.3f, 1e-5f);
    EXPECT_EQ(starPopScale(0.5f, 0.4f, 1.6f), 1.0f);
}

// Four coins, and the result panel with three star slots, hidden until the finish.
constexpr const char* kFinishScene = R"({"objects": [
    {"id": "Coins"},
    {"id": "coin_0", "parent": "Coins"}, {"id": "coin_1", "parent": "Coins"},
    {"id": "coin_2", "parent": "Coins"}, {"id": "coin_3", "parent": "Coins"},
    {"id": "canvas", "components": [{"type": "Canvas"}]},
    {"id": "panel", "parent": "canvas", "active": false, "components": [
       {"type": "RectTransform"},
       {"type": "StarEffect", "fields": {"stars": ["star_0", "star_1", "star_2"], "collectables": "Coins",
         "delay": 0.5, "interval": 0.5, "popTime": 0.3}}]},
    {"id": "star_0", "parent": "panel", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"id": "star_1", "parent": "panel", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"id": "star_2", "parent": "panel", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})";

class StarPanel : public HelpersTest {
protected:
    StarEffect& stars() { return component<StarEffect>("panel"); }
    Color color(const char* star) { return component<ui::Image>(star).color; }
    float scale(const char* star) { return object(star).transform().localScale().x; }
};

// The coins go while the panel is still inactive, so the share must be taken of the four that were
// there at the start. Counting only once the panel opens would find two coins and none missing.
TEST_F(StarPanel, LightsTheEarnedStarsOneAfterAnother) {
    load(kFinishScene);
    frames(1);
    // Half the coins picked up on the way: two stars.
    engine.scene().destroy(object("coin_0"));
    engine.scene().destroy(object("coin_2"));
    frames(1);
    object("panel").setActive(true);
    frames(1);
    EXPECT_EQ(stars().earned(), 2);
    EXPECT_EQ(stars().lit(), 0) << "every slot shows dim before the first star";
    EXPECT_EQ(color("star_0"), stars().dimColor);

    // This ends 34 frames after the panel opened, about 0.57 s: past the delay of 0.5, before the
    // second star at 1.0.
    runFor(0.55f);
    EXPECT_EQ(stars().lit(), 1);
    EXPECT_EQ(color("star_0"), stars().litColor);
    EXPECT_EQ(color("star_1"), stars().dimColor);

    // Now at about 1.17 s, the second star is 0.17 s into its 0.3 s pop, close to its largest.
    runFor(0.6f);
    EXPECT_EQ(stars().lit(), 2);
    EXPECT_GT(scale("star_1"), 1.0f) << "the second star is popping";
    runFor(2);
    EXPECT_EQ(stars().lit(), 2);
    // Compared exactly: a finished pop gives 1 itself, not a value near it.
    EXPECT_EQ(scale("star_1"), 1.0f);
    EXPECT_EQ(color("star_2"), stars().dimColor) << "a star not earned stays dim";
}

TEST_F(StarPanel, EveryCoinGivesThreeStars) {
    load(kFinishScene);
    frames(1);
    for (const char* coin : {"coin_0", "coin_1", "coin_2", "coin_3"}) engine.scene().destroy(object(coin));
    frames(1);
    object("panel").setActive(true);
    // The third star comes at 0.5 + 2 * 0.5 = 1.5 s, so 3 s covers its pop as well.
    runFor(3);
    EXPECT_EQ(stars().lit(), 3);
    EXPECT_EQ(color("star_2"), stars().litColor);
}

struct MomentCase {
    float t;
    float shake, open;
    bool done;
};

TEST(LootBox, ShakesHarderThenOpens) {
    const MomentCase cases[] = {{0, 0, 0, false},        {0.6f, 0.5f, 0, false}, {1.2f, 0, 0, false},
                                {1.55f, 0, 0.5f, false}, {1.95f, 0, 1, true},    {5, 0, 1, true}};
    for (const MomentCase& c : cases) {
        const LootBoxMoment m = lootBoxMoment(c.t, 1.2f, 0.7f);
        EXPECT_NEAR(m.shake, c.shake, 1e-4f) << "t " << c.t;
        EXPECT_NEAR(m.open, c.open, 1e-4f) << "t " << c.t;
        EXPECT_EQ(m.done, c.done) << "t " << c.t;
    }
}

class Crate : public HelpersTest {
protected:
    // The times set here place the checks below: shaking lasts until 1 s, opening until 1.5 s.
    void SetUp() override {
        load(R"({"objects": [
            {"id": "crate", "active": false, "components": [{"type": "LootBoxEffect", "fields": {
               "box": "box", "lid": "lid", "burst": "sparks", "shakeTime": 1, "openTime": 0.5}}]},
            {"id": "box", "parent": "crate", "transform": {"position": [0, 1.2, 0]}},
            {"id": "lid", "parent": "crate", "transform": {"position": [0, 2.5, 0]}},
            {"id": "sparks", "parent": "crate", "active": false}]})");
    }
    LootBoxEffect& effect() { return component<LootBoxEffect>("crate"); }
    Transform& box() { return object("box").transform(); }
    Transform& lid() { return object("lid").transform(); }
};

TEST_F(Crate, ShakesClosedThenBurstsAndGoes) {
    object("crate").setActive(true);
    float wobble = 0;
    // 50 frames are about 0.83 s, inside the shaking time, so the sparks must stay off and the lid
    // near its place.
    for (int i = 0; i < 50; ++i) {
        frames(1);
        // The largest angle is kept because a rocking box also passes through upright, where a
        // single frame could read 0.
        wobble = std::max(wobble, angleBetween(box().localRotation(), Quat::identity()));
        EXPECT_FALSE(object("sparks").activeSelf()) << "frame " << i;
        EXPECT_NEAR(lid().localPosition().y, 2.5f, 0.5f);
    }
    EXPECT_GT(wobble, 2.0f) << "the closed crate rocks";
    // Frame 68, about 1.13 s: the opening has begun but is not over, so the box and the lid are
    // still there, one shrinking and the other rising.
    runFor(0.3f);
    EXPECT_TRUE(effect().opened());
    EXPECT_TRUE(object("sparks").activeSelf());
    EXPECT_GT(lid().localPosition().y, 4.0f) << "the lid flies off";
    EXPECT_LT(box().localScale().x, 1.0f);
    // Frame 92, about 1.53 s, just past the end of the opening at 1.5 s.
    runFor(0.4f);
    EXPECT_FALSE(object("box").activeSelf());
    EXPECT_FALSE(object("lid").activeSelf());
}

TEST_F(Crate, ArrivesClosedAgainEachTimeItIsShown) {
    object("crate").setActive(true);
    // Runs the effect to its end first, so that the hidden box and lid, the box's scale and the
    // lit sparks all need putting back.
    runFor(2);
    object("crate").setActive(false);
    object("crate").setActive(true);
    frames(1);
    EXPECT_FALSE(effect().opened());
    EXPECT_TRUE(object("box").activeSelf());
    EXPECT_FALSE(object("sparks").activeSelf());
    EXPECT_NEAR(box().localScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(lid().localPosition().y, 2.5f, 0.1f);
}

}  // namespace
}  // namespace greenlight::testing
