// The scene renderer, drawn off screen on a private X server.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "desktop/offscreen.h"
#include "engine/engine.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/mesh.h"
#include "platform/particles.h"
#include "render/renderer.h"
#include "sdl/window.h"
#include "support/picture_check.h"
#include "support/xvfb.h"

namespace exitlane::testing {
namespace {

// Builds small scenes, draws them through the engine into an off-screen target and judges the
// pixels read back. The fixture opens a hidden window, the renderer, the target and a main camera;
// a test then fills the scene, runs a frame and looks up world points in the picture through that
// camera. Colours are compared by likeness, not exactly, and the five here are far enough apart to
// tell which object a pixel shows. Draw and triangle counts come from the renderer after a frame.
constexpr el::Color kRed{0.9f, 0.15f, 0.15f, 1};
constexpr el::Color kBlue{0.15f, 0.3f, 0.9f, 1};
constexpr el::Color kYellow{0.95f, 0.85f, 0.1f, 1};
constexpr el::Color kMagenta{0.85f, 0.1f, 0.8f, 1};
constexpr el::Color kGrass{0.55f, 0.78f, 0.45f, 1};

// The position is local, so with a parent it is relative to that parent. The object comes back by
// reference for the caller to deactivate or destroy.
el::GameObject& Mesh(el::Scene& scene, const char* name, el::MeshModel model, el::Vec3 at,
                     el::Vec3 size, el::Color color, el::GameObject* parent = nullptr) {
    el::GameObject& object = scene.CreateObject(name, parent);
    object.transform().SetLocalPosition(at);
    auto& mesh = object.AddComponent<el::MeshRenderer>();
    mesh.model = model;
    mesh.size = size;
    mesh.color = color;
    return object;
}

class SceneRendererTest : public XvfbTest {
protected:
    static constexpr el::render::PixelSize kSize{320, 320};

    void SetUp() override {
        XvfbTest::SetUp();
        // A skip in the base SetUp leaves only that function, so it has to be asked for here
        // before a window is opened.
        if (IsSkipped())
            return;
        auto window = el::sdl::Window::Open({.hidden = true});
        ASSERT_TRUE(window) << window.error();
        // The window comes first because its GL context has to exist before the renderer and the
        // target make their objects.
        _window = std::move(*window);
        _renderer = std::make_unique<el::render::SceneRenderer>();
        auto ready = _renderer->Init();
        ASSERT_TRUE(ready) << ready.error();
        auto target = el::desktop::OffscreenTarget::Create(kSize);
        ASSERT_TRUE(target) << target.error();
        _target = std::move(*target);
        _engine.input().SetScreenSize(kSize.width, kSize.height);
        el::GameObject& camera = _engine.scene().CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<el::Camera>();
        // South of the lot and high above it, looking steeply down: box tops and the ground
        // between them both show.
        camera.transform().SetPosition({0, 24, -10});
        camera.transform().LookAt({0, 0, 0});
    }

    void TearDown() override {
        // GL objects go while their context is still there.
        _target.reset();
        _renderer.reset();
        _window.reset();
    }

    /// Runs one frame, drawing it, and answers the picture.
    el::render::Picture Frame() {
        // The pass is set for this one frame and cleared after it, so the engine keeps no callback
        // into the target and renderer once they are torn down.
        _engine.SetRenderPass([this] {
            _target->Bind();
            _renderer->Draw(_engine.scene(), kSize);
        });
        _engine.Frame(1.0 / 60);
        _engine.SetRenderPass(nullptr);
        return _target->Read();
    }

    // Projects with the main camera as it stands now, not as it stood when the picture was drawn:
    // don't move it in between. The scene has to have a main camera, as the result is
    // dereferenced.
    Rgb At(const el::render::Picture& picture, el::Vec3 world) {
        return PixelAtScreenPoint(picture,
                                  el::Camera::main(_engine.scene())->WorldToScreenPoint(world));
    }

