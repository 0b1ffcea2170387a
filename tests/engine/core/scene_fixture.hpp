#pragma once

// Scenes built in code for the core tests: a component that writes every hook it gets
// into a journal, a service that notes its physics steps, log capture, and an engine
// over an empty content folder.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "support/temp_dir.hpp"

namespace greenlight::testing {

// What happened, in order: "<label>.<hook>" for component hooks, free text for the rest.
struct Journal {
    std::vector<std::string> lines;

    void note(std::string line) { lines.push_back(std::move(line)); }
    // Returns what was noted since the last take.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

// Records each hook; an action set for a hook runs inside it after the record.
class Probe : public Component {
public:
    using Action = std::function<void(Probe&)>;

    Probe(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

    const std::string& label() const { return label_; }
    void note(std::string_view what) { journal_->note(label_ + "." + std::string(what)); }

    Action whenAwake, whenStart, whenFixedUpdate, whenUpdate, whenLateUpdate, whenDestroy;

    void awake() override { hook("awake", whenAwake); }
    void onEnable() override { note("onEnable"); }
    void onDisable() override { note("onDisable"); }
    void start() override { hook("start", whenStart); }
    void fixedUpdate() override { hook("fixedUpdate", whenFixedUpdate); }
    void update() override { hook("update", whenUpdate); }
    void lateUpdate() override { hook("lateUpdate", whenLateUpdate); }
    void onDestroy() override { hook("onDestroy", whenDestroy); }

private:
    void hook(std::string_view name, const Action& action) {
        note(name);
        if (action) action(*this);
    }
    Journal* journal_;
    std::string label_;
};

// Notes each physics step it takes part in.
class StepService : public SceneService {
public:
    explicit StepService(Scene&) {}
    Journal* journal = nullptr;
    int steps = 0;
    void fixedStep(float) override {
        ++steps;
        if (journal) journal->note("service.step");
    }
};

// Collects formatted log lines for the lifetime of the capture.
class LogCapture {
public:
    LogCapture() {
        setLogSink([this](LogLevel level, std::string_view line) {
            entries.push_back({level, std::string(line)});
        });
    }
    ~LogCapture() { setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Entry {
        LogLevel level;
        std::string line;
    };
    std::vector<Entry> entries;

    int count(LogLevel level) const {
        int n = 0;
        for (auto& e : entries) n += e.level == level;
        return n;
    }
};

// An engine over an empty content folder; scenes are built in code.
class EngineTest : public ::testing::Test {
protected:
    Journal journal;  // before the engine: its teardown hooks still write here
    TempDir contentDir;
    Engine engine{contentDir.path()};

    Scene& scene() { return engine.scene(); }

    // Builds a scene that is not yet live and hands it to the engine, which awakes it.
    Scene& load(const std::function<void(Scene&)>& build, std::string name = "built") {
        auto s = std::make_unique<Scene>(std::move(name));
        build(*s);
        engine.setScene(std::move(s));
        return engine.scene();
    }

    Probe& probe(SceneObject& object, std::string label) {
        return object.addComponent<Probe>(journal, std::move(label));
    }

    void frame(float dt = Time::kFixedStep) { engine.runFrame(dt); }
    void frames(int n, float dt = Time::kFixedStep) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }
};

}  // namespace greenlight::testing
