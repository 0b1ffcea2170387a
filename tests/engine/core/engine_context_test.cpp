/*
 * Changes the time scale, the screen size and a typed state, resets the engine context, and checks
 * that all three return to their defaults while a registered component type stays and the reset
 * hook runs once.
 */
#include "engine/core/engine_context.hpp"

#include <gtest/gtest.h>

#include "engine/core/reflection.hpp"
#include "engine/core/screen.hpp"
#include "engine/core/time.hpp"

namespace greenlight {
namespace {

int gHookRuns = 0;
const ResetHook kCountsResets{[] { ++gHookRuns; }};

struct Counter {
    int value = 7;
};

struct Kept : Component {
    static void reflect(TypeBuilder<Kept>&) {}
};

TEST(EngineContext, AResetPutsEveryStateBackButKeepsTheRegisteredTypesAndRunsTheHooks) {
    EngineContext& context = EngineContext::instance();
    ComponentRegistry::global().add<Kept>("KeptAcrossResets");
    Time::setTimeScale(0);
    screen::setSize({640, 480});
    context.state<Counter>().value = 1;
    // Other resets in the same process may have run the hook already, so only the difference is
    // checked.
    const int runsBefore = gHookRuns;

    context.reset();

    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(screen::size().x, 1280);
    EXPECT_EQ(context.state<Counter>().value, 7) << "made afresh with its defaults";
    EXPECT_NE(ComponentRegistry::global().find("KeptAcrossResets"), nullptr);
    EXPECT_EQ(gHookRuns, runsBefore + 1);
}

}  // namespace
}  // namespace greenlight
