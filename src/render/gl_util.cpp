/*
 * Wraps OpenGL shader programs and vertex buffers so that their GL objects are freed with the C++
 * object that owns them. Program::Build compiles two stages, links them and hands back the program
 * or an error text. A VertexBuffer fixes its attribute layout when constructed; the uploads then
 * record element counts, from which Draw picks its call. Moving either type zeroes the source's
 * object names, so a single owner deletes them. Draws from all buffers add up in one shared
 * counter.
 */
#include "render/gl_util.h"

#include <utility>

namespace el::gl {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing null, so the buffer has room for it; the loop below
    // strips it again along with trailing newlines.
    std::string log(length > 0 ? length : 0, '\0');
    if (length > 0) {
        if (isProgram)
            glGetProgramInfoLog(object, length, nullptr, log.data());
        else
            glGetShaderInfoLog(object, length, nullptr, log.data());
        while (!log.empty() && (log.back() == '\0' || log.back() == '\n'))
            log.pop_back();
    }
    return log;
}

// Every shader is written in the common part of GLSL 3.30 core and GLSL ES 3.00 (WebGL 2); this
// first line says which of the two the context takes.
#ifdef __EMSCRIPTEN__
constexpr std::string_view kShaderPrelude =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
constexpr std::string_view kShaderPrelude = "#version 330 core\n";
#endif

std::expected<GLuint, std::string> Compile(GLenum stage, std::string_view source,
                                           std::string_view name) {
    GLuint shader = glCreateShader(stage);
    // GL joins the two texts in order. The prelude goes first because #version must precede the
    // rest, so a source must not bring its own. Passing lengths means the views need no closing
    // null.
    const char* texts[] = {kShaderPrelude.data(), source.data()};
    GLint lengths[] = {static_cast<GLint>(kShaderPrelude.size()),
                       static_cast<GLint>(source.size())};
    glShaderSource(shader, 2, texts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok)
        return shader;
    std::string error = std::string(name) +
                        (stage == GL_VERTEX_SHADER ? ": vertex" : ": fragment") +
                        " shader does not compile: " + InfoLog(shader, false);
    glDeleteShader(shader);
    return std::unexpected(error);
}

}  // namespace

Program::~Program() {
    if (_id)
        glDeleteProgram(_id);
}

Program::Program(Program&& o) noexcept : _id(std::exchange(o._id, 0)) {}

Program& Program::operator=(Program&& o) noexcept {
    // Without this check, assigning a program to itself would delete the very object it keeps.
    if (this != &o) {
        if (_id)
            glDeleteProgram(_id);
        _id = std::exchange(o._id, 0);
    }
    return *this;
}

std::expected<Program, std::string> Program::Build(std::string_view name,
                                                   std::string_view vertexSource,
                                                   std::string_view fragmentSource) {
    auto vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    if (!vs)
        return std::unexpected(vs.error());
    auto fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    if (!fs) {
        // The vertex stage has compiled by now and no program holds it yet, so it must be freed
        // here.
        glDeleteShader(*vs);
        return std::unexpected(fs.error());
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, *vs);
    glAttachShader(program, *fs);
    glLinkProgram(program);
    // GL only marks an attached shader for deletion and frees it with the program, so neither
    // outcome of the link has shaders left to clean up.
    glDeleteShader(*vs);
    glDeleteShader(*fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string error =
            std::string(name) + ": program does not link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return std::unexpected(error);
    }
    return Program(program);
}

namespace {

DrawCounts counts;

/// Points the attributes of `layout` at the bound array buffer, interleaved; answers the stride.
int Point(std::initializer_list<Attribute> layout, GLuint divisor) {
    // Attributes of 3, 3 and 4 components give a stride of 10 floats and offsets 0, 3 and 6; GL
    // takes both in bytes, hence the sizeof factors.
    int stride = 0;
    for (const Attribute& a : layout)
        stride += a.components;
    size_t offset = 0;
    for (const Attribute& a : layout) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE,
                              stride * static_cast<GLsizei>(sizeof(float)),
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        // Divisor 0 advances the attribute per vertex, 1 per instance.
        glVertexAttribDivisor(a.location, divisor);
        offset += a.components;
    }
    return stride;
}

}  // namespace

DrawCounts Counted() {
    return counts;
}

VertexBuffer::VertexBuffer(std::initializer_list<Attribute> layout, GLenum usage,
                           std::initializer_list<Attribute> perInstance)
    : _usage(usage) {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    // The vertex array must be bound before Point runs, since it records the attribute setup.
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    _stride = Point(layout, 0);
    if (perInstance.size() > 0) {
        glGenBuffers(1, &_instanceVbo);
        // Each attribute remembers the array buffer bound when its pointer is set, so this binding
        // has to come before the second Point call.
        glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
        _instanceStride = Point(perInstance, 1);
    }
    glBindVertexArray(0);
}

