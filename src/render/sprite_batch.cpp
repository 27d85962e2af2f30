/*
 * Gathers blended quads as plain triangles in memory and draws them all with one call. Add appends
 * vertices, and Flush uploads them, empties the list and sets the blend state around the draw.
 * Init has to succeed before the first Flush, because it builds both the program and the buffer's
 * layout.
 */
#include "render/sprite_batch.h"

namespace el::render {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aShape;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
flat out int vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = int(aShape + 0.5);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
flat in int vShape;
out vec4 fragColor;
void main() {
    float alpha = 1.0;
    if (vShape == 1) {
        vec2 q = abs(vUv);
        float r = pow(pow(q.x, 4.0) + pow(q.y, 4.0), 0.25);
        alpha = 1.0 - smoothstep(0.7, 1.0, r);
    } else if (vShape == 2) {
        alpha = 1.0 - smoothstep(0.2, 1.0, length(vUv));
    } else if (vShape == 3) {
        float r = length(vUv);
        alpha = 1.0 - smoothstep(0.6, 1.0, r);
    }
    if (alpha <= 0.004) discard;
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

}  // namespace

std::expected<void, std::string> SpriteBatch::Init() {
    auto program = gl::Program::Build("sprites", kVertex, kFragment);
    if (!program)
        return std::unexpected(program.error());
    _program = std::move(*program);
    // Ten floats a vertex. The pairs of location and count must match the shader's inputs and the
    // order in which Add writes them.
    _buffer = gl::VertexBuffer({{0, 3}, {1, 2}, {2, 4}, {3, 1}}, GL_STREAM_DRAW);
    return {};
}

void SpriteBatch::Add(Vec3 c, Vec3 u, Vec3 v, Color color, SpriteShape shape) {
    float s = static_cast<float>(shape);
    auto push = [&](Vec3 p, float a, float b) {
        _vertices.insert(_vertices.end(),
                         {p.x, p.y, p.z, a, b, color.r, color.g, color.b, color.a, s});
    };
    // Two triangles share the diagonal from (-1, -1) to (1, 1); the fragment shader measures the
    // fall-off from the centre at (0, 0).
    push(c - u - v, -1, -1);
    push(c + u - v, 1, -1);
    push(c + u + v, 1, 1);
    push(c - u - v, -1, -1);
    push(c + u + v, 1, 1);
    push(c - u + v, -1, 1);
}

void SpriteBatch::Flush(const Mat4& viewProjection) {
    if (_vertices.empty())
        return;
    _buffer.Upload(_vertices.data(), _vertices.size());
    _vertices.clear();
    _program.Use();
    _program.Set("uViewProjection", viewProjection);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Without depth writes overlapping sprites blend instead of cutting each other out. The mask
    // goes back on because clearing the depth buffer obeys it too.
    glDepthMask(GL_FALSE);
    _buffer.Draw();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace el::render
