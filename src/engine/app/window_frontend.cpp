#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <string>

#include "engine/app/frontend.hpp"
#include "engine/app/host_options.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/ui/ui_system.hpp"

namespace greenlight {
namespace {

std::optional<MouseButton> mouseButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

std::optional<Key> keyOf(SDL_Keycode code) {
    std::string name = SDL_GetKeyName(code);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return keyFromName(name);
}

class WindowFrontend final : public Frontend {
public:
    ~WindowFrontend() override {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    bool open(const HostOptions& options) {
        // Touches stay touches; the mouse stays the mouse: the UI treats both as pointers.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::cerr << "greenlight: cannot start the video system: " << SDL_GetError()
                      << "\n(use --headless to run without a window)\n";
            return false;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow("Greenlight", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.windowWidth,
                                   options.windowHeight, flags);
        if (!window_) {
            std::cerr << "greenlight: cannot open a window: " << SDL_GetError() << "\n";
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            std::cerr << "greenlight: cannot get an OpenGL 3.3 context: " << SDL_GetError() << "\n";
            return false;
        }
        SDL_GL_SetSwapInterval(1);  // vsync
        AudioDevice::openSpeakers();  // falls back to silence without a sound card
        lastCounter_ = SDL_GetPerformanceCounter();
        return true;
    }

    bool pollEvents(InputDevices& devices) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: return false;
                case SDL_KEYDOWN:
                    if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) toggleFullscreen();
                    if (auto key = keyOf(e.key.keysym.sym)) devices.keyDown(*key);
                    break;
                case SDL_KEYUP:
                    if (auto key = keyOf(e.key.keysym.sym)) devices.keyUp(*key);
                    break;
                case SDL_MOUSEMOTION: devices.mouseMove(toPixels(e.motion.x, e.motion.y)); break;
                case SDL_MOUSEBUTTONDOWN:
                    devices.mouseMove(toPixels(e.button.x, e.button.y));
                    if (auto b = mouseButtonOf(e.button.button)) devices.mouseButtonDown(*b);
                    break;
                case SDL_MOUSEBUTTONUP:
                    devices.mouseMove(toPixels(e.button.x, e.button.y));
                    if (auto b = mouseButtonOf(e.button.button)) devices.mouseButtonUp(*b);
                    break;
                case SDL_MOUSEWHEEL: devices.mouseWheel({float(e.wheel.x), float(e.wheel.y)}); break;
                case SDL_FINGERDOWN: devices.touchDown(fingerId(e.tfinger), fingerPixels(e.tfinger)); break;
                case SDL_FINGERMOTION: devices.touchMove(fingerId(e.tfinger), fingerPixels(e.tfinger)); break;
                case SDL_FINGERUP: devices.touchUp(fingerId(e.tfinger), fingerPixels(e.tfinger)); break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) devices.releaseAll();
                    // A minimised game goes quiet, as players expect of a phone game.
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) AudioDevice::pause();
                    if (e.window.event == SDL_WINDOWEVENT_RESTORED) AudioDevice::resume();
                    break;
                default: break;
            }
        }
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        UiSystem::setScreenSize({float(w), float(h)});
        return true;
    }

    double measuredFrameTime() override {
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = double(now - lastCounter_) / double(SDL_GetPerformanceFrequency());
        lastCounter_ = now;
        // A stall (window dragged, debugger) must not become one giant step.
        return std::clamp(dt, 0.0001, 0.25);
    }

    void present(Scene&) override {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        glViewport(0, 0, w, h);
        glClearColor(0.53f, 0.74f, 0.92f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window_);
    }

private:
    void toggleFullscreen() {
        bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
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
    Uint64 lastCounter_ = 0;
};

}  // namespace

std::unique_ptr<Frontend> makeWindowFrontend(const HostOptions& options) {
    auto frontend = std::make_unique<WindowFrontend>();
    if (!frontend->open(options)) return nullptr;
    return frontend;
}

}  // namespace greenlight
