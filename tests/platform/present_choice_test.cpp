// Which present the window gets, from the setting and what SDL and the driver report.
#include "platform/window/present_choice.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using platform::internal::ChoosePresentWay;
using platform::internal::PresentWay;
using platform::internal::RendererSetting;
using platform::internal::ShouldTryGpu;

// A table of settings, renderer names and device names is run through ChoosePresentWay, one test
// for each row. ShouldTryGpu, the question of whether a GPU renderer is worth trying at all, has
// its own test at the end. Both work on plain values, so neither needs a window or a graphics card
// here.
struct ChoiceCase {
  // Also becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits or underscores.
  const char* what;
  RendererSetting setting;
  const char* renderer;   // SDL's name for the renderer made; "" when none could be
  const char* device;     // GL_RENDERER or the Direct3D adapter's description
  PresentWay expected;
};

// Named by its case alone in the test list.
void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.what; }

class PresentChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(PresentChoice, FollowsTheSettingAndRefusesSoftwareRasterisersInAuto) {
  const ChoiceCase& c = GetParam();
  EXPECT_EQ(ChoosePresentWay(c.setting, c.renderer, c.device), c.expected) << c.renderer << " / " << c.device;
}

// Short names for the table. kGpuSetting is what the player asked for, kGpu is what the window
// gets.
constexpr auto kAuto = RendererSetting::kAuto;
constexpr auto kGpuSetting = RendererSetting::kGpu;
constexpr auto kSoftwareSetting = RendererSetting::kSoftware;
constexpr auto kGpu = PresentWay::kGpu;
constexpr auto kSoftware = PresentWay::kSoftware;

// In auto the device name can decide alone: WARP and a GeForce both come with direct3d11, yet only
// the GeForce gets the GPU. The Radeon row mentions LLVM in its name and must still count as
// hardware, so a search for LLVM alone would be too wide. Forcing the GPU accepts llvmpipe, but
// with no renderer made even that setting falls back to software.
INSTANTIATE_TEST_SUITE_P(
    Table, PresentChoice,
    ::testing::Values(
        ChoiceCase{"Llvmpipe", kAuto, "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", kSoftware},
        ChoiceCase{"Softpipe", kAuto, "opengl", "softpipe", kSoftware},
        ChoiceCase{"Swrast", kAuto, "opengles2", "swrast", kSoftware},
        ChoiceCase{"MesasClassicRasteriser", kAuto, "opengl", "Software Rasterizer", kSoftware},
        ChoiceCase{"SwiftShader", kAuto, "opengles2", "Google SwiftShader", kSoftware},
        ChoiceCase{"BasicRenderDriver", kAuto, "direct3d11", "Microsoft Basic Render Driver", kSoftware},
        ChoiceCase{"Warp", kAuto, "direct3d11", "WARP", kSoftware},
        ChoiceCase{"AmdOnMesa", kAuto, "opengl", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", kGpu},
        ChoiceCase{"IntelOnMesa", kAuto, "opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", kGpu},
        ChoiceCase{"Nvidia", kAuto, "opengl", "NVIDIA GeForce RTX 3060/PCIe/SSE2", kGpu},
        ChoiceCase{"NvidiaOnDirect3D", kAuto, "direct3d11", "NVIDIA GeForce GTX 1650", kGpu},
        ChoiceCase{"NoRendererMade", kAuto, "", "", kSoftware},
        ChoiceCase{"SdlsOwnSoftware", kAuto, "software", "", kSoftware},
        ChoiceCase{"ForcedTakesLlvmpipe", kGpuSetting, "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", kGpu},
        ChoiceCase{"ForcedWithoutRenderer", kGpuSetting, "", "", kSoftware},
        ChoiceCase{"SoftwareChosenOverAGpu", kSoftwareSetting, "opengl", "AMD Radeon RX 6600", kSoftware}),
    [](const auto& info) { return std::string(info.param.what); });

// The second argument says whether a device exists. It matters in auto only: the forced setting
// tries without one, and the software setting does not try even with one.
TEST(PresentChoice, AGpuIsTriedInAutoOnlyWhereADeviceExists) {
  EXPECT_TRUE(ShouldTryGpu(kAuto, true));
  EXPECT_FALSE(ShouldTryGpu(kAuto, false));
  EXPECT_TRUE(ShouldTryGpu(kGpuSetting, false));
  EXPECT_FALSE(ShouldTryGpu(kSoftwareSetting, true));
}

}  // namespace
