// A stage frame at the worst load on the headless software renderer, ours
// against bare SDL in the same run.
//   Ours: STAGE::Draw with every pool full (no pause menu, panel on), the
//     pictures found by name through the catalogue, the text through the
//     text cache.
//   Bare: the same pictures, pieces, angles, boxes and texts drawn with plain
//     SDL calls: the same PNGs loaded with IMG_Load and white keyed out,
//     SDL_RenderCopy / SDL_RenderCopyExF, texts rendered once with SDL_ttf
//     beforehand; no catalogue, no handles, no cache.
// Both draw into their own 1280x720 ARGB render-target texture of a software
// renderer. A frame ends with a one-pixel read-back, which makes SDL carry out
// the frame's queued drawing. The two are timed frame by frame in turn, so a
// change in the machine's load hits both alike.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "bench_game.h"
#include "platform/platform.h"
#include "platform/test_hooks.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// ---- bare SDL ---------------------------------------------------------------

struct Sprite {
  SDL_Texture* texture = nullptr;
  int pieceWidth = 0;
  int pieceHeight = 0;
  SDL_Rect Piece(int index) const { return {index * pieceWidth, 0, pieceWidth, pieceHeight}; }
};

struct Text {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

std::string JapaneseFontFile() {
  FcInit();
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("メイリオ:lang=ja"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(nullptr, pattern, &result);
  std::string path;
  FcChar8* file = nullptr;
  if (font != nullptr && FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) {
    path = reinterpret_cast<const char*>(file);
  }
  if (font != nullptr) FcPatternDestroy(font);
  FcPatternDestroy(pattern);
  return path;
}

class BareStage {
 public:
  explicit BareStage(Uint32 targetFormat) {
    window = SDL_CreateWindow("bare", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    target = SDL_CreateTexture(renderer, targetFormat, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
    SDL_SetRenderTarget(renderer, target);
    back = LoadSprite("[2,1]back.png", 2, false);
    player = LoadSprite("[3,1]player.png", 3, true);
    for (int i = 0; i < 7; ++i) enemies[i] = LoadSprite(std::string("[2,1]") + bench::EnemyImage(i) + ".png", 2, true);
    for (int i = 0; i < 3; ++i) bullets[i] = LoadSprite(std::string("[2,1]") + bench::BulletImage(i) + ".png", 2, true);
    shot = LoadSprite("[2,1]bullet.png", 2, true);
    laser = LoadSprite("[2,1]lazer.png", 2, true);
    RenderTexts();
  }
  ~BareStage() {
    SDL_DestroyRenderer(renderer);  // takes its textures with it
    SDL_DestroyWindow(window);
  }

  // The same frame STAGE::Draw makes of bench::FillWorstLoad's stage.
  void Draw(const STAGE& stage) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_Rect backPiece = back.Piece(0);
    SDL_RenderCopy(renderer, back.texture, &backPiece, &backPiece);
    DrawCentred(player, 0, stage.me.x, stage.me.y);
    for (int i = 0; i < STAGE::kEnemies; ++i) DrawCentred(enemies[i % 7], 0, stage.enemy[i].x, stage.enemy[i].y);
    for (int i = 0; i < STAGE::kShots; ++i) DrawTurned((i % 2) != 0 ? laser : shot, stage.shot[i]);
    for (int i = 0; i < STAGE::kEnemyBullets; ++i) DrawTurned(bullets[i % 3], stage.enemyBullet[i]);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_Rect panel{800, 0, 480, 720};
    SDL_RenderFillRect(renderer, &panel);
    for (const auto& [x, y, text] : panelTexts) Put(texts[text], x, y);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_Rect gauge{950, 550, 300, 50};
    SDL_RenderDrawRect(renderer, &gauge);
    SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
    SDL_Rect bar{951, 551, 1249 - 951, 599 - 551};
    SDL_RenderFillRect(renderer, &bar);
  }

  Uint32 FinishFrame() {
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    return pixel;
  }

  std::vector<Uint32> ReadBack() {
    std::vector<Uint32> pixels(kWidth * kHeight);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4);
    for (Uint32& p : pixels) p &= 0xFFFFFF;
    return pixels;
  }

 private:
  Sprite LoadSprite(const std::string& file, int pieces, bool keyWhite) {
    SDL_Surface* surface = IMG_Load(("resource/image/" + file).c_str());
    if (surface == nullptr) return {};
    if (keyWhite) SDL_SetColorKey(surface, SDL_TRUE, SDL_MapRGB(surface->format, 255, 255, 255));
    Sprite sprite{SDL_CreateTextureFromSurface(renderer, surface), surface->w / pieces, surface->h};
    SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(sprite.texture, keyWhite ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(sprite.texture, SDL_ScaleModeNearest);
    return sprite;
  }

  void DrawCentred(const Sprite& sprite, int piece, double x, double y) {
    SDL_Rect source = sprite.Piece(piece);
    SDL_Rect at{static_cast<int>(x) - sprite.pieceWidth / 2, static_cast<int>(y) - sprite.pieceHeight / 2,
                sprite.pieceWidth, sprite.pieceHeight};
    SDL_RenderCopy(renderer, sprite.texture, &source, &at);
  }

  void DrawTurned(const Sprite& sprite, const BULLET& b) {
    SDL_Rect source = sprite.Piece(b.frozen);
    SDL_FRect at{static_cast<float>(static_cast<int>(b.x) - sprite.pieceWidth / 2.0),
                 static_cast<float>(static_cast<int>(b.y) - sprite.pieceHeight / 2.0),
                 static_cast<float>(sprite.pieceWidth), static_cast<float>(sprite.pieceHeight)};
    SDL_RenderCopyExF(renderer, sprite.texture, &source, &at, b.imageAngle * 180.0 / std::numbers::pi, nullptr,
                      SDL_FLIP_NONE);
  }

  void Put(const Text& text, int x, int y) {
    SDL_Rect at{x - 1, y - 1, text.width, text.height};  // the one-pixel edge reaches up and left
    SDL_RenderCopy(renderer, text.texture, nullptr, &at);
  }

  // White text in the stage font (35 pixels, anti-aliased) over a one-pixel black outline.
  void RenderTexts() {
    std::string path = JapaneseFontFile();
    TTF_Font* fill = TTF_OpenFont(path.c_str(), 35);
    TTF_Font* edge = TTF_OpenFont(path.c_str(), 35);
    TTF_SetFontOutline(edge, 1);
    for (const auto& [x, y, text] : panelTexts) {
      if (texts.contains(text)) continue;
      SDL_Surface* outline = TTF_RenderUTF8_Blended(edge, text.c_str(), SDL_Color{0, 0, 0, 255});
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(fill, text.c_str(), SDL_Color{255, 255, 255, 255});
      SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
      SDL_Rect at{1, 1, 0, 0};
      SDL_BlitSurface(glyphs, nullptr, outline, &at);
      Text rendered{SDL_CreateTextureFromSurface(renderer, outline), outline->w, outline->h};
      SDL_SetTextureBlendMode(rendered.texture, SDL_BLENDMODE_BLEND);
      texts[text] = rendered;
      SDL_FreeSurface(outline);
      SDL_FreeSurface(glyphs);
    }
    TTF_CloseFont(fill);
    TTF_CloseFont(edge);
  }

  struct Placed {
    int x;
    int y;
    std::string text;
  };
  const std::vector<Placed> panelTexts = {
      {850, 100, "HIGHSCORE"}, {950, 150, "0000000000"}, {850, 200, "SCORE"}, {950, 250, "0000000000"},
      {850, 300, "PLAYER"},    {950, 350, "★"},          {1000, 350, "★"},   {850, 400, "BOMB"},
      {950, 450, "★"},         {1000, 450, "★"},         {1050, 450, "★"},   {850, 500, "TIME"},
  };

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* target = nullptr;
  Sprite back, player, shot, laser;
  Sprite enemies[7];
  Sprite bullets[3];
  std::map<std::string, Text> texts;
};

// ---- ours -------------------------------------------------------------------

struct OurStage : bench::StageAtWorstLoad {
  void Draw() { game->stage->Draw(); }
  std::uint32_t FinishFrame() { return platform::test::ReadPixel(0, 0); }
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double Mean(const std::vector<double>& values) {
  double sum = 0;
  for (double v : values) sum += v;
  return sum / values.size();
}

int CountDifferentPixels(const std::vector<std::uint32_t>& a, const std::vector<Uint32>& b) {
  int different = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) different += (a[i] & 0xFFFFFF) != b[i];
  return different;
}

// The layout of our back screen, so that the bare frame draws into the same kind of target.
Uint32 OurBackScreenFormat() {
  return platform::test::BackScreenFormat();
}

void BM_StageFrame_OursAgainstBare(benchmark::State& state) {
  OurStage ours;
  BareStage bare(OurBackScreenFormat());
  const STAGE& stage = *ours.game->stage;
  // One frame each first: the text cache fills, and the two pictures are compared.
  ours.Draw();
  ours.FinishFrame();
  bare.Draw(stage);
  bare.FinishFrame();
  int different = CountDifferentPixels(platform::test::ReadBackScreen(), bare.ReadBack());

  std::vector<double> oursMs;
  std::vector<double> bareMs;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    ours.Draw();
    benchmark::DoNotOptimize(ours.FinishFrame());
    oursMs.push_back(bench::MillisecondsSince(start));
    start = std::chrono::steady_clock::now();
    bare.Draw(stage);
    benchmark::DoNotOptimize(bare.FinishFrame());
    bareMs.push_back(bench::MillisecondsSince(start));
  }
  const double ratio = Median(oursMs) / Median(bareMs);
  state.counters["ours_median_ms"] = Median(oursMs);
  state.counters["bare_median_ms"] = Median(bareMs);
  state.counters["ours_mean_ms"] = Mean(oursMs);
  state.counters["bare_mean_ms"] = Mean(bareMs);
  state.counters["ratio"] = ratio;
  state.counters["pixels_differing"] = different;
  std::printf("back screen %s; ", SDL_GetPixelFormatName(OurBackScreenFormat()));
  std::printf("stage frame over %zu frames each: ours median %.3f ms (mean %.3f), bare SDL median %.3f ms "
              "(mean %.3f), ratio %.3f; %d of %d pixels differ between the two pictures\n",
              oursMs.size(), Median(oursMs), Mean(oursMs), Median(bareMs), Mean(bareMs), ratio, different,
              kWidth * kHeight);
}
BENCHMARK(BM_StageFrame_OursAgainstBare)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same bare frame drawn into an ARGB8888 and an RGB888 target: the back
// screen's layout must not change a pixel of what the stage shows.
// What a flip pays to learn that the picture did not change, at the worst
// stage load: the back screen copied out and compared with the picture shown
// last, all 3.7 MB of it when they are equal. Beside it the stage frame's
// own draw, for scale.
void BM_UnchangedFrameCheck(benchmark::State& state) {
  OurStage ours;
  std::vector<double> drawMs;
  for (int frame = 0; frame < 30; ++frame) {
    const auto start = std::chrono::steady_clock::now();
    ours.Draw();
    benchmark::DoNotOptimize(ours.FinishFrame());
    drawMs.push_back(bench::MillisecondsSince(start));
  }
  for (int flip = 0; flip < 3; ++flip) platform::Flip();   // past the pictures a new present shows whatever they hold
  std::vector<double> checkMs;
  bool differs = false;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const bool found = platform::test::BackScreenDiffersFromShown();
    differs = differs || found;
    checkMs.push_back(bench::MillisecondsSince(start));
  }
  state.counters["check_median_ms"] = Median(checkMs);
  state.counters["draw_median_ms"] = Median(drawMs);
  state.counters["check_over_draw"] = Median(checkMs) / Median(drawMs);
  std::printf("unchanged-frame check (copy out and compare) median %.3f ms over %zu checks%s; the stage frame's "
              "draw median %.3f ms; check / draw %.3f\n",
              Median(checkMs), checkMs.size(), differs ? " (WRONG: found a change)" : "", Median(drawMs),
              Median(checkMs) / Median(drawMs));
  if (differs) state.SkipWithError("an unchanged picture was taken for a changed one");
}
BENCHMARK(BM_UnchangedFrameCheck)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StageFrame_TargetLayouts(benchmark::State& state) {
  OurStage ours;
  BareStage argb(SDL_PIXELFORMAT_ARGB8888);
  BareStage rgb(SDL_PIXELFORMAT_RGB888);
  const STAGE& stage = *ours.game->stage;
  std::vector<double> argbMs;
  std::vector<double> rgbMs;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    argb.Draw(stage);
    benchmark::DoNotOptimize(argb.FinishFrame());
    argbMs.push_back(bench::MillisecondsSince(start));
    start = std::chrono::steady_clock::now();
    rgb.Draw(stage);
    benchmark::DoNotOptimize(rgb.FinishFrame());
    rgbMs.push_back(bench::MillisecondsSince(start));
  }
  std::vector<Uint32> a = argb.ReadBack();
  std::vector<Uint32> b = rgb.ReadBack();
  int different = 0;
  for (std::size_t i = 0; i < a.size(); ++i) different += a[i] != b[i];
  state.counters["argb_median_ms"] = Median(argbMs);
  state.counters["rgb_median_ms"] = Median(rgbMs);
  state.counters["pixels_differing"] = different;
  std::printf("bare frame into an ARGB8888 target %.3f ms, into RGB888 %.3f ms (medians); %d pixels differ\n",
              Median(argbMs), Median(rgbMs), different);
}
BENCHMARK(BM_StageFrame_TargetLayouts)->Iterations(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
