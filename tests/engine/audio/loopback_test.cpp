/*
 * Plays voices through an OpenAL loopback device and measures the sound that comes out. Nothing
 * advances until a test renders frames, so each one sets up a voice, renders a stretch and checks
 * its pitch, level or silence. The fixture skips the tests where loopback cannot be opened. Device
 * and listener volume are shared by the whole process, which is why several tests swap the output
 * midway to see what voices and volume carry across.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "audio_output.hpp"
#include "engine/audio/audio_voice.hpp"
#include "engine/audio/clip_synthesis.hpp"

namespace greenlight {
namespace {

using testing::channel;
using testing::fundamentalHz;
using testing::kLoopbackRate;
using testing::LoopbackOutput;
using testing::peak;
using testing::rms;
using testing::testSine;

// Compared with the peak, so a single louder sample fails the check. It is 100 dB below full
// scale, leaving room for rounding residue but not for audible sound.
constexpr float kSilence = 1e-5f;

struct PitchCase {
    std::string clip;
    double hzAtPitchOne;
    friend std::ostream& operator<<(std::ostream& out, const PitchCase& c) { return out << c.clip; }
};

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class PitchThroughLoopback : public LoopbackOutput, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PitchThroughLoopback, ScalesTheRenderedFundamental) {
    // The name "sine" stands for the generated test tone, whose pitch is known exactly; other
    // names are looked up in the clip library.
    const AudioClip* clip = GetParam().clip == "sine" ? &testSine() : AudioClip::find(GetParam().clip);
    ASSERT_NE(clip, nullptr);
    AudioVoice voice;
    voice.setClip(clip);
    voice.setLooping(true);
    for (float pitch : {1.0f, 2.0f, 0.5f}) {
        voice.setPitch(pitch);
        voice.play();
        // The default settling frames are rendered and dropped first, so the change of pitch is
        // not part of the measurement. For the sine the expected values are 441, 882 and 220.5 Hz,
        // each within half a percent.
        double hz = fundamentalHz(renderLeft(8192), kLoopbackRate);
        EXPECT_NEAR(hz, GetParam().hzAtPitchOne * pitch, 0.005 * GetParam().hzAtPitchOne * pitch)
            << GetParam().clip << " at pitch " << pitch;
    }
}

INSTANTIATE_TEST_SUITE_P(Clips, PitchThroughLoopback,
                         ::testing::Values(PitchCase{"sine", 441.0}, PitchCase{"engine", kEngineFundamental}),
                         [](const auto& info) { return info.param.clip; });

struct LoudnessCase {
    const char* name;
    float voiceGain;
    float listenerVolume;
    // The product of the two settings: half gain at half volume gives 0.5 * 0.5 = 0.25.
    float expectedRatio;  // against gain 1 and volume 1
    friend std::ostream& operator<<(std::ostream& out, const LoudnessCase& c) { return out << c.name; }
};

class LoudnessThroughLoopback : public LoopbackOutput, public ::testing::WithParamInterface<LoudnessCase> {};

TEST_P(LoudnessThroughLoopback, FollowsVoiceGainAndListenerVolume) {
    AudioVoice voice;
    voice.setClip(&testSine());
    voice.setLooping(true);
    voice.play();
    // Measured before either setting changes, so the test depends on ratios and not on the tone's
    // absolute level. The assertion below keeps the later division away from a reference near
    // zero.
    float reference = rms(renderLeft(4096));
    ASSERT_GT(reference, 0.05f);

    voice.setGain(GetParam().voiceGain);
    AudioListener::setVolume(GetParam().listenerVolume);
    std::vector<float> out = renderLeft(4096);
    // Silence is judged by its peak, which is far stricter than the 0.01 allowed on the ratio.
    if (GetParam().expectedRatio == 0)
        EXPECT_LT(peak(out), kSilence);
    else
        EXPECT_NEAR(rms(out) / reference, GetParam().expectedRatio, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LoudnessThroughLoopback,
    ::testing::Values(LoudnessCase{"Full", 1, 1, 1}, LoudnessCase{"VoiceSilent", 0, 1, 0},
                      LoudnessCase{"ListenerMuted", 1, 0, 0}, LoudnessCase{"ListenerHalf", 1, 0.5f, 0.5f},
                      LoudnessCase{"VoiceHalf", 0.5f, 1, 0.5f}, LoudnessCase{"BothHalf", 0.5f, 0.5f, 0.25f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoopbackOutput, StoppedVoiceFallsSilent) {
    AudioVoice voice;
    voice.setClip(&testSine());
    voice.setLooping(true);
    voice.play();
    EXPECT_GT(rms(renderLeft(2048)), 0.05f);
    voice.stop();
    EXPECT_EQ(voice.state(), PlaybackState::Stopped);
    // No settling frames here: the sound has to be gone from the very first frame after the stop.
    EXPECT_LT(peak(renderLeft(2048, 0)), kSilence);
}

TEST_F(LoopbackOutput, ClipThatDoesNotLoopEndsOnItsOwn) {
    const AudioClip* coin = AudioClip::find("coin");
    AudioVoice voice;
    voice.setClip(coin);
    voice.play();
    EXPECT_TRUE(voice.isPlaying());
    // The clip's length in output frames. A half-second clip gives 22,050: the first 11,025 must
    // be audible, and the next 22,050 carry playback to one and a half lengths, past the end.
    // Settling frames are turned off because they would throw away the clip's start and upset this
    // count.
    auto frames = static_cast<int>(coin->length() * kLoopbackRate);
    EXPECT_GT(rms(renderLeft(frames / 2, 0)), 0.02f);
    renderLeft(frames, 0);
    EXPECT_EQ(voice.state(), PlaybackState::Stopped);
    EXPECT_LT(peak(renderLeft(1024, 0)), kSilence);
}

TEST_F(LoopbackOutput, PausedDeviceIsSilentAndResumesWhereItWas) {
    AudioVoice voice;
    voice.setClip(&testSine());
    voice.setLooping(true);
    voice.play();
    // Gets the voice under way, so that the pause interrupts a sound already being rendered.
    renderLeft(1024, 0);

    AudioDevice::pause();
    EXPECT_TRUE(AudioDevice::paused());
    // Rendering still returns frames while the device is paused; they just have to be silent.
    EXPECT_LT(peak(renderLeft(2048, 0)), kSilence);
    EXPECT_TRUE(voice.isPlaying()) << "a paused device holds its sounds, it does not stop them";

    AudioDevice::resume();
    EXPECT_GT(rms(renderLeft(2048, 0)), 0.05f);
}

TEST_F(LoopbackOutput, PausedVoiceIsSilentAndResumes) {
    AudioVoice voice;
    voice.setClip(&testSine());
    voice.setLooping(true);
    voice.play();
    renderLeft(1024, 0);
    voice.pause();
    EXPECT_EQ(voice.state(), PlaybackState::Paused);
    // Unlike the device pause above, this one allows the default settling frames before silence is
    // required.
    EXPECT_LT(peak(renderLeft(2048)), kSilence);
    voice.resume();
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_GT(rms(renderLeft(2048)), 0.05f);
}

// Centred sounds reach both ears alike; a sound to the right (+x in the game's axes)
// is louder in the right channel, one ahead (+z) is centred again.
TEST_F(LoopbackOutput, DirectionPansBetweenTheChannels) {
    AudioVoice voice;
    voice.setClip(&testSine());
    voice.setLooping(true);
    voice.play();
    // Renders directly instead of through renderLeft, which keeps only the left channel; both ears
    // must be measured over the same 4096 frames. The 2048 frames before them let the new
    // direction take effect.
    auto loudness = [](Vec3 direction, AudioVoice& v) {
        v.setDirection(direction);
        AudioDevice::render(2048);
        std::vector<float> stereo = AudioDevice::render(4096);
        return std::pair{rms(channel(stereo, 0)), rms(channel(stereo, 1))};
    };
    auto [centreLeft, centreRight] = loudness(Vec3::zero(), voice);
    EXPECT_NEAR(centreLeft, centreRight, 1e-4f);
    auto [rightLeft, rightRight] = loudness(Vec3::right(), voice);
    EXPECT_GT(rightRight, 2 * rightLeft);
    auto [aheadLeft, aheadRight] = loudness(Vec3::forward(), voice);
    EXPECT_NEAR(aheadLeft, aheadRight, 1e-3f);
}

TEST_F(LoopbackOutput, VoicesCarryOnWhenTheOutputIsSwapped) {
    // The fixture has already opened the loopback, so this switches away first and lets the voice
    // start on the silent output.
    AudioDevice::openSilent();
    AudioVoice voice;
    voice.setClip(&testSine());
    voice.setLooping(true);
    voice.setPitch(2);
    voice.play();

    ASSERT_TRUE(AudioDevice::openLoopback(kLoopbackRate));
    EXPECT_TRUE(voice.isPlaying());
    // Twice the sine's 441 Hz shows that the clip, the looping and the pitch set before the swap
    // all reached the new output.
    EXPECT_NEAR(fundamentalHz(renderLeft(8192), kLoopbackRate), 882.0, 4.0);

    AudioDevice::openSilent();
    EXPECT_TRUE(voice.isPlaying());
}

// The volume belongs to the process: an output opened after the player muted the game
// is muted too.
TEST_F(LoopbackOutput, ListenerVolumeHoldsAcrossAnOutputSwap) {
    AudioDevice::openSilent();
    // The volume is set while the silent output is open and is not set again until the muted check
    // is done, so only a carried-over value can make the new output silent.
    AudioListener::setVolume(0);
    ASSERT_TRUE(AudioDevice::openLoopback(kLoopbackRate));
    AudioVoice voice;
    voice.setClip(&testSine());
    voice.setLooping(true);
    voice.play();
    EXPECT_LT(peak(renderLeft(2048)), kSilence);
    AudioListener::setVolume(1);
    EXPECT_GT(rms(renderLeft(2048)), 0.05f);
}

// A device keeps its own copy of a built-in clip and the clip lets go of its samples:
// the next device must still get the same sound, and the clip the same samples.
TEST_F(LoopbackOutput, ABuiltInClipSoundsTheSameThroughTheNextOutput) {
    const AudioClip* engine = AudioClip::find("engine");
    ASSERT_NE(engine, nullptr);
    // A copy, because the span returned by samples refers to storage that the clip may release.
    const std::vector<float> made(engine->samples().begin(), engine->samples().end());
    const float length = engine->length();
    AudioVoice voice;
    voice.setClip(engine);
    voice.setLooping(true);
    voice.play();
    const std::vector<float> first = renderLeft(8192);

    AudioDevice::openSilent();
    EXPECT_FLOAT_EQ(engine->length(), length) << "the silent device times the clip by its length";
    ASSERT_TRUE(AudioDevice::openLoopback(kLoopbackRate));
    // Starts the clip afresh, so that both renderings cover the same stretch of it.
    voice.stop();
    voice.play();
    const std::vector<float> second = renderLeft(8192);
    EXPECT_NEAR(fundamentalHz(second, kLoopbackRate), fundamentalHz(first, kLoopbackRate), 1.0);
    EXPECT_NEAR(rms(second), rms(first), 0.02f * rms(first));
    // Two silent renderings would agree in both pitch and level, so this check is what proves that
    // there was sound to compare.
    EXPECT_GT(rms(second), 0.05f);
    const std::span<const float> again = engine->samples();
    // With both end iterators given, std::equal also fails when the lengths differ.
    EXPECT_TRUE(std::equal(again.begin(), again.end(), made.begin(), made.end()));
}

}  // namespace
}  // namespace greenlight
