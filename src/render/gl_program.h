// A linked GLSL program with cached uniform locations.
#pragma once
#include <epoxy/gl.h>
#include <string>
#include <unordered_map>

namespace render {

class GlProgram {
  public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // Compiles and links; on failure logs the compiler's text and returns false.
    bool build(const char* name, const char* vertex_src, const char* fragment_src);
    GLuint id() const { return m_id; }
    void use() const { glUseProgram(m_id); }
    GLint uniform(const char* name);

  private:
    GLuint m_id = 0;
    std::unordered_map<std::string, GLint> m_uniforms;
};

} // namespace render
