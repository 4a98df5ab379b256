// The window shows the back screen, scaled by the nearest pixel, whichever
// way it is presented: forced onto the GPU (Mesa's GL on this machine's CPU
// standing in for one) and in software, at 1x, 2x and a size that is no whole
// factor. The screenshot, taken from the back screen, is the same either way.
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>

#include "e2e/e2e_support.h"

namespace e2e {
namespace {

struct PresentCase {
  const char* what;
  int width;
  int height;
};

// Named by its case alone in the test list.
void PrintTo(const PresentCase& c, std::ostream* out) { *out << c.what; }

class Present : public testing::TestWithParam<PresentCase> {
 protected:
  struct Seen {
    std::string line;
    std::string way;
    long exactMisses = -1;
    long nearMisses = -1;
  };

  // What the probe saw with the renderer setting; misses stay -1 when it failed.
  Seen RunProbe(const char* renderer, const fs::path& screenshot) {
    const fs::path configHome = scratch.Root() / renderer;
    fs::create_directories(configHome / "lumen-drift-zero");
    WriteFile(configHome / "lumen-drift-zero" / "settings.ini", std::string("[display]\nrenderer = ") + renderer + "\n");
    const EnvChanges env{{"DISPLAY", display.Name()},
                         {"SDL_VIDEODRIVER", std::nullopt},
                         {"SDL_AUDIODRIVER", "dummy"},
                         {"LIBGL_ALWAYS_SOFTWARE", "1"},
                         {"XDG_CONFIG_HOME", configHome.string()}};
    const std::vector<std::string> command = {LDZ_PRESENT_PROBE, std::to_string(GetParam().width),
                                              std::to_string(GetParam().height), screenshot.string()};
    Seen seen;
    seen.line = CommandOutput(command, env, 60);
    std::smatch match;
    if (std::regex_search(seen.line, match, std::regex("way=(.*) exact_misses=([0-9]+) near_misses=([0-9]+)"))) {
      seen.way = match[1];
      seen.exactMisses = std::stol(match[2]);
      seen.nearMisses = std::stol(match[3]);
    }
    return seen;
  }

  // A whole factor is copied pixel for pixel; another size may pick the
  // neighbouring source pixel at a seam (GL samples pixel centres, SDL's
  // stretch steps in fixed point), never one further off.
  void ExpectScaled(const Seen& seen) const {
    const bool whole = GetParam().width % 1280 == 0 && GetParam().width / 1280 * 720 == GetParam().height;
    ASSERT_GE(seen.exactMisses, 0) << "the probe failed: " << seen.line;
    EXPECT_EQ(whole ? seen.exactMisses : seen.nearMisses, 0) << seen.line;
  }

  VirtualDisplay display{"2600x1500x24"};
  ScratchFolder scratch;
};

TEST_P(Present, TheWindowHoldsTheBackScreenScaledOnTheGpuAndInSoftware) {
  ASSERT_TRUE(display.Ready()) << "Xvfb did not start";
  const Seen gpu = RunProbe("gpu", scratch.Root() / "gpu.png");
  EXPECT_EQ(gpu.way.rfind("opengl", 0), 0u) << "the GPU present did not start: " << gpu.line;
  ExpectScaled(gpu);
  const Seen software = RunProbe("software", scratch.Root() / "software.png");
  EXPECT_EQ(software.way, "software") << software.line;
  ExpectScaled(software);
  const std::string gpuShot = ReadFile(scratch.Root() / "gpu.png");
  EXPECT_FALSE(gpuShot.empty());
  EXPECT_TRUE(gpuShot == ReadFile(scratch.Root() / "software.png")) << "the screenshots differ between the ways";
}

INSTANTIATE_TEST_SUITE_P(Sizes, Present,
                         testing::Values(PresentCase{"Once", 1280, 720}, PresentCase{"Twice", 2560, 1440},
                                         PresentCase{"NoWholeFactorLetterboxed", 1500, 900}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace e2e
