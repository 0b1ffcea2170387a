// The main of every test executable that runs engine code: each test starts from the
// state a run starts in, whatever the tests before it left behind.

#include <gtest/gtest.h>

#include "engine/core/engine_context.hpp"

namespace {

class StartFromAFreshContext final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { greenlight::EngineContext::instance().reset(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new StartFromAFreshContext);
    return RUN_ALL_TESTS();
}
