#pragma once
// GL adapter: a linked shader program and typed uniform setters.

#include <string>
#include <string_view>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/gl/shader_sources.hpp"

namespace engine::render::gl {

class Program {
public:
    /// Compiles and links; throws RenderError naming the shader and quoting
    /// the driver's log.
    Program(const ShaderSource& source, ShaderDialect dialect);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void use() const { glUseProgram(m_program); }
    /// -1 when the program has no such active uniform (setters then do nothing).
    GLint location(const char* name) const { return glGetUniformLocation(m_program, name); }

private:
    GLuint m_program = 0;
};

inline void setUniform(GLint at, float v) { glUniform1f(at, v); }
inline void setUniform(GLint at, int v) { glUniform1i(at, v); }
inline void setUniform(GLint at, const glm::vec2& v) { glUniform2f(at, v.x, v.y); }
inline void setUniform(GLint at, const glm::vec3& v) { glUniform3f(at, v.x, v.y, v.z); }
inline void setUniform(GLint at, const glm::vec4& v) { glUniform4f(at, v.x, v.y, v.z, v.w); }
inline void setUniform(GLint at, const glm::mat4& m) { glUniformMatrix4fv(at, 1, GL_FALSE, &m[0][0]); }

/// Empty string when the shader compiles, else the driver's log; for the
/// portability check of every source in a given dialect.
std::string compileErrors(const ShaderSource& source, ShaderDialect dialect);

}  // namespace engine::render::gl
