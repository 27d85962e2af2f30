#pragma once
// The interface widgets in one include: canvas, rectangles, images, texts, buttons, canvas
// groups, layout grids, their tweens, configured tween animations and their screen rectangles.

#include "platform/tween_animation.h"
#include "platform/ui_button.h"
#include "platform/ui_canvas.h"
#include "platform/ui_canvas_group.h"
#include "platform/ui_grid_layout.h"
#include "platform/ui_image.h"
#include "platform/ui_layout.h"
#include "platform/ui_rect.h"
#include "platform/ui_rect_transform.h"
#include "platform/ui_text.h"
#include "platform/ui_tween.h"
