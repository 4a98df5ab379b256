// What the frame's tests share: a SYSTEM that records its passes, and a
// working folder holding the three resource folders it is built from.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/system.h"
#include "platform/test_hooks.h"
#include "support/temp_folder.h"

namespace frame_test {

inline constexpr const char* kImageFolder = "resource/image";
inline constexpr const char* kMusicFolder = "resource/music";
inline constexpr const char* kConfigFolder = "resource/config";

// Records every Update and Draw with the frame count it saw; calls Exit in
// the Update of the pass whose count is exitAtCnt.
class RecordingSystem final : public SYSTEM {
 public:
  RecordingSystem() : SYSTEM(kImageFolder, kMusicFolder, kConfigFolder) {}

  void Update() override {
    passes.push_back("Update " + std::to_string(GetCnt()));
    if (GetCnt() == exitAtCnt) {
      Exit();
    }
  }
  void Draw() override { passes.push_back("Draw " + std::to_string(GetCnt())); }

  void RunPasses(int count) {
    for (int i = 0; i < count; ++i) {
      RunPass();
    }
  }

  using SYSTEM::color;
  using SYSTEM::font;
  using SYSTEM::frameColor;

  std::vector<std::string> passes;
  int exitAtCnt = -1;
};

// The default Update and Draw of the frame itself.
class PlainSystem final : public SYSTEM {
 public:
  PlainSystem() : SYSTEM(kImageFolder, kMusicFolder, kConfigFolder) {}
};

// A fresh working folder with empty resource folders; injected input, a
// fixed clock and date are undone afterwards.
class FrameTest : public testing::Test {
 protected:
  FrameTest() {
    test_support::TempFolder::MakeFolder(kImageFolder);
    test_support::TempFolder::MakeFolder(kMusicFolder);
    test_support::TempFolder::MakeFolder(kConfigFolder);
  }
  ~FrameTest() override {
    platform::test::ReleaseAllInput();
    platform::test::FixMilliseconds(-1);
    platform::test::FixDateTime(nullptr);
    platform::test::ClearSoundCalls();
  }

  static void Write(const std::string& path, const std::string& bytes) {
    test_support::TempFolder::WriteFile(path, bytes);
  }
  static std::string Read(const std::string& path) { return test_support::TempFolder::ReadFile(path); }

  test_support::TempFolder folder;
};

}  // namespace frame_test
