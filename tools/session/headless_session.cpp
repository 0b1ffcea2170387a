/*
 * Sets up a game engine with its own input devices and progress store, and steps it by a fixed
 * 1/60 s a frame. The constructor points process-wide settings (log sink, current store, current
 * input) at this object's members before it builds the engine and loop, so sessions should not
 * overlap in one process.
 */
#include "session/headless_session.hpp"

#include <stdlib.h>

#include "engine/app/engine_types.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/time.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/ui_system.hpp"
#include "register_game.hpp"

namespace greenlight::tools {

namespace fs = std::filesystem;

namespace {

fs::path freshFolder() {
    // mkdtemp creates the folder and writes its unique name over the X's in place.
    std::string pattern = (fs::temp_directory_path() / "greenlight-session-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return fs::temp_directory_path() / "greenlight-session";
    return pattern;
}

}  // namespace

HeadlessSession::HeadlessSession(const fs::path& contentDir)
    : dataDir_(freshFolder()), store_(ProgressStore::open(dataDir_ / "progress.db").store) {
    registerEngineTypes(ComponentRegistry::global());
    registerGameTypes(ComponentRegistry::global());
    setLogSink([this](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors_.emplace_back(line);
        if (level == LogLevel::Warning) ++warnings_;
    });
    setCurrentProgressStore(&store_);
    InputDevices::setCurrent(&input_);
    UiSystem::setScreenSize({1280, 720});
    Time::reset();
    engine_ = std::make_unique<Engine>(contentDir);
    engine_->setReproducibleLoads(true);
    loop_ = std::make_unique<FrameLoop>(*engine_, input_);
}

HeadlessSession::~HeadlessSession() {
    // The loop was built on the engine, so it goes first. The process-wide pointers and the sink,
    // which captures this, are cleared before the members they refer to are destroyed.
    loop_.reset();
    engine_.reset();
    InputDevices::setCurrent(nullptr);
    setCurrentProgressStore(nullptr);
    setLogSink({});
    std::error_code ignored;
    fs::remove_all(dataDir_, ignored);
}

std::string HeadlessSession::load(int index) {
    auto loaded = engine_->loadScene(index);
    return loaded ? std::string() : loaded.error().describe();
}

void HeadlessSession::frame() {
    loop_->runFrame(kFrame);
    // Takes up a load error left by the frame, as no caller of load() would see it.
    if (Status load = engine_->takeLoadError(); !load) errors_.push_back(load.error().describe());
}

}  // namespace greenlight::tools
