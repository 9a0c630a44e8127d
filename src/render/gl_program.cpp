/*
 * Builds GLSL programs, taking the driver's saved binary from disk when one fits and compiling
 * from source otherwise. A build puts the two full source texts together and hashes them with the
 * driver's strings into a file name, then tries that file. On a miss it compiles, links and writes
 * the binary back under the same name. Cache trouble never fails a build: it falls back to
 * compiling. The cache folder is shared by all programs, so it has to be set before the first
 * build that should use it, and a GL context must be current.
 */
#include "render/gl_program.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "engine/log.h"

namespace render {
namespace {

// An empty path means no cache: build() then neither reads nor writes files.
std::filesystem::path& cache_dir() {
    static std::filesystem::path dir;
    return dir;
}

// Returns 0 on failure with the shader object already deleted; otherwise the caller owns the
// shader. Compiler text beyond 2047 characters is cut.
GLuint compile(const char* name, GLenum kind, const std::string& src) {
    GLuint s = glCreateShader(kind);
    const char* text_ptr = src.c_str();
    glShaderSource(s, 1, &text_ptr, nullptr);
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

// Binaries exist on GL 4.1, GLES 3.0 and with ARB_get_program_binary, and
// only help when the driver offers at least one format.
bool binaries_offered() {
    // epoxy gives the version as ten times major plus minor, so 41 is 4.1.
    if (epoxy_gl_version() < 41 && !epoxy_has_gl_extension("GL_ARB_get_program_binary")) return false;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

// FNV-1a over the driver's name and version and the sources: a program is
// taken from the cache only for the same driver and the same text.
uint64_t fingerprint(const std::string& vertex, const std::string& fragment) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const char* s, size_t n) {
        for (size_t i = 0; i < n; ++i)
            h = (h ^ uint8_t(s[i])) * 1099511628211ull;
        h = (h ^ 0xffu) * 1099511628211ull; // a separator, so "ab"+"c" differs from "a"+"bc"
    };
    for (GLenum e : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
        const char* s = reinterpret_cast<const char*>(glGetString(e));
        // A null string from the driver is hashed as an empty one, which still adds its separator.
        mix(s ? s : "", s ? std::char_traits<char>::length(s) : 0);
    }
    mix(vertex.data(), vertex.size());
    mix(fragment.data(), fragment.size());
    return h;
}

std::filesystem::path cache_file(const std::string& vertex, const std::string& fragment) {
    char name[32];
    // Sixteen hex digits, ".bin" and the ending zero take 21 bytes of the 32.
    std::snprintf(name, sizeof name, "%016llx.bin",
                  static_cast<unsigned long long>(fingerprint(vertex, fragment)));
    return cache_dir() / name;
}

// The file holds the binary's format (4 bytes) and then the binary.
GLuint load_cached(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;
    std::vector<char> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Four bytes or fewer hold no binary after the format, so this counts as a miss.
    if (data.size() <= sizeof(GLenum)) return 0;
    GLenum format = 0;
    std::memcpy(&format, data.data(), sizeof format);
    GLuint id = glCreateProgram();
    glProgramBinary(id, format, data.data() + sizeof format, GLsizei(data.size() - sizeof format));
    // A binary the driver refuses shows up as a failed link. Returning 0 sends build() to the
    // sources, and store() then replaces the stale file.
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(id);
        return 0;
    }
    return id;
}

void store(GLuint id, const std::filesystem::path& file) {
    GLint size = 0;
    glGetProgramiv(id, GL_PROGRAM_BINARY_LENGTH, &size);
    if (size <= 0) return;
    std::vector<char> data(sizeof(GLenum) + size_t(size));
    GLenum format = 0;
    GLsizei written = 0;
    // The format is known only after this call, so its four bytes at the front are left free here
    // and filled in below. The driver may write less than `size`; only `written` bytes go to the
    // file.
    glGetProgramBinary(id, size, &written, &format, data.data() + sizeof format);
    if (written <= 0) return;
    std::memcpy(data.data(), &format, sizeof format);
    // The error_code forms keep file system errors from throwing: a failed store costs only a
    // compile at the next start.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Written aside and renamed, so a cut-short write never leaves a half file.
    const std::filesystem::path tmp = file.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(data.data(), std::streamsize(sizeof format + size_t(written)));
        if (!out) {
            std::filesystem::remove(tmp, ec);
            return;
        }
    }
    // The block above has ended, so the stream is flushed and closed before the file takes its
    // final name.
    std::filesystem::rename(tmp, file, ec);
    if (ec) std::filesystem::remove(tmp, ec);
}

} // namespace

void set_program_cache_dir(const std::filesystem::path& dir) {
    cache_dir() = dir;
}

GlProgram::~GlProgram() {
    if (m_id) glDeleteProgram(m_id);
}

bool GlProgram::build(const char* name, const char* vertex_src, const char* fragment_src,
                      const char* defines) {
    // The defines come after the header because GLSL wants #version ahead of any other code. They
    // are part of the hashed text, so each set of defines gets its own cache file.
    const std::string vertex = std::string(kShaderHeader) + defines + vertex_src;
    const std::string fragment = std::string(kShaderHeader) + defines + fragment_src;
    const bool cached = !cache_dir().empty() && binaries_offered();
    std::filesystem::path file;
    if (cached) {
        file = cache_file(vertex, fragment);
        m_id = load_cached(file);
        if (m_id) {
            m_from_cache = true;
            return true;
        }
    }
    if (!compile_and_link(name, vertex, fragment, cached)) return false;
    if (cached) store(m_id, file);
    return true;
}

bool GlProgram::compile_and_link(const char* name, const std::string& vertex, const std::string& fragment,
                                 bool retrievable) {
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertex);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    m_id = glCreateProgram();
    // The hint only counts for a later link, so it has to come before glLinkProgram.
    if (retrievable) glProgramParameteri(m_id, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glAttachShader(m_id, vs);
    glAttachShader(m_id, fs);
    glLinkProgram(m_id);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(m_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetProgramInfoLog(m_id, sizeof text, nullptr, text);
        eng::log::error(std::string("renderer: shader ") + name + " does not link: " + text);
        glDeleteProgram(m_id);
        // Zeroed so that the destructor does not delete the program a second time.
        m_id = 0;
        return false;
    }
    return true;
}

// A name the program lacks gives -1, which is remembered too, so GL is asked once per name. The
// glUniform calls ignore location -1.
GLint GlProgram::uniform(const char* name) {
    auto it = m_uniforms.find(name);
    if (it != m_uniforms.end()) return it->second;
    GLint loc = glGetUniformLocation(m_id, name);
    m_uniforms.emplace(name, loc);
    return loc;
}

} // namespace render
