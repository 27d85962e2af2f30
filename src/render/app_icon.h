#pragma once
// The game's icon, drawn by the program: a car seen from above on a coral tile.

#include "render/picture.h"

namespace el::render {

/// How the icon fills its square.
enum class IconShape {
    /// A rounded tile, transparent around it.
    Tile,
    /// Coral to every edge, opaque, the car within the middle circle a home screen's mask keeps
    /// (four tenths of the side from the centre).
    FullBleed,
};

/// The icon as a `size` x `size` picture, smoothed at the edges.
Picture DrawAppIcon(int size, IconShape shape = IconShape::Tile);

}  // namespace el::render
