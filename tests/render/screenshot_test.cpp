// The real game binary renders offscreen with --screenshot and writes a PNG
// that is a real picture. Needs no display (SDL's offscreen driver); skips
// when the machine has no OpenGL 3.3 at all.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <stb/stb_image.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

constexpr int kNoGl = 3; // the binary's exit code without an OpenGL context

struct Shot {
    int rc = -1;
    int width = 0, height = 0;
    size_t colours = 0;
    double spread = 0; // standard deviation of brightness
    std::vector<unsigned char> rgb;
};

struct Rgb8 {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

Rgb8 load_rgb(const fs::path& png) {
    Rgb8 img;
    int channels = 0;
    unsigned char* px = stbi_load(png.c_str(), &img.width, &img.height, &channels, 3);
    if (!px) return {};
    img.rgb.assign(px, px + size_t(img.width) * size_t(img.height) * 3);
    stbi_image_free(px);
    return img;
}

Shot run_screenshot(const std::string& extra_args, const fs::path& png) {
    const fs::path data = fs::path(testing::TempDir()) / ("roadside-shot-data-" + png.stem().string());
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::remove(png, ec);
    const std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \"") +
                            ROADSIDE_BINARY + "\" --data-dir \"" + data.string() + "\" --screenshot \"" +
                            png.string() + "\" " + extra_args + " > /dev/null 2>&1";
    Shot s;
    const int status = std::system(cmd.c_str());
    s.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (s.rc != 0) return s;
    Rgb8 img = load_rgb(png);
    if (img.rgb.empty()) return s;
    s.width = img.width, s.height = img.height;
    s.rgb = std::move(img.rgb);
    std::set<uint32_t> colours;
    double sum = 0, sum2 = 0;
    const size_t n = size_t(s.width) * size_t(s.height);
    for (size_t i = 0; i < n; ++i) {
        const unsigned char* p = s.rgb.data() + i * 3;
        colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        const double b = (p[0] + p[1] + p[2]) / 3.0;
        sum += b, sum2 += b * b;
    }
    s.colours = colours.size();
    const double mean = sum / double(n);
    s.spread = std::sqrt(std::max(0.0, sum2 / double(n) - mean * mean));
    return s;
}

} // namespace

TEST(Screenshot, GameplayLevelIsARealPicture) {
    const fs::path png = fs::path(testing::TempDir()) / "roadside-level2.png";
    Shot s = run_screenshot("--level 2 --frames 60 --size 640x360", png);
    // Must come before the check for 0, or a machine without OpenGL would fail the test and not
    // skip it.
    if (s.rc == kNoGl) GTEST_SKIP() << "no OpenGL 3.3 on this machine";
    ASSERT_EQ(s.rc, 0);
    EXPECT_EQ(s.width, 640);
    EXPECT_EQ(s.height, 360);
    EXPECT_GT(s.colours, 16u) << "a blank or flat picture";
    EXPECT_GT(s.spread, 3.0) << "hardly any contrast";
}

// The picture of level 2 in play matches the reference drawn before the
// renderer's speed work (tests/render/reference): shading, culling and the
// scaled rendering at 100 % must not change what the player sees. A few
// pixels may differ along edges; a missing shape, a wrong colour or a
// shifted view moves far more.
TEST(Screenshot, LevelTwoMatchesTheReferencePicture) {
    const fs::path png = fs::path(testing::TempDir()) / "roadside-level2-reference.png";
    Shot s = run_screenshot("--level 2 --frames 60 --size 640x360", png);
    if (s.rc == kNoGl) GTEST_SKIP() << "no OpenGL 3.3 on this machine";
    ASSERT_EQ(s.rc, 0);
    const Rgb8 ref = load_rgb(fs::path(ROADSIDE_SOURCE_DIR) / "tests/render/reference/level2_640x360.png");
    ASSERT_FALSE(ref.rgb.empty()) << "the reference picture is missing";
    ASSERT_EQ(s.width, ref.width);
    ASSERT_EQ(s.height, ref.height);
    double total = 0;
    size_t far_off = 0;
    for (size_t i = 0; i < ref.rgb.size(); i += 3) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) {
            const int d = std::abs(int(s.rgb[i + c]) - int(ref.rgb[i + c]));
            total += d;
            worst = std::max(worst, d);
        }
        far_off += worst > 40;
    }
    const double pixels = double(ref.rgb.size() / 3);
    EXPECT_LT(total / double(ref.rgb.size()), 1.5) << "mean difference per channel";
    EXPECT_LT(double(far_off) / pixels, 0.005) << "share of pixels far from the reference";
}

TEST(Screenshot, DefaultSizeFromTheSplash) {
    const fs::path png = fs::path(testing::TempDir()) / "roadside-splash.png";
    // Without --size or --level, the run shows the program's own defaults.
    Shot s = run_screenshot("--frames 2", png);
    if (s.rc == kNoGl) GTEST_SKIP() << "no OpenGL 3.3 on this machine";
    ASSERT_EQ(s.rc, 0);
    EXPECT_EQ(s.width, 1280);
    EXPECT_EQ(s.height, 720);
    EXPECT_GT(s.colours, 1u);
}

TEST(Screenshot, UnwritablePathFailsWithoutCrashing) {
    Shot s = run_screenshot("--frames 1 --size 96x64", "/nonexistent-folder/x.png");
    if (s.rc == kNoGl) GTEST_SKIP() << "no OpenGL 3.3 on this machine";
    // An ordinary error exit, distinct from kNoGl and from the -1 used when there is no exit code.
    EXPECT_EQ(s.rc, 1);
}
