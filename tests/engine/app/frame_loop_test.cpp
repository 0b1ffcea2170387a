// The game's frame: input first, the engine's phases, the sound output on the frames'
// clock, and each phase's time in the profile.

#include "engine/app/frame_loop.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_voice.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/input/action_fixture.hpp"
#include "engine/input/input_action_asset.hpp"
#include "engine/input/input_devices.hpp"
#include "support/temp_dir.hpp"

namespace greenlight {
namespace {

// Notes in its update whether Space was pressed this frame; can spend time there.
class UpdateProbe : public Component {
public:
    // The probe keeps a pointer to the caller's journal, so the journal must outlive the scene
    // that owns the probe.
    explicit UpdateProbe(std::vector<std::string>& journal) : journal_(&journal) {}
    // At zero the deadline is already reached when the loop first tests it, so a probe left as it
    // is adds no wait to the frame.
    std::chrono::milliseconds busyFor{0};

    void update() override {
        journal_->push_back(InputDevices::current().pressed(Key::Space) ? "update, Space pressed" : "update");
        // Spinning on a steady clock makes the update last at least busyFor, whatever happens to
        // the wall clock meanwhile.
        const auto until = std::chrono::steady_clock::now() + busyFor;
        while (std::chrono::steady_clock::now() < until) {
        }
    }

private:
    std::vector<std::string>* journal_;
};

// The devices handed to the loop come from the base fixture, and the test's key presses go to the
// same object.
class FrameLoopTest : public testing::InputActionsTest {
protected:
    FrameLoopTest() {
        auto scene = std::make_unique<Scene>("frame");
        probe = &scene->createObject("Probe").addComponent<UpdateProbe>(journal);
        engine.setScene(std::move(scene));
    }

    // The journal is declared before the engine, so it is destroyed after it and the probe's
    // pointer stays good while the scene is torn down.
    std::vector<std::string> journal;
    testing::TempDir content;
    Engine engine{content.path()};
    FrameLoop loop{engine, devices};
    UpdateProbe* probe = nullptr;
};

TEST_F(FrameLoopTest, InputActionsFireBeforeTheUpdatesAndAKeySetBetweenFramesIsPressedForOneFrame) {
    auto asset = load(testing::describe(testing::OneAction().type("Button").path("<Keyboard>/space")));
    ASSERT_TRUE(asset);
    asset->findAction("act")->performed.subscribe(this,
                                                  [this](const auto&) { journal.push_back("performed"); });

    // The key goes down before any frame runs, so the press has to last into the first frame and
    // be gone by the second, while the key itself is still held.
    devices.keyDown(Key::Space);
    loop.runFrame(1.0 / 60);
    loop.runFrame(1.0 / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"performed", "update, Space pressed", "update"}));
    EXPECT_TRUE(devices.held(Key::Space)) << "only the edge is cleared";
}

TEST_F(FrameLoopTest, TheSoundOutputRunsOnTheFramesClock) {
    AudioDevice::openSilent();
    const AudioClip* coin = AudioClip::find("coin");
    ASSERT_NE(coin, nullptr);
    AudioVoice voice;
    voice.setClip(coin);
    voice.play();
    // Three frames reach 0.75 of the clip. The last one, 1.1 quarters long, brings the total to
    // 1.025, past the end even if the sums round down.
    const double frame = coin->length() / 4;
    for (int i = 0; i < 3; ++i) loop.runFrame(frame);
    EXPECT_TRUE(voice.isPlaying()) << "three quarters of the clip";
    loop.runFrame(frame * 1.1);
    EXPECT_EQ(voice.state(), PlaybackState::Stopped);
}

TEST_F(FrameLoopTest, EachPhasesTimeIsCountedInThatPhaseAndTheFramesAreCounted) {
    probe->busyFor = std::chrono::milliseconds(3);
    for (int i = 0; i < 4; ++i) loop.runFrame();
    const FrameProfile& profile = engine.profile();
    EXPECT_EQ(profile.frames(), 4);
    // The update alone spins for 3 ms in each of the four frames, so its mean cannot be lower.
    // Time booked under the wrong phase would break this or one of the two comparisons below.
    EXPECT_GE(profile.meanMs(FramePhase::Update), 3.0);
    EXPECT_LT(profile.meanMs(FramePhase::LateUpdate), profile.meanMs(FramePhase::Update));
    EXPECT_LT(profile.meanMs(FramePhase::Input), profile.meanMs(FramePhase::Update));
    EXPECT_EQ(loop.totals().frames, 4);
    EXPECT_NEAR(loop.totals().unscaledTime, 4.0 / 60, 1e-12)
        << "a frame without a frontend or a time is 1/60 s";
}

}  // namespace
}  // namespace greenlight
