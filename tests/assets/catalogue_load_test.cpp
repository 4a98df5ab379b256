// The game's own catalogues take in every committed picture and sound without
// a failure, and file them under the keys and piece counts the game asks for.
#include <gtest/gtest.h>

#include "assets/committed_resources.h"
#include "frame/image_catalogue.h"
#include "frame/sound_catalogue.h"
#include "support/temp_folder.h"

namespace {

TEST(CommittedResourcesInTheGame, ImageCatalogueFilesEveryKeyWithItsPieces) {
  test_support::TempFolder config;
  const IMG images((assets_test::ResourceDir() / "image").string(), config.Root().string());
  // The sentence looked for says that the images loaded normally. A log without it makes find
  // return npos and fails the check.
  EXPECT_NE(test_support::TempFolder::ReadFile(config.Root() / "img_error.txt").find("画像の読み込みは正常に行われました"),
            std::string::npos);
  const std::pair<const char*, int> expected[] = {
      {"main_back", 1}, {"logo", 1}, {"back", 2}, {"player", 3}, {"bullet", 2}, {"lazer", 2},
      {"bullet_blue", 2}, {"bullet_green", 2}, {"bullet_red", 2}, {"effect", 6}};
  for (const auto& [key, pieces] : expected) {
    SCOPED_TRACE(key);
    // This stops the test at a missing key, because the at() below would throw for it.
    ASSERT_TRUE(images.Entries().contains(key));
    const auto& entry = *images.Entries().at(key);
    EXPECT_EQ(entry.count, pieces);
    for (int handle : entry.handles) EXPECT_NE(handle, -1);
  }
  // Enemy names come from the phase files, so an enemy added to a phase needs a picture of two
  // pieces without any change here.
  for (int phase = 1; phase <= 3; ++phase)
    for (const auto& enemy : assets_test::ReadPhase(phase)) {
      ASSERT_TRUE(images.Entries().contains(enemy.name)) << enemy.name;
      EXPECT_EQ(images.Entries().at(enemy.name)->count, 2) << enemy.name;
    }
  EXPECT_EQ(images.GetWidth("main_back"), 1280);
  EXPECT_EQ(images.GetHeight("main_back"), 720);
}

TEST(CommittedResourcesInTheGame, SoundCatalogueLoadsEverySoundTheGamePlays) {
  test_support::TempFolder config;
  const SOUND sounds((assets_test::ResourceDir() / "music").string(), config.Root().string());
  EXPECT_NE(test_support::TempFolder::ReadFile(config.Root() / "sound_error.txt").find("音声の読み込みは正常に行われました"),
            std::string::npos);
  // These names are looked up as spelled here, so renaming a sound means changing this list too.
  for (const char* name : {"opening", "main1-1", "cursor", "decide", "cansel", "freeze08", "shot2", "shi", "enemy_dead"}) {
    ASSERT_TRUE(sounds.Exists(name)) << name;
    // Stricter than the picture check above, which refuses only -1: here a handle of 0 fails as
    // well.
    EXPECT_GT(sounds.GetHandle(name), 0) << name;
  }
}

}  // namespace
