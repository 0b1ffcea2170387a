#include "engine/core/engine.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>
#include <string>
#include <thread>
#include <utility>

#include "engine/core/engine_context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_description.hpp"
#include "engine/core/time.hpp"

namespace greenlight {

namespace {

// The running engine, kept in the context.
struct CurrentEngine {
    Engine* engine = nullptr;
};
Engine*& currentEngine() { return EngineContext::instance().state<CurrentEngine>().engine; }

// Parsing ends at this share of a background load's progress; building and awaking
// the scene on the main thread take it to 1.
constexpr float kParsedProgress = 0.9f;

// Frame times are sums of floats; a step due "exactly now" must not slip a frame.
constexpr float kStepTolerance = 1e-6f;

using ParseResult = Result<std::shared_ptr<const SceneDescription>>;

// Content code reports bad files as values; anything it throws still must not take
// the game down (least of all on the loading thread).
ParseResult parseScene(const ContentLibrary& content, const std::filesystem::path& file,
                       const LoadProgress& progress) {
    try {
        return content.parseScene(file, progress);
    } catch (const std::exception& e) {
        ContentError error;
        error.file = file.string();
        error.message = e.what();
        return error;
    }
}

Result<std::unique_ptr<Scene>> buildScene(const ContentLibrary& content, const SceneDescription& description,
                                          int buildIndex) {
    try {
        return content.buildScene(description, buildIndex);
    } catch (const std::exception& e) {
        ContentError error;
        error.message = e.what();
        return error;
    }
}

}  // namespace

struct Engine::PendingLoad {
    int buildIndex = -1;
    std::filesystem::path file;
    std::shared_ptr<LoadHandle::State> state = std::make_shared<LoadHandle::State>();
    // Written by the worker before `parsed` turns true; read by the main thread after.
    std::optional<ParseResult> result;
    std::atomic<bool> parsed{false};
    std::thread worker;
    std::chrono::steady_clock::time_point requestedAt = std::chrono::steady_clock::now();

    ~PendingLoad() {
        if (worker.joinable()) worker.join();
    }

    LoadProgress progressSink() const {
        return [state = state](float p) {
            float scaled = std::clamp(p, 0.0f, 1.0f) * kParsedProgress;
            if (scaled > state->progress.load()) state->progress = scaled;
        };
    }
};

Engine::Engine(std::filesystem::path contentRoot)
    : content_(std::move(contentRoot)), scene_(std::make_unique<Scene>()) {
    assert(!currentEngine() && "one engine at a time");
    currentEngine() = this;
    Time::reset();
    scene_->awakeAll();
}

Engine::~Engine() {
    retirePendingLoad();
    retired_.clear();   // joins the loading threads
    setScene(nullptr);  // the scene's hooks may still reach the engine through scenes::
    scene_.reset();
    if (currentEngine() == this) currentEngine() = nullptr;
}

Engine* Engine::current() { return currentEngine(); }

Status Engine::loadScene(int buildIndex) {
    auto path = content_.scenePath(buildIndex);
    if (!path) return path.error();
    return loadSceneFile(path.value(), buildIndex);
}

Status Engine::loadSceneFile(const std::filesystem::path& file, int buildIndex) {
    return startParsedScene(parseSceneFile(file), buildIndex);
}

Engine::ParsedScene Engine::parseSceneFile(const std::filesystem::path& file) const {
    return parseScene(content_, file, {});
}

Status Engine::startParsedScene(const ParsedScene& parsed, int buildIndex) {
    retirePendingLoad();
    if (!parsed) return parsed.error();
    auto built = buildScene(content_, *parsed.value(), buildIndex);
    if (!built) return built.error();
    setScene(std::move(built.value()));
    activeFile_ = parsed.value()->file;
    return {};
}

void Engine::setScene(std::unique_ptr<Scene> scene) {
    if (!scene) scene = std::make_unique<Scene>();
    // The old scene's onDestroy hooks already see the new one as active.
    std::unique_ptr<Scene> old = std::exchange(scene_, std::move(scene));
    activeFile_.clear();
    old.reset();
    ++sceneSwitches_;
    fixedPhaseSeconds_ = 0;
    activeSceneRequestedAt_.reset();
    scene_->awakeAll();
}

void Engine::requestSceneLoad(int buildIndex) { beginLoad(buildIndex, false); }

void Engine::requestSceneReload() {
    const int index = scene_->buildIndex();
    if (index >= 0 || activeFile_.empty()) {
        requestSceneLoad(index);
        return;
    }
    retirePendingLoad();
    pending_ = std::make_unique<PendingLoad>();
    pending_->file = activeFile_;
}

LoadHandle Engine::loadSceneAsync(int buildIndex) { return beginLoad(buildIndex, true); }

LoadHandle Engine::beginLoad(int buildIndex, bool background) {
    retirePendingLoad();
    auto load = std::make_unique<PendingLoad>();
    load->buildIndex = buildIndex;
    LoadHandle handle(load->state);
    auto path = content_.scenePath(buildIndex);
    if (!path) {
        load->result.emplace(path.error());
        load->parsed = true;
    } else {
        load->file = path.value();
        if (background) {
            PendingLoad* raw = load.get();  // joined before it is freed
            raw->worker = std::thread([this, raw] {
                raw->result.emplace(parseScene(content_, raw->file, raw->progressSink()));
                raw->parsed.store(true, std::memory_order_release);
            });
        }
    }
    pending_ = std::move(load);
    return handle;
}

bool Engine::backgroundLoadPending() const { return pending_ && pending_->worker.joinable(); }

bool Engine::backgroundLoadParsed() const {
    return backgroundLoadPending() && pending_->parsed.load(std::memory_order_acquire);
}

void Engine::retirePendingLoad() {
    if (!pending_) return;
    pending_->state->failed = true;
    pending_->state->done = true;
    if (pending_->worker.joinable() && !pending_->parsed.load(std::memory_order_acquire))
        retired_.push_back(std::move(pending_));
    pending_.reset();
}

void Engine::failLoad(PendingLoad& load, ContentError error) {
    logError("cannot load scene " + std::to_string(load.buildIndex) + ": " + error.describe());
    loadError_ = std::move(error);
    load.state->failed = true;
    load.state->done = true;
}

void Engine::runFrame(float unscaledDt) {
    Time::beginFrame(unscaledDt);
    // Components added since the last start phase (by a load, a late update, the host's
    // input handling) start before their first physics step.
    profile_.time(FramePhase::Start, [&] { scene_->startPhase(); });
    profile_.time(FramePhase::Physics, [&] { runPhysicsSteps(); });
    profile_.time(FramePhase::Start, [&] { scene_->startPhase(); });
    profile_.time(FramePhase::Update, [&] { scene_->updatePhase(); });
    profile_.time(FramePhase::Routines, [&] { scene_->frameRoutinePhase(); });
    profile_.time(FramePhase::Scheduled, [&] { scene_->schedulePhase(); });
    profile_.time(FramePhase::LateUpdate, [&] { scene_->lateUpdatePhase(); });
    profile_.time(FramePhase::Destroy, [&] { scene_->destroyPhase(); });
    profile_.time(FramePhase::SceneSwitch, [&] { switchToPendingScene(); });
}

void Engine::runPhysicsSteps() {
    accumulator_ += Time::deltaTime();
    int steps = 0;
    const auto stepsFrom = std::chrono::steady_clock::now();
    while (accumulator_ + kStepTolerance >= Time::kFixedStep && steps < Time::kMaxStepsPerFrame) {
        Time::beginFixedStep();
        scene_->fixedPhase(Time::kFixedStep);
        Time::endFixedStep();
        accumulator_ -= Time::kFixedStep;
        ++steps;
    }
    if (steps > 0)
        fixedPhaseSeconds_ +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - stepsFrom).count();
    // After a stall the rest is dropped rather than caught up in later frames.
    if (accumulator_ >= Time::kFixedStep) accumulator_ = std::fmod(accumulator_, Time::kFixedStep);
}

