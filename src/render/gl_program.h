// A linked GLSL program with cached uniform locations, and the one place
// that says which GLSL the game's shaders are written for.
#pragma once
#include <epoxy/gl.h>
#include <filesystem>
#include <string>
#include <unordered_map>

namespace render {

// Put in front of every shader source. The shaders keep to what OpenGL ES
// 3.0 also has, so a GLES build changes only this line (to "#version 300 es"
// with its precision lines).
inline constexpr const char* kShaderHeader = "#version 330 core\n";

// Where linked programs are kept as the driver's binaries, so later starts
// skip compiling and linking; empty (the default) keeps none. The window
// game points it into its data folder. Binaries that the driver no longer
// takes (a new driver, other sources) are rebuilt and replaced.
void set_program_cache_dir(const std::filesystem::path& dir);

class GlProgram {
  public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // Compiles and links `defines` (lines such as "#define STARS\n") and each
    // source behind kShaderHeader, or loads the program kept for exactly
    // these sources; on failure logs the compiler's text and returns false.
    bool build(const char* name, const char* vertex_src, const char* fragment_src, const char* defines = "");
    GLuint id() const { return m_id; }
    void use() const { glUseProgram(m_id); }
    GLint uniform(const char* name);
    // Whether build() took the program from the cache.
    bool from_cache() const { return m_from_cache; }

  private:
    bool compile_and_link(const char* name, const std::string& vertex, const std::string& fragment,
                          bool retrievable);

    GLuint m_id = 0;
    bool m_from_cache = false;
    std::unordered_map<std::string, GLint> m_uniforms;
};

} // namespace render
