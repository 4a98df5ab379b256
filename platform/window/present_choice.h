// Which way the picture reaches the window: a pure decision from the
// player's setting, whether the machine has a GPU device at all, and what
// SDL and the driver report once an accelerated renderer was tried.
#pragma once

#include <string>

namespace platform::internal {

enum class RendererSetting { kAuto, kSoftware, kGpu };
enum class PresentWay { kSoftware, kGpu };

// Whether an accelerated renderer is worth making: never when the player
// chose software; in auto only where a GPU device exists (no device: Mesa
// would hand out llvmpipe, slower than the software present).
bool ShouldTryGpu(RendererSetting setting, bool gpuDeviceFound);

// True for the software rasterisers a driver may offer as "accelerated":
// llvmpipe, softpipe, swrast, SwiftShader, Windows' Basic Render Driver (WARP).
bool IsSoftwareRasteriser(const std::string& deviceName);

// After the try: `rendererName` is SDL's name for the renderer made (empty
// when none was), `deviceName` what the driver calls the device (GL_RENDERER,
// or the Direct3D adapter's description). A forced "gpu" takes any
// accelerated renderer, a software rasteriser too; auto only a real GPU.
PresentWay ChoosePresentWay(RendererSetting setting, const std::string& rendererName, const std::string& deviceName);

}  // namespace platform::internal
