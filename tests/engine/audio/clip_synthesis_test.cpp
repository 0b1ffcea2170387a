/*
 * Checks the synthesized clips as plain sample data, without opening an output. A table of names
 * drives the tests that hold for the whole set: level, length and clean joins or ends. Separate
 * tests measure pitch, compare the worlds' music and exercise look-up by name, also from two
 * threads. Clips come from the process-wide library through AudioClip::find, while some tests call
 * the synthesis functions directly for a reference or for raw material to cut.
 */
#include "engine/audio/clip_synthesis.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/signal_measure.hpp"

namespace greenlight {
namespace {

using testing::fundamentalHz;
using testing::peak;
using testing::rms;
using testing::seamRoughness;

// The name serves both as the look-up key and as the suffix of the generated test's name, so it
// must be unique in the table and made of letters, digits and underscores.
struct ClipCase {
    std::string name;
    bool loops;
    float minSeconds;
    float maxSeconds;
    // Lets GoogleTest print the clip's name for a failing case instead of the raw bytes of the
    // struct.
    friend std::ostream& operator<<(std::ostream& out, const ClipCase& c) { return out << c.name; }
};

class BuiltInClip : public ::testing::TestWithParam<ClipCase> {
protected:
    const AudioClip& clip() const {
        const AudioClip* c = AudioClip::find(GetParam().name);
        EXPECT_NE(c, nullptr) << "no built-in clip named " << GetParam().name;
        return *c;
    }
};

TEST_P(BuiltInClip, IsAudibleAndWithinFullScale) {
    const AudioClip& c = clip();
    EXPECT_EQ(c.sampleRate(), kClipSampleRate);
    EXPECT_GE(c.length(), GetParam().minSeconds);
    EXPECT_LE(c.length(), GetParam().maxSeconds);
    // The two level checks catch different faults: rms rejects a clip that is nearly silent apart
    // from one spike, and the peak limits reject one that would clip at full scale or is too faint
    // throughout.
    EXPECT_GT(rms(c.samples()), 0.05f);
    EXPECT_LE(peak(c.samples()), 1.0f);
    EXPECT_GT(peak(c.samples()), 0.3f);
}

TEST_P(BuiltInClip, RepeatsOrStartsAndEndsWithoutAClick) {
    const AudioClip& c = clip();
    if (GetParam().loops) {
        // The measure is a ratio against the roughest window inside the loop, so 1.0 means the
        // join is no rougher than the sound itself already gets. That lets noisy loops and smooth
        // ones share one limit.
        EXPECT_LE(seamRoughness(c.samples()), 1.0) << "the loop's join clicks";
    } else {
        // A one-shot starts from silence and falls back to it, so a first or last sample far from
        // zero would be heard as a jump.
        EXPECT_LT(std::fabs(c.samples().front()), 0.01f);
        EXPECT_LT(std::fabs(c.samples().back()), 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clips, BuiltInClip,
    ::testing::Values(ClipCase{"engine", true, 0.5f, 3.0f}, ClipCase{"skid", true, 0.5f, 3.0f},
                      ClipCase{"outboard", true, 0.5f, 3.0f}, ClipCase{"spray", true, 0.5f, 3.0f},
                      ClipCase{"splash", false, 0.4f, 2.0f}, ClipCase{"coin", false, 0.2f, 1.0f},
                      ClipCase{"click", false, 0.005f, 0.1f}, ClipCase{"music", true, 4.0f, 30.0f},
                      ClipCase{"musicCity", true, 4.0f, 30.0f}, ClipCase{"musicCountry", true, 4.0f, 30.0f},
                      ClipCase{"musicHarbour", true, 4.0f, 30.0f},
                      ClipCase{"musicMountain", true, 4.0f, 30.0f}, ClipCase{"musicNight", true, 4.0f, 30.0f},
                      ClipCase{"whine", true, 0.5f, 3.0f}, ClipCase{"crash", false, 0.5f, 2.0f},
                      ClipCase{"fanfare", false, 1.0f, 3.0f}, ClipCase{"buy", false, 0.2f, 1.0f},
                      ClipCase{"refuse", false, 0.2f, 1.0f}, ClipCase{"unlock", false, 0.5f, 2.0f},
                      ClipCase{"engine_twin", true, 0.5f, 3.0f},
                      ClipCase{"engine_electric", true, 0.5f, 3.0f},
                      ClipCase{"engine_diesel", true, 0.5f, 3.0f}, ClipCase{"engine_v8", true, 0.5f, 3.0f},
                      ClipCase{"engine_turbine", true, 0.5f, 3.0f}),
    [](const auto& info) { return info.param.name; });

// The roughness measure itself must see a click, or the seam test above proves nothing:
// a loop cut off at an arbitrary sample joins two unrelated points of the wave.
TEST(SeamRoughness, FlagsLoopsCutShort) {
    for (auto synthesize :
         {synthesizeEngineLoop, synthesizeOutboardLoop, synthesizeSkidLoop, synthesizeMusicLoop,
          synthesizeWhineLoop, synthesizeTwinLoop, synthesizeDieselLoop, synthesizeTurbineLoop}) {
        std::vector<float> whole = synthesize();
        // Keeping 37% of a 10,000-sample loop leaves samples 0 to 3,699, so on repeat sample 3,699
        // is followed by sample 0, which it was not made to meet. The limit of 3.0 stays well
        // clear of the 1.0 that real loops must not exceed.
        std::vector<float> cut(whole.begin(), whole.begin() + static_cast<long>(whole.size() * 0.37));
        EXPECT_GT(seamRoughness(cut), 3.0);
    }
}

// Each world's music is its own piece, not the menu's loop again: different lengths or
// different samples, and a bass in its own key.
TEST(WorldMusic, EveryWorldSoundsDifferent) {
    const AudioClip* menu = AudioClip::find("music");
    ASSERT_NE(menu, nullptr);
    // Starting the list with the menu's clip means every world is compared with the menu as well
    // as with the worlds before it.
    std::vector<const AudioClip*> seen{menu};
    for (const NamedMusic& music : worldMusic()) {
        const AudioClip* clip = AudioClip::find(music.name);
        ASSERT_NE(clip, nullptr) << music.name;
        for (const AudioClip* other : seen) {
            // The sizes must be compared first: this form of std::equal reads as many samples from
            // the second clip as the first one has, and would run past the end of a shorter one.
            const bool same =
                clip->samples().size() == other->samples().size() &&
                std::equal(clip->samples().begin(), clip->samples().end(), other->samples().begin());
            EXPECT_FALSE(same) << music.name << " repeats " << other->name();
        }
        seen.push_back(clip);
    }
    EXPECT_NE(worldMusic()[1].style.chords[0].bass, MusicStyle{}.chords[0].bass);
}

// Clips are made off the looking-up thread: threads that ask for the same clip at once
// share one, and what they read is the whole piece, sample for sample.
TEST(WorldMusic, LookedUpFromTwoThreadsAtOnceIsOneClipWithTheWholePiece) {
    const NamedMusic& music = worldMusic().back();
    const AudioClip* found[2] = {nullptr, nullptr};
    // Each thread writes its own element of the array, and the other one is read only after join,
    // so the test itself adds no data race.
    std::thread other([&] { found[1] = AudioClip::find(music.name); });
    found[0] = AudioClip::find(music.name);
    other.join();
    ASSERT_NE(found[0], nullptr);
    EXPECT_EQ(found[0], found[1]);
    // Made again on this thread as the reference. The comparison is exact, so synthesis has to
    // give identical samples for the same style on every call.
    const std::vector<float> direct = synthesizeMusicLoop(music.style);
    ASSERT_EQ(found[0]->samples().size(), direct.size());
    EXPECT_TRUE(std::equal(direct.begin(), direct.end(), found[0]->samples().begin()));
}

TEST(EngineClip, EachEngineHumsAtItsOwnRate) {
    struct Case {
        const char* clip;
        double hz;
    };
    for (const Case& c :
         {Case{"engine", kEngineFundamental}, Case{"engine_twin", kTwinFundamental},
          Case{"engine_electric", kElectricFundamental}, Case{"engine_diesel", kDieselFundamental},
          Case{"engine_v8", kV8Fundamental}, Case{"engine_turbine", kTurbineFundamental}}) {
        const AudioClip* engine = AudioClip::find(c.clip);
        ASSERT_NE(engine, nullptr) << c.clip;
        // Pitch is measured on the first 8192 samples. At 44,100 samples a second the default 40
        // Hz floor means lags up to 1102, which leaves 7089 sample pairs for each lag; a piece
        // shorter than the longest lag would give 0.
        double hz = fundamentalHz(engine->samples().subspan(0, 8192), engine->sampleRate());
        // The tolerance is half a percent of the expected rate, so 100 Hz may be off by 0.5 Hz.
        EXPECT_NEAR(hz, c.hz, c.hz * 0.005) << c.clip;
    }
}

TEST(WhineClip, SingsAtItsFundamental) {
    // The engine's pitch follows the revs and the whine's too: a clear tone, well
    // above the engine's, so the two are heard apart.
    const AudioClip* whine = AudioClip::find("whine");
    ASSERT_NE(whine, nullptr);
    // The floor is raised from 40 to 200 Hz, which keeps slower repetitions in the loop from being
    // taken for the tone.
    double hz = fundamentalHz(whine->samples().subspan(0, 8192), whine->sampleRate(), 200, 2000);
    EXPECT_NEAR(hz, kWhineFundamental, 2.0);
}

TEST(EngineClip, TheOutboardHumsAtItsOwnHigherFundamental) {
    const AudioClip* outboard = AudioClip::find("outboard");
    ASSERT_NE(outboard, nullptr);
    double hz = fundamentalHz(outboard->samples().subspan(0, 8192), outboard->sampleRate());
    EXPECT_NEAR(hz, kOutboardFundamental, 0.5);
    EXPECT_GT(kOutboardFundamental, kEngineFundamental * 1.2f);
}

TEST(SplashClip, StrikesAtOnceAndDiesAway) {
    const AudioClip* splash = AudioClip::find("splash");
    ASSERT_NE(splash, nullptr);
    const auto samples = splash->samples();
    // A tenth of a second in samples. The table above requires at least 0.4 seconds of this clip,
    // so the first and last stretches do not overlap.
    const std::size_t tenth = static_cast<std::size_t>(splash->sampleRate() / 10);
    const float first = rms(samples.subspan(0, tenth));
    const float last = rms(samples.subspan(samples.size() - tenth, tenth));
    // Four times the rms is a drop of about 12 dB.
    EXPECT_GT(first, 4 * last) << "loudest at the impact, quiet at the end";
}

TEST(ClipLibrary, FindsClipsByNameAndAddsNewOnes) {
    EXPECT_EQ(AudioClip::find("no such clip"), nullptr);
    for (const char* name : {"engine", "skid", "coin", "click", "music"}) {
        const AudioClip* c = AudioClip::find(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->name(), name);
    }

    // The library outlives this test within the process, so the added clips use a name of their
    // own and leave the built-in ones findable. The length is 100 / 8000 = 0.0125 seconds.
    const AudioClip& first = AudioClip::add("library test tone", std::vector<float>(100, 0.25f), 8000);
    EXPECT_EQ(AudioClip::find("library test tone"), &first);
    EXPECT_FLOAT_EQ(first.length(), 100.0f / 8000.0f);

    // A second clip of the same name takes over look-ups; the first stays valid.
    const AudioClip& second = AudioClip::add("library test tone", std::vector<float>(50, 0.5f), 8000);
    // Look-up is checked by address, and first is read again afterwards because voices may still
    // hold a pointer to a replaced clip.
    EXPECT_EQ(AudioClip::find("library test tone"), &second);
    EXPECT_EQ(first.samples().size(), 100u);
    auto names = AudioClip::names();
    // Two clips were added under this name, yet it is listed once.
    EXPECT_EQ(std::count(names.begin(), names.end(), "library test tone"), 1);
}

}  // namespace
}  // namespace greenlight
