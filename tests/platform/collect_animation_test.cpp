/*
 * Checks the flight of a collected icon from a pop position to a counter: where it goes, how it
 * scales, what it credits and when it sounds. A flight needs initialise, then launch, then steps:
 * the pop moves the icon out, then it heads for the counter, shrinking, and on landing credits it
 * and hides. Probe components note the credits and sounds, which reach them through operations
 * registered by name. Time advances one fixed step per frame, so the tests count steps to know
 * which stage a flight is in.
 */
#include "platform/collect/collect_animation.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/app/frame_loop.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/ui/register_ui.hpp"
#include "engine/ui/ui_image.hpp"
#include "platform/collect/register_collect.hpp"
#include "support/temp_dir.hpp"

namespace greenlight {
namespace {

// Stands in for the coin counter: notes what it is credited, and in which step.
struct CreditProbe : Component {
    // A list and not a sum, so that two credits of 25 cannot pass for one of 50.
    std::vector<int> credits;
    void AddItem(int quantity) { credits.push_back(quantity); }
    // The animation is handed just the counter's transform and does not know this type, so the
    // registered name is what lets it find the operation.
    static void reflect(TypeBuilder<CreditProbe>& t) { t.operation("AddItem", &CreditProbe::AddItem); }
};

// Stands in for the effect's controller: counts the collect sounds asked for.
struct SoundProbe : Component {
    int sounds = 0;
    void PlayCollectingSound() { ++sounds; }
    static void reflect(TypeBuilder<SoundProbe>& t) {
        t.operation("PlayCollectingSound", &SoundProbe::PlayCollectingSound);
    }
};

// The two places are 300 apart across and 400 in height, so the flight between them is 500 long.
constexpr Vec3 kPop{300, 500, 0};
constexpr Vec3 kCounter{600, 100, 0};

class CollectAnimationTest : public ::testing::Test {
protected:
    testing::TempDir content;
    // Optional, so that the constructor can register the component types first and build the
    // engine and the loop after that.
    std::optional<Engine> engine;
    InputDevices devices;
    std::optional<FrameLoop> loop;  // the game's frame over the engine and the devices
    Ref<CollectAnimation> icon;
    Ref<CreditProbe> counter;
    Ref<SoundProbe> owner;
    Ref<Transform> pop;

    CollectAnimationTest() {
        ComponentRegistry& registry = ComponentRegistry::global();
        registerUiTypes(registry);
        registerCollectTypes(registry);
        registry.add<CreditProbe>("CreditProbe");
        registry.add<SoundProbe>("SoundProbe");
        engine.emplace(content.path());
        loop.emplace(*engine, devices);
        auto scene = std::make_unique<Scene>("collect");
        SceneObject& popObject = scene->createObject("Pop position");
        popObject.transform().setPosition(kPop);
        pop = &popObject.transform();
        SceneObject& counterObject = scene->createObject("Counter");
        counterObject.transform().setPosition(kCounter);
        counter = &counterObject.addComponent<CreditProbe>();
        owner = &scene->createObject("Controller").addComponent<SoundProbe>();
        SceneObject& iconObject = scene->createObject("Icon");
        // A place and scale unlike those initialise sets, so the tests can see it move the icon to
        // the pop position and bring the scale from 3 to 1.
        iconObject.transform().setPosition({-400, -400, 0});
        iconObject.transform().setLocalScale({3, 3, 3});
        iconObject.addComponent<ui::Image>();
        icon = &iconObject.addComponent<CollectAnimation>();
        engine->setScene(std::move(scene));
        // One frame with the new scene, so the components have started before a test launches
        // anything.
        step();
    }
    ~CollectAnimationTest() override {
        engine.reset();
        // The time scale is global, so a pause must not reach the next test.
        Time::setTimeScale(1);
    }

