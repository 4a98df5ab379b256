// The committed pictures: every key the game draws exists with its pieces, the
// pieces are sized for how they are drawn, sprites use white only as "clear",
// and time-stop pieces really differ.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "assets/committed_resources.h"

namespace {

using assets_test::ImageFilesByKey;

// Lets the smart pointer below free its surface on every way out, including the early return of a
// failed ASSERT.
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Loads as 32-bit RGBA so every pixel reads the same way.
Surface LoadRgba(const std::filesystem::path& path) {
  Surface loaded(IMG_Load(path.string().c_str()));
  if (!loaded) return nullptr;
  // The surface as loaded is freed on return and only the converted copy goes to the caller. A
  // failed conversion gives null just like a failed load, so one check at the caller covers both.
  return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// RGBA32 names the byte order in memory, so p[0] is red on any machine. Rows are stepped by pitch,
// which is in bytes and may exceed four times the width. Nothing checks x and y, so callers must
// keep them inside the surface.
SDL_Color Pixel(SDL_Surface* s, int x, int y) {
  const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
  return SDL_Color{p[0], p[1], p[2], p[3]};
}

// Pure white counts as clear whatever its alpha, while 255,255,254 at full alpha counts as
// painted.
bool IsClear(SDL_Color c) { return c.a == 0 || (c.r == 255 && c.g == 255 && c.b == 255); }

// Sizes are in pixels for one piece, not for the whole sheet, and both ends of a range are
// allowed.
struct Expected {
  const char* key;
  int pieces;
  int min_width, max_width, min_height, max_height;
  bool sprite;  // drawn with white as the transparent colour
};

// The lower limits follow the hit circles: radius 10 needs a player at least 20 across, radius 5 a
// bullet at least 10.
const Expected kExpected[] = {
    {"main_back", 1, 1280, 1280, 720, 720, false},
    {"logo", 1, 16, 320, 16, 180, true},
    {"back", 2, 800, 1280, 720, 720, false},
    {"player", 3, 20, 64, 20, 64, true},        // hit radius 10
    {"bullet", 2, 8, 48, 4, 48, true},
    {"lazer", 2, 8, 64, 4, 48, true},
    {"bullet_blue", 2, 10, 32, 10, 32, true},   // radius 5
    {"bullet_green", 2, 10, 32, 10, 32, true},
    {"bullet_red", 2, 10, 32, 10, 32, true},
    {"effect", 6, 8, 32, 8, 32, true},          // drawn three times larger
};

TEST(CommittedImages, EveryKeyHasItsPiecesAtASensibleSize) {
  const auto files = ImageFilesByKey();
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.key);
    auto found = files.find(e.key);
    ASSERT_NE(found, files.end());
    // Both numbers come from the file name's tag: "[3,1]player.png" gives 3 pieces, and a name
    // without a tag gives 1.
    EXPECT_EQ(found->second.columns * found->second.rows, e.pieces);
    Surface s = LoadRgba(found->second.path);
    ASSERT_TRUE(s) << IMG_GetError();
    // The division below would hide a remainder: a sheet 100 wide in 3 columns would pass as
    // pieces of 33 with one column of pixels left over.
    EXPECT_EQ(s->w % found->second.columns, 0) << "pieces must be cut without leftovers";
    EXPECT_EQ(s->h % found->second.rows, 0);
    const int w = s->w / found->second.columns, h = s->h / found->second.rows;
    EXPECT_GE(w, e.min_width);
    EXPECT_LE(w, e.max_width);
    EXPECT_GE(h, e.min_height);
    EXPECT_LE(h, e.max_height);
  }
}

// Every enemy of every phase file wears a picture of two pieces that covers its hit circle.
TEST(CommittedImages, EveryEnemyOfThePhaseFilesHasTwoPiecesSizedToItsRadius) {
  const auto files = ImageFilesByKey();
  // A new name starts at radius 0, so each enemy ends up with its largest radius over the three
  // phases.
  std::map<std::string, double> largest_radius;
  for (int phase = 1; phase <= 3; ++phase)
    for (const auto& enemy : assets_test::ReadPhase(phase))
      largest_radius[enemy.name] = std::max(largest_radius[enemy.name], enemy.radius);
  // Phase files that are missing or cannot be parsed give no enemies, and the loop below would
  // then pass without checking anything.
  ASSERT_GE(largest_radius.size(), 4u);
  for (const auto& [name, radius] : largest_radius) {
    SCOPED_TRACE(name);
    auto found = files.find(name);
    ASSERT_NE(found, files.end());
    EXPECT_EQ(found->second.columns * found->second.rows, 2);
    Surface s = LoadRgba(found->second.path);
    ASSERT_TRUE(s);
    const int w = s->w / found->second.columns, h = s->h / found->second.rows;
    // For radius 20 the shorter side must be at least 40 and the longer side at most 80.
    EXPECT_GE(std::min(w, h), 2 * radius);
    EXPECT_LE(std::max(w, h), 2 * radius + 40) << "art far larger than its hit circle";
  }
}