VertexBuffer::~VertexBuffer() {
    Release();
}

VertexBuffer::VertexBuffer(VertexBuffer&& o) noexcept
    : _vao(std::exchange(o._vao, 0)),
      _vbo(std::exchange(o._vbo, 0)),
      _ebo(std::exchange(o._ebo, 0)),
      _instanceVbo(std::exchange(o._instanceVbo, 0)),
      _usage(o._usage),
      _stride(o._stride),
      _instanceStride(o._instanceStride),
      _vertexCount(o._vertexCount),
      _indexCount(o._indexCount),
      _instanceCount(o._instanceCount) {}

VertexBuffer& VertexBuffer::operator=(VertexBuffer&& o) noexcept {
    if (this != &o) {
        Release();
        _vao = std::exchange(o._vao, 0);
        _vbo = std::exchange(o._vbo, 0);
        _ebo = std::exchange(o._ebo, 0);
        _instanceVbo = std::exchange(o._instanceVbo, 0);
        _usage = o._usage;
        _stride = o._stride;
        _instanceStride = o._instanceStride;
        _vertexCount = o._vertexCount;
        _indexCount = o._indexCount;
        _instanceCount = o._instanceCount;
    }
    return *this;
}

// Zeroing the names after deletion lets move assignment fill them anew, and makes a second call do
// nothing.
void VertexBuffer::Release() {
    if (_instanceVbo)
        glDeleteBuffers(1, &_instanceVbo);
    if (_ebo)
        glDeleteBuffers(1, &_ebo);
    if (_vbo)
        glDeleteBuffers(1, &_vbo);
    if (_vao)
        glDeleteVertexArrays(1, &_vao);
    _vao = _vbo = _ebo = _instanceVbo = 0;
}

void VertexBuffer::Upload(const float* vertices, size_t floatCount, const unsigned* indices,
                          size_t indexCount) {
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(floatCount * sizeof(float)), vertices,
                 _usage);
    // A default-constructed buffer has stride 0, which must not reach the division.
    _vertexCount = _stride ? static_cast<int>(floatCount / _stride) : 0;
    // Cleared first, so an upload without indices returns Draw to plain vertices even though an
    // earlier index buffer still exists.
    _indexCount = 0;
    if (indices) {
        if (!_ebo)
            glGenBuffers(1, &_ebo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);  // recorded in the vertex array
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indexCount * sizeof(unsigned)), indices, _usage);
        _indexCount = static_cast<int>(indexCount);
    }
    // Unbinding keeps later index buffer bindings elsewhere from changing this vertex array.
    glBindVertexArray(0);
}

void VertexBuffer::UploadInstances(const float* instances, size_t floatCount) {
    // No vertex array is needed here: the array buffer binding is not part of it, and the
    // attributes already point at this buffer.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(floatCount * sizeof(float)), instances,
                 GL_STREAM_DRAW);
    _instanceCount = _instanceStride ? static_cast<int>(floatCount / _instanceStride) : 0;
}

void VertexBuffer::Draw(GLenum mode) const {
    // A buffer without instance attributes counts as one instance; one that has them draws nothing
    // until instances are uploaded.
    int instances = _instanceVbo ? _instanceCount : 1;
    if (!_vao || (_indexCount == 0 && _vertexCount == 0) || instances == 0)
        return;
    glBindVertexArray(_vao);
    int elements = _indexCount > 0 ? _indexCount : _vertexCount;
    if (_indexCount > 0)
        glDrawElementsInstanced(mode, _indexCount, GL_UNSIGNED_INT, nullptr, instances);
    else
        glDrawArraysInstanced(mode, 0, _vertexCount, instances);
    glBindVertexArray(0);
    ++counts.drawCalls;
    // For example, 36 indices over 10 instances add 12 * 10 = 120 triangles; other modes count as
    // a draw call only.
    if (mode == GL_TRIANGLES)
        counts.triangles += static_cast<long>(elements / 3) * instances;
}

std::string TakeError() {
    GLenum code = glGetError();
    // GL can hold several error flags at once; emptying them keeps old errors out of the next
    // check.
    while (glGetError() != GL_NO_ERROR) {
    }
    switch (code) {
        case GL_NO_ERROR:
            return "";
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_INVALID_FRAMEBUFFER_OPERATION";
        default:
            return "GL error " + std::to_string(code);
    }
}

}  // namespace el::gl