    void step(int count = 1) {
        for (int i = 0; i < count; ++i) loop->runFrame(Time::kFixedStep);
    }
    void launch(CollectSoundMode sound = CollectSoundMode::NoSound,
                CollectExpansionMode expansion = CollectExpansionMode::Upward) {
        icon->initialise(counter->transform(), *pop, Vec3::zero(), Vec3::one(), sound, expansion, *owner);
        icon->launch();
    }
    // Gives up after limit steps, so a flight that never ends fails the test and does not hang it.
    // True means just that the icon has stopped, which a flight cut short does too; the credits
    // tell whether it landed.
    bool runUntilLanded(int limit = 1000) {
        for (int i = 0; i < limit && icon->isRunning(); ++i) step();
        return !icon->isRunning();
    }
    bool imageShown() { return icon->getComponent<ui::Image>()->enabled(); }
    // Rounded, because the quotient can fall just below a whole number and truncation would then
    // give one step too few.
    int stepsOfPop() { return static_cast<int>(icon->popDuration / Time::kFixedStep + 0.5f); }
};

TEST_F(CollectAnimationTest, AWaitingIconIsHiddenAndNotRunning) {
    EXPECT_FALSE(icon->isRunning());
    EXPECT_FALSE(imageShown());
}

TEST_F(CollectAnimationTest, InitialiseSeatsTheIconAtThePopPosition) {
    icon->initialise(counter->transform(), *pop, Vec3::zero(), Vec3::one(), CollectSoundMode::NoSound,
                     CollectExpansionMode::Upward, *owner);
    EXPECT_EQ(icon->transform().parent(), pop.get());
    EXPECT_EQ(icon->transform().localPosition(), Vec3::zero());
    EXPECT_EQ(icon->transform().localScale(), Vec3::one());
    // Follows from the new parent and the zero offset together.
    EXPECT_EQ(icon->transform().position(), kPop);
    EXPECT_FALSE(icon->isRunning()) << "it runs only once launched";
}

TEST_F(CollectAnimationTest, ALaunchedIconFliesToTheCounterAndCreditsFiftyOnce) {
    launch();
    EXPECT_TRUE(icon->isRunning());
    EXPECT_TRUE(imageShown());
    step();
    EXPECT_TRUE(counter->credits.empty());
    ASSERT_TRUE(runUntilLanded());
    EXPECT_EQ(counter->credits, std::vector<int>{CollectAnimation::kCreditPerIcon});
    EXPECT_EQ(icon->transform().position(), kCounter);
    EXPECT_NEAR(icon->transform().localScale().x, icon->landingScale, 1e-5f);
    EXPECT_FALSE(imageShown());
    // These further steps would bring out a second credit if landing were handled more than once.
    step(50);
    EXPECT_EQ(counter->credits.size(), 1u);
}

TEST_F(CollectAnimationTest, ItShrinksAllTheWayToTheCounter) {
    launch();
    // Gets the pop over first, since the scale is compared only from there to the landing.
    step(stepsOfPop());
    float last = icon->transform().localScale().x;
    int shrinking = 0;
    while (icon->isRunning()) {
        step();
        const float now = icon->transform().localScale().x;
        EXPECT_LE(now, last + 1e-6f);
        // Adds 1 for a step in which the icon got smaller. More than 3 of them means a gradual
        // change and not one jump at the end.
        shrinking += now < last;
        last = now;
    }
    EXPECT_GT(shrinking, 3);
}

struct SoundCase {
    const char* name;
    CollectSoundMode mode;
    int atLaunch;
    // A running total, so AtBeginning expects 1 here as well, and a second sound on landing would
    // make it 2.
    int atLanding;
};

class CollectSoundModes : public CollectAnimationTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(CollectSoundModes, TheSoundPlaysWhenTheModeSays) {
    const SoundCase& c = GetParam();
    launch(c.mode);
    EXPECT_EQ(owner->sounds, c.atLaunch);
    // Two steps past the pop, so a sound tied to the change from pop to flight would show.
    step(stepsOfPop() + 2);
    EXPECT_EQ(owner->sounds, c.atLaunch) << "nothing plays in flight";
    ASSERT_TRUE(runUntilLanded());
    EXPECT_EQ(owner->sounds, c.atLanding);
}

INSTANTIATE_TEST_SUITE_P(Collect, CollectSoundModes,
                         ::testing::Values(SoundCase{"NoSound", CollectSoundMode::NoSound, 0, 0},
                                           SoundCase{"AtBeginning", CollectSoundMode::AtBeginning, 1, 1},
                                           SoundCase{"AtEnd", CollectSoundMode::AtEnd, 0, 1}),
                         [](const ::testing::TestParamInfo<SoundCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CollectAnimationTest, AnUpwardPopRisesWithASidewaysSpread) {
    icon->flySpeed = 0;  // the slowest flight: the icon stays where the pop left it
    std::set<int> sideways;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        // A fixed seed for each launch gives the same six results in each run. The icon is still
        // in the air when it is launched again, and initialise seats it back at the pop position.
        seedRandom(seed);
        launch(CollectSoundMode::NoSound, CollectExpansionMode::Upward);
        step(stepsOfPop());
        const Vec3 at = icon->transform().position();
        EXPECT_NEAR(at.y, kPop.y - icon->popRise, 0.5f) << "up on the screen is -y";
        EXPECT_LE(std::abs(at.x - kPop.x), icon->sidewaysSpread + 0.5f);
        // Cut to whole units, so tiny differences do not count; at least 4 of the 6 launches must
        // differ.
        sideways.insert(static_cast<int>(at.x));
    }
    EXPECT_GT(sideways.size(), 3u) << "the spread is random";
}

TEST_F(CollectAnimationTest, AnExplosionThrowsTheIconOutInARandomDirection) {
    icon->flySpeed = 0;
    std::set<int> directions;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        seedRandom(seed);
        launch(CollectSoundMode::NoSound, CollectExpansionMode::Explosion);
        step(stepsOfPop());
        const Vec3 offset = icon->transform().position() - kPop;
        EXPECT_NEAR(offset.length(), icon->explosionDistance, 0.5f);
        // Grouped by tens of degrees, for example 47 gives 4, so nearly equal directions are not
        // counted apart.
        directions.insert(static_cast<int>(std::atan2(offset.y, offset.x) * kRadToDeg / 10));
    }
    EXPECT_GT(directions.size(), 3u);
}

TEST_F(CollectAnimationTest, ThePausedGameHoldsTheIconInTheAir) {
    launch();
    step(3);
    Time::setTimeScale(0);
    const Vec3 held = icon->transform().position();
    // Frames go on while scaled time stands still; the icon must neither move nor count as landed.
    step(100);
    EXPECT_EQ(icon->transform().position(), held);
    EXPECT_TRUE(icon->isRunning());
    Time::setTimeScale(1);
    EXPECT_TRUE(runUntilLanded());
}

TEST_F(CollectAnimationTest, AFlightCutShortFreesTheIconWithoutCredit) {
    launch();
    step(5);
    // Deactivating ends the flight at once, with no step in between. Activating it again must not
    // resume the old flight, which the 200 steps below would reveal as a credit.
    icon->object().setActive(false);
    EXPECT_FALSE(icon->isRunning());
    EXPECT_FALSE(imageShown());
    icon->object().setActive(true);
    step(200);
    EXPECT_TRUE(counter->credits.empty());
    launch();
    EXPECT_TRUE(runUntilLanded()) << "the icon can fly again";
    EXPECT_EQ(counter->credits.size(), 1u);
}

TEST_F(CollectAnimationTest, ACounterWithoutAddItemIsReportedAndCreditsNothing) {
    std::vector<std::string> errors;
    setLogSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    SceneObject& bare = engine->scene().createObject("Bare counter");
    // The missing operation is reported here, at initialise, and not on landing. The icon can
    // still fly and land; there is just nothing to credit.
    icon->initialise(bare.transform(), *pop, Vec3::zero(), Vec3::one(), CollectSoundMode::NoSound,
                     CollectExpansionMode::Upward, *owner);
    // The sink writes into a local vector, so it is taken off before the first ASSERT, which can
    // leave the function early.
    setLogSink({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Bare counter"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("AddItem"), std::string::npos) << errors[0];
    icon->launch();
    EXPECT_TRUE(runUntilLanded());
    EXPECT_TRUE(counter->credits.empty());
}

TEST_F(CollectAnimationTest, ACounterThatGoesAwayEndsTheFlight) {
    launch();
    step(3);
    engine->scene().destroy(counter->object());
    // By now the pop is over and the icon would be heading for a counter that is gone, so it must
    // have stopped and hidden itself. The test does not use its own counter handle after the
    // destroy.
    step(stepsOfPop() + 1);
    EXPECT_FALSE(icon->isRunning());
    EXPECT_FALSE(imageShown());
}

}  // namespace
}  // namespace greenlight