void Engine::switchToPendingScene() {
    std::erase_if(retired_, [](const std::unique_ptr<PendingLoad>& l) { return l->parsed.load(); });
    if (!pending_) return;
    if (!pending_->parsed.load(std::memory_order_acquire)) {
        if (pending_->worker.joinable()) {
            // Still parsing in the background: a later frame switches, unless the run
            // must not depend on how fast this machine parses.
            if (!reproducibleLoads_) return;
        } else {
            pending_->result.emplace(parseScene(content_, pending_->file, pending_->progressSink()));
            pending_->parsed = true;
        }
    }
    if (pending_->worker.joinable()) pending_->worker.join();

    // Taken out first: the new scene's awake hooks may already ask for another load.
    std::unique_ptr<PendingLoad> load = std::move(pending_);
    ParseResult& parsed = *load->result;
    if (!parsed) return failLoad(*load, parsed.error());
    auto built = buildScene(content_, *parsed.value(), load->buildIndex);
    if (!built) return failLoad(*load, built.error());
    setScene(std::move(built.value()));
    activeFile_ = load->file;
    activeSceneRequestedAt_ = load->requestedAt;
    load->state->progress = 1.0f;
    load->state->done = true;
}

Status Engine::takeLoadError() { return std::exchange(loadError_, Status{}); }

// ---- scenes:: ----

namespace {

Engine* engineFor(const char* what) {
    Engine* e = Engine::current();
    if (!e) logError(std::string(what) + ": no engine is running");
    return e;
}

}  // namespace

void scenes::load(int buildIndex) {
    if (Engine* e = engineFor("scenes::load")) e->requestSceneLoad(buildIndex);
}

void scenes::reload() {
    if (Engine* e = engineFor("scenes::reload")) e->requestSceneReload();
}

LoadHandle scenes::loadAsync(int buildIndex) {
    Engine* e = engineFor("scenes::loadAsync");
    return e ? e->loadSceneAsync(buildIndex) : LoadHandle();
}

int scenes::activeIndex() {
    Engine* e = Engine::current();
    return e ? e->scene().buildIndex() : -1;
}

int scenes::count() {
    Engine* e = Engine::current();
    return e ? e->content().sceneCount() : 0;
}

Scene& scenes::active() {
    Engine* e = Engine::current();
    assert(e && "scenes::active() needs a running engine");
    return e->scene();
}

void quitApplication() {
    if (Engine* e = engineFor("quitApplication")) e->requestQuit();
}

}  // namespace greenlight
