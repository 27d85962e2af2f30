#pragma once
// The immediate-mode GUI for developer panels, called from a component's OnGUI.
//
//   void OnGUI() override {
//       if (el::gui::Button({50, 50, 400, 200}, "Banner")) ShowBanner();
//   }

#include <string_view>

#include "platform/ui_rect.h"

namespace el::gui {

/// A push button at `rect`, in screen pixels with the origin at the top-left. Answers true in the
/// frame the pointer is released over it after it went down over it. The desktop face draws it
/// above every canvas; headless only tests the pointer. A press over a button drawn in the
/// previous frame is not seen by the canvases or by play.
bool Button(Rect rect, std::string_view label);

}  // namespace el::gui
