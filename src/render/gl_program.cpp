/*
 * Turns a vertex and a fragment source into one linked program and remembers uniform locations by
 * name. The calls need a current OpenGL context, the destructor included once a program exists.
 */
#include "render/gl_program.h"

#include <string>

#include "engine/log.h"

namespace render {
namespace {

// Returns 0 on failure, a value OpenGL never gives to a real shader.
GLuint compile(const char* name, GLenum kind, const char* src) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetShaderInfoLog(s, sizeof text, nullptr, text);
        eng::log::error(std::string("renderer: shader ") + name + " does not compile: " + text);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

GlProgram::~GlProgram() {
    if (m_id) glDeleteProgram(m_id);
}

bool GlProgram::build(const char* name, const char* vertex_src, const char* fragment_src) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertex_src);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragment_src);
    // Both stages are compiled before this test, so one run logs the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    m_id = glCreateProgram();
    glAttachShader(m_id, vs);
    glAttachShader(m_id, fs);
    glLinkProgram(m_id);
    // Attached shaders are only marked here; OpenGL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(m_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetProgramInfoLog(m_id, sizeof text, nullptr, text);
        eng::log::error(std::string("renderer: shader ") + name + " does not link: " + text);
        glDeleteProgram(m_id);
        // Zero keeps the destructor from deleting the program again.
        m_id = 0;
        return false;
    }
    return true;
}

GLint GlProgram::uniform(const char* name) {
    auto it = m_uniforms.find(name);
    if (it != m_uniforms.end()) return it->second;
    GLint loc = glGetUniformLocation(m_id, name);
    // An unknown name gives -1, which is cached as well; glUniform calls ignore that location.
    m_uniforms.emplace(name, loc);
    return loc;
}

} // namespace render
