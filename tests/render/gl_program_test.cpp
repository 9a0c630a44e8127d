// Linked programs kept as the driver's binaries: a second build of the same
// sources loads the kept one; a damaged or foreign file is rebuilt and
// replaced; other sources get their own file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gl_fixture.h"
#include "render/gl_program.h"

namespace fs = std::filesystem;

namespace {

const char* kVertex = R"(
void main() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }
)";
const char* kFragment = R"(
out vec4 outColour;
void main() { outColour = vec4(1.0); }
)";

struct CacheDir {
    fs::path dir = fs::path(testing::TempDir()) / "roadside-program-cache";
    CacheDir() {
        fs::remove_all(dir);
        render::set_program_cache_dir(dir);
    }
    ~CacheDir() {
        render::set_program_cache_dir({});
        fs::remove_all(dir);
    }
    std::vector<fs::path> files() const {
        std::vector<fs::path> out;
        if (fs::exists(dir))
            for (const auto& e : fs::directory_iterator(dir))
                out.push_back(e.path());
        return out;
    }
};

TEST(ProgramCache, SecondBuildLoadsTheKeptBinaryAndDamageIsRebuilt) {
    REQUIRE_GL();
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0) GTEST_SKIP() << "the driver offers no program binaries";
    CacheDir cache;
    {
        render::GlProgram p;
        ASSERT_TRUE(p.build("test", kVertex, kFragment));
        EXPECT_FALSE(p.from_cache());
    }
    ASSERT_EQ(cache.files().size(), 1u);
    const fs::path file = cache.files()[0];
    {
        render::GlProgram p;
        ASSERT_TRUE(p.build("test", kVertex, kFragment));
        EXPECT_TRUE(p.from_cache());
        EXPECT_GE(p.uniform("uMissing"), -1); // a usable program object
        EXPECT_NE(p.id(), 0u);
    }
    const std::string garbage("\x01\x00\x00\x00garbage that no driver takes", 33);
    for (const std::string& damage : {std::string(), std::string("x"), garbage}) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damage;
        render::GlProgram p;
        ASSERT_TRUE(p.build("test", kVertex, kFragment)) << "damaged: rebuilt from the sources";
        EXPECT_FALSE(p.from_cache());
        render::GlProgram again;
        ASSERT_TRUE(again.build("test", kVertex, kFragment));
        EXPECT_TRUE(again.from_cache()) << "and the file replaced";
    }
    render::GlProgram other;
    ASSERT_TRUE(other.build("test", kVertex, kFragment, "#define OTHER\n"));
    EXPECT_FALSE(other.from_cache()) << "other sources, other program";
    EXPECT_EQ(cache.files().size(), 2u);
}

TEST(ProgramCache, AnUnwritableFolderStillBuilds) {
    REQUIRE_GL();
    render::set_program_cache_dir("/proc/roadside-cannot-be-here");
    render::GlProgram p;
    EXPECT_TRUE(p.build("test", kVertex, kFragment));
    EXPECT_FALSE(p.from_cache());
    render::set_program_cache_dir({});
}

} // namespace
