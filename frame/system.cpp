/*
 * Drives the game's main loop one pass at a time and forwards key, sound, blend and flip requests
 * to the catalogues and the platform. Run hands RunPass to the platform's host; a pass that is
 * neither held nor ended calls Step, then the virtual Update and Draw. Exit only raises a flag,
 * which the next pass that is not held reads.
 */
#include "frame/system.h"

#include <cstdio>

#include "frame/image_catalogue.h"
#include "frame/key.h"
#include "frame/sound_catalogue.h"
#include "platform/platform.h"

namespace {

// The frame rate is measured over 60 frame intervals, in a cycle of 61 passes.
constexpr int kFpsIntervals = 60;
// Sixty intervals need 61 readings of the clock: pass 0 takes the start, pass 60 the end.
constexpr int kFpsCycle = kFpsIntervals + 1;

// The default Update ends the loop once ESCAPE has been held this long.
constexpr int kEscapeHoldFrames = 60;

struct NamedColor {
  const char* name;
  int r, g, b;
};
constexpr NamedColor kColors[] = {
    {"black", 0, 0, 0},     {"red", 255, 0, 0},      {"green", 0, 255, 0},
    {"blue", 0, 0, 255},    {"cyan", 0, 255, 255},   {"violet", 255, 0, 255},
    {"yellow", 255, 255, 0}, {"gray", 128, 128, 128}, {"white", 255, 255, 255},
};

}  // namespace

SYSTEM::SYSTEM(std::string imageFolder, std::string musicFolder, std::string configFolder) {
  frameColor = platform::ColorValue(255, 0, 0);
  for (const NamedColor& c : kColors) {
    color[c.name] = platform::ColorValue(c.r, c.g, c.b);
  }
  key = std::make_unique<KEY>();
  // configFolder is copied here because the sound catalogue still needs it; only the last use may
  // move it.
  imageBank = std::make_unique<IMG>(std::move(imageFolder), configFolder);
  soundBank = std::make_unique<SOUND>(std::move(musicFolder), std::move(configFolder));
}

// Defaulted here, not in the header, because unique_ptr can delete KEY, IMG and SOUND only where
// their types are complete.
SYSTEM::~SYSTEM() = default;

void SYSTEM::Run() {
  platform::RunFrames([this] { return RunPass(); });
}

bool SYSTEM::RunPass() {
  if (platform::ProcessMessages() != 0) {
    return false;
  }
  // The settings overlay or a message has the window: the game stands still,
  // not a frame of it counted, until they are gone.
  if (platform::IsFrameHeld()) {
    return true;
  }
  if (exitFlag != 0) {
    return false;
  }
  Step();
  Update();
  Draw();
  return true;
}

void SYSTEM::Step() {
  UpdateKey();
  MeasureFps();
  // Counted before Update and Draw, so the first pass shows them 1, not 0.
  ++cnt;
}

int SYSTEM::UpdateKey() {
  key->Refresh();
  return 1;
}

// fps stays 0.0 until the 61st counted pass, then changes once a cycle: 60 intervals in 1200 ms
// average 20 ms, giving 50.
void SYSTEM::MeasureFps() {
  if (fpsCount == 0) {
    fpsTime[0] = platform::GetMilliseconds();
  }
  if (fpsCount == kFpsIntervals) {
    fpsTime[1] = platform::GetMilliseconds();
    const double elapsed = static_cast<double>(fpsTime[1] - fpsTime[0]);
    fps = 1000.0 / (elapsed / kFpsIntervals);
  }
  fpsCount = (fpsCount + 1) % kFpsCycle;
}

double SYSTEM::GetFps() const { return fps; }

int SYSTEM::GetCnt() const { return cnt; }

void SYSTEM::Exit() { exitFlag = 1; }

int SYSTEM::ScreenShot(std::string prefix) {
  int width = 0;
  int height = 0;
  platform::GetClientSize(&width, &height);
  platform::DateTime now;
  platform::GetLocalDateTime(&now);
  char stamp[300];
  std::snprintf(stamp, sizeof stamp, "_%04d_%02d_%02d_%02d_%02d_%02d", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
  return platform::SaveScreenPng(0, 0, width, height, prefix + stamp + ".png", 1);
}

void SYSTEM::Update() {
  // The pass that reaches 60 still draws; the loop ends on a later one.
  if (GetKey("ESCAPE") >= kEscapeHoldFrames) {
    Exit();
  }
}

void SYSTEM::Draw() {
  PutText(240, 240, "virtual Draw();", "red", "black");
  PutTextF(240, 300, "red", "cnt : %d", cnt);
}

int SYSTEM::GetKey(std::string name) { return key->Get(name); }

int SYSTEM::GetMouseLeft() { return key->GetMouseLeft(); }

int SYSTEM::SetPadStartKey(std::string name) {
  const auto found = key->Table().find(name);
  return found == key->Table().end() ? -1 : platform::SetPadStartKey(found->second);
}

int SYSTEM::PlaySound(std::string name, int playType, int fromStart) {
  // Asked by name, not by handle, since a sound whose load failed is still a known name.
  if (!soundBank->Exists(name)) {
    return -1;
  }
  return platform::PlaySound(soundBank->GetHandle(name), playType, fromStart);
}

int SYSTEM::StopSound(std::string name) {
  if (!soundBank->Exists(name)) {
    return -1;
  }
  return platform::StopSound(soundBank->GetHandle(name));
}

int SYSTEM::SetBlendMode(int mode, int param) { return platform::SetBlendMode(mode, param); }

int SYSTEM::Flip() { return platform::Flip(); }
