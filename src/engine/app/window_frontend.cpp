#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/app/collider_overlay.hpp"
#include "engine/app/content_warmup.hpp"
#include "engine/app/detail/drawable_size.hpp"
#include "engine/app/detail/gamepad_slot.hpp"
#include "engine/app/frame_pacer.hpp"
#include "engine/app/frame_times.hpp"
#include "engine/app/frontend.hpp"
#include "engine/app/host_options.hpp"
#include "engine/app/process_stats.hpp"
#include "engine/app/window_focus.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/frame_profile.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/render/debug_draw.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/pixel_image.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/scene/drawn_pose.hpp"
#include "engine/render/scene/scene_frame.hpp"
#include "engine/render/scene/scene_lighting.hpp"
#include "engine/render/screen_draw_list.hpp"
#include "engine/ui/ui_draw.hpp"
#include "engine/ui/ui_system.hpp"

namespace greenlight {
namespace {

// Extra buttons, such as a mouse's side buttons, give nothing, and the callers then send no button
// event.
std::optional<MouseButton> mouseButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        default:
            return std::nullopt;
    }
}

// A screenshot run draws the same frames whatever the machine's speed.
constexpr double kCaptureFrameTime = 1.0 / 60.0;
// A scene that allows a lower rate while still gets it this long after the last input.
constexpr double kStillAfterSeconds = 1.0;
// A still scene at rest may spend this share of one core, every thread counted: a
// software rasteriser with many threads otherwise spends the machine (and a battery)
// on a sharper turntable that nobody is touching. A touch brings back the full budget.
constexpr double kRestProcessorShare = 0.2;
// Frame times are recorded from this long after a scene's first frame: its first
// frames upload meshes and compile programs, which the load time already counts.
constexpr double kSettleSeconds = 0.5;

using Clock = std::chrono::steady_clock;

