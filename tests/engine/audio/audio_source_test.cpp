/*
 * Tests AudioSource in two groups that use the same SourceScene helper. The state tests run on the
 * silent output and move time on with AudioDevice::advance, so they can check playing, pausing and
 * voice counts without listening. The sound tests render through the loopback device and measure
 * loudness and pitch in the samples. In both groups, sources are added first and then made live by
 * awake(), and changes that depend on the end of a frame need lateUpdate(). The scene belongs to
 * the fixture, so sources that are left in it live until after TearDown has run.
 */
#include "engine/audio/audio_source.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio_output.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/clip_synthesis.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"

namespace greenlight {
namespace {

using testing::channel;
using testing::fundamentalHz;
using ::testing::HasSubstr;
using testing::kLoopbackRate;
using testing::peak;
using testing::rms;

// A peak below this counts as silence: 0.00001 of full scale is 100 dB down. A small bound instead
// of exact zero allows for rounding in the mixer.
constexpr float kSilence = 1e-5f;

// The defaults describe a looping engine that starts with its scene. Tests override single fields
// with designated initialisers, which must follow the order of declaration: clip, loop,
// playOnAwake.
struct SourceSettings {
    const char* clip = "engine";
    bool loop = true;
    bool playOnAwake = true;
};

// A scene of audio sources, made live on request as a scene load would.
class SourceScene {
public:
    SourceScene() : scene_(std::make_unique<Scene>("audio")) {}

    // Configures the source before awake(), so that playOnAwake and the clip are in place when the
    // scene goes live. The returned reference is valid only while the scene holds the object;
    // after unload() it dangles.
    AudioSource& add(std::string name, SourceSettings s = {}) {
        auto& source = scene_->createObject(std::move(name)).addComponent<AudioSource>();
        source.setClip(AudioClip::find(s.clip));
        source.setLoop(s.loop);
        source.setPlayOnAwake(s.playOnAwake);
        return source;
    }
    Scene& scene() { return *scene_; }
    void awake() { scene_->awakeAll(); }
    // The end of a frame, where sources follow their object and the listener.
    void lateUpdate() {
        // Runs the start phase first, as a frame does, so that components added since the last
        // frame are started before their late update.
        scene_->startPhase();
        scene_->lateUpdatePhase();
    }
    // Destroys the whole scene as a level change would. Neither scene() nor another phase may be
    // used afterwards, as the pointer is then null.
    void unload() { scene_.reset(); }

private:
    std::unique_ptr<Scene> scene_;
};

// Collects warnings while alive.
struct Warnings {
    // The sink captures this, so the object must stay where it was created and outlive its use as
    // the sink. The destructor installs an empty sink rather than the previous one, so two of
    // these cannot be nested.
    Warnings() {
        setLogSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) lines.emplace_back(line);
        });
    }
    ~Warnings() { setLogSink({}); }
    std::vector<std::string> lines;
};

// ---- state, on the silent output ----

class AudioSourceState : public testing::SilentOutput {
protected:
    SourceScene scene;
};

TEST_F(AudioSourceState, PlayOnAwakeSourcesStartWithTheirScene) {
    AudioSource& engine = scene.add("Engine");
    AudioSource& idle = scene.add("Idle", {.playOnAwake = false});
    EXPECT_FALSE(engine.isPlaying()) << "nothing plays before the scene is live";
    scene.awake();
    EXPECT_TRUE(engine.isPlaying());
    EXPECT_FALSE(idle.isPlaying());
    idle.play();
    EXPECT_TRUE(idle.isPlaying());
}

