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

/// Draw calls and triangles sent through VertexBuffer, counted since the program started; a
/// renderer's figures for a frame are the difference of two readings.
struct DrawCounts {
    long drawCalls = 0;
    long triangles = 0;

    DrawCounts operator-(const DrawCounts& o) const {
        return {drawCalls - o.drawCalls, triangles - o.triangles};
    }
};

/// The counts so far (main thread only, as all GL calls).
DrawCounts Counted();

/// A vertex array with one interleaved float buffer (and an optional index buffer), and an
/// optional second buffer of per-instance attributes. Owns the GL objects; movable, not copyable.
class VertexBuffer {
public:
    VertexBuffer() = default;
    /// Creates the arrays; the vertex stride is the sum of the attributes' components, and so is
    /// the instance stride of `perInstance` (none: no instancing).
    VertexBuffer(std::initializer_list<Attribute> layout, GLenum usage = GL_STATIC_DRAW,
                 std::initializer_list<Attribute> perInstance = {});
    ~VertexBuffer();
    VertexBuffer(VertexBuffer&& o) noexcept;
    VertexBuffer& operator=(VertexBuffer&& o) noexcept;

    /// Replaces the vertex data (`floatCount` floats) and, when given, the 32-bit indices.
    void Upload(const float* vertices, size_t floatCount, const unsigned* indices = nullptr,
                size_t indexCount = 0);
    /// Replaces the per-instance data: `floatCount` floats, whole instances.
    void UploadInstances(const float* instances, size_t floatCount);
    /// Draws everything uploaded (indexed when indices were given), once per uploaded instance
    /// when the buffer has per-instance attributes.
    void Draw(GLenum mode = GL_TRIANGLES) const;

    int vertexCount() const { return _vertexCount; }

private:
    void Release();

    GLuint _vao = 0, _vbo = 0, _ebo = 0, _instanceVbo = 0;
    GLenum _usage = GL_STATIC_DRAW;
    int _stride = 0;          // floats per vertex
    int _instanceStride = 0;  // floats per instance
    int _vertexCount = 0;
    int _indexCount = 0;
    int _instanceCount = 0;
};

/// The first GL error since the last call, as text ("" when none); for checks after setup.
std::string TakeError();

}  // namespace el::gl
