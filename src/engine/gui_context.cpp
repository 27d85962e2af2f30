/*
 * Decides a click from two moments: the press position, remembered across frames, and the pointer
 * at release. Each frame needs NotePointer and then BeginPass before the first Button, or buttons
 * are judged by old input.
 */
#include "engine/gui_context.h"

#include "platform/input.h"

namespace el {

namespace {

Vec2 TopLeft(Vec2 p, int screenHeight) {
    return {p.x, screenHeight - p.y};
}

}  // namespace

// The press position survives the frame of the release, where Button still needs it.
void GuiContext::NotePointer(const Input& input) {
    if (input.GetMouseButtonDown(0))
        _pressPos = TopLeft(input.mousePosition(), input.screenHeight());
    else if (!input.GetMouseButton(0) && !input.GetMouseButtonUp(0))
        _pressPos.reset();
}

void GuiContext::BeginPass(const Input& input) {
    _commands.clear();
    _pointer = TopLeft(input.mousePosition(), input.screenHeight());
    _held = input.GetMouseButton(0);
    _released = input.GetMouseButtonUp(0);
}

bool GuiContext::Button(Rect rect, std::string_view label) {
    // A press inside that is dragged out and released gives false, and so does a press elsewhere
    // released here.
    bool over = rect.Contains(_pointer);
    bool pressedHere = _pressPos && rect.Contains(*_pressPos);
    _commands.push_back({rect, std::string(label), over, pressedHere && over && _held});
    return _released && pressedHere && over;
}

bool GuiContext::Covers(Vec2 screenPoint, int screenHeight) const {
    Vec2 p = TopLeft(screenPoint, screenHeight);
    for (const Command& c : _commands)
        if (c.rect.Contains(p))
            return true;
    return false;
}

}  // namespace el