    std::unique_ptr<el::sdl::Window> _window;
    std::unique_ptr<el::render::SceneRenderer> _renderer;
    std::unique_ptr<el::desktop::OffscreenTarget> _target;
    el::Engine _engine;
};

TEST_F(SceneRendererTest, DrawsEveryActiveMeshWhateverItsParentAndNothingGoneOrHidden) {
    el::Scene& scene = _engine.scene();
    Mesh(scene, "Ground", el::MeshModel::Ground, {0, -0.05f, 0}, {30, 0.1f, 30}, kGrass);
    Mesh(scene, "AtRoot", el::MeshModel::Box, {-5, 0.5f, 0}, {2, 1, 2}, kRed);
    el::GameObject& parent = scene.CreateObject("Parent");
    // The child's local (0, 0.5, 0) lands at (5, 0.5, 0) in the world. Were the parent ignored,
    // the blue box would stand at the origin, where grass is expected below.
    parent.transform().SetPosition({5, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    Mesh(scene, "Child", el::MeshModel::Box, {0, 0.5f, 0}, {2, 1, 2}, kBlue, &parent);
    Mesh(scene, "Hidden", el::MeshModel::Box, {0, 0.5f, 4}, {2, 1, 2}, kYellow).SetActive(false);
    el::GameObject& hiddenParent = scene.CreateObject("HiddenParent");
    // This box stays active itself; only its parent is switched off.
    Mesh(scene, "UnderHidden", el::MeshModel::Box, {0, 0.5f, 0}, {2, 1, 2}, kYellow, &hiddenParent);
    hiddenParent.SetActive(false);
    el::GameObject& doomed =
        Mesh(scene, "Doomed", el::MeshModel::Box, {0, 0.5f, -4}, {2, 1, 2}, kMagenta);
    Mesh(scene, "Waypoint", el::MeshModel::Waypoint, {-5, 0.5f, -5}, {3, 1, 3}, kRed);

    // Boxes are sampled on their top face, at height 0.5 + 1 / 2 = 1, and the ground on its own,
    // at -0.05 + 0.1 / 2 = 0. The line of sight to a ground point where a box is absent would
    // cross that box if it were drawn: towards (0, 0, 4) it is at height 1 near z = 3.4, inside
    // the hidden box's 3 to 5.
    el::render::Picture first = Frame();
    EXPECT_TRUE(LooksLike(At(first, {-5, 1, 0}), kRed));
    EXPECT_TRUE(LooksLike(At(first, {5, 1, 0}), kBlue))
        << "a child is drawn where its parent puts it";
    EXPECT_TRUE(LooksLike(At(first, {0, 1, -4}), kMagenta));
    EXPECT_TRUE(LooksLike(At(first, {0, 0, 4}), kGrass)) << "a deactivated object is not drawn";
    EXPECT_TRUE(LooksLike(At(first, {0, 0, 0}), kGrass)) << "nor one under a deactivated parent";
    EXPECT_TRUE(LooksLike(At(first, {-5, 0, -5}), kGrass)) << "waypoints are invisible";

    // Destroyed during the frame: gone from the picture of that very frame.
    scene.Destroy(doomed);
    el::render::Picture second = Frame();
    EXPECT_TRUE(LooksLike(At(second, {0, 0, -4}), kGrass));
    EXPECT_TRUE(LooksLike(At(second, {-5, 1, 0}), kRed));
}

TEST_F(SceneRendererTest, DrawsEachMeshOnceForAllItsObjectsEachInItsOwnPlaceAndColour) {
    el::Scene& scene = _engine.scene();
    Mesh(scene, "Ground", el::MeshModel::Ground, {0, -0.05f, 0}, {30, 0.1f, 30}, kGrass);
    const el::Color colours[] = {kRed, kBlue, kYellow, kMagenta};
    std::vector<el::Vec3> places;
    for (int i = 0; i < 8; ++i) {
        // The boxes stand at x = -7, -5, ... 7, in turn at z = -3 and 3. With a width of 1.2 none
        // overlaps another, so each sample belongs to one box.
        places.push_back({-7 + 2.0f * i, 0.5f, i % 2 ? 3.0f : -3.0f});
        Mesh(scene, "Box", el::MeshModel::Box, places.back(), {1.2f, 1, 1.2f}, colours[i % 4]);
    }
    el::render::Picture picture = Frame();
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(LooksLike(At(picture, places[i] + el::Vec3{0, 0.5f, 0}), colours[i % 4]))
            << "box " << i;
    // The counts are those of the latest frame, so they are read before another one is drawn.
    el::gl::DrawCounts counts = _renderer->lastFrame();
    EXPECT_EQ(counts.drawCalls, 2) << "the ground, and one for the eight boxes";

    // Each box more adds its triangles, not a draw; another model is another draw.
    Mesh(scene, "Box", el::MeshModel::Box, {0, 0.5f, 6}, {1.2f, 1, 1.2f}, kRed);
    // Only the counts matter from here on, so the pictures are dropped.
    Frame();
    el::gl::DrawCounts nine = _renderer->lastFrame();
    Mesh(scene, "Box", el::MeshModel::Box, {2, 0.5f, 6}, {1.2f, 1, 1.2f}, kRed);
    Frame();
    el::gl::DrawCounts ten = _renderer->lastFrame();
    EXPECT_EQ(ten.drawCalls, 2);
    EXPECT_GT(nine.triangles, counts.triangles);
    // With one box's triangles as T, the three frames differ by T each time, from eight to nine
    // boxes and from nine to ten.
    EXPECT_EQ(ten.triangles - nine.triangles, nine.triangles - counts.triangles);
    Mesh(scene, "Arrow", el::MeshModel::Arrow, {0, 1, 0}, {1, 1, 1}, kRed);
    Frame();
    EXPECT_EQ(_renderer->lastFrame().drawCalls, 3);
}

TEST_F(SceneRendererTest, TheWinsConfettiFallsAcrossTheWholePictureHoweverFarTheCamera) {
    el::Scene& scene = _engine.scene();
    // Far off, a burst thrown up over the lot alone would fill only the middle of the picture.
    scene.FindObject("Main Camera")->transform().SetPosition({0, 60, -25});
    scene.FindObject("Main Camera")->transform().LookAt({0, 0, 0});
    // The ground is 200 units wide to lie behind the confetti, since each pixel unlike grass is
    // counted as a piece.
    Mesh(scene, "Ground", el::MeshModel::Ground, {0, -0.05f, 0}, {200, 0.1f, 200}, kGrass);
    auto& confetti = scene.CreateObject("Confetti").AddComponent<el::ParticleEffect>();
    confetti.kind = el::ParticleEffect::Kind::Confetti;
    confetti.duration = 1.5f;
    confetti.Play();
    el::render::Picture picture;
    // 36 frames of 1/60 second make 0.6 seconds, well within the effect's 1.5. Only the last
    // picture is kept.
    for (int frame = 0; frame < 36; ++frame)
        picture = Frame();
    constexpr int kBands = 6;
    int width = picture.width, height = picture.height;
    for (int band = 0; band < kBands; ++band) {
        int pieces = 0;
        // Multiplying before dividing makes the bands meet without losing a column: at width 320
        // they start at 0, 53, 106 and so on, and the last ends at 320.
        for (int x = band * width / kBands; x < (band + 1) * width / kBands; ++x)
            for (int y = 0; y < height; ++y)
                pieces += !LooksLike(PixelAt(picture, x, y), kGrass);
        EXPECT_GT(pieces, 0) << "no confetti in band " << band << " of " << kBands;
    }
}

TEST_F(SceneRendererTest, DrawsTheBackdropWithoutACamera) {
    Mesh(_engine.scene(), "AtRoot", el::MeshModel::Box, {0, 0.5f, 0}, {2, 1, 2}, kRed);
    _engine.scene().Destroy(*_engine.scene().FindObject("Main Camera"));
    Frame();  // the camera goes at the end of this frame
    el::render::Picture picture = Frame();
    // A single colour over the whole picture means that the red box, still in the scene, left no
    // trace. At can't be used here, as there is no camera to project with.
    EXPECT_EQ(DistinctColours(picture), 1);
}

}  // namespace
}  // namespace exitlane::testing