// The music switch: the game disables the music's source to silence it and enables it
// to bring the music back from its start.
TEST_F(AudioSourceState, DisablingStopsAndEnablingRestartsAPlayOnAwakeSource) {
    AudioSource& music = scene.add("Music", {.clip = "music"});
    AudioSource& manual = scene.add("Manual", {.playOnAwake = false});
    scene.awake();
    manual.play();

    music.setEnabled(false);
    manual.setEnabled(false);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(manual.isPlaying());

    music.setEnabled(true);
    manual.setEnabled(true);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(manual.isPlaying()) << "only play-on-awake sources start when enabled";

    // Deactivating the object must act on the source just as disabling the component does, in both
    // directions.
    music.object().setActive(false);
    EXPECT_FALSE(music.isPlaying());
    music.object().setActive(true);
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(AudioSourceState, DisabledSourceRefusesToPlayAndSaysSo) {
    AudioSource& source = scene.add("Horn", {.playOnAwake = false});
    scene.awake();
    source.setEnabled(false);
    // Created after setEnabled(false), so only the two refused calls can add warnings. One comes
    // from play() and one from playOneShot(), which makes two lines.
    Warnings warnings;
    source.play();
    source.playOneShot(*AudioClip::find("coin"));
    EXPECT_FALSE(source.isPlaying());
    ASSERT_EQ(warnings.lines.size(), 2u);
    EXPECT_THAT(warnings.lines[0], HasSubstr("Horn"));
}

TEST_F(AudioSourceState, SettingsReadBackAsSet) {
    AudioSource& skid = scene.add("Skid");
    scene.awake();
    skid.setPitch(1.75f);
    skid.setMute(true);
    skid.setVolume(0.4f);
    EXPECT_FLOAT_EQ(skid.pitch(), 1.75f);
    EXPECT_TRUE(skid.mute());
    EXPECT_FLOAT_EQ(skid.volume(), 0.4f);
    EXPECT_TRUE(skid.isPlaying()) << "a muted source goes on playing";
    // Volumes are clamped to at most 1, so 7 reads back as 1.
    skid.setVolume(7);
    EXPECT_FLOAT_EQ(skid.volume(), 1);
}

TEST_F(AudioSourceState, ClipThatDoesNotLoopEndsAndPauseHoldsIt) {
    AudioSource& coin = scene.add("Coin", {.clip = "coin", .loop = false, .playOnAwake = false});
    scene.awake();
    float length = coin.clip()->length();
    coin.play();
    // Half the clip plays, then two clip lengths pass while it is paused. If the pause did not
    // hold the position, the clip would have ended and unPause() could not find it playing.
    // Another 0.6 of its length brings the total to 1.1, past the end.
    AudioDevice::advance(length * 0.5);
    coin.pause();
    EXPECT_FALSE(coin.isPlaying());
    AudioDevice::advance(length * 2);
    coin.unPause();
    EXPECT_TRUE(coin.isPlaying());
    AudioDevice::advance(length * 0.6);
    EXPECT_FALSE(coin.isPlaying());
}

TEST_F(AudioSourceState, SourcesFreeTheirVoicesWhenDestroyedOrUnloaded) {
    // Counts are compared with this starting value, because the device is shared by the whole
    // process and may already have voices.
    int before = AudioDevice::voiceCount();
    scene.add("Engine");
    scene.add("Skid", {.clip = "skid"});
    AudioSource& doomed = scene.add("Coin", {.clip = "coin", .loop = false});
    scene.awake();
    EXPECT_EQ(AudioDevice::voiceCount(), before + 3);

    doomed.playOneShot(*AudioClip::find("click"));
    EXPECT_EQ(AudioDevice::voiceCount(), before + 4);
    // The doomed source holds two voices, one for its clip and one for the click, so the count
    // drops from before + 4 to before + 2. The object is only marked by destroy(); the count is
    // checked after destroyPhase() has carried it out.
    scene.scene().destroy(doomed.object());
    scene.scene().destroyPhase();
    EXPECT_EQ(AudioDevice::voiceCount(), before + 2);

    scene.unload();
    EXPECT_EQ(AudioDevice::voiceCount(), before);
}

TEST_F(AudioSourceState, FinishedOneShotsGiveTheirVoicesBack) {
    AudioSource& ui = scene.add("Ui", {.clip = "click", .loop = false, .playOnAwake = false});
    scene.awake();
    // Taken after awake(), so a voice that the source itself holds is part of the starting count
    // and only the one-shots are measured.
    int before = AudioDevice::voiceCount();
    for (int i = 0; i < 20; ++i) ui.playOneShot(*ui.clip());
    EXPECT_LE(AudioDevice::voiceCount(), before + 8) << "overlapping one-shots are capped";
    AudioDevice::advance(ui.clip()->length() * 2);
    // Ended one-shots are collected in the frame's late update, so the count is read after it and
    // not straight after advance().
    scene.lateUpdate();
    EXPECT_EQ(AudioDevice::voiceCount(), before);
}

// ---- what is heard, through the loopback device ----

class AudioSourceSound : public testing::LoopbackOutput {
protected:
    SourceScene scene;
};

TEST_F(AudioSourceSound, MuteSilencesAndUnmuteBringsItBack) {
    AudioSource& engine = scene.add("Engine");
    scene.awake();
    // Proves that the engine is audible before it is muted; otherwise the silence below could come
    // from a source that never played.
    EXPECT_GT(rms(renderLeft(4096)), 0.05f);
    engine.setMute(true);
    EXPECT_LT(peak(renderLeft(4096)), kSilence);
    engine.setMute(false);
    EXPECT_GT(rms(renderLeft(4096)), 0.05f);
}

TEST_F(AudioSourceSound, StoppedSourceIsSilent) {
    AudioSource& engine = scene.add("Engine");
    scene.awake();
    engine.stop();
    EXPECT_FALSE(engine.isPlaying());
    EXPECT_LT(peak(renderLeft(4096)), kSilence);
}

TEST_F(AudioSourceSound, UnloadedSceneFallsSilent) {
    int before = AudioDevice::voiceCount();
    scene.add("Engine");
    scene.add("Music", {.clip = "music"});
    scene.awake();
    EXPECT_GT(rms(renderLeft(4096)), 0.05f);
    scene.unload();
    EXPECT_EQ(AudioDevice::voiceCount(), before);
    // With no settling frames, even the first samples after the unload must be silent. The default
    // would discard 2048 frames and hide a tail.
    EXPECT_LT(peak(renderLeft(4096, 0)), kSilence);
}

TEST_F(AudioSourceSound, EnginePitchRaisesTheHum) {
    AudioSource& engine = scene.add("Engine");
    scene.awake();
    engine.setPitch(2);
    // Pitch 2 plays the clip twice as fast and so doubles its fundamental. The 1.5 Hz margin
    // allows for measuring over only 8192 frames, about 0.19 s.
    EXPECT_NEAR(fundamentalHz(renderLeft(8192), kLoopbackRate), 2 * kEngineFundamental, 1.5);
}

TEST_F(AudioSourceSound, OneShotPlaysOverTheClipAndStopEndsBoth) {
    AudioSource& source = scene.add("Ui", {.clip = "click", .loop = false, .playOnAwake = false});
    scene.awake();
    // Music is long enough to last through the whole measurement, where the source's own click
    // would be over too soon.
    source.playOneShot(*AudioClip::find("music"), 0.5f);
    EXPECT_FALSE(source.isPlaying()) << "one-shots are not the source's clip";
    EXPECT_GT(rms(renderLeft(4096)), 0.01f);
    source.stop();
    EXPECT_LT(peak(renderLeft(4096)), kSilence);
}

TEST_F(AudioSourceSound, ListenerVolumeSilencesNewScenesToo) {
    // Set before the scene exists, so the source has to respect a volume that it never saw change.
    AudioListener::setVolume(0);
    scene.add("Music", {.clip = "music"});
    scene.awake();
    EXPECT_LT(peak(renderLeft(4096)), kSilence);
    AudioListener::setVolume(1);
    EXPECT_GT(rms(renderLeft(4096)), 0.01f);
}

// A 3D source to the listener's right is heard on the right, and farther away quieter.
TEST_F(AudioSourceSound, SpatialSourceIsPannedAndFadesWithDistance) {
    SceneObject& ears = scene.scene().createObject("Camera");
    ears.addComponent<AudioListener>();
    ears.transform().setPosition({5, 0, 0});
    ears.transform().setEulerAngles({0, 90, 0});  // facing +x, so its right is the world's -z
    AudioSource& source = scene.add("Horn", {.clip = "engine"});
    source.setSpatialBlend(1);
    scene.awake();

    // Moves the source, lets the late update pass the new position on, and drops 2048 frames so
    // that the gain change is over before measuring. Both channels come from one buffer and so
    // cover the same stretch of sound.
    auto heard = [&](Vec3 at) {
        source.transform().setPosition(at);
        scene.lateUpdate();
        AudioDevice::render(2048);
        std::vector<float> stereo = AudioDevice::render(4096);
        return std::pair{rms(channel(stereo, 0)), rms(channel(stereo, 1))};
    };
    auto [nearLeft, nearRight] = heard({5, 0, -1});
    EXPECT_GT(nearRight, 2 * nearLeft);
    auto [farLeft, farRight] = heard({5, 0, -10});
    // The distance grows from 1 to 10 with the direction unchanged, so loudness that falls as one
    // over distance gives a ratio of 0.1.
    EXPECT_NEAR(farRight / nearRight, 0.1f, 0.01f);
    // With a blend of 0 the position no longer matters: the same place at distance 10 is now
    // equally loud on both sides.
    source.setSpatialBlend(0);
    auto [flatLeft, flatRight] = heard({5, 0, -10});
    EXPECT_NEAR(flatLeft, flatRight, 1e-4f);
}

}  // namespace
}  // namespace greenlight
