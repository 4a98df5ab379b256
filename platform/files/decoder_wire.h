// The decoder's requests and replies as bytes, the same over a POSIX socket
// and a Windows pipe, and what a decoder process does with each request.
// Nothing from the decoder is trusted: a reply is checked against what was
// asked before anything is allocated for it.
#pragma once

#include <cstddef>
#include <string>

#include "platform/files/decoder.h"

namespace platform::internal {

enum class ReadEnd { kDone, kClosed, kLate };

class WireChannel {
 public:
  virtual ~WireChannel() = default;
  virtual bool Write(const void* data, std::size_t size) = 0;
  // All of size bytes, or how it ended before them.
  virtual ReadEnd Read(void* data, std::size_t size) = 0;
};

bool WriteRequest(WireChannel& channel, const DecodeRequest& request);
// False when the game has gone or sent something no game sends.
bool ReadRequest(WireChannel& channel, DecodeRequest* request);

bool WriteReply(WireChannel& channel, const DecodedFile& decoded);
// The whole reply of a decoder that ends after it, for a refusal told when
// the decoder cannot do more than write bytes (a signal handler's).
std::string EndingRefusalBytes(const std::string& reason);

struct Reply {
  DecodedFile decoded;
  bool ending = false;   // the decoder ended after it
};
ReadEnd ReadReply(WireChannel& channel, const DecodeRequest& request, Reply* reply);

// In the decoder process: one request served, with a silent mixer of the
// target format open for sounds (the mixer decodes Ogg and MP3 only when open).
DecodedFile ServeRequest(const DecodeRequest& request);

// The CPU deadline passed; the wall deadline passed; the decoder died.
std::string CpuDeadlineRefusal(double seconds);
std::string WallDeadlineRefusal(double seconds);
inline constexpr const char* kDecoderStoppedRefusal = "stopped its decoder (a crash, or past its memory limit)";

}  // namespace platform::internal
