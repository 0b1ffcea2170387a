/*
 * Loads scenes from files in a temporary content folder and checks when the switch happens, what
 * the old scene still gets to do, and how failures are reported. Three ways are covered: a load
 * that switches at once, a request carried out at the end of a frame, and a load on a background
 * thread that is followed through a handle. The scene files name a component registered here by
 * type, and its hook lines in the journal show the order of teardown and awakening. The fixture
 * writes the files before it creates the engine, and takes the engine down before it detaches the
 * journal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/core/reflection.hpp"
#include "scene_fixture.hpp"

namespace greenlight::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Made by the scene loader, so it reaches the test's journal through a static.
struct LoadProbe : Component {
    // Shared by all instances and null outside the fixture's lifetime, which is why note() checks
    // it.
    static inline Journal* journal = nullptr;
    // Replaced by the value in the scene file. The tests expect "car.awake", so the loader has to
    // fill in the fields before it calls awake.
    std::string label = "probe";

    void note(const char* hook) {
        if (journal) journal->note(label + "." + hook);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void onDisable() override { note("onDisable"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDestroy() override { note("onDestroy"); }
    // Reached by its reflected name through schedule(), not by a direct call.
    void Later() { note("Later"); }

    static void reflect(TypeBuilder<LoadProbe>& t) {
        t.field("label", &LoadProbe::label).operation("Later", &LoadProbe::Later);
    }
};
// Runs during static initialisation, so the type name is known before a test loads a file. The
// reference is never read, hence the attribute.
[[maybe_unused]] const ComponentType& kLoadProbeType =
    ComponentRegistry::global().add<LoadProbe>("LoadProbe");

// Never finishes by itself, so once the scene it belongs to is replaced, another "old.routine"
// line would mean it had outlived that scene.
Routine noteEveryFrame(Journal& j) {
    for (;;) {
        co_await nextFrame();
        j.note("old.routine");
    }
}

// Name and label are pasted into the JSON without escaping, so they must not contain quotes or
// backslashes. The extra objects are children of "main" and carry no components, so they make a
// scene larger without adding journal lines.
std::string sceneJson(const std::string& name, const std::string& label, int extraObjects = 0) {
    std::string objects = R"({"id": "main", "name": ")" + name +
                          R"(", "components": [{"type": "LoadProbe", "fields": {"label": ")" + label +
                          R"("}}]})";
    for (int i = 0; i < extraObjects; ++i)
        objects += R"(, {"id": "o)" + std::to_string(i) + R"(", "name": "Filler", "parent": "main"})";
    return R"({"name": ")" + name + R"(", "objects": [)" + objects + "]}";
}

// A content folder with a build list: 0 menu, 1 level, 2 a larger level, 3 a broken file.
class SceneLoadingTest : public ::testing::Test {
protected:
    Journal journal;
    TempDir content;
    // Optional so that the constructor can write the files first and a test can destroy the engine
    // early.
    std::optional<Engine> engine;

    SceneLoadingTest() {
        std::filesystem::create_directories(content / "scenes");
        // The position in this list is the build index that the tests pass to the load calls.
        write("scenes/build_list.json", R"(["menu.json", "level.json", "big.json", "broken.json"])");
        write("scenes/menu.json", sceneJson("Menu", "menu"));
        write("scenes/level.json", sceneJson("Car", "car"));
        write("scenes/big.json", sceneJson("Big", "big", 2000));
        // The text stops in the middle of an object, so the file exists but cannot be parsed.
        write("scenes/broken.json", R"({"name": "Broken", "objects": [ {"id": "a", )");
        LoadProbe::journal = &journal;
        engine.emplace(content.path());
    }
    ~SceneLoadingTest() override {
        // The engine goes first, because the teardown hooks of its scene still write through the
        // static pointer. Resetting does nothing if a test has already done it.
        engine.reset();
        LoadProbe::journal = nullptr;
    }

    // The temporary stream closes at the end of the statement, so the text is on disk when the
    // function returns.
    void write(const char* relative, const std::string& text) { std::ofstream(content / relative) << text; }

    Scene& scene() { return engine->scene(); }
    // Both lookups are dereferenced unchecked: the object must exist and carry a LoadProbe. The
    // reference is good only while that scene is loaded.
    LoadProbe& probeOf(const char* objectName) {
        return *scene().findAny(objectName)->getComponent<LoadProbe>();
    }

    // Runs frames until the handle is done; each frame must agree with the handle on
    // which scene is active. Returns the progress seen after each frame.
    std::vector<float> runUntilDone(const LoadHandle& handle, int expectedIndex, int oldIndex) {
        // Starts with the progress before any frame, so the result is never empty, even for a
        // handle that is already done.
        std::vector<float> seen{handle.progress()};
        // Bounds the wait if the load never completes. Running out of time is not reported here,
        // so callers check the handle afterwards.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!handle.isDone() && std::chrono::steady_clock::now() < deadline) {
            engine->runFrame(Time::kFixedStep);
            seen.push_back(handle.progress());
            // A failed load is done too but leaves the old scene active, so being done is not
            // enough to expect the new index.
            EXPECT_EQ(scene().buildIndex(), handle.isDone() && !handle.failed() ? expectedIndex : oldIndex);
            std::this_thread::yield();
        }
        return seen;
    }
};

TEST_F(SceneLoadingTest, LoadSceneReplacesTheSceneAtOnce) {
    ASSERT_TRUE(engine->loadScene(1).ok());
    EXPECT_EQ(scene().buildIndex(), 1);
    EXPECT_EQ(scenes::activeIndex(), 1);
    EXPECT_EQ(scenes::count(), 4);
    ASSERT_NE(scene().find("Car"), nullptr);
    // Loading outside a frame brings the new scene as far as onEnable and no further.
    EXPECT_THAT(journal.take(), ElementsAre("car.awake", "car.onEnable"));
    ASSERT_TRUE(engine->loadScene(0).ok());
    EXPECT_THAT(journal.take(), ElementsAre("car.onDisable", "car.onDestroy", "menu.awake", "menu.onEnable"));
}

TEST_F(SceneLoadingTest, AFailedLoadReportsWhatIsWrongAndKeepsTheScene) {
    ASSERT_TRUE(engine->loadScene(0).ok());
    auto missing = engine->loadScene(9);
    ASSERT_FALSE(missing.ok());
    EXPECT_THAT(missing.error().describe(), HasSubstr("no scene 9"));
    auto broken = engine->loadScene(3);
    ASSERT_FALSE(broken.ok());
    EXPECT_THAT(broken.error().describe(), HasSubstr("broken.json"));
    EXPECT_EQ(scene().buildIndex(), 0);
    EXPECT_NE(scene().find("Menu"), nullptr);
}

TEST_F(SceneLoadingTest, ARequestedLoadSwitchesAfterTheDestroyPhaseAndDropsTheOldScenesWork) {
    ASSERT_TRUE(engine->loadScene(0).ok());
    LoadProbe& menu = probeOf("Menu");
    SceneObject& doomed = scene().createObject("Doomed");
    // The label is set after the component was added, so anything noted while adding it carries
    // the default label; the take() below discards that.
    doomed.addComponent<LoadProbe>().label = "doomed";
    menu.startRoutine(noteEveryFrame(journal));
    menu.schedule("Later", 0.5f);
    // Changed from the default to show further down that the time scale belongs to the engine's
    // clock and survives the switch.
    Time::setTimeScale(0.5f);
    engine->runFrame(Time::kFixedStep);
    journal.take();

    // Both requests are pending when the frame begins. The expected order has "doomed" torn down
    // by the destroy phase, before the switch, so the teardown of the old scene does not reach it
    // a second time.
    scene().destroy(doomed);
    scenes::load(1);
    EXPECT_EQ(scene().buildIndex(), 0);  // nothing switches inside the frame
    engine->runFrame(Time::kFixedStep);
    EXPECT_THAT(journal.take(),
                ElementsAre("old.routine", "menu.lateUpdate", "doomed.onDisable", "doomed.onDestroy",
                            "menu.onDisable", "menu.onDestroy", "car.awake", "car.onEnable"));
    EXPECT_EQ(scene().buildIndex(), 1);
    EXPECT_EQ(Time::timeScale(), 0.5f);
    // Frames for the new scene, in which leftovers of the old one could show. LoadProbe notes no
    // update or start, so lateUpdate is the one line expected.
    for (int i = 0; i < 100; ++i) engine->runFrame(Time::kFixedStep);
    for (const std::string& line : journal.take()) EXPECT_EQ(line, "car.lateUpdate");  // no routine, no Later
}

TEST_F(SceneLoadingTest, BackgroundLoadIsDoneOnlyOnceTheNewSceneIsActive) {
    ASSERT_TRUE(engine->loadScene(0).ok());
    journal.take();
    LoadHandle handle = scenes::loadAsync(2);
    EXPECT_FALSE(handle.isDone());
    EXPECT_LT(handle.progress(), 1.0f);
    std::vector<float> seen = runUntilDone(handle, 2, 0);
    ASSERT_TRUE(handle.isDone());
    EXPECT_FALSE(handle.failed());
    EXPECT_EQ(seen.back(), 1.0f);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
    // A progress of 1.0 is reserved for the completed switch: each value before the last stays
    // below it, even when the file is already parsed.
    for (std::size_t i = 0; i + 1 < seen.size(); ++i) EXPECT_LT(seen[i], 1.0f);
    EXPECT_EQ(scene().name(), "Big");
    // The "main" object plus 2000 fillers.
    EXPECT_EQ(scene().objects().size(), 2001u);
    // The old scene ran to the end of its last frame before the new one woke.
    auto lines = journal.take();
    // Needed before the next statement, where end() - 4 would be undefined on a shorter list.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_THAT(std::vector<std::string>(lines.end() - 4, lines.end()),
                ElementsAre("menu.onDisable", "menu.onDestroy", "big.awake", "big.onEnable"));
    EXPECT_TRUE(engine->takeLoadError().ok());
}

// What the window's pacing watches to start the switching frame at once: a background
// load is pending from the request until its switch and parsed once its thread is done;
// a load asked for between frames (parsed in the switching frame) is neither.
TEST_F(SceneLoadingTest, ABackgroundLoadIsPendingUntilItsSwitchAndParsedOnceItsThreadIsDone) {
    ASSERT_TRUE(engine->loadScene(0).ok());
    EXPECT_FALSE(engine->backgroundLoadPending());
    LoadHandle handle = scenes::loadAsync(2);
    EXPECT_TRUE(engine->backgroundLoadPending());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waits without running a frame, so the thread can finish but no switch can take place. That
    // separates "parsed" from "done".
    while (!engine->backgroundLoadParsed() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(engine->backgroundLoadParsed());
    EXPECT_TRUE(engine->backgroundLoadPending());
    EXPECT_FALSE(handle.isDone()) << "parsed is not yet switched";
    engine->runFrame(Time::kFixedStep);
    EXPECT_TRUE(handle.isDone());
    EXPECT_EQ(scene().buildIndex(), 2);
    EXPECT_FALSE(engine->backgroundLoadPending());
    EXPECT_FALSE(engine->backgroundLoadParsed());

    scenes::load(1);
    EXPECT_FALSE(engine->backgroundLoadPending());
    EXPECT_FALSE(engine->backgroundLoadParsed());
    engine->runFrame(Time::kFixedStep);
    EXPECT_EQ(scene().buildIndex(), 1);
}

TEST_F(SceneLoadingTest, AReproducibleRunSwitchesAtTheEndOfTheFrameThatAskedForTheLoad) {
    ASSERT_TRUE(engine->loadScene(0).ok());
    // In this mode the frame has to wait for the loading thread, so one frame is enough however
    // long parsing takes, and the result does not depend on thread timing.
    engine->setReproducibleLoads(true);
    LoadHandle handle = scenes::loadAsync(2);  // the large scene: it cannot parse in no time
    EXPECT_FALSE(handle.isDone());
    engine->runFrame(Time::kFixedStep);
    ASSERT_TRUE(handle.isDone());
    EXPECT_FALSE(handle.failed());
    EXPECT_EQ(handle.progress(), 1.0f);
    EXPECT_EQ(scene().name(), "Big");
}

TEST_F(SceneLoadingTest, AFailedBackgroundLoadKeepsTheSceneAndLeavesAnError) {
    ASSERT_TRUE(engine->loadScene(0).ok());
    LogCapture log;
    LoadHandle broken = scenes::loadAsync(3);
    runUntilDone(broken, 3, 0);
    ASSERT_TRUE(broken.isDone());
    EXPECT_TRUE(broken.failed());
    EXPECT_EQ(scene().buildIndex(), 0);
    Status error = engine->takeLoadError();
    ASSERT_FALSE(error.ok());
    EXPECT_THAT(error.error().describe(), HasSubstr("broken.json"));
    EXPECT_TRUE(engine->takeLoadError().ok());  // taken once
    EXPECT_EQ(log.count(LogLevel::Error), 1);

    // An index outside the build list also yields a usable handle, one that ends as failed,
    // instead of an error at the call.
    LoadHandle missing = scenes::loadAsync(40);
    runUntilDone(missing, 40, 0);
    EXPECT_TRUE(missing.failed());
    ASSERT_FALSE(engine->takeLoadError().ok());
}

TEST_F(SceneLoadingTest, ANewerRequestReplacesAPendingOne) {
    ASSERT_TRUE(engine->loadScene(0).ok());
    LoadHandle first = scenes::loadAsync(2);
    LoadHandle second = scenes::loadAsync(1);
    // The replaced request counts as done and failed at once, so code polling its handle stops.
    // Being replaced is not a load error, as the last check shows.
    EXPECT_TRUE(first.isDone());
    EXPECT_TRUE(first.failed());
    runUntilDone(second, 1, 0);
    EXPECT_FALSE(second.failed());
    EXPECT_EQ(scene().buildIndex(), 1);
    EXPECT_TRUE(engine->takeLoadError().ok());
}

TEST_F(SceneLoadingTest, DestroyingTheEngineWaitsForItsLoadingThread) {
    LoadHandle handle = scenes::loadAsync(2);
    engine.reset();  // would terminate the program if the thread were left running
    EXPECT_EQ(Engine::current(), nullptr);
    // The handle is read after the engine is gone, so the state behind it cannot live inside the
    // engine.
    EXPECT_TRUE(handle.isDone());  // it will never finish: waiting on it must not hang
    EXPECT_TRUE(handle.failed());
}

}  // namespace
}  // namespace greenlight::testing
