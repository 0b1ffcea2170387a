// The game's window drawn for real: the sandbox rendered by the built binary under a
// virtual X server (or, without one, SDL's offscreen driver on Mesa), its screenshot
// read back and looked at the way a player would.

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/run_program.hpp"
#include "support/temp_dir.hpp"
#include "support/windowed_program.hpp"

namespace greenlight {
namespace {

using testing::noVideoAtAll;
using testing::ProgramResult;
using testing::runWithEnvironment;
using testing::TempDir;

// The assertions below hold the screenshots to this size. It matches the "1280x720" that capture()
// asks for; the offscreen test passes no --window, so there it checks the size the program picks
// by itself.
constexpr int kWidth = 1280, kHeight = 720;

ProgramResult runWindowed(const std::vector<std::string>& args) {
    return testing::runWindowed(GREENLIGHT_BINARY, args);
}

// Channels run from 0 to 1, so the thresholds below are fractions, not bytes.
struct Rgb {
    float r, g, b;
};

// Owns the decoded pixels from constructor to destructor; copying is deleted because two copies
// would free the same buffer. A file that cannot be decoded leaves a null pointer, so a test
// asserts loaded() before it reads a pixel.
class Screenshot {
public:
    explicit Screenshot(const std::filesystem::path& file) {
        // The final 3 asks for RGB whatever the file stores, which is why at() steps three bytes
        // per pixel; channels_ receives the file's own count.
        pixels_ = stbi_load(file.c_str(), &width_, &height_, &channels_, 3);
    }
    ~Screenshot() { stbi_image_free(pixels_); }
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    bool loaded() const { return pixels_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const {
        // Rows are stored top first without padding: in a 1280 wide image, (2, 1) starts at byte
        // (1 * 1280 + 2) * 3 = 3846. Nothing checks the range, so callers keep x and y inside the
        // image.
        const unsigned char* p = pixels_ + (static_cast<std::size_t>(y) * width_ + x) * 3;
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
    // Colours told apart in steps of 1/16 per channel.
    std::size_t distinctColours() const {
        std::set<int> seen;
        for (int y = 0; y < height_; y += 2)
            for (int x = 0; x < width_; x += 2) {
                const Rgb c = at(x, y);
                // Scaling by 15.99 instead of 16 keeps a full channel at 15, so each fits in four
                // bits and the three pack into one key: white becomes 4095, black 0.
                seen.insert(int(c.r * 15.99f) << 8 | int(c.g * 15.99f) << 4 | int(c.b * 15.99f));
            }
        return seen.size();
    }
    // The rectangle is half open: x1 and y1 are left out, so the full width and height can be
    // passed as the far corner.
    template <class Test>
    int count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(at(x, y)) ? 1 : 0;
        return n;
    }

private:
    unsigned char* pixels_ = nullptr;
    int width_ = 0, height_ = 0, channels_ = 0;
};

// Blue has to lead red, so greys and white fail however bright they are: (0.5, 0.7, 0.9) passes,
// (0.9, 0.9, 0.9) does not.
bool skyBlue(Rgb c) { return c.b > 0.6f && c.b > c.r + 0.05f && c.g > c.r; }
// The car's red paint, lit or in shade.
bool carPaint(Rgb c) { return c.r > 0.45f && c.r > 2.2f * c.g && c.r > 2.2f * c.b; }

class Rendering : public ::testing::Test {
protected:
    ProgramResult capture(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args{
            "--data-dir",   data.path().string(),
            "--scene",      std::string(GREENLIGHT_CONTENT_DIR) + "/scenes/sandbox.json",
            "--window",     "1280x720",
            "--frames",     "60",
            "--screenshot", shot.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return runWindowed(args);
    }
    TempDir data;
    TempDir out;
    // Built from out, so it must stay declared after it: members are initialised in declaration
    // order.
    std::filesystem::path shot = out / "sandbox.png";
};

TEST_F(Rendering, TheSandboxShowsSkyAboveAndTheCarInTheMiddle) {
    const ProgramResult r = capture();
    // This comes before the status check, so that a machine with no way to draw skips the test
    // instead of failing it.
    if (noVideoAtAll(r)) GTEST_SKIP() << "no X server and no offscreen GL here: " << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    Screenshot image(shot);
    ASSERT_TRUE(image.loaded()) << "no readable PNG at " << shot << "\n" << r.err;
    // Fatal checks, because the counts below index by kWidth and kHeight and would read past the
    // pixels of a smaller image.
    ASSERT_EQ(image.width(), kWidth);
    ASSERT_EQ(image.height(), kHeight);

    EXPECT_GT(image.distinctColours(), 60u) << "a drawn world, not a cleared screen";
    const int topRow = image.count(0, 0, kWidth, 40, skyBlue);
    // At least nine tenths of the strip: more than 46080 of its 51200 pixels. The bottom strip may
    // hold fewer than 5120 that pass as sky.
    EXPECT_GT(topRow, kWidth * 40 * 9 / 10) << "the sky fills the top of the view";
    EXPECT_LT(image.count(0, kHeight - 40, kWidth, kHeight, skyBlue), kWidth * 40 / 10)
        << "ground, not sky, at the bottom";
    // The chase camera has the car ahead of it, a little below the middle of the view.
    const int paint =
        image.count(kWidth / 2 - 200, kHeight / 2 - 60, kWidth / 2 + 200, kHeight - 60, carPaint);
    // The box is 400 by 360 pixels, 144000 in all, so the paint has to cover a little over a
    // twentieth of it.
    EXPECT_GT(paint, 8000) << "the red car body near the centre";
    EXPECT_LT(image.count(0, 0, 300, kHeight, carPaint), 500) << "and not off to the side";
}

TEST_F(Rendering, TheSameRunGivesTheSameScreenshot) {
    const ProgramResult first = capture();
    if (noVideoAtAll(first)) GTEST_SKIP() << "no X server and no offscreen GL here: " << first.err;
    ASSERT_EQ(first.status, 0) << first.err;
    const std::filesystem::path firstShot = out / "first.png";
    // The second capture writes to the same path. Moving the first image away keeps it, and means
    // the second run has to produce a file of its own.
    std::filesystem::rename(shot, firstShot);
    const ProgramResult second = capture();
    ASSERT_EQ(second.status, 0) << second.err;
    Screenshot a(firstShot), b(shot);
    ASSERT_TRUE(a.loaded() && b.loaded());
    int differing = 0;
    for (int y = 0; y < kHeight; y += 3)
        for (int x = 0; x < kWidth; x += 3) {
            const Rgb p = a.at(x, y), q = b.at(x, y);
            // The differences of the three channels are summed, so a pixel may be off by five
            // steps of 255 in total (0.0196) but not by six (0.0235).
            differing += (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b)) > 0.02f ? 1 : 0;
        }
    EXPECT_EQ(differing, 0) << "a capture runs on a fixed frame time";
}

TEST(RenderingWithoutDisplay, AScreenshotStillDrawsOffscreen) {
    TempDir data, out;
    const std::filesystem::path shot = out / "offscreen.png";
    // x11 named and no display: the driver the player's desktop would use fails.
    const ProgramResult r = runWithEnvironment(
        {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=x11"}, GREENLIGHT_BINARY,
        {"--data-dir", data.path().string(), "--scene",
         std::string(GREENLIGHT_CONTENT_DIR) + "/scenes/sandbox.json", "--frames", "5", "--screenshot",
         shot.string()});
    if (noVideoAtAll(r)) GTEST_SKIP() << "no offscreen GL here: " << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    Screenshot image(shot);
    ASSERT_TRUE(image.loaded());
    EXPECT_EQ(image.width(), kWidth);
    EXPECT_EQ(image.height(), kHeight);
}

TEST(RenderingWithoutDisplay, APlayRunSaysWhyItCannotOpenAWindow) {
    TempDir data;
    const ProgramResult r =
        runWithEnvironment({"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=x11"},
                           GREENLIGHT_BINARY, {"--data-dir", data.path().string(), "--frames", "5"});
    // No skip here: with the same environment as the test above but no screenshot asked for,
    // failing to open a window is the expected result.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no display to open the game window on"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST_F(Rendering, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // Every write to this Linux device fails with ENOSPC, so the drawing can succeed and only the
    // saving fails. It is set before capture(), which reads shot when it builds the arguments.
    shot = "/dev/full";
    const ProgramResult r = capture();
    if (noVideoAtAll(r)) GTEST_SKIP() << "no X server and no offscreen GL here: " << r.err;
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write the PNG /dev/full: No space left on device"), std::string::npos)
        << r.err;
}

}  // namespace
}  // namespace greenlight
