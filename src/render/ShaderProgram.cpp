/*
 * Compiles a vertex and a fragment shader, links them into one program and owns that program until
 * destruction. A failure at any stage frees the GL objects made so far and throws with the stage
 * and the driver's log, so a constructed object always holds a linked program.
 */
#include "render/ShaderProgram.h"

#include "engine/app/StartupTimes.h"

#include <stdexcept>
#include <string>

namespace render {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating zero; at least one character is kept so there is a buffer
    // even for an empty log.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

GLuint Compile(const char* name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader ") + name +
                                 (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + ": " + log);
    }
    return shader;
}

} // namespace

ShaderProgram::ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    const double start = engine::startup::Now();
    // Its destructor adds the elapsed time on each way out, including a throw.
    struct Counted {
        double start;
        ~Counted() { engine::startup::AddInside("shader compiles", engine::startup::Now() - start); }
    } counted{start};
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // An attached shader is only marked for deletion here; it goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        // The log must be read before the program is deleted. The destructor does not run when the
        // constructor throws, so the deletion has to happen here.
        const std::string log = InfoLog(program_, true);
        glDeleteProgram(program_);
        throw std::runtime_error(std::string("shader ") + name + " (link): " + log);
    }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

} // namespace render