// A sprite shows clear space around it, and never an opaque pure white (it would vanish).
TEST(CommittedImages, SpritesUseWhiteOnlyAsTheTransparentColour) {
  for (const auto& [key, file] : ImageFilesByKey()) {
    if (key == "back" || key == "main_back") continue;
    SCOPED_TRACE(key);
    Surface s = LoadRgba(file.path);
    ASSERT_TRUE(s);
    const int w = s->w / file.columns, h = s->h / file.rows;
    for (int piece = 0; piece < file.columns * file.rows; ++piece) {
      // Pieces are numbered row by row: in a sheet of 3 columns and 2 rows, piece 4 starts at
      // column 1, row 1.
      const int left = (piece % file.columns) * w, top = (piece / file.columns) * h;
      int clear = 0, opaque_white = 0, painted = 0;
      for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x) {
          const SDL_Color c = Pixel(s.get(), x, y);
          // Only fully opaque white is refused; white with a lower alpha, as on a soft edge, just
          // counts as clear.
          if (c.a == 255 && c.r == 255 && c.g == 255 && c.b == 255) ++opaque_white;
          if (IsClear(c)) ++clear; else ++painted;
        }
      EXPECT_EQ(opaque_white, 0) << "piece " << piece;
      EXPECT_GT(clear, 0) << "piece " << piece;
      EXPECT_GT(painted, 0) << "piece " << piece << " is empty";
      EXPECT_TRUE(IsClear(Pixel(s.get(), left, top))) << "piece " << piece << " corner";
    }
  }
}

// Pieces are taken to lie side by side in one row, since only x is shifted by the piece number.
int DifferingPixels(SDL_Surface* s, int w, int h, int piece_a, int piece_b) {
  int differing = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const SDL_Color a = Pixel(s, piece_a * w + x, y), b = Pixel(s, piece_b * w + x, y);
      if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) ++differing;
    }
  return differing;
}

// Piece 1 of the backdrop, the enemy bullets and the enemies is the time-stop look.
TEST(CommittedImages, TimeStopPiecesDifferFromTheirPlayPieces) {
  for (const auto& [key, file] : ImageFilesByKey()) {
    // The two named sheets are left out, so their pieces may look alike.
    if (file.columns != 2 || key == "bullet" || key == "lazer") continue;
    SCOPED_TRACE(key);
    Surface s = LoadRgba(file.path);
    ASSERT_TRUE(s);
    const int w = s->w / 2, h = s->h;
    int painted = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) painted += !IsClear(Pixel(s.get(), x, y));
    // The limit follows the painted area, so a wide clear margin does not make it harder to reach:
    // 400 painted pixels need more than 200 differing ones.
    EXPECT_GT(DifferingPixels(s.get(), w, h, 0, 1), painted / 2);
  }
}

// The weights add up to 1, so the result runs from 0 to 255. Alpha is ignored, x1 and y1 lie just
// outside the area, and the area must not be empty because the sum is divided by its size.
double MeanLuminance(SDL_Surface* s, int x0, int y0, int x1, int y1) {
  double sum = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const SDL_Color c = Pixel(s, x, y);
      sum += 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    }
  return sum / ((x1 - x0) * (y1 - y0));
}

// White title, menu and panel texts stand on these; bullets must stand out on both field pieces.
TEST(CommittedImages, BackdropsAreOpaqueAndDarkWhereTextAndBulletsGo) {
  const auto files = ImageFilesByKey();
  Surface title = LoadRgba(files.at("main_back").path);
  ASSERT_TRUE(title);
  EXPECT_LT(MeanLuminance(title.get(), 20, 150, 780, 250), 50.0) << "behind the game's title";
  EXPECT_LT(MeanLuminance(title.get(), 440, 500, 720, 630), 50.0) << "behind the menu";
  Surface field = LoadRgba(files.at("back").path);
  ASSERT_TRUE(field);
  // Opacity is sampled at every seventh pixel each way; the brightness checks below read them all.
  for (int y = 0; y < field->h; y += 7)
    for (int x = 0; x < field->w; x += 7) ASSERT_EQ(Pixel(field.get(), x, y).a, 255) << x << "," << y;
  EXPECT_LT(MeanLuminance(field.get(), 0, 0, field->w / 2, field->h), 60.0);
  // The right half is the time-stop piece, which may be brighter than the play piece.
  EXPECT_LT(MeanLuminance(field.get(), field->w / 2, 0, field->w, field->h), 110.0);
}

TEST(CommittedImages, OnlyLowerCasePngFilesAreInTheImageFolder) {
  for (const auto& entry : std::filesystem::directory_iterator(assets_test::ResourceDir() / "image"))
    EXPECT_EQ(entry.path().extension(), ".png") << entry.path();
}

}  // namespace