double secondsOf(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// What the last frame drew, so that a report shows where a level's drawing goes.
nlohmann::json renderStatsJson(const RenderStats& stats) {
    return {{"drawCalls", stats.drawCalls},
            {"meshBatches", stats.meshBatches},
            {"meshesDrawn", stats.meshesDrawn},
            {"meshesCulled", stats.meshesCulled},
            {"shadowCasters", stats.shadowCasters},
            {"shadowMapDrawn", stats.shadowMapDrawn},
            {"shadowTexelsDrawn", stats.shadowTexelsDrawn},
            {"triangles", stats.triangles},
            {"scenePixels", {stats.scenePixels.width, stats.scenePixels.height}}};
}

RendererSettings rendererSettings(const HostOptions& options) {
    RendererSettings settings;
    settings.keepFrame = options.screenshot.has_value();
    // A capture must look the same on every machine: nothing follows the frame time.
    if (options.screenshot) {
        settings.quality = options.quality.value_or(Quality::High);
        return settings;
    }
    settings.quality = options.quality.value_or(Quality::High);
    settings.automaticQuality = !options.quality;
    settings.dynamicResolution = true;
    return settings;
}

double displayRefreshHz(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

// Without a display a window cannot open; a screenshot still can be drawn, into SDL's
// offscreen driver on Mesa's software renderer, which is how CI captures frames.
bool startVideo(bool capturing) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
    // Copied now, because the second SDL_Init below can replace SDL's error text and the message
    // reports both failures.
    const std::string why = SDL_GetError();
    if (capturing) {
        // Over any driver named in SDL_VIDEODRIVER, which is the one that just failed.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
        std::cerr << "greenlight: cannot start the video system (" << why
                  << "), nor SDL's offscreen driver for the screenshot: " << SDL_GetError() << "\n";
        return false;
    }
    std::cerr << "greenlight: no display to open the game window on (" << why
              << ").\nRun it on a desktop, use --headless to play without a window, or add --screenshot FILE "
                 "to draw frames offscreen.\n";
    return false;
}

// Goes through SDL's key name in lower case, so that window keys and timeline keys share the one
// table behind keyFromName: SDLK_SPACE is "Space" to SDL and becomes "space". The lambda takes an
// unsigned char because std::tolower is undefined for negative values, which bytes of non-ASCII
// key names could otherwise be.
std::optional<Key> keyOf(SDL_Keycode code) {
    std::string name = SDL_GetKeyName(code);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return keyFromName(name);
}

class WindowFrontend final : public Frontend {
public:
    ~WindowFrontend() override {
        gamepad_.reset();   // closed before SDL goes
        renderer_.reset();  // its GPU resources go while the context is current
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    bool open(const HostOptions& options) {
        // Touches stay touches; the mouse stays the mouse: the UI treats both as pointers.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        screenshot_ = options.screenshot;
        if (!startVideo(screenshot_.has_value())) return false;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // At full resolution the 3D pass draws straight into the window, depth and all.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow("Greenlight", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.windowWidth, options.windowHeight, flags);
        if (!window_) {
            std::cerr << "greenlight: cannot open a window: " << SDL_GetError() << "\n";
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            std::cerr << "greenlight: cannot get an OpenGL 3.3 context: " << SDL_GetError() << "\n";
            return false;
        }
        const bool vsync = SDL_GL_SetSwapInterval(1) == 0;
        // Runs on a fixed clock go as fast as they can; only played runs are paced.
        if (!options.screenshot && !options.frameTime) pacer_.emplace(displayRefreshHz(window_), vsync);
        // A gamepad is optional: without the subsystem the keyboard and pointers still play.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) gamepad_.emplace();
        try {
            renderer_ = std::make_unique<Renderer>(rendererSettings(options));
        } catch (const RenderError& e) {
            std::cerr << "greenlight: cannot draw with this OpenGL driver: " << e.what() << "\n";
            return false;
        }
        AudioDevice::openSpeakers();  // falls back to silence without a sound card
        lastCounter_ = SDL_GetPerformanceCounter();
        lastPresent_ = lastInput_ = frameStart_ = Clock::now();
        return true;
    }

    bool pollEvents(InputDevices& devices) override {
        if (gamepad_ && !gamepadOpened_) {
            gamepad_->openFirst(devices);  // one plugged in before the game started
            gamepadOpened_ = true;
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (isInput(e.type)) lastInput_ = Clock::now();
            if (gamepad_ && gamepad_->handle(e, devices)) continue;
            switch (e.type) {
                case SDL_QUIT:
                    return false;
                case SDL_KEYDOWN:
                    if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) toggleFullscreen();
                    if (e.key.keysym.sym == SDLK_F3 && !e.key.repeat) overlayVisible_ = !overlayVisible_;
                    if (auto key = keyOf(e.key.keysym.sym)) devices.keyDown(*key);
                    break;
                case SDL_KEYUP:
                    if (auto key = keyOf(e.key.keysym.sym)) devices.keyUp(*key);
                    break;
                case SDL_MOUSEMOTION:
                    devices.mouseMove(toPixels(e.motion.x, e.motion.y));
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    devices.mouseMove(toPixels(e.button.x, e.button.y));
                    if (auto b = mouseButtonOf(e.button.button)) devices.mouseButtonDown(*b);
                    break;
                case SDL_MOUSEBUTTONUP:
                    devices.mouseMove(toPixels(e.button.x, e.button.y));
                    if (auto b = mouseButtonOf(e.button.button)) devices.mouseButtonUp(*b);
                    break;
                case SDL_MOUSEWHEEL:
                    devices.mouseWheel({float(e.wheel.x), float(e.wheel.y)});
                    break;
                case SDL_FINGERDOWN:
                    devices.touchDown(fingerId(e.tfinger), fingerPixels(e.tfinger));
                    break;
                case SDL_FINGERMOTION:
                    devices.touchMove(fingerId(e.tfinger), fingerPixels(e.tfinger));
                    break;
                case SDL_FINGERUP:
                    devices.touchUp(fingerId(e.tfinger), fingerPixels(e.tfinger));
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) devices.releaseAll();
                    // A game whose window is minimised or in the background goes quiet
                    // and a level pauses, as a phone game does when it leaves the screen.
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                        e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                        applyWindowFocus(false);
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                        e.window.event == SDL_WINDOWEVENT_RESTORED)
                        applyWindowFocus(!(SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED));
                    break;
                default:
                    break;
            }
        }
        // A finger or button held still is the player at work too.
        if (devices.touchCount() > 0 || devices.held(MouseButton::Left)) lastInput_ = Clock::now();
        const DrawableSize size = drawable();
        UiSystem::setScreenSize({float(size.width), float(size.height)});
        return true;
    }

    double measuredFrameTime() override {
        if (screenshot_) return kCaptureFrameTime;
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = double(now - lastCounter_) / double(SDL_GetPerformanceFrequency());
        if (const int target = Time::targetFrameRate(); target > 0 && dt < 1.0 / target) {
            SDL_Delay(static_cast<Uint32>((1.0 / target - dt) * 1000.0));
            now = SDL_GetPerformanceCounter();
            dt = double(now - lastCounter_) / double(SDL_GetPerformanceFrequency());
        }
        lastCounter_ = now;
        // A stall (window dragged, debugger) must not become one giant step.
        return std::clamp(dt, 0.0001, 0.25);
    }

    // The 3D scene from its main camera, then the developer overlay (F3), then the UI,
    // then the overlay's frame times.
    void present(Scene& scene, const FrameProfile& profile) override {
        const DrawableSize size = drawable();
        const int h = size.height;
        RenderFrame frame;
        frame.viewport = {size.width, size.height};
        frame.camera = mainCameraView(scene).value_or(Camera{});
        frame.environment = sceneEnvironment(scene);
        gatherWorld(scene, currentStepFraction(), world_);
        frame.world = &world_;
        frame.time = Time::time();
        if (overlayVisible_) {
            overlay_.clear();
            gatherColliderOutlines(scene, overlay_);
            frame.overlay = &overlay_;
        }
        screen_.clear();
        UiSystem::draw(scene, screen_);
        // Below the coin counter, above the steering wheel.
        if (overlayVisible_) ui::drawOverlayText(describeTimes(profile), {8, 0.18f * float(h)}, 14, screen_);
        frame.screen = &screen_;
        renderer_->render(frame);
    }

    void extendReport(nlohmann::json& report) override {
        nlohmann::json loads = nlohmann::json::array();
        for (const SceneLoad& l : loads_) loads.push_back({{"scene", l.scene}, {"seconds", l.seconds}});
        report["display"] = {
            {"firstFrameSeconds", firstFrameSeconds_},
            {"pacing", !pacer_                 ? "none"
                       : pacer_->trustsVsync() ? "vsync"
                                               : "sleep"},
            {"refreshHz", pacer_ ? pacer_->refreshHz() : 0.0},
            {"quality", std::string(qualityName(renderer_->quality()))},
            {"renderScale", renderer_->renderScale()},
            {"lastFrame", renderStatsJson(renderer_->stats())},
            {"sceneLoads", loads},
            {"frameTime",
             {{"frames", frameTimes_.frames()},
              {"seconds", frameTimes_.totalSeconds()},
              {"fps", frameTimes_.framesPerSecond()},
              {"p50Ms", frameTimes_.percentile(0.5) * 1000},
              {"p95Ms", frameTimes_.percentile(0.95) * 1000},
              {"p99Ms", frameTimes_.percentile(0.99) * 1000},
              {"longestMs", frameTimes_.longest() * 1000},
              {"over33Ms", frameTimes_.framesOver(1.0 / 30.0)}}},
        };
    }

    bool finish(Scene&) override {
        if (!screenshot_) return true;
        const PixelImage shot = renderer_->readFrame();
        if (shot.pixels.empty()) {
            std::cerr << "greenlight: no screenshot written to " << screenshot_->string()
                      << ": the run ended before its first frame\n";
            return false;
        }
        if (std::string error = writePng(shot, *screenshot_); !error.empty()) {
            std::cerr << "greenlight: " << error << "\n";
            return false;
        }
        return true;
    }

