/*
 * Compiles and links shader pairs, and looks up uniform locations as they are first set. A build
 * replaces the current program only after the new one has linked, so a failed rebuild leaves the
 * old one usable.
 */
#include "engine/render/gl/GlProgram.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace rr {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating null and may be 0, so at least one character is
    // allocated and the trailing nulls and newlines are trimmed after.
    std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
    return text;
}

GLuint compile(GLenum stage, GlProgram::Sources sources, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const std::vector<const char*> list(sources);
    // With no length array, GL takes each source as null terminated and joins them in order.
    glShaderSource(shader, static_cast<GLsizei>(list.size()), list.data(), nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    error = infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

} // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(std::string_view name, Sources vertex, Sources fragment, Log& log) {
    std::string error;
    GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
    // Skipped when the vertex stage failed, so the error still holds that stage's message.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragment, error) : 0;
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            error = infoLog(program, true);
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A shader attached to a linked program is only marked here and goes when the program does.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!program) {
        log.write("Shader " + std::string(name) + " failed: " + error);
        return false;
    }
    if (id_) glDeleteProgram(id_);
    id_ = program;
    // Locations belong to one linked program, so those of the old one can't be kept.
    locations_.clear();
    return true;
}

GLint GlProgram::location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    const GLint loc = glGetUniformLocation(id_, name);
    // A name the program doesn't use is cached as -1 too, which glUniform calls silently ignore.
    locations_.emplace(name, loc);
    return loc;
}

} // namespace rr
