#pragma once
// Flat, blended quads drawn in one go: blob shadows, painted bay lines and particles.

#include <expected>
#include <string>
#include <vector>

#include "platform/math.h"
#include "render/gl_util.h"

namespace el::render {

/// How a quad's alpha falls off across it.
enum class SpriteShape {
    Solid,     ///< the same everywhere
    Blob,      ///< a soft rounded rectangle, for shadows
    SoftDisc,  ///< a soft round puff
    Spark,     ///< a bright disc with a hard core
};

/// Owns the sprite program and one dynamic buffer; quads are collected per frame and drawn by
/// `Flush`, with depth testing but without depth writes.
class SpriteBatch {
public:
    /// Builds the program; the error says why it could not.
    std::expected<void, std::string> Init();

    /// A quad from its centre and two half-axis vectors.
    void Add(Vec3 centre, Vec3 halfU, Vec3 halfV, Color color, SpriteShape shape);
    /// Draws and forgets what was added.
    void Flush(const Mat4& viewProjection);
    bool empty() const { return _vertices.empty(); }

private:
    gl::Program _program;
    gl::VertexBuffer _buffer;
    std::vector<float> _vertices;
};

}  // namespace el::render
