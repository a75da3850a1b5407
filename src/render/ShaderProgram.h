#pragma once

#include "engine/core/Math.h"
#include "render/Gl.h"

namespace render {

// A linked GLSL program. Compile and link errors throw with the driver's log.
class ShaderProgram {
public:
    ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const { glUseProgram(program_); }
    // Uniform locations are looked up once by the passes that own the program.
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

inline void SetUniform(GLint at, float v) { glUniform1f(at, v); }
inline void SetUniform(GLint at, const engine::Vec3& v) { glUniform3f(at, v.x, v.y, v.z); }
inline void SetUniform(GLint at, const engine::Vec4& v) { glUniform4f(at, v.x, v.y, v.z, v.w); }
inline void SetUniform(GLint at, const engine::Mat4& m) { glUniformMatrix4fv(at, 1, GL_FALSE, &m[0][0]); }

} // namespace render
