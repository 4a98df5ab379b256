/*
 * Lays finished pictures out on one canvas, in two ways. The sheet gives each entry a row, sized
 * from its first piece, and repeats its pieces over both backdrops. The scene looks entries up by
 * key and puts them at fixed spots on one backdrop, leaving out a key it cannot find. Both take
 * field[0] as the play backdrop and field[1] as the frozen one, and need at least one piece in an
 * entry they draw.
 */
#include "contact_sheet.h"

#include <algorithm>

#include "pixel_font.h"

namespace {

// Nearest-neighbour scaling, so no blended colours appear: at 0.5, target x 10 reads source x 20.
PixelCanvas Scaled(const PixelCanvas& source, double factor) {
  const int w = static_cast<int>(source.Width() * factor), h = static_cast<int>(source.Height() * factor);
  PixelCanvas out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.Set(x, y, source.Get(static_cast<int>(x / factor), static_cast<int>(y / factor)));
  return out;
}

void CopyRegion(PixelCanvas& target, const PixelCanvas& source, int sx, int sy, int w, int h, int tx, int ty) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (source.Contains(sx + x, sy + y)) target.Set(tx + x, ty + y, source.Get(sx + x, sy + y));
}

}  // namespace

PixelCanvas MakeContactSheet(const std::vector<ProofEntry>& sprites, const std::vector<PixelCanvas>& field,
                             const PixelCanvas& title, const PixelCanvas& logo) {
  int rows_height = 0;
  // Keep this sum equal to row_height below, or the last rows run off the sheet. A piece 18 high
  // takes 36 + 12 = 48.
  for (const ProofEntry& e : sprites) rows_height += std::max(e.pieces.front().Height() * 2, 20) + 12;
  // The half-size title (640) and two half-size fields (400 each) fill the 1440; they are 360
  // high, with 20 left before the first row.
  PixelCanvas sheet(1440, 380 + rows_height, Opaque(40, 40, 40));

  PixelCanvas title_with_logo = title;
  PixelCanvas big_logo = Scaled(logo, 4);
  title_with_logo.Blit(big_logo, 640 - big_logo.Width() / 2, 360 - big_logo.Height() / 2);
  sheet.Blit(Scaled(title_with_logo, 0.5), 0, 0);
  sheet.Blit(Scaled(field[0], 0.5), 640, 0);
  sheet.Blit(Scaled(field[1], 0.5), 1040, 0);

  int y = 380;
  for (const ProofEntry& e : sprites) {
    const int w = e.pieces.front().Width(), h = e.pieces.front().Height();
    const int row_height = std::max(h * 2, 20) + 12;
    DrawPixelText(sheet, e.key, 4, y + 2, palette::kOffWhite);
    // Each piece at 2x and at 1x, over the play backdrop and then over the frozen one.
    int x = 120;
    for (int backdrop = 0; backdrop < 2; ++backdrop) {
      // A piece takes 2w doubled, 2 of gap, w plain and 6 up to the next. Two pieces 32 wide need
      // 2 * 104 + 8 = 216.
      const int strip = static_cast<int>(e.pieces.size()) * (w * 3 + 8) + 8;
      CopyRegion(sheet, field[backdrop], 200, 200 + (y % 300), strip, row_height - 4, x, y);
      int px = x + 4;
      for (const PixelCanvas& piece : e.pieces) {
        sheet.Blit(Scaled(piece, 2), px, y + 4);
        sheet.Blit(piece, px + w * 2 + 2, y + 4);
        px += w * 3 + 8;
      }
      x += strip + 20;
    }
    y += row_height;
  }
  return sheet;
}

namespace {

const ProofEntry* Find(const std::vector<ProofEntry>& sprites, const std::string& key) {
  for (const ProofEntry& e : sprites)
    if (e.key == key) return &e;
  return nullptr;
}

void PutCentred(PixelCanvas& target, const ProofEntry* entry, size_t piece, int x, int y) {
  if (!entry) return;
  // Clamping lets an entry with a single piece serve the frozen scene too: index 1 falls back to
  // 0.
  const PixelCanvas& p = entry->pieces[std::min(piece, entry->pieces.size() - 1)];
  target.Blit(p, x - p.Width() / 2, y - p.Height() / 2);
}

// Turns a bullet picture by a right angle steps so shots point up.
PixelCanvas PointUp(const PixelCanvas& p) {
  // Width and height swap. The right edge, x = Width - 1, lands on row 0, so what pointed right
  // points up.
  PixelCanvas out(p.Height(), p.Width());
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x)
      if (!p.IsClear(x, y)) out.Set(y, p.Width() - 1 - x, p.Get(x, y));
  return out;
}

}  // namespace

PixelCanvas MakeScenePreview(const std::vector<ProofEntry>& sprites, const std::vector<PixelCanvas>& field, bool frozen) {
  PixelCanvas scene = field[frozen ? 1 : 0];
  const size_t f = frozen ? 1 : 0;
  const char* enemies[] = {"drone", "wisp", "lancer", "sentry", "prism", "drone", "wisp"};
  for (int i = 0; i < 7; ++i) PutCentred(scene, Find(sprites, enemies[i]), f, 90 + i * 105, 130 + (i % 2) * 60);
  PutCentred(scene, Find(sprites, "warden"), f, 250, 330);
  PutCentred(scene, Find(sprites, "regent"), f, 560, 330);
  const char* colours[] = {"bullet_blue", "bullet_green", "bullet_red"};
  // Remainders scatter the bullets the same way on every run: i = 10 gives x 40 + 250 and y 240 +
  // 110.
  for (int i = 0; i < 40; ++i) PutCentred(scene, Find(sprites, colours[i % 3]), f, 40 + (i * 97) % 720, 240 + (i * 53) % 420);
  PutCentred(scene, Find(sprites, "player"), 0, 400, 600);
  PutCentred(scene, Find(sprites, "player"), 1, 300, 640);
  PutCentred(scene, Find(sprites, "player"), 2, 500, 640);
  if (const ProofEntry* shot = Find(sprites, "bullet"))
    for (int i = 0; i < 4; ++i) scene.Blit(PointUp(shot->pieces[0]), 392, 560 - i * 50);
  if (const ProofEntry* laser = Find(sprites, "lazer"))
    for (int i = 0; i < 3; ++i) scene.Blit(PointUp(laser->pieces[0]), 294 - 6, 580 - i * 60);
  if (const ProofEntry* effect = Find(sprites, "effect"))
    for (int i = 0; i < 6; ++i) {
      // Indexed without PutCentred's clamp, so the effect entry must hold at least six pieces.
      const PixelCanvas big = Scaled(effect->pieces[i], 3);
      scene.Blit(big, 60 + i * 60, 460);
    }
  return scene;
}