private:
    static constexpr std::pair<Uint32, Uint32> kInputEvents[] = {
        {SDL_KEYDOWN, SDL_KEYUP},
        {SDL_MOUSEMOTION, SDL_MOUSEWHEEL},
        {SDL_FINGERDOWN, SDL_FINGERMOTION},
        {SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERBUTTONUP}};

    static bool isInput(Uint32 type) {
        return std::ranges::any_of(
            kInputEvents, [type](auto range) { return type >= range.first && type <= range.second; });
    }

    // Whether the player pressed, moved or touched something the game has not seen yet.
    static bool inputWaiting() {
        SDL_PumpEvents();
        return std::ranges::any_of(kInputEvents,
                                   [](auto range) { return SDL_HasEvents(range.first, range.second); });
    }

    enum class Wake { OnTime, Input, SceneParsed };

    // Sleeps until `until`, looking for input every few milliseconds: a still menu's
    // frames are long, and a tap that came early in one is answered at once instead of
    // at its end. A level parsed in the background cuts the sleep short too: the frame
    // that switches to it comes at once, not up to a frame later.
    static Wake sleepUnlessInput(Clock::time_point until) {
        constexpr auto kInputWatch = std::chrono::milliseconds(4);
        constexpr auto kLoadWatch = std::chrono::milliseconds(1);
        for (;;) {
            if (inputWaiting()) return Wake::Input;
            const Engine* engine = Engine::current();
            if (engine && engine->backgroundLoadParsed()) return Wake::SceneParsed;
            const Clock::time_point now = Clock::now();
            if (now >= until) return Wake::OnTime;
            const auto watch = engine && engine->backgroundLoadPending() ? kLoadWatch : kInputWatch;
            std::this_thread::sleep_until(std::min(until, now + watch));
        }
    }

    // Frames a second this frame should come at: the display's, or the scene's still
    // rate once the player has left everything alone for a moment.
    double wantedRate(const Scene& scene) const {
        const int still = stillFrameRate(scene);
        const bool resting = secondsOf(Clock::now() - lastInput_) > kStillAfterSeconds;
        return still > 0 && resting ? std::min<double>(still, pacer_->refreshHz()) : pacer_->refreshHz();
    }

    // Holds the drawn frame until it is due, shows it and tells the renderer what it
    // cost, so that the next ones fit their time. The hold comes before the swap, not
    // before the next frame's work: frames then reach the display a refresh apart even
    // when one costs more than the one before it, as long as each fits its frame.
    void pace(const Scene& scene, FrameProfile& profile) override {
        Clock::time_point drawn = Clock::now();
        double held = 0;
        if (pacer_) {
            // A software rasteriser finishes the frame inside the swap: finished here, the
            // hold waits with a finished frame and the swap only hands it over.
            if (!pacer_->trustsVsync()) {
                glFinish();
                drawn = Clock::now();
            }
            held = pacer_->holdBack(secondsOf(drawn.time_since_epoch()), rate_);
            const auto until =
                drawn + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(held));
            const Wake wake = held > 0 ? sleepUnlessInput(until) : Wake::OnTime;
            if (wake != Wake::OnTime) {
                const Clock::time_point woken = Clock::now();
                pacer_->interrupted(secondsOf(woken.time_since_epoch()));
                if (wake == Wake::Input) {
                    lastInput_ = woken;
                    rate_ = pacer_->refreshHz();
                }
            }
        }
        const Clock::time_point swapFrom = Clock::now();
        SDL_GL_SwapWindow(window_);
        const Clock::time_point now = Clock::now();
        profile.add(FramePhase::Render, std::chrono::duration<double, std::milli>(now - swapFrom).count());
        if (pacer_) {
            pacer_->presented(secondsOf(now.time_since_epoch()), held);
            // Where vsync holds the swap, its wait is not work; elsewhere the swap hands
            // the frame to the display, which is. The budget stays a frame at the
            // display's rate even while a still scene runs slower: the time saved is the
            // machine's (and the battery's), not the renderer's to spend on more pixels.
            const double swapWork = pacer_->trustsVsync() ? 0 : secondsOf(now - swapFrom);
            const double processorNow = processorSeconds();
            std::optional<QualityGovernor::ProcessorUse> processor;
            if (rate_ > 0 && rate_ < pacer_->refreshHz())
                processor = {processorNow - processorAtFrameStart_, kRestProcessorShare / rate_};
            renderer_->frameDone(secondsOf(drawn - frameStart_) + swapWork, 1.0 / pacer_->refreshHz(),
                                 processor);
            processorAtFrameStart_ = processorNow;
            rate_ = wantedRate(scene);
        }
        noteFrame(now);
        lastPresent_ = now;
        frameStart_ = now;
    }

    // The start-up and load times, and the spread of frame times once a scene settled.
    void noteFrame(Clock::time_point now) {
        Engine* engine = Engine::current();
        if (firstFrameSeconds_ < 0) {
            firstFrameSeconds_ = secondsSinceProcessStart();
            // A played run gets its caches filled while the player looks at the menu; runs
            // on a fixed clock (tests, captures) keep their processors to themselves.
            if (pacer_ && engine) warmup_.emplace(engine->content());
        }
        const std::uint64_t switches = engine ? engine->sceneSwitches() : 0;
        if (switches != seenSwitches_) {
            seenSwitches_ = switches;
            sceneFirstFrame_ = now;
            frameTimes_.clear();
            if (auto asked = engine->activeSceneRequestedAt())
                loads_.push_back({engine->scene().buildIndex(), secondsOf(now - *asked)});
            return;
        }
        if (secondsOf(now - sceneFirstFrame_) >= kSettleSeconds)
            frameTimes_.add(secondsOf(now - lastPresent_));
    }

    // "frame 16.70 ms  60 fps", then a line per phase; kept in one string that stops
    // allocating once it has grown to fit.
    const std::string& describeTimes(const FrameProfile& profile) {
        char line[64];
        const double frameMs = profile.recentFrameMs();
        std::snprintf(line, sizeof line, "frame %.2f ms  %.0f fps", frameMs,
                      frameMs > 0 ? 1000.0 / frameMs : 0.0);
        times_ = line;
        for (std::size_t i = 0; i < kFramePhaseCount; ++i) {
            const auto phase = static_cast<FramePhase>(i);
            const std::string_view name = phaseName(phase);
            std::snprintf(line, sizeof line, "\n%.*s %.2f ms", int(name.size()), name.data(),
                          profile.recentMs(phase));
            times_ += line;
        }
        return times_;
    }

    void toggleFullscreen() {
        bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        fullscreenWatch_.requested();
    }
    // The real size to draw at; a full-screen request that a bare X server (no window
    // manager) never carries out is taken back after a second.
    DrawableSize drawable() {
        const DrawableSize actual = actualDrawableSize(window_);
        if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP)) return actual;
        if (!fullscreenWatch_.givesUp(actual, reportedDrawableSize(window_))) return actual;
        SDL_SetWindowFullscreen(window_, 0);
        logWarning("full screen needs a window manager on this display; the game stays in its window");
        return actualDrawableSize(window_);
    }
    // Window coordinates to drawable pixels (they differ on high-density screens).
    Vec2 toPixels(int x, int y) const {
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        return {float(x) * float(dw) / float(ww), float(y) * float(dh) / float(wh)};
    }
    Vec2 fingerPixels(const SDL_TouchFingerEvent& f) const {
        int dw = 1, dh = 1;
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        return {f.x * float(dw), f.y * float(dh)};
    }
    static int fingerId(const SDL_TouchFingerEvent& f) { return static_cast<int>(f.fingerId & 0x7fffffff); }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::optional<GamepadSlot> gamepad_;
    FullscreenWatch fullscreenWatch_{120};  // looks, two a frame: about a second
    bool gamepadOpened_ = false;
    std::unique_ptr<Renderer> renderer_;
    std::optional<std::filesystem::path> screenshot_;
    bool overlayVisible_ = false;
    // Refilled every frame; kept so that steady frames allocate nothing.
    DrawList world_;
    DebugDraw overlay_;
    ScreenDrawList screen_;
    std::string times_;
    // Performance counter at the last measurement, in ticks.
    Uint64 lastCounter_ = 0;

    std::optional<FramePacer> pacer_;   // none on a fixed clock
    double rate_ = 0;                   // frames a second wanted next (0: the display's)
    Clock::time_point frameStart_;      // when the frame now being made began
    double processorAtFrameStart_ = 0;  // the process's processor seconds then
    Clock::time_point lastPresent_;
    Clock::time_point lastInput_;
    Clock::time_point sceneFirstFrame_;
    std::uint64_t seenSwitches_ = ~std::uint64_t{0};
    double firstFrameSeconds_ = -1;
    FrameTimes frameTimes_;  // of the active scene
    struct SceneLoad {
        int scene;
        double seconds;  // from the request to the scene's first frame
    };
    std::vector<SceneLoad> loads_;
    std::optional<ContentWarmup> warmup_;
};

}  // namespace

std::unique_ptr<Frontend> makeWindowFrontend(const HostOptions& options) {
    auto frontend = std::make_unique<WindowFrontend>();
    // On failure the half-opened frontend is destroyed here, which closes what it had opened, and
    // the caller gets null.
    if (!frontend->open(options)) return nullptr;
    return frontend;
}

}  // namespace greenlight
