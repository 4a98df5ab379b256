// Child program for the present tests, run on an X server of the test's own:
//   present_probe WIDTH HEIGHT SCREENSHOT
// starts the platform as the game does (its settings folder, and so the
// present way, from XDG_CONFIG_HOME), sizes the window, draws a picture with
// one-pixel detail in both directions, flips and saves a screenshot. It then
// reads the window's pixels back from the X server and compares them with a
// nearest-neighbour scale of the back screen, letterboxed, on one line:
//   way=<present way> exact_misses=N near_misses=M
// exact: pixels unlike the scale; near: pixels unlike it and unlike the
// source pixels beside the one it picks (a GPU samples a non-whole scale's
// seams a pixel apart from SDL's stretch). Exits 0 once it has compared,
// 2-6 when a step fails; the test judges the figures.
//
//   present_probe --read-screen X Y WIDTH HEIGHT SCREENSHOT
// starts nothing: it reads the screen's pixels at X,Y (another program's
// window, the Windows build's under wine) and compares them in the same way
// with a nearest-neighbour scale of SCREENSHOT, that program's own PNG of its
// back screen; it writes the same line with way=screen.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/test_hooks.h"
#include "platform/window/letterbox.h"
#include "tests/e2e/probe/detailed_picture.h"

namespace {

using present_check::kHeight;
using present_check::kWidth;

struct Misses {
  long exact = 0;
  long near = 0;
};

std::uint32_t SourceAt(const std::vector<std::uint32_t>& source, int x, int y) {
  x = x < 0 ? 0 : x >= kWidth ? kWidth - 1 : x;
  y = y < 0 ? 0 : y >= kHeight ? kHeight - 1 : y;
  return source[static_cast<std::size_t>(y) * kWidth + x];
}

Misses Compare(XImage* image, const std::vector<std::uint32_t>& source, int width, int height) {
  const SDL_Rect picture = platform::internal::LetterboxRect({width, height});
  Misses misses;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t shown = XGetPixel(image, x, y) & 0xFFFFFF;
      const bool inside = x >= picture.x && x < picture.x + picture.w && y >= picture.y && y < picture.y + picture.h;
      if (!inside) {
        misses.exact += shown != 0 ? 1 : 0;
        misses.near += shown != 0 ? 1 : 0;
        continue;
      }
      const int sx = (x - picture.x) * kWidth / picture.w;
      const int sy = (y - picture.y) * kHeight / picture.h;
      if (shown == SourceAt(source, sx, sy)) {
        continue;
      }
      ++misses.exact;
      bool nearby = false;
      for (int dy = -1; dy <= 1 && !nearby; ++dy) {
        for (int dx = -1; dx <= 1 && !nearby; ++dx) {
          nearby = shown == SourceAt(source, sx + dx, sy + dy);
        }
      }
      misses.near += nearby ? 0 : 1;
    }
  }
  return misses;
}

void PrintMisses(const std::string& way, const Misses& misses) {
  std::printf("way=%s exact_misses=%ld near_misses=%ld\n", way.c_str(), misses.exact, misses.near);
  std::fflush(stdout);
}

// The screenshot's pixels as 0xRRGGBB, row by row; empty when it cannot be read.
std::vector<std::uint32_t> ReadScreenshot(const char* path) {
  SDL_Surface* loaded = IMG_Load(path);
  if (loaded == nullptr) {
    return {};
  }
  SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  std::vector<std::uint32_t> source;
  if (pixels != nullptr && pixels->w == kWidth && pixels->h == kHeight) {
    source.resize(static_cast<std::size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels->pixels) +
                                                               static_cast<std::ptrdiff_t>(y) * pixels->pitch);
      for (int x = 0; x < kWidth; ++x) {
        source[static_cast<std::size_t>(y) * kWidth + x] = row[x] & 0xFFFFFF;
      }
    }
  }
  SDL_FreeSurface(pixels);
  return source;
}

// --read-screen X Y WIDTH HEIGHT SCREENSHOT: another program's window, read from the root window.
int ReadScreen(char** args) {
  const int left = std::atoi(args[0]);
  const int top = std::atoi(args[1]);
  const int width = std::atoi(args[2]);
  const int height = std::atoi(args[3]);
  const std::vector<std::uint32_t> source = ReadScreenshot(args[4]);
  if (source.empty()) {
    std::fprintf(stderr, "cannot read the screenshot %s\n", args[4]);
    return 5;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    return 6;
  }
  XSync(display, False);
  XImage* image = XGetImage(display, DefaultRootWindow(display), left, top, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (image == nullptr) {
    XCloseDisplay(display);
    return 6;
  }
  const Misses misses = Compare(image, source, width, height);
  XDestroyImage(image);
  XCloseDisplay(display);
  PrintMisses("screen", misses);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 7 && std::string(argv[1]) == "--read-screen") {
    return ReadScreen(argv + 2);
  }
  if (argc != 4) {
    std::fprintf(stderr, "usage: present_probe WIDTH HEIGHT SCREENSHOT\n");
    return 2;
  }
  const int width = std::atoi(argv[1]);
  const int height = std::atoi(argv[2]);
  platform::test::SetPacing(false);
  platform::SetWindowTitle("present probe");
  if (platform::Start() != 0) {
    return 3;
  }
  if (const int failed = present_check::ShowDetailedPicture(width, height, argv[3]); failed != 0) {
    return failed;
  }
  SDL_Window* window = platform::internal::GetVideo().window;
  const std::vector<std::uint32_t> source = platform::internal::ReadBackScreenRect({0, 0, kWidth, kHeight});

  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) {
    return 6;
  }
  XSync(display, False);
  XImage* image = XGetImage(display, info.info.x11.window, 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (image == nullptr) {
    return 6;
  }
  const Misses misses = Compare(image, source, width, height);
  XDestroyImage(image);
  XCloseDisplay(display);
  PrintMisses(platform::internal::PresentWayDescription(), misses);
  platform::Shutdown();
  return 0;
}
