/*
 * Stands in for a window when there is none: no events arrive, polling never ends the run, and
 * present and finish stay empty.
 */
#include "engine/app/frontend.hpp"

namespace greenlight {
namespace {

class HeadlessFrontend final : public Frontend {
public:
    bool pollEvents(InputDevices&) override { return true; }
    double measuredFrameTime() override { return 1.0 / 60.0; }
};

}  // namespace

std::unique_ptr<Frontend> makeHeadlessFrontend() { return std::make_unique<HeadlessFrontend>(); }

}  // namespace greenlight
