// Frames per second of the sandbox in a 1280×720 window, and the time from the start
// of the process to its first presented frame. Each frame is the whole of a played
// one: input, physics steps, updates, gathering, drawing and the buffer swap.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/<dir>/bench/bench_frame_rate [frames]
//
// Without a display it draws into SDL's offscreen driver. The car drives up the road
// at full throttle, weaving now and then, so the view keeps changing.

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/frontend.hpp"
#include "engine/app/host_options.hpp"
#include "vehicle/sandbox_drive.hpp"

namespace {

using greenlight::Key;
using greenlight::testing::SandboxDrive;
using Clock = std::chrono::steady_clock;

// Seconds since the kernel started this process (its start time is kept in clock ticks
// since boot), so that loading the program and its libraries counts too.
double secondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    // Field 22 (starttime), counted after the parenthesised command name.
    std::size_t at = text.rfind(')');
    if (at == std::string::npos) return -1;
    std::vector<std::string> fields;
    std::string field;
    for (std::size_t i = at + 2; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ' ') {
            fields.push_back(field);
            field.clear();
        } else {
            field += text[i];
        }
    }
    if (fields.size() < 20) return -1;
    const double started = std::stod(fields[19]) / static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - started;
}

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1,
                           static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!display) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 0);  // no speakers needed to count frames

    greenlight::HostOptions options;
    options.windowWidth = 1280;
    options.windowHeight = 720;
    auto window = greenlight::makeWindowFrontend(options);
    if (!window) return 1;
    SandboxDrive drive(window.get());

    auto playFrame = [&] { drive.run(SandboxDrive::kFrame); };
    playFrame();
    const double firstFrame = secondsSinceProcessStart();

    drive.input.keyDown(Key::Up);
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<std::size_t>(frames));
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        // A swerve left and right every four seconds.
        const int phase = i % 240;
        if (phase == 120) drive.input.keyDown(Key::Left);
        if (phase == 150) drive.input.keyUp(Key::Left);
        if (phase == 180) drive.input.keyDown(Key::Right);
        if (phase == 210) drive.input.keyUp(Key::Right);
        const Clock::time_point before = Clock::now();
        playFrame();
        frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    window->finish(drive.engine().scene());

    std::printf("video: %s, 1280x720, %d frames\n", display ? "display" : "offscreen", frames);
    std::printf("first frame presented %.3f s after the process started (target < 0.5 s)\n", firstFrame);
    std::printf(
        "%.1f frames per second (target 60); frame time median %.2f ms, 95th percentile %.2f ms, worst %.2f "
        "ms\n",
        frames / seconds, percentile(frameMs, 0.5), percentile(frameMs, 0.95), percentile(frameMs, 1.0));
    std::printf("car at z = %.1f m, %.1f m/s\n", drive.transform().position().z, drive.speed());
    const greenlight::FrameProfile& profile = drive.engine().profile();
    std::printf("mean ms per frame by phase:");
    for (std::size_t i = 0; i < greenlight::kFramePhaseCount; ++i) {
        const auto phase = static_cast<greenlight::FramePhase>(i);
        std::printf(" %s %.3f", std::string(greenlight::phaseName(phase)).c_str(), profile.meanMs(phase));
    }
    std::printf("\n");
    return 0;
}
