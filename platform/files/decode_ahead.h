// Pictures and sounds decoded on worker threads while the window starts and
// the game builds its catalogues. The game still asks for each file in its
// own order on the main thread and gets exactly what a decode there would
// have given it; only the waiting is shorter. Nothing outside platform/
// includes this.
#pragma once

#include <SDL.h>

#include "platform/files/picture_header.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::internal {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

enum class FileKind { kPicture, kSound };

// Samples as the mixer takes them.
struct SampleFormat {
  int rate = 0;
  SDL_AudioFormat format = 0;
  int channels = 0;
  bool operator==(const SampleFormat&) const = default;
};

// What one decode gave. A refused file has no surface or samples and says
// why; a sound with neither was left for its load to decode (an Ogg or MP3
// met before the mixer was open, where the mixer decodes in this process).
struct DecodedFile {
  SurfacePtr picture;
  std::vector<std::uint8_t> sound;
  SampleFormat soundFormat;            // what `sound` holds
  bool soundDecoded = false;
  std::string refusal;                 // empty unless refused

  std::size_t Bytes() const;
  // A file refused for the reason, with nothing decoded.
  static DecodedFile Refusal(std::string reason);
};

// Starts the workers on the pictures and WAVs under the folders, named as the
// catalogues' listing names them; where the workers wait for the video start
// (below), they begin in BeginHeldDecodingAhead, which the platform's start
// calls once SDL's video is up.
void StartDecodingAhead(std::vector<std::string> folders);
void BeginHeldDecodingAhead();
// Whether the workers wait for SDL's video start (which may fork) to begin:
// only where the allocator does not survive a fork taken while a thread holds it.
bool WorkersWaitForVideoStart();
// The decode of path: the worker's result when one has begun or finished it,
// otherwise a decode right here. Each result is handed out once.
DecodedFile TakeDecoded(const std::string& path, FileKind kind);
// Workers stop after their current file; whatever is left is let go.
void StopDecodingAhead();

// A decode of path right now, through the decoder (decoder.h), held to the
// current picture limits, the mixer's format and what is left of the budget.
DecodedFile DecodeNow(const std::string& path, FileKind kind);

// The decoders of each kind (images.cpp, sounds.cpp), wherever the decoder
// runs them; safe on any thread. A picture comes out as RGB24 or RGBA32; a
// sound in the target format.
DecodedFile DecodePictureFile(const std::string& path, const PictureLimits& limits, std::size_t budgetLeft);
DecodedFile DecodeSoundFile(const std::string& path, const SampleFormat& target, std::size_t budgetLeft);
// The mixer's format once it is open, before that the one it will be asked for.
SampleFormat CurrentSoundTarget();

// For tests: until the workers have decoded all they may, and how many
// files were taken from their results so far.
void WaitUntilDecodedAhead();
int CountDecodedAheadTaken();

}  // namespace platform::internal
