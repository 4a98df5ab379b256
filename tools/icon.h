// The application icon: the player's ship over a round slice of the stage's
// night, ringed by a clock face whose top sector, between the hands, has
// stopped and turned cold the way a time stop does.
#pragma once

#include <vector>

#include "pixel_canvas.h"

struct SizedIcon {
  int size = 0;
  PixelCanvas picture;
};

// 32 and 64 px are drawn each on its own, so the small one keeps 1-px ink
// outlines; 128 and 256 px are the 64 px design scaled up by whole steps.
// `field` is the stage backdrop: the play piece and its time-stop piece.
std::vector<SizedIcon> MakeIcons(const std::vector<PixelCanvas>& field);
