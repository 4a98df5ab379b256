// A proof sheet of every picture and piece, on both stage backdrops, at 1x and
// 2x, for looking over the art by eye. Not part of the game's files.
#pragma once

#include <string>
#include <vector>

#include "pixel_canvas.h"

struct ProofEntry {
  std::string key;
  std::vector<PixelCanvas> pieces;
};

PixelCanvas MakeContactSheet(const std::vector<ProofEntry>& sprites, const std::vector<PixelCanvas>& field,
                             const PixelCanvas& title, const PixelCanvas& logo);

// A mock frame of play at 1x on the field (or, frozen, on its time-stop piece
// with every enemy and bullet in its time-stop piece).
PixelCanvas MakeScenePreview(const std::vector<ProofEntry>& sprites, const std::vector<PixelCanvas>& field, bool frozen);
