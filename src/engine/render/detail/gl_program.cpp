/*
 * Turns GLSL source text into a linked program and turns the driver's failures into exceptions.
 * The constructor compiles the vertex and then the fragment stage through compile, links the two
 * and keeps only the program name. Each failing step reads its log before deleting the object the
 * log belongs to, then throws RenderError. All of it needs a current GL context, the destructor
 * included.
 */
#include "engine/render/detail/gl_program.hpp"

#include <algorithm>
#include <string>

#include "engine/render/renderer.hpp"

namespace greenlight::render_detail {

namespace {

// GLSL ES 3.00 would start "#version 300 es"; the bodies need nothing else changed.
constexpr std::string_view kVersionLine = "#version 330 core\n";

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating zero in the length and writes it too, so the string keeps it at
    // its end. With no log the length may be 0, and one byte is still allocated.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

GLuint compile(std::string_view name, std::string_view defines, GLenum stage, std::string_view body) {
    const GLuint shader = glCreateShader(stage);
    // The version line goes first because GLSL allows only comments and white space ahead of it.
    // Explicit lengths mean that none of the three views has to be zero-terminated.
    const char* parts[] = {kVersionLine.data(), defines.data(), body.data()};
    const GLint lengths[] = {static_cast<GLint>(kVersionLine.size()), static_cast<GLint>(defines.size()),
                             static_cast<GLint>(body.size())};
    glShaderSource(shader, 3, parts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log = infoLog(shader, false);
        glDeleteShader(shader);
        throw RenderError("shader '" + std::string(name) + "' (" +
                          (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + ", " + std::string(defines) +
                          ") does not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, std::string_view defines, std::string_view vertexSource,
                     std::string_view fragmentSource) {
    const GLuint vs = compile(name, defines, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = compile(name, defines, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the finished vertex shader is
        // deleted by hand here.
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // An attached shader is only marked for deletion; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log = infoLog(id_, true);
        glDeleteProgram(id_);
        throw RenderError("shader '" + std::string(name) + "' does not link: " + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

}  // namespace greenlight::render_detail
