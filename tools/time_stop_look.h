// The look of a time stop: every frozen thing turns cold and inverted, and the
// field behind it loses its colour under a still clock face.
#pragma once

#include "pixel_canvas.h"

// Inverts the light of every painted pixel and tints it ice blue.
PixelCanvas FrozenSprite(const PixelCanvas& sprite);

// Desaturated, cold-tinted copy of a backdrop with a stopped dial laid over it.
PixelCanvas FrozenBackdrop(const PixelCanvas& backdrop);
