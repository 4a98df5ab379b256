// Where the player's pictures and sounds are decoded. The decoders are
// libraries we do not control, and a file from a downloaded mod may crash
// one, send it into an endless loop or make it allocate without end; where
// the system lets us, that costs the one file and nothing more. One file a
// system in platform/system/: decoder_fork.cpp (POSIX: decoder processes
// forked from a small spawner made at the very start), decoder_windows.cpp
// (the game's own executable started again in a decode mode, in a job
// object), decoder_in_process.cpp (the browser, which loads only the files it
// ships and has no processes to give).
#pragma once

#include <cstddef>
#include <string>

#include "platform/files/decode_ahead.h"

namespace platform::internal {

struct DecodeRequest {
  std::string path;
  FileKind kind = FileKind::kPicture;
  PictureLimits limits;        // pictures
  SampleFormat target;         // sounds
  std::size_t budgetLeft = 0;
};

// At the start of main, before any thread is started: on POSIX a process
// forked later would inherit the locks other threads hold; on Windows a
// decoder process is the same program, and never comes back from this call.
// Safe to call again; a program that never calls it starts the decoders at
// its first decode.
void StartDecoders();

// Any thread. A decoder that crashed, hung or ran out of memory on the file
// gives a refusal saying so, and the next file gets a fresh decoder.
DecodedFile DecodeContained(const DecodeRequest& request);

// Whether decoding runs apart from the game, so that the mixer may decode
// Ogg and MP3 ahead of their loads without touching the game's own.
bool DecodersAreContained();

// The decode itself, the same wherever it runs (decode_request.cpp).
DecodedFile RunDecodeRequest(const DecodeRequest& request);

// The CPU time a decode of a file of this size may take (2 s and 0.5 s a
// MiB), and the wall time (20 times that) before the game gives up on it.
double CpuSecondsFor(std::size_t fileBytes);
double WallSecondsFor(std::size_t fileBytes);

}  // namespace platform::internal
