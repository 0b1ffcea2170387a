// The game's own interstitial, as the ads manager of each scene shows it: up at once
// when the game asks for an ad, closable only after two seconds of real time, up again
// in the next scene if it was still open, gone for good once closed. The game runs on
// underneath.

#include "platform/ads/interstitial_card.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/register_ui.hpp"
#include "platform/ads/ads_manager.hpp"
#include "platform/ads/advertising_service.hpp"
#include "platform/register_platform.hpp"
#include "support/temp_dir.hpp"

namespace greenlight {
namespace {

// Drives the in-game ad card through a whole engine whose content is written to a temporary
// directory: two scenes, each with an ads manager, and one card prefab. A test raises an ad
// request, steps frames with run, then reads the card's label, texts and button back out of the
// current scene. The number of requests and whether a card is open are asked of the one
// AdvertisingService instance, which does not belong to a scene.
constexpr float kFrame = 0.1f;

class Interstitials : public ::testing::Test {
protected:
    Interstitials() {
        registerUiTypes(ComponentRegistry::global());
        registerPlatformTypes(ComponentRegistry::global());
        std::filesystem::create_directories(content / "scenes");
        std::filesystem::create_directories(content / "prefabs");
        std::ofstream(content / "scenes/build_list.json") << R"(["a.json", "b.json"])";
        for (const char* name : {"a", "b"})
            std::ofstream(content / "scenes" / (std::string(name) + ".json"))
                << R"({"objects": [{"id": "ads", "name": "Ads", "components": [
                       {"type": "AdsManager", "fields": {"interstitialCard": "card"}}]}]})";
        // The close button starts out not interactable, so a true closable() shows that it was
        // switched on at run time. Each message holds a headline and a body, split at the bar.
        std::ofstream(content / "prefabs/card.json") << R"({"objects": [
            {"id": "card", "name": "Card", "components": [
              {"type": "Canvas"},
              {"type": "InterstitialCard", "fields": {"headline": "headline", "body": "body",
                "closeButton": "close", "closeLabel": "label", "messages": ["FIRST|one", "SECOND|two"]}}]},
            {"id": "headline", "parent": "card", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
            {"id": "body", "parent": "card", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
            {"id": "close", "parent": "card", "components": [{"type": "RectTransform"}, {"type": "Image"},
              {"type": "Button", "fields": {"interactable": false}}]},
            {"id": "label", "parent": "close", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})";
        // The engine comes last: the build list, scenes and prefab have to be on disk before scene
        // 0 is loaded from them.
        engine.emplace(content.path());
        EXPECT_TRUE(engine->loadScene(0).ok());
    }
    ~Interstitials() override { engine.reset(); }

    void run(float seconds) {
        // Rounds to the nearest whole frame, as 0.1f is not exact and plain truncation could drop
        // one: 2.2 s gives 22 frames.
        for (int i = static_cast<int>(seconds / kFrame + 0.5f); i > 0; --i) engine->runFrame(kFrame);
    }
    InterstitialCard* card() { return engine->scene().findComponent<InterstitialCard>(); }
    // Like closable(), this needs a card in the scene, since the result of find is followed
    // unchecked; call it after card() has been seen not to be null.
    std::string text(const char* name) { return engine->scene().find(name)->getComponent<ui::Text>()->text; }
    bool closable() { return engine->scene().find("close")->getComponent<ui::Button>()->interactable; }

    testing::TempDir content;
    std::optional<Engine> engine;
};

TEST_F(Interstitials, AnAdRequestPutsACardUpThatClosesAfterTwoSeconds) {
    run(0.5f);
    EXPECT_EQ(card(), nullptr);
    raiseAdRequest();
    run(kFrame);
    ASSERT_NE(card(), nullptr) << "up at once";
    EXPECT_EQ(text("headline"), "FIRST");
    EXPECT_EQ(text("body"), "one");
    EXPECT_FALSE(closable());
    EXPECT_EQ(text("label"), "CLOSE IN 2");
    // About 1.1 s have passed now, and the 0.9 s left are shown rounded up, as 1.
    run(1.0f);
    EXPECT_EQ(text("label"), "CLOSE IN 1");
    EXPECT_FALSE(closable());
    // Goes to about 2.2 s, clear of the two-second mark, where the rounding of summed frames could
    // decide the result.
    run(1.1f);
    EXPECT_TRUE(closable());

    card()->Close();
    run(kFrame);
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(AdvertisingService::instance().openInterstitial(), 0);

    raiseAdRequest();  // the next ad says the next thing
    run(kFrame);
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(text("headline"), "SECOND");
}

TEST_F(Interstitials, ItCountsRealTimeSoAPausedGameCanCloseIt) {
    Time::setTimeScale(0);
    raiseAdRequest();
    // The scale stops game time only; each frame still brings 0.1 s of real time, 2.2 s in all.
    run(2.2f);
    ASSERT_NE(card(), nullptr);
    EXPECT_TRUE(closable());
}

TEST_F(Interstitials, ACardStillOpenFollowsTheGameIntoTheNextScene) {
    raiseAdRequest();
    run(1.5f);
    scenes::load(1);  // the flow never waited for the card
    run(2 * kFrame);  // the switch, then the new scene's first frame
    ASSERT_EQ(engine->scene().buildIndex(), 1);
    ASSERT_NE(card(), nullptr) << "up in the new scene";
    EXPECT_FALSE(closable());
    // 15 + 2 + 5 frames make 2.2 s since the request. A countdown begun anew in this scene would
    // stand at about 0.6 s and keep the button off.
    run(0.5f);
    EXPECT_TRUE(closable()) << "two seconds from when it first came up";
    EXPECT_EQ(AdvertisingService::instance().interstitialsRequested(), 1) << "one interstitial, not two";
}

TEST_F(Interstitials, RequestsWhileOneIsUpAreCountedButShowNoSecondCard) {
    raiseAdRequest();
    run(kFrame);
    raiseAdRequest();
    run(kFrame);
    EXPECT_EQ(AdvertisingService::instance().interstitialsRequested(), 2);
    EXPECT_EQ(engine->scene().findComponents<InterstitialCard>().size(), 1u);
    // The second request neither replaced the text nor moved the open card on to the next message.
    EXPECT_EQ(text("headline"), "FIRST");
}

}  // namespace
}  // namespace greenlight
