#pragma once
// The game's icon, drawn by the program: a car seen from above on a coral tile.

#include "render/picture.h"

namespace el::render {

/// The icon as a `size` x `size` picture, smoothed at the edges, transparent around the tile.
Picture DrawAppIcon(int size);

}  // namespace el::render
