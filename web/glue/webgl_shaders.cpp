// Shader sources for WebGL 2: the desktop's "#version 330 core" line becomes
// ES 3.0's, with default precisions; the rest of the source is the same.
#include <GLES3/gl3.h>

#include <string>

extern "C" void roadside_webgl_shader_source(GLuint shader, GLsizei count, const GLchar* const* text,
                                             const GLint* length) {
    std::string src;
    for (GLsizei i = 0; i < count; ++i)
        src.append(text[i],
                   length && length[i] >= 0 ? size_t(length[i]) : std::char_traits<char>::length(text[i]));
    if (src.rfind("#version", 0) == 0) {
        const size_t eol = src.find('\n');
        src = "#version 300 es\n"
              "precision highp float;\nprecision highp int;\n"
              "precision highp sampler2D;\nprecision highp sampler2DShadow;\n" +
              (eol == std::string::npos ? std::string() : src.substr(eol + 1));
    }
    const GLchar* one = src.c_str();
    glShaderSource(shader, 1, &one, nullptr);
}
