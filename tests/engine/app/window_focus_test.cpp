// The window leaving the front and coming back, and a full-screen request the desktop
// never carries out.

#include "engine/app/window_focus.hpp"

#include <gtest/gtest.h>

#include "engine/app/detail/drawable_size.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/screen.hpp"

namespace greenlight {
namespace {

TEST(WindowFocus, LeavingTheFrontSilencesTheGameAndTellsIt) {
    applyWindowFocus(false);
    EXPECT_FALSE(screen::inFocus());
    EXPECT_TRUE(AudioDevice::paused());
    applyWindowFocus(true);
    EXPECT_TRUE(screen::inFocus());
    EXPECT_FALSE(AudioDevice::paused());
}

TEST(FullscreenWatch, GivesUpOnARequestTheDesktopNeverCarriesOut) {
    const DrawableSize window{1280, 720}, desktop{1920, 1080};
    FullscreenWatch watch(3);
    watch.requested();
    EXPECT_FALSE(watch.givesUp(window, desktop));
    EXPECT_FALSE(watch.givesUp(window, desktop));
    EXPECT_TRUE(watch.givesUp(window, desktop)) << "a bare X server: the window stayed as it was";
    EXPECT_FALSE(watch.givesUp(window, desktop)) << "once";

    watch.requested();  // with a window manager the window follows within a frame or two
    EXPECT_FALSE(watch.givesUp(window, desktop));
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(watch.givesUp(desktop, desktop));
}

}  // namespace
}  // namespace greenlight
