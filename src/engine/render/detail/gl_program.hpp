#pragma once

// Inside the renderer only: a linked GLSL program. Sources are written in the subset
// shared by GLSL 3.30 core and GLSL ES 3.00 and get their #version line here.

#include <epoxy/gl.h>

#include <string_view>

namespace greenlight::render_detail {

class GlProgram {
public:
    // `defines` ("#define X 1\n" lines choosing a variant) go before both sources.
    // Throws RenderError with the driver's log, naming `name` and the defines, when
    // compiling or linking fails. Attribute locations come from layout qualifiers.
    GlProgram(std::string_view name, std::string_view defines, std::string_view vertexSource,
              std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint id() const { return id_; }
    // -1 when the program has no such active uniform (glUniform ignores -1).
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace greenlight::render_detail
