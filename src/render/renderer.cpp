#include "render/renderer.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/particles.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "render/meshes.h"
#include "render/particle_bursts.h"

namespace el::render {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in float aPaint;
layout(location = 4) in mat4 iModel;  // per instance, as are the two below
layout(location = 8) in mat3 iNormal;
layout(location = 11) in vec4 iPaint;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vColor;
void main() {
    vNormal = iNormal * aNormal;
    vColor = mix(aColor, iPaint.rgb * aColor, aPaint);
    gl_Position = uViewProjection * iModel * vec4(aPosition, 1.0);
}
)";

// Flat colours: a key light from the upper left of the picture, a weak fill from the viewer's
// side and a sky/ground ambient term, kept bright so the palette stays cheerful.
constexpr const char* kFragment = R"(
in vec3 vNormal;
in vec3 vColor;
uniform vec3 uLightDirection;
uniform vec3 uFillDirection;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float key = max(dot(n, -uLightDirection), 0.0);
    float fill = max(dot(n, -uFillDirection), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 light = vec3(0.46, 0.46, 0.5) + vec3(0.1, 0.1, 0.08) * sky +
                 vec3(0.46, 0.44, 0.4) * key + vec3(0.16, 0.17, 0.2) * fill;
    fragColor = vec4(min(vColor * light, vec3(1.0)), 1.0);
}
)";

const Vec3 kLightDirection = Vec3{0.45f, -1.0f, -0.35f}.Normalized();
const Vec3 kFillDirection = Vec3{-0.3f, -0.6f, 1.0f}.Normalized();
constexpr Color kBackdrop{0.56f, 0.78f, 0.5f, 1};
constexpr Color kShadow{0.04f, 0.05f, 0.09f, 0.55f};
constexpr Color kBayLine{0.97f, 0.96f, 0.92f, 0.9f};

Mat4 Transposed(const Mat4& m) {
    Mat4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            t.At(r, c) = m.At(c, r);
    return t;
}

/// A direction flattened onto the ground, unit length.
Vec3 Flat(Vec3 v) {
    return Vec3{v.x, 0, v.z}.Normalized();
}

bool Drawn(const MeshRenderer& renderer) {
    return renderer.isActiveAndEnabled() && !renderer.gameObject().IsDestroying();
}

}  // namespace

std::expected<void, std::string> SceneRenderer::Init() {
    auto program = gl::Program::Build("meshes", kVertex, kFragment);
    if (!program)
        return std::unexpected(program.error());
    _meshProgram = std::move(*program);
    return _sprites.Init();
}

gl::VertexBuffer& SceneRenderer::MeshFor(const MeshRenderer& renderer) {
    bool atSize = InfoOf(renderer.model).scaling == MeshScaling::AtSize;
    std::string key(InfoOf(renderer.model).name);
    if (atSize) {
        char size[64];
        std::snprintf(size, sizeof size, "@%.3f,%.3f,%.3f", renderer.size.x, renderer.size.y,
                      renderer.size.z);
        key += size;
    }
    auto found = _meshes.find(key);
    if (found != _meshes.end())
        return found->second;
    MeshData data = BuildModel(renderer.model, renderer.size);
    gl::VertexBuffer buffer({{0, 3}, {1, 3}, {2, 3}, {3, 1}}, GL_STATIC_DRAW,
                            {{4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 3}, {9, 3}, {10, 3}, {11, 4}});
    buffer.Upload(data.vertices.data(), data.vertices.size());
    return _meshes.emplace(key, std::move(buffer)).first->second;
}

void SceneRenderer::Draw(const Scene& scene, PixelSize size) {
    gl::DrawCounts before = gl::Counted();
    DrawScene(scene, size);
    _lastFrame = gl::Counted() - before;
}

