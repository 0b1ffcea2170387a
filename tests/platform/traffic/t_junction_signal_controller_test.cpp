// The T-junction controller's cycle through the lamp operations every controller uses:
// through road, side road, pedestrians, each with its flicker and red hold.

#include "platform/traffic/t_junction_signal_controller.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "traffic_rig.hpp"

namespace greenlight::testing {
namespace {

using ::testing::ElementsAreArray;

// A head that writes down each operation with the time it came.
class RecordingHead : public SignalHead {
public:
    // Belongs to the fixture and must be set before the first lamp operation, because note writes
    // through it unchecked.
    std::vector<std::string>* log = nullptr;
    void note(const char* op, bool on) {
        char t[16];
        // Two decimals are enough to tell frames of 0.02 s apart, and give text that can be
        // compared exactly.
        std::snprintf(t, sizeof t, "%.2f", static_cast<double>(Time::time()));
        log->push_back(std::string(t) + " " + object().name() + " " + op + (on ? "+" : "-"));
    }
    void ChangeRed(bool s) override { note("red", s); }
    void ChangeGreen(bool s) override { note("green", s); }
    void ChangeGreenEmission(bool s) override { note("glow", s); }
    void ChangeYellow(bool s) override { note("yellow", s); }
    void ChangeArrow(bool s) override { note("arrow", s); }
    void ChangeArrowEmission(bool s) override { note("arrowglow", s); }
};

class TJunctionTest : public TrafficRig {
protected:
    std::vector<std::string> log;
    Ref<SignalHead> head(const std::string& name, Scene& s) {
        auto& h = s.createObject(name).addComponent<RecordingHead>();
        h.log = &log;
        return Ref<SignalHead>(h);
    }
};

TEST_F(TJunctionTest, RunsTheThroughRoadTheSideRoadAndThePedestrians) {
    Time::reset();
    // Built apart from the engine, so that the heads and timings are all in place before the scene
    // starts running in setScene below.
    auto built = std::make_unique<Scene>("junction");
    auto& c = built->createObject("Junction").addComponent<TJunctionSignalController>();
    c.mainRoadLights = {head("main", *built)};
    c.sideRoadLights = {head("side", *built)};
    c.peopleLights = {head("walk", *built)};
    c.sideRoadArrow = true;
    c.mainRoadArrow = false;
    c.yellowTime = 1;
    c.greenTime = 2;
    c.redTime = 1;
    c.peopleTime = 2;
    c.flickRate = 0.5f;
    c.maxFlickCount = 1;
    engine->setScene(std::move(built));
    // The 500th frame falls on 10.00, just before the side road's glow would go off at 10.02,
    // which is why the list ends with its glow coming on.
    for (int i = 0; i < 10 * 50; ++i) loop->runFrame(kFrame);  // 0.02 s frames, to 10 s

    // Order and number must match exactly, also among operations of the same instant. The main
    // road shows how the times add up: green at 1.02, 2 s of greenTime to 3.02, one flickRate of
    // 0.5 to the glow at 3.52, another to its end at 4.02. Yellow then takes 1 s to 5.02 and the
    // red hold 1 s to 6.02, where the side road begins.
    EXPECT_THAT(log, ElementsAreArray<std::string>({
                         "0.00 main red+",    "0.00 side red+",       "0.00 walk red+",  // at creation
                         "0.02 main yellow+",                                            // through road
                         "1.02 main red-",    "1.02 main yellow-",    "1.02 main green+",  "3.52 main glow+",
                         "4.02 main glow-",  // one darkening
                         "4.02 main green-",  "4.02 main yellow+",    "5.02 main yellow-", "5.02 main red+",
                         "6.02 side yellow+",  // side road, with its arrow
                         "7.02 side red-",    "7.02 side yellow-",    "7.02 side green+",  "7.02 side arrow+",
                         "9.52 side glow+",   "9.52 side arrowglow+",
                     }));
}

}  // namespace
}  // namespace greenlight::testing
