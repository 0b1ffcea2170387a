#include <gtest/gtest.h>

#include "audio_output.hpp"
#include "engine/audio/audio_voice.hpp"

namespace greenlight {
namespace {

using testing::SilentOutput;
using testing::testSine;

// The silent output mixes nothing but keeps time, so that a game without a sound card
// sees sounds start, end and loop as it would hear them.
TEST_F(SilentOutput, OneShotPlaysForItsLengthScaledByPitch) {
    const AudioClip* coin = AudioClip::find("coin");
    AudioVoice voice;
    voice.setClip(coin);
    voice.play();
    EXPECT_TRUE(voice.isPlaying());
    AudioDevice::advance(coin->length() * 0.9);
    EXPECT_TRUE(voice.isPlaying());
    AudioDevice::advance(coin->length() * 0.2);
    EXPECT_EQ(voice.state(), PlaybackState::Stopped);

    voice.setPitch(2);
    voice.play();
    AudioDevice::advance(coin->length() * 0.6);
    EXPECT_EQ(voice.state(), PlaybackState::Stopped) << "twice the pitch plays the clip in half the time";
}

TEST_F(SilentOutput, LoopGoesRoundUntilStopped) {
    AudioVoice voice;
    voice.setClip(&testSine());
    voice.setLooping(true);
    voice.play();
    for (int i = 0; i < 5; ++i) AudioDevice::advance(testSine().length() * 0.7);
    EXPECT_TRUE(voice.isPlaying());
    voice.stop();
    EXPECT_EQ(voice.state(), PlaybackState::Stopped);
}

TEST_F(SilentOutput, PausesHoldTime) {
    const AudioClip* coin = AudioClip::find("coin");
    AudioVoice voice;
    voice.setClip(coin);
    voice.play();
    AudioDevice::advance(coin->length() * 0.5);

    voice.pause();
    EXPECT_EQ(voice.state(), PlaybackState::Paused);
    AudioDevice::advance(coin->length() * 10);
    voice.resume();
    EXPECT_TRUE(voice.isPlaying());

    AudioDevice::pause();
    AudioDevice::advance(coin->length() * 10);
    EXPECT_TRUE(voice.isPlaying()) << "a paused device holds its sounds";
    AudioDevice::resume();
    AudioDevice::advance(coin->length() * 0.6);
    EXPECT_EQ(voice.state(), PlaybackState::Stopped);
}

TEST_F(SilentOutput, VoiceWithoutAClipDoesNotPlay) {
    AudioVoice voice;
    voice.play();
    EXPECT_EQ(voice.state(), PlaybackState::Stopped);
    voice.pause();
    EXPECT_EQ(voice.state(), PlaybackState::Stopped);
}

TEST_F(SilentOutput, VoicesHoldADeviceSlotForTheirLifetime) {
    int before = AudioDevice::voiceCount();
    {
        AudioVoice a;
        AudioVoice b;
        EXPECT_EQ(AudioDevice::voiceCount(), before + 2);
        AudioVoice moved(std::move(a));
        EXPECT_EQ(AudioDevice::voiceCount(), before + 2);
        b = std::move(moved);
        EXPECT_EQ(AudioDevice::voiceCount(), before + 1);
    }
    EXPECT_EQ(AudioDevice::voiceCount(), before);
}

// Without a sound card the speakers cannot open: the output stays silent and everything
// still works. With one, they open; either way the result says which happened.
TEST_F(SilentOutput, SpeakersFallBackToSilenceWhenThereIsNoDevice) {
    AudioVoice voice;
    voice.setClip(&testSine());
    voice.setLooping(true);
    voice.setGain(0);  // a test machine with a sound card stays quiet
    voice.play();
    bool opened = AudioDevice::openSpeakers();
    EXPECT_EQ(AudioDevice::output(), opened ? AudioOutput::Speakers : AudioOutput::Silent);
    EXPECT_TRUE(voice.isPlaying());
    AudioDevice::openSilent();
    EXPECT_EQ(AudioDevice::output(), AudioOutput::Silent);
    EXPECT_TRUE(voice.isPlaying());
}

TEST_F(SilentOutput, ListenerVolumeIsClampedAndKept) {
    AudioListener::setVolume(0.25f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
    AudioListener::setVolume(3);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    AudioListener::setVolume(-1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
}

}  // namespace
}  // namespace greenlight
