#pragma once
// Pointer events for the interface: presses, releases and clicks on buttons.

#include <vector>

#include "engine/gui_context.h"
#include "platform/handle.h"

namespace el {

class Button;
class Input;
class Scene;
struct UiElement;

/// Hands the pointer to the interface at the start of each frame, before play sees it. The
/// topmost target under the pointer (a button, or an image marked as a raycast target; the
/// developer panels' buttons above all) takes a press, so `GetMouseButtonDown` reads false for
/// play. A click is a press and a release over the same interactable button. Owns the
/// immediate-mode GUI's state.
class UiEvents {
public:
    /// Called right after `Input::BeginFrame`; runs the click listeners of this frame.
    void ProcessPointer(Scene& scene, Input& input);
    /// Called before the components' OnGUI pass.
    void BeginGui(const Input& input) { _gui.BeginPass(input); }
    GuiContext& gui() { return _gui; }
    const GuiContext& gui() const { return _gui; }

    /// Moves the dimmed look of the laid-out buttons towards their interactable state by
    /// `seconds` of real time; called by the face that draws them, after drawing. A look still on
    /// its way keeps the engine awake (Application::KeepAwake).
    static void FadeDimmedLooks(const std::vector<UiElement>& elements, float seconds);

private:
    Handle<Button> _pressed;
    GuiContext _gui;
};

}  // namespace el
