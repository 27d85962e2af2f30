/*
 * Turns the mouse into button presses and clicks. Each frame with pointer activity lays out the
 * interface, finds the topmost target and, on a press, remembers the button through a handle until
 * the release. The same laid-out elements drive the fade of buttons that cannot be used.
 */
#include "engine/ui_events.h"

#include <algorithm>

#include "engine/ui_layout.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/ui_button.h"
#include "platform/ui_image.h"

namespace el {

namespace {

constexpr float kDimSeconds = 0.1f;

// The object that takes the pointer at `p`: the topmost button or raycast-target image.
GameObject* TopmostTarget(const std::vector<UiElement>& elements, Vec2 p) {
    // LayOut gives drawing order, so walking backwards meets the topmost element first.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (it->alpha <= 0 || !it->blocksRaycasts || !it->Contains(p))
            continue;
        const GameObject& o = *it->object;
        auto* button = o.GetComponent<Button>();
        auto* image = o.GetComponent<Image>();
        if ((button && button->enabled()) || (image && image->enabled() && image->raycastTarget))
            return it->object;
    }
    return nullptr;
}

}  // namespace

void UiEvents::ProcessPointer(Scene& scene, Input& input) {
    _gui.NotePointer(input);

    bool down = input.GetMouseButtonDown(0);
    bool up = input.GetMouseButtonUp(0);
    // With no press, release or held button there is nothing to decide, and the layout is spared.
    if (!down && !up && !_pressed)
        return;

    Vec2 p = input.mousePosition();
    auto elements = ui::LayOut(scene, input.screenWidth(), input.screenHeight());
    GameObject* target = TopmostTarget(elements, p);
    auto buttonAt = [&](GameObject* o) -> Button* {
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        return b && b->enabled() ? b : nullptr;
    };

    if (down) {
        if (Button* old = _pressed.Get())
            old->_pressed = false;
        _pressed = {};
        if (_gui.Covers(p, input.screenHeight())) {
            input.ConsumePress();
        } else if (target) {
            // A plain image or an unusable button still takes the press, so it does not fall
            // through to play.
            input.ConsumePress();
            Button* button = buttonAt(target);
            if (button && button->IsInteractable())
                _pressed = button;
        }
    }

    Button* pressed = _pressed.Get();
    if (!pressed)
        return;
    if (up) {
        // Cleared before the listeners run, so they find no button held.
        pressed->_pressed = false;
        _pressed = {};
        if (buttonAt(target) == pressed && pressed->IsInteractable())
            pressed->onClick.Invoke();
    } else if (!input.GetMouseButton(0)) {  // the release was never seen
        pressed->_pressed = false;
        _pressed = {};
    } else {
        // Sliding off the button shows it released, and sliding back shows it pressed again.
        pressed->_pressed = buttonAt(target) == pressed;
    }
}

void UiEvents::FadeDimmedLooks(const std::vector<UiElement>& elements, float seconds) {
    // The share of a full fade covered in this time: 0.05 seconds gives 0.5, so a full fade takes
    // two such frames.
    float step = seconds / kDimSeconds;
    for (const UiElement& e : elements) {
        Button* button = e.object->GetComponent<Button>();
        if (!button)
            continue;
        float goal = button->IsInteractable() ? 0.0f : 1.0f;
        if (!button->_lookShown)  // drawn for the first time: no fade from a look never shown
            button->_dim = goal;
        button->_lookShown = true;
        button->_dim = goal > button->_dim ? std::min(goal, button->_dim + step)
                                           : std::max(goal, button->_dim - step);
        if (button->_dim != goal)  // still fading: the next frame is to be drawn too
            button->scene().application().KeepAwake();
    }
}

}  // namespace el
