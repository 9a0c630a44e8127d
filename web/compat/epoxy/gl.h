// The web build draws with WebGL 2 (OpenGL ES 3.0) through emscripten's
// headers; the desktop loads OpenGL through libepoxy under this name.
#pragma once
#include <GLES3/gl3.h>

// ES has the float form only.
#define glClearDepth(d) glClearDepthf(static_cast<GLfloat>(d))
// ES 3.0 has no base vertex: the ImGui renderer leaves VtxOffset at zero on
// the web, where this plain draw is the same.
#define glDrawElementsBaseVertex(mode, count, type, indices, base) glDrawElements(mode, count, type, indices)
// WebGL 2 is what the page asks for; the renderer's check for 3.3 reads it as that.
inline int epoxy_gl_version() {
    return 33;
}
inline bool epoxy_has_gl_extension(const char*) {
    return false;
}

// WebGL 2 reads OpenGL ES 3.0 shaders: the renderer's sources go in with
// another first line and the precisions ES leaves to the shader
// (web/glue/webgl_shaders.cpp).
extern "C" void roadside_webgl_shader_source(GLuint shader, GLsizei count, const GLchar* const* text,
                                             const GLint* length);
#define glShaderSource roadside_webgl_shader_source
