#pragma once
// The 3D view of the scene: every active mesh component from the main camera, lit by one
// directional light, with blob shadows and painted bays under the cars and the particle bursts.

#include <expected>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/handle.h"
#include "platform/mesh.h"
#include "render/gl_util.h"
#include "render/picture.h"
#include "render/sprite_batch.h"

namespace el {
class Camera;
class Scene;
}  // namespace el

namespace el::render {

/// Owns the GL programs and the meshes built so far (one per model, and per size for the models
/// built at size). It draws into whatever framebuffer is bound; nothing it draws depends on the
/// window, so the same picture goes to the screen and to screenshots.
class SceneRenderer {
public:
    /// Builds the programs; the error says what failed. Needs a current GL context.
    std::expected<void, std::string> Init();

    /// Draws the scene as its main camera sees it into a framebuffer of `size` pixels; clears
    /// to the backdrop when the scene has no camera.
    void Draw(const Scene& scene, PixelSize size);
    /// The draw calls and triangles of the last Draw.
    gl::DrawCounts lastFrame() const { return _lastFrame; }

private:
    /// A painted bay, remembered where a car was first seen parked.
    struct Bay {
        Handle<MeshRenderer> car;
        Vec3 centre, right, forward;
        float halfWidth, halfLength;
    };

    void DrawScene(const Scene& scene, PixelSize size);
    gl::VertexBuffer& MeshFor(const MeshRenderer& renderer);
    void DrawMeshes(const std::vector<MeshRenderer*>& renderers, const Mat4& viewProjection);
    void AddBaysAndShadows(const std::vector<MeshRenderer*>& renderers);
    void AddParticles(const Scene& scene, const Camera& eye);

    gl::Program _meshProgram;
    SpriteBatch _sprites;
    std::unordered_map<std::string, gl::VertexBuffer> _meshes;
    std::vector<Bay> _bays;
    gl::DrawCounts _lastFrame;
};

}  // namespace el::render
