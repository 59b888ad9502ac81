/*
 * Turns a vertex and a fragment source into one linked GL program, or explains why it cannot. Both
 * the throwing Program constructor and the non-throwing compileErrors go through build, which
 * compiles each stage with its dialect header and then links. A failure comes back as 0 plus a
 * text, and the GL objects made so far are deleted on the way out.
 */
#include "engine/render/gl/gl_program.hpp"

#include <vector>

#include "engine/render/render_error.hpp"

namespace engine::render::gl {
namespace {

// A log length of 0 still gets a one-char zeroed buffer, so the result is then an empty string.
std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text.data();
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    glGetProgramInfoLog(program, length, nullptr, text.data());
    return text.data();
}

// Returns the shader, or 0 with `error` filled.
GLuint compile(GLenum stage, const std::string& text, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = shaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Returns the linked program, or 0 with `error` filled.
GLuint build(const ShaderSource& source, ShaderDialect dialect, std::string& error) {
    GLuint vertex = compile(GL_VERTEX_SHADER, withHeader(dialect, source.vertex), error);
    if (!vertex) {
        // The stage prefix also keeps the error non-empty when the driver's log is blank;
        // compileErrors reports success by an empty string.
        error = "vertex stage: " + error;
        return 0;
    }
    GLuint fragment = compile(GL_FRAGMENT_SHADER, withHeader(dialect, source.fragment), error);
    if (!fragment) {
        glDeleteShader(vertex);
        error = "fragment stage: " + error;
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The shaders are still attached, so GL only marks them here and frees them together with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "link: " + programLog(program);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace

Program::Program(const ShaderSource& source, ShaderDialect dialect) {
    std::string error;
    m_program = build(source, dialect, error);
    if (!m_program) throw RenderError("shader '" + std::string(source.name) + "' failed, " + error);
}

Program::~Program() {
    if (m_program) glDeleteProgram(m_program);
}

std::string compileErrors(const ShaderSource& source, ShaderDialect dialect) {
    std::string error;
    GLuint program = build(source, dialect, error);
    if (program) glDeleteProgram(program);
    return error;
}

}  // namespace engine::render::gl
