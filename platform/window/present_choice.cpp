#include "platform/window/present_choice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace platform::internal {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Lower-case parts of the names drivers give their CPU rasterisers. "Software
// Rasterizer" is Mesa's classic swrast under GL; "Basic Render" is WARP's
// adapter in Direct3D, Windows' stand-in when no GPU driver is installed.
constexpr std::array<std::string_view, 7> kSoftwareRasterisers = {
    "llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "basic render", "warp"};

}  // namespace

bool ShouldTryGpu(RendererSetting setting, bool gpuDeviceFound) {
  switch (setting) {
    case RendererSetting::kSoftware:
      return false;
    case RendererSetting::kGpu:
      return true;
    case RendererSetting::kAuto:
      return gpuDeviceFound;
  }
  return false;
}

bool IsSoftwareRasteriser(const std::string& deviceName) {
  const std::string name = Lower(deviceName);
  return std::any_of(kSoftwareRasterisers.begin(), kSoftwareRasterisers.end(),
                     [&](std::string_view part) { return name.find(part) != std::string::npos; });
}

PresentWay ChoosePresentWay(RendererSetting setting, const std::string& rendererName, const std::string& deviceName) {
  const bool accelerated = !rendererName.empty() && Lower(rendererName) != "software";
  if (setting == RendererSetting::kSoftware || !accelerated) {
    return PresentWay::kSoftware;
  }
  if (setting == RendererSetting::kGpu) {
    return PresentWay::kGpu;
  }
  return IsSoftwareRasteriser(deviceName) || IsSoftwareRasteriser(rendererName) ? PresentWay::kSoftware
                                                                                : PresentWay::kGpu;
}

}  // namespace platform::internal
