#pragma once
// Images: coloured, optionally rounded rectangles showing a picture drawn by the program.

#include <string>

#include "platform/component.h"
#include "platform/math.h"

namespace el {

/// Fills its object's rectangle with `color`, rounded by `cornerRadius` (reference units; half the
/// shorter side makes a pill or a circle). With a `picture` the picture is drawn instead, fitted
/// into the rectangle keeping its square shape and tinted by `color`. `fillAmount` shows only the
/// left part of it (a horizontal progress bar). Pictures are drawn by the desktop face; the names
/// it knows are listed in `kPictureNames`.
class Image : public Component {
public:
    Color color;
    float cornerRadius = 0;
    /// A picture name ("gear", "coin", ...); empty: a plain rectangle.
    std::string picture;
    /// The visible fraction, from the left, in [0, 1].
    float fillAmount = 1;
    /// A press on the image is taken by the interface (a modal backdrop) and not passed on to
    /// buttons beneath it or to play.
    bool raycastTarget = false;
};

/// Every picture the program draws. The icons are white (tint them with the image colour); "coin",
/// "heart", "star", "toggle_on" and "toggle_off" carry their own colours.
inline constexpr const char* kPictureNames[] = {
    "gear",    "music", "speaker", "vibration", "coin", "heart", "lock",      "play",       "video",
    "restart", "back",  "close",   "check",     "star", "home",  "toggle_on", "toggle_off",
};

}  // namespace el
