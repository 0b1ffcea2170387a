/*
 * Checks that a raised ad request becomes one interstitial in the next frame in which an
 * AdsManager runs. The request is a static flag and not a queue: 1 means pending, and showing the
 * ad puts it back to 0. The tests build and wake a small scene, set the flag, run a frame, then
 * look at the flag, the service's total or the presenter.
 */
#include "platform/ads/ads_manager.hpp"

#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "platform/ads/advertising_service.hpp"

namespace greenlight {
namespace {

class AdRequests : public ::testing::Test {
protected:
    // The start and update phases are enough to run the manager; no engine or clock is needed.
    void frame(Scene& scene) {
        scene.startPhase();
        scene.updatePhase();
    }
    int shown() const { return AdvertisingService::instance().interstitialsRequested(); }
};

TEST_F(AdRequests, RaisesWithinOneFrameShowOneInterstitial) {
    Scene scene;
    scene.createObject("Ads").addComponent<AdsManager>();
    scene.awakeAll();

    raiseAdRequest();
    // The second raise leaves the flag at 1. Counting up to 2 would show nothing, because 2 is not
    // taken as a request.
    raiseAdRequest();
    frame(scene);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(AdsManager::adcounter, 0);

    frame(scene);
    EXPECT_EQ(shown(), 1) << "nothing pending, nothing shown";
}

TEST_F(AdRequests, ARaiseAfterTheConsumeShowsAnother) {
    Scene scene;
    scene.createObject("Ads").addComponent<AdsManager>();
    scene.awakeAll();

    raiseAdRequest();  // a crash
    frame(scene);
    frame(scene);
    raiseAdRequest();  // then a skip of the level
    frame(scene);
    EXPECT_EQ(shown(), 2);
}

TEST_F(AdRequests, WithoutAnAdsManagerTheFlagWaitsForTheFirstOneThatRuns) {
    {
        Scene menu;
        menu.createObject("NoAds");
        menu.awakeAll();
        raiseAdRequest();
        frame(menu);
        // The flag belongs to the class, so it outlives this scene, which goes at the end of the
        // block.
        EXPECT_EQ(AdsManager::adcounter, 1);
        EXPECT_EQ(shown(), 0);
    }
    Scene level;
    level.createObject("Ads").addComponent<AdsManager>();
    level.awakeAll();
    frame(level);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(AdsManager::adcounter, 0);
}

TEST_F(AdRequests, OtherValuesAreLeftAlone) {
    Scene scene;
    scene.createObject("Ads").addComponent<AdsManager>();
    scene.awakeAll();
    AdsManager::adcounter = 2;
    frame(scene);
    EXPECT_EQ(AdsManager::adcounter, 2);
    EXPECT_EQ(shown(), 0);
}

TEST_F(AdRequests, AShownInterstitialReachesThePresenterWithoutWaiting) {
    int presented = 0;
    AdvertisingService::instance().setPresenter([&] { ++presented; });
    Scene scene;
    scene.createObject("Ads").addComponent<AdsManager>();
    scene.awakeAll();
    raiseAdRequest();
    frame(scene);
    // The presenter has been called within the same frame, so no further one is run before the
    // check.
    EXPECT_EQ(presented, 1);
}

}  // namespace
}  // namespace greenlight
