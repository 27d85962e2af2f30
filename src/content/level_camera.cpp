#include "content/level_camera.h"

#include <algorithm>
#include <cmath>

#include "content/ui_kit.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/scene.h"

namespace exitlane {

namespace {

/// Room left on either side of the lot, as a share of the screen's shorter side.
constexpr float kSideMargin = 0.03f;
/// Each step brings the picture of the lot closer to its room; a dozen settle it to a pixel.
constexpr int kFitSteps = 12;

/// The rectangle in screen pixels (origin bottom-left) that the points cover.
struct ScreenBox {
    el::Vec2 low{1e9f, 1e9f};
    el::Vec2 high{-1e9f, -1e9f};

    el::Vec2 size() const { return high - low; }
    el::Vec2 centre() const { return (low + high) / 2; }
};

ScreenBox Project(const el::Camera& camera, const std::vector<el::Vec3>& points) {
    ScreenBox box;
    for (el::Vec2 p : camera.WorldToScreenPoints(points)) {
        box.low = {std::min(box.low.x, p.x), std::min(box.low.y, p.y)};
        box.high = {std::max(box.high.x, p.x), std::max(box.high.y, p.y)};
    }
    return box;
}

}  // namespace

void LevelCamera::Awake() {
    el::Camera* camera = el::Camera::main(scene());
    if (!camera)
        return;
    camera->fieldOfView = view.fov;
    camera->transform().SetPosition(view.position);
    camera->transform().LookAt(view.target);
    Fit();
}

void LevelCamera::Update() {
    const el::Input& input = scene().input();
    if (input.screenWidth() != _fittedWidth || input.screenHeight() != _fittedHeight)
        Fit();
}

void LevelCamera::Fit() {
    const el::Input& input = scene().input();
    _fittedWidth = input.screenWidth();
    _fittedHeight = input.screenHeight();
    el::Camera* camera = el::Camera::main(scene());
    if (!camera || lot.empty() || _fittedWidth <= 0 || _fittedHeight <= 0)
        return;
    // The room for the lot: clear of the HUD and the banner, a little in from its edges.
    float width = static_cast<float>(_fittedWidth), height = static_cast<float>(_fittedHeight);
    el::Rect free = kit::LotRoom(_fittedWidth, _fittedHeight);
    float side = kSideMargin * std::min(width, height);
    ScreenBox room{{free.x + side, free.y + side},
                   {free.x + free.width - side, free.y + free.height - side}};
    if (room.size().x <= 0 || room.size().y <= 0)
        return;

    el::Transform& eye = camera->transform();
    el::Vec3 centre;
    for (el::Vec3 point : lot)
        centre = centre + point;
    centre = centre / static_cast<float>(lot.size());
    float halfHeight = std::tan(camera->fieldOfView * el::kDegToRad / 2);
    for (int step = 0; step < kFitSteps; ++step) {
        ScreenBox seen = Project(*camera, lot);
        el::Vec2 size = seen.size();
        if (size.x <= 0 || size.y <= 0)
            return;
        // On screen the lot shrinks with the distance: move to the distance at which its binding
        // side fills the room, then sideways and up so that its centre sits on the room's.
        el::Mat4 sight = camera->viewMatrix();  // its rows: the screen's right, its up, backwards
        el::Vec3 right{sight.At(0, 0), sight.At(0, 1), sight.At(0, 2)};
        el::Vec3 up{sight.At(1, 0), sight.At(1, 1), sight.At(1, 2)};
        el::Vec3 forward = eye.forward();
        float distance = el::Dot(centre - eye.position(), forward);
        float wanted = distance * std::max(size.x / room.size().x, size.y / room.size().y);
        el::Vec2 off = seen.centre() - room.centre();
        float perPixel = 2 * wanted * halfHeight / height;
        eye.SetPosition(eye.position() + forward * (distance - wanted) +
                        right * (off.x * perPixel) + up * (off.y * perPixel));
    }
}

}  // namespace exitlane