void SceneRenderer::DrawScene(const Scene& scene, PixelSize size) {
    glViewport(0, 0, size.width, size.height);
    glClearColor(kBackdrop.r, kBackdrop.g, kBackdrop.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Camera* camera = Camera::main(scene);
    if (!camera || size.width <= 0 || size.height <= 0)
        return;

    Mat4 view = camera->viewMatrix();
    Mat4 viewProjection = camera->projectionMatrix() * view;
    std::vector<MeshRenderer*> renderers;
    for (MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>())
        if (Drawn(*r) && InfoOf(r->model).scaling != MeshScaling::Nothing)
            renderers.push_back(r);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The models' solids are closed, or open only where the camera above never looks (under a
    // tree, inside a wheel), and each triangle's corners are ordered by its outward normal; the
    // world's axes being left-handed, that puts a face turned to the camera clockwise on the
    // screen. Faces turned away are not drawn, nor binned by a software rasteriser.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    DrawMeshes(renderers, viewProjection);
    glDisable(GL_CULL_FACE);
    AddBaysAndShadows(renderers);
    _sprites.Flush(viewProjection);
    // Bursts are drawn over everything: a crash between two cars happens inside their bodies.
    glDisable(GL_DEPTH_TEST);
    AddParticles(scene, *camera);
    _sprites.Flush(viewProjection);
}

void SceneRenderer::DrawMeshes(const std::vector<MeshRenderer*>& renderers,
                               const Mat4& viewProjection) {
    _meshProgram.Use();
    _meshProgram.Set("uViewProjection", viewProjection);
    _meshProgram.Set("uLightDirection", kLightDirection);
    _meshProgram.Set("uFillDirection", kFillDirection);
    // Sizes change little in play; a cache that grows past reason is simply rebuilt, between
    // frames, so that the meshes of one frame stay put while it is drawn.
    if (_meshes.size() > 512)
        _meshes.clear();
    // One draw per mesh, each object an instance of it, in the order the meshes are first met.
    std::vector<std::pair<gl::VertexBuffer*, std::vector<float>>> batches;
    for (MeshRenderer* r : renderers) {
        const MeshModelInfo& info = InfoOf(r->model);
        Mat4 model = Mat4::Translation({0, info.lift, 0}) * r->transform().localToWorld();
        if (info.scaling == MeshScaling::Unit)
            model = model * Mat4::Scaling(r->size);
        Mat4 normal = Transposed(model.Inverse());
        Color paint = r->color == Color{} ? info.paint : r->color;
        gl::VertexBuffer* mesh = &MeshFor(*r);
        auto batch = std::find_if(batches.begin(), batches.end(),
                                  [&](const auto& b) { return b.first == mesh; });
        if (batch == batches.end())
            batch = batches.insert(batches.end(), {mesh, {}});
        std::vector<float>& out = batch->second;
        out.insert(out.end(), model.m, model.m + 16);
        for (int c = 0; c < 3; ++c)
            for (int row = 0; row < 3; ++row)
                out.push_back(normal.At(row, c));
        out.insert(out.end(), {paint.r, paint.g, paint.b, paint.a});
    }
    for (auto& [mesh, instances] : batches) {
        mesh->UploadInstances(instances.data(), instances.size());
        mesh->Draw();
    }
}

void SceneRenderer::AddBaysAndShadows(const std::vector<MeshRenderer*>& renderers) {
    struct Footprint {
        Vec3 bottom, right, forward, size;
    };
    std::vector<Footprint> cars;
    std::erase_if(_bays, [](const Bay& bay) { return !bay.car; });
    for (MeshRenderer* r : renderers) {
        if (!InfoOf(r->model).vehicle)
            continue;
        const Transform& t = r->transform();
        Vec3 size = Scale(r->size, t.lossyScale());
        Footprint car{t.position() - Vec3{0, size.y / 2, 0}, Flat(t.right()), Flat(t.forward()),
                      size};
        cars.push_back(car);
        bool known = false;
        for (const Bay& bay : _bays)
            known = known || bay.car == r;
        if (!known)
            _bays.push_back({r, car.bottom, car.right, car.forward, size.x / 2, size.z / 2});
    }
    // Bay lines first, so that the shadows fall over them.
    for (const Bay& bay : _bays) {
        for (float side : {-1.0f, 1.0f}) {
            Vec3 at = bay.centre + bay.right * (side * (bay.halfWidth + 0.14f)) + Vec3{0, 0.04f, 0};
            _sprites.Add(at, bay.right * 0.06f, bay.forward * (bay.halfLength * 1.12f), kBayLine,
                         SpriteShape::Solid);
        }
    }
    for (const Footprint& car : cars) {
        Vec3 at = car.bottom + Vec3{0, 0.05f, 0} + Flat(kLightDirection) * 0.35f;
        _sprites.Add(at, car.right * (car.size.x / 2 + 0.35f),
                     car.forward * (car.size.z / 2 + 0.3f), kShadow, SpriteShape::Blob);
    }
}

void SceneRenderer::AddParticles(const Scene& scene, const Camera& eye) {
    Mat4 view = eye.viewMatrix();
    float halfHeight = std::tan(eye.fieldOfView * kPi / 360);
    Billboard camera{{view.At(0, 0), view.At(0, 1), view.At(0, 2)},
                     {view.At(1, 0), view.At(1, 1), view.At(1, 2)},
                     {-view.At(2, 0), -view.At(2, 1), -view.At(2, 2)},
                     eye.transform().position(),
                     halfHeight * eye.aspect(),
                     halfHeight};
    double now = scene.time().time();
    for (ParticleEffect* effect : scene.FindObjectsOfType<ParticleEffect>()) {
        if (!effect->isActiveAndEnabled() || effect->gameObject().IsDestroying() ||
            !effect->isPlaying())
            continue;
        auto seed = static_cast<unsigned>(std::hash<std::string>{}(effect->gameObject().name)) ^
                    static_cast<unsigned>(effect->playCount()) * 0x27d4eb2du;
        AddBurst(_sprites, effect->kind, effect->transform().position(),
                 static_cast<float>(now - effect->playedAt()), effect->duration, seed, camera);
    }
}

}  // namespace el::render
