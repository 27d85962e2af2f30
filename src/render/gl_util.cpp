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
        glDeleteShader(*vs);
        return std::unexpected(fs.error());
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, *vs);
    glAttachShader(program, *fs);
    glLinkProgram(program);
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

VertexBuffer::VertexBuffer(std::initializer_list<Attribute> layout, GLenum usage) : _usage(usage) {
    for (const Attribute& a : layout)
        _stride += a.components;
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    size_t offset = 0;
    for (const Attribute& a : layout) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE,
                              _stride * static_cast<GLsizei>(sizeof(float)),
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += a.components;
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
      _usage(o._usage),
      _stride(o._stride),
      _vertexCount(o._vertexCount),
      _indexCount(o._indexCount) {}

VertexBuffer& VertexBuffer::operator=(VertexBuffer&& o) noexcept {
    if (this != &o) {
        Release();
        _vao = std::exchange(o._vao, 0);
        _vbo = std::exchange(o._vbo, 0);
        _ebo = std::exchange(o._ebo, 0);
        _usage = o._usage;
        _stride = o._stride;
        _vertexCount = o._vertexCount;
        _indexCount = o._indexCount;
    }
    return *this;
}

void VertexBuffer::Release() {
    if (_ebo)
        glDeleteBuffers(1, &_ebo);
    if (_vbo)
        glDeleteBuffers(1, &_vbo);
    if (_vao)
        glDeleteVertexArrays(1, &_vao);
    _vao = _vbo = _ebo = 0;
}

void VertexBuffer::Upload(const float* vertices, size_t floatCount, const unsigned* indices,
                          size_t indexCount) {
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(floatCount * sizeof(float)), vertices,
                 _usage);
    _vertexCount = _stride ? static_cast<int>(floatCount / _stride) : 0;
    _indexCount = 0;
    if (indices) {
        if (!_ebo)
            glGenBuffers(1, &_ebo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);  // recorded in the vertex array
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indexCount * sizeof(unsigned)), indices, _usage);
        _indexCount = static_cast<int>(indexCount);
    }
    glBindVertexArray(0);
}

void VertexBuffer::Draw(GLenum mode) const {
    if (!_vao || (_indexCount == 0 && _vertexCount == 0))
        return;
    glBindVertexArray(_vao);
    if (_indexCount > 0)
        glDrawElements(mode, _indexCount, GL_UNSIGNED_INT, nullptr);
    else
        glDrawArrays(mode, 0, _vertexCount);
    glBindVertexArray(0);
}

std::string TakeError() {
    GLenum code = glGetError();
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
