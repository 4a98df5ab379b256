// asset-generator RESOURCE_DIR [--contact-sheet FILE.png]
// Paints every picture into RESOURCE_DIR/image, plays every sound into
// RESOURCE_DIR/music and paints the application icon in its sizes into
// RESOURCE_DIR/icon. Fixed seeds only: the same build writes the same bytes.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "contact_sheet.h"
#include "icon.h"
#include "music.h"
#include "sprites.h"
#include "wav_writer.h"

namespace {

// The key ends up in the PNG's file name, labels the row on the contact sheet and is what the
// scene preview searches for.
struct Sheet {
  std::string key;
  std::vector<PixelCanvas> pieces;
};

// Changing a key here renames the written file, and the scene preview silently leaves out a
// picture whose key it no longer finds.
std::vector<Sheet> AllSprites() {
  using namespace palette;
  std::vector<Sheet> sheets{
      {"player", MakePlayerShip()},
      {"bullet", MakePlayerShot()},
      {"lazer", MakePlayerLaser()},
      {"bullet_blue", MakeEnemyBullet(kSignalBlue, kSignalBlueLight)},
      {"bullet_green", MakeEnemyBullet(kSignalGreen, kSignalGreenLight)},
      {"bullet_red", MakeEnemyBullet(kSignalRed, kSignalRedLight)},
      {"effect", MakeExplosion()},
  };
  // The name is copied while the pieces are moved out of the temporary list, which lives until the
  // loop ends.
  for (EnemyArt& enemy : MakeEnemies()) sheets.push_back({enemy.name, std::move(enemy.pieces)});
  return sheets;
}

// Puts the piece count in front of the key: six pieces under "effect" give "[6,1]effect.png".
std::string SheetFileName(const Sheet& sheet) {
  std::string name = "[";
  name += std::to_string(sheet.pieces.size());
  name += ",1]";
  name += sheet.key;
  name += ".png";
  return name;
}

// Hands ok back unchanged, so callers can fold it into their running result. One failed write is
// reported and the remaining files are still attempted.
bool Report(bool ok, const std::string& path) {
  if (!ok) std::fprintf(stderr, "asset-generator: could not write %s\n", path.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // Accepts either the folder alone or the folder, the flag and a file name. Wrong usage exits
  // with 2, apart from the 1 that means a failed write.
  if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--contact-sheet") == 0)) {
    std::fprintf(stderr, "usage: asset-generator RESOURCE_DIR [--contact-sheet FILE.png]\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  const std::filesystem::path images = root / "image";
  const std::filesystem::path music = root / "music";
  const std::filesystem::path icons = root / "icon";
  // Folders that already exist are fine. Any other failure throws here, before anything is
  // painted.
  std::filesystem::create_directories(images);
  std::filesystem::create_directories(music);
  std::filesystem::create_directories(icons);
  bool ok = true;

  const std::vector<Sheet> sprites = AllSprites();
  for (const Sheet& sheet : sprites) {
    const std::string path = (images / SheetFileName(sheet)).string();
    ok &= Report(SavePng(JoinPieces(sheet.pieces), path, true), path);
  }
  // Kept for the whole run, because the icons are cut from this backdrop and the proof pictures
  // are laid over it.
  const std::vector<PixelCanvas> field = MakeStageBackdrop();
  const PixelCanvas title = MakeTitleBackdrop();
  const PixelCanvas logo = MakeLogo();
  // The 2 is written by hand and must match the number of pieces MakeStageBackdrop returns.
  const std::string back_path = (images / "[2,1]back.png").string();
  ok &= Report(SavePng(JoinPieces(field), back_path, false), back_path);
  const std::string title_path = (images / "main_back.png").string();
  ok &= Report(SavePng(title, title_path, false), title_path);
  const std::string logo_path = (images / "logo.png").string();
  ok &= Report(SavePng(logo, logo_path, true), logo_path);

  // Real alpha: the icon is never drawn through the game's white key.
  const std::vector<SizedIcon> sized_icons = MakeIcons(field);
  for (const SizedIcon& icon : sized_icons) {
    const std::string path = (icons / ("lumen-drift-zero-" + std::to_string(icon.size) + ".png")).string();
    ok &= Report(SavePng(icon.picture, path, true), path);
  }

  // The names become file names, so the stage theme is written as main1-1.wav.
  std::vector<NamedSound> sounds{{"opening", ComposeTitleTheme()}, {"main1-1", ComposeStageTheme()}};
  for (NamedSound& effect : MakeSoundEffects()) sounds.push_back(std::move(effect));
  for (const NamedSound& sound : sounds) {
    const std::string path = (music / (sound.name + ".wav")).string();
    ok &= Report(WriteWav(path, sound.samples), path);
  }

  if (argc == 4) {
    std::vector<ProofEntry> proof;
    // Pieces are copied, as sprites is const.
    for (const Sheet& sheet : sprites) proof.push_back({sheet.key, sheet.pieces});
    proof.push_back({"logo", {logo}});
    // Only 32 and 64 px go on the sheet; the larger two are the 64 px picture enlarged.
    for (const SizedIcon& icon : sized_icons)
      if (icon.size <= 64) proof.push_back({"icon " + std::to_string(icon.size), {icon.picture}});
    ok &= Report(SavePng(MakeContactSheet(proof, field, title, logo), argv[3], false), argv[3]);
    // The previews go beside the sheet: out/proof.png gives out/proof-play.png and
    // out/proof-frozen.png.
    const std::string stem = std::filesystem::path(argv[3]).replace_extension().string();
    ok &= Report(SavePng(MakeScenePreview(proof, field, false), stem + "-play.png", false), stem + "-play.png");
    ok &= Report(SavePng(MakeScenePreview(proof, field, true), stem + "-frozen.png", false), stem + "-frozen.png");
  }
  return ok ? 0 : 1;
}
