#pragma once
#include <epoxy/gl.h>

#include <initializer_list>
#include <string_view>
#include <vector>
#include <unordered_map>

#include "engine/core/Math.h"

namespace rr {

class Log;

// A linked vertex + fragment shader pair and its uniforms. Uniform names are string
// literals; their locations are looked up once and kept by the literal's address.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles each stage from its sources, in order, and links; a failure is logged with the
    // driver's message under `name`.
    using Sources = std::initializer_list<const char*>;
    bool build(std::string_view name, Sources vertex, Sources fragment, Log& log);
    bool valid() const { return id_ != 0; }
    void use() const { glUseProgram(id_); }

    void set(const char* name, int v) { glUniform1i(location(name), v); }
    void set(const char* name, float v) { glUniform1f(location(name), v); }
    void set(const char* name, const Vec2& v) { glUniform2f(location(name), v.x, v.y); }
    void set(const char* name, const Vec3& v) { glUniform3f(location(name), v.x, v.y, v.z); }
    void set(const char* name, const Vec4& v) { glUniform4f(location(name), v.x, v.y, v.z, v.w); }
    void set(const char* name, const Color& c) { glUniform4f(location(name), c.r, c.g, c.b, c.a); }
    void set(const char* name, const glm::mat3& m) { glUniformMatrix3fv(location(name), 1, GL_FALSE, &m[0][0]); }
    void set(const char* name, const Mat4& m) { glUniformMatrix4fv(location(name), 1, GL_FALSE, &m[0][0]); }

private:
    GLint location(const char* name);

    GLuint id_ = 0;
    std::unordered_map<const char*, GLint> locations_;
};

} // namespace rr
