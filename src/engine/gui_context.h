#pragma once
// The state behind the immediate-mode GUI (platform/gui.h).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/ui_rect.h"

namespace el {

class Input;

/// Remembers where the pointer went down and collects the buttons of one GUI pass, so that the
/// desktop face can draw them and the next frame's pointer events can keep presses over them away
/// from the canvases and play. Rectangles are pixels with the origin at the top-left.
class GuiContext {
public:
    /// A button as asked for in the last pass.
    struct Command {
        Rect rect;
        std::string label;
        bool hovered = false;
        bool pressed = false;
    };

    /// Follows the pointer; called at the start of every frame with the raw input.
    void NotePointer(const Input& input);
    /// Starts a GUI pass: forgets the previous pass's buttons and takes this frame's pointer.
    void BeginPass(const Input& input);
    /// The immediate-mode button (platform/gui.h).
    bool Button(Rect rect, std::string_view label);

    /// The buttons of the latest pass, in the order asked for (later on top).
    const std::vector<Command>& commands() const { return _commands; }
    /// Whether a screen point (origin bottom-left) lies on a button of the latest pass.
    bool Covers(Vec2 screenPoint, int screenHeight) const;

private:
    std::vector<Command> _commands;
    std::optional<Vec2> _pressPos;  // top-left origin, while the pointer is down
    Vec2 _pointer;                  // top-left origin
    bool _held = false;
    bool _released = false;
};

}  // namespace el
