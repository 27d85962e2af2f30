#pragma once
// Small OpenGL helpers shared by the renderers: shader programs with readable errors and
// vertex buffers with their attribute layout. Needs a current OpenGL 3.3 core context.

#include <epoxy/gl.h>

#include <expected>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/math.h"

namespace el::gl {

/// A linked shader program. Owns the GL program object; movable, not copyable.
class Program {
public:
    Program() = default;
    ~Program();
    Program(Program&& o) noexcept;
    Program& operator=(Program&& o) noexcept;

    /// Compiles and links; the error names the stage and holds the driver's log.
    static std::expected<Program, std::string> Build(std::string_view name,
                                                     std::string_view vertexSource,
                                                     std::string_view fragmentSource);

    GLuint id() const { return _id; }
    void Use() const { glUseProgram(_id); }
    /// Location of a uniform (cached by GL; -1 when the program does not use it).
    GLint Uniform(const char* name) const { return glGetUniformLocation(_id, name); }

    void Set(const char* name, float v) const { glUniform1f(Uniform(name), v); }
    void Set(const char* name, int v) const { glUniform1i(Uniform(name), v); }
    void Set(const char* name, Vec2 v) const { glUniform2f(Uniform(name), v.x, v.y); }
    void Set(const char* name, Vec3 v) const { glUniform3f(Uniform(name), v.x, v.y, v.z); }
    void Set(const char* name, Color c) const { glUniform4f(Uniform(name), c.r, c.g, c.b, c.a); }
    void Set(const char* name, const Mat4& m) const {
        glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, m.m);
    }

private:
    explicit Program(GLuint id) : _id(id) {}
    GLuint _id = 0;
};

/// One float attribute of an interleaved vertex: its location and number of components.
struct Attribute {
    GLuint location;
    GLint components;
};

/// A vertex array with one interleaved float buffer (and an optional index buffer). Owns the GL
/// objects; movable, not copyable.
class VertexBuffer {
public:
    VertexBuffer() = default;
    /// Creates the arrays; the vertex stride is the sum of the attributes' components.
    VertexBuffer(std::initializer_list<Attribute> layout, GLenum usage = GL_STATIC_DRAW);
    ~VertexBuffer();
    VertexBuffer(VertexBuffer&& o) noexcept;
    VertexBuffer& operator=(VertexBuffer&& o) noexcept;

    /// Replaces the vertex data (`floatCount` floats) and, when given, the 32-bit indices.
    void Upload(const float* vertices, size_t floatCount, const unsigned* indices = nullptr,
                size_t indexCount = 0);
    /// Draws everything uploaded (indexed when indices were given).
    void Draw(GLenum mode = GL_TRIANGLES) const;

    int vertexCount() const { return _vertexCount; }

private:
    void Release();

    GLuint _vao = 0, _vbo = 0, _ebo = 0;
    GLenum _usage = GL_STATIC_DRAW;
    int _stride = 0;  // floats per vertex
    int _vertexCount = 0;
    int _indexCount = 0;
};

/// The first GL error since the last call, as text ("" when none); for checks after setup.
std::string TakeError();

}  // namespace el::gl
