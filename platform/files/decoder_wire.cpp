/*
 * Carries one decode at a time across a byte channel, each message being a fixed head followed by
 * as many bytes as the head announces. The asking side calls WriteRequest and then ReadReply; the
 * decoder's side calls ReadRequest, ServeRequest and WriteReply. Heads travel as raw memory, so
 * both ends must share the same struct layout and byte order. Nothing marks where a message
 * starts: after a failed read or write the two ends are out of step.
 */
#include "platform/files/decoder_wire.h"

#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/files/decode_budget.h"
#include "platform/files/untrusted_file.h"

namespace platform::internal {
namespace {

struct RequestHead {
  std::uint32_t kind = 0;
  std::int64_t maxWidth = 0;
  std::int64_t maxHeight = 0;
  std::int64_t maxPixels = 0;
  std::int32_t rate = 0;
  std::uint32_t format = 0;
  std::int32_t channels = 0;
  std::uint64_t budgetLeft = 0;
  std::uint32_t pathBytes = 0;
};

// Checked by both ends, so the reader never makes room for more than 64 KiB of path.
constexpr std::uint32_t kLongestPath = 65536;

enum class ReplyKind : std::uint32_t { kRefused, kPicture, kSound, kLeftForLoad };

struct ReplyHead {
  ReplyKind kind = ReplyKind::kRefused;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t bytesPerPixel = 0;
  std::int32_t rate = 0;
  std::uint32_t format = 0;
  std::int32_t channels = 0;
  std::uint32_t ending = 0;         // the decoder ends after this reply
  std::uint64_t payloadBytes = 0;   // rows of pixels, samples or the refusal's text
};

// Refusal texts must fit in this: with a longer one ReadReply gives kClosed and the reason is
// lost.
constexpr std::uint64_t kLongestRefusal = 4096;

// Rounded up, so a bound is never told as shorter than it was: a 512 KiB file gets 2.25 s of CPU
// time, told as 3.
std::string WholeSeconds(double seconds) { return std::to_string(static_cast<long long>(std::ceil(seconds))); }

// A reply larger than the budget, a picture past the limits asked, or a
// refusal longer than any we write, is a decoder gone wrong.
bool Plausible(const ReplyHead& head, const DecodeRequest& request) {
  switch (head.kind) {
    case ReplyKind::kPicture:
      // The sides are known to be positive and within the limits before they are multiplied. The
      // payload must then match exactly: 100 by 50 at 3 bytes a pixel has to announce 15,000
      // bytes.
      return (head.bytesPerPixel == 3 || head.bytesPerPixel == 4) && head.width > 0 && head.height > 0 &&
             !ExceedsLimits(PictureExtent{head.width, head.height}, request.limits) &&
             head.payloadBytes == static_cast<std::uint64_t>(head.width) * head.height * head.bytesPerPixel;
    case ReplyKind::kSound:
      return head.payloadBytes <= request.budgetLeft && head.payloadBytes <= kDecodedBudgetBytes;
    default:
      return head.payloadBytes <= kLongestRefusal;
  }
}

ReadEnd ReadPicture(WireChannel& channel, const ReplyHead& head, DecodedFile* decoded) {
  const Uint32 format = head.bytesPerPixel == 3 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32;
  decoded->picture.reset(SDL_CreateRGBSurfaceWithFormat(0, head.width, head.height, 32, format));
  if (!decoded->picture) {
    // The rows are still unread in the channel here, so no further reply can be read from it.
    return ReadEnd::kClosed;
  }
  const std::size_t row = static_cast<std::size_t>(head.width) * head.bytesPerPixel;
  ReadEnd end = ReadEnd::kDone;
  // Rows arrive packed, while the surface may pad its own: 5 pixels of RGB24 are 15 bytes on the
  // wire but can take 16 in memory. Hence one read a row, each placed by pitch.
  for (int y = 0; y < head.height && end == ReadEnd::kDone; ++y) {
    end = channel.Read(static_cast<char*>(decoded->picture->pixels) + y * decoded->picture->pitch, row);
  }
  return end;
}

// The mixer decodes Ogg and MP3 only when open: here a silent one, on the
// format the game asks for.
void OpenSilentMixer(const SampleFormat& target) {
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    // Set before the audio starts, since the driver is chosen then, and with override priority so
    // that an environment variable cannot pick a real device.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  }
  SampleFormat open;
  // Zero means no mixer is open. One left from an earlier sound is kept if its format matches, and
  // otherwise closed so it can be reopened on the new target.
  if (Mix_QuerySpec(&open.rate, &open.format, &open.channels) != 0) {
    if (open == target) {
      return;
    }
    Mix_CloseAudio();
  }
  // The final 0 allows no change of format, so the mixer reports exactly the target and the
  // comparison above holds for the next sound.
  Mix_OpenAudioDevice(target.rate, target.format, target.channels, 1024, nullptr, 0);
}

}  // namespace

bool WriteRequest(WireChannel& channel, const DecodeRequest& request) {
  RequestHead head;
  head.kind = request.kind == FileKind::kPicture ? 0 : 1;
  head.maxWidth = request.limits.maxWidth;
  head.maxHeight = request.limits.maxHeight;
  head.maxPixels = request.limits.maxPixels;
  head.rate = request.target.rate;
  head.format = request.target.format;
  head.channels = request.target.channels;
  head.budgetLeft = request.budgetLeft;
  head.pathBytes = static_cast<std::uint32_t>(request.path.size());
  // The length is tested before the head goes out: a path of 65,537 bytes gives false with nothing
  // written.
  return head.pathBytes <= kLongestPath && channel.Write(&head, sizeof head) &&
         channel.Write(request.path.data(), request.path.size());
}

bool ReadRequest(WireChannel& channel, DecodeRequest* request) {
  RequestHead head;
  if (channel.Read(&head, sizeof head) != ReadEnd::kDone || head.pathBytes > kLongestPath) {
    return false;
  }
  request->path.resize(head.pathBytes);
  if (channel.Read(request->path.data(), head.pathBytes) != ReadEnd::kDone) {
    return false;
  }
  // Mirrors the 0 and 1 of WriteRequest; the enum's own values are not sent.
  request->kind = head.kind == 0 ? FileKind::kPicture : FileKind::kSound;
  request->limits = PictureLimits{head.maxWidth, head.maxHeight, head.maxPixels};
  request->target = SampleFormat{head.rate, static_cast<SDL_AudioFormat>(head.format), head.channels};
  request->budgetLeft = static_cast<std::size_t>(head.budgetLeft);
  return true;
}

bool WriteReply(WireChannel& channel, const DecodedFile& decoded) {
  ReplyHead head;
  if (decoded.picture) {
    const SDL_Surface* surface = decoded.picture.get();
    head.kind = ReplyKind::kPicture;
    head.width = surface->w;
    head.height = surface->h;
    head.bytesPerPixel = surface->format->BytesPerPixel;
    head.payloadBytes = static_cast<std::uint64_t>(surface->w) * surface->h * head.bytesPerPixel;
    if (!channel.Write(&head, sizeof head)) {
      return false;
    }
    const std::size_t row = static_cast<std::size_t>(surface->w) * head.bytesPerPixel;
    for (int y = 0; y < surface->h; ++y) {
      // Only the pixels of a row are sent, without the padding that pitch may include, to agree
      // with the payload size announced above.
      if (!channel.Write(static_cast<const char*>(surface->pixels) + y * surface->pitch, row)) {
        return false;
      }
    }
    return true;
  }
  const std::string& text = decoded.refusal;
  // The order matters: soundDecoded is asked first, so a sound of no samples still goes as a
  // sound. Without samples or a reason, the file is left for its load.
  head.kind = decoded.soundDecoded ? ReplyKind::kSound : text.empty() ? ReplyKind::kLeftForLoad : ReplyKind::kRefused;
  head.rate = decoded.soundFormat.rate;
  head.format = decoded.soundFormat.format;
  head.channels = decoded.soundFormat.channels;
  const bool sound = head.kind == ReplyKind::kSound;
  head.payloadBytes = sound ? decoded.sound.size() : text.size();
  const void* payload = sound ? static_cast<const void*>(decoded.sound.data()) : text.data();
  return channel.Write(&head, sizeof head) && channel.Write(payload, head.payloadBytes);
}

std::string EndingRefusalBytes(const std::string& reason) {
  ReplyHead head;
  // The kind stays at its default, kRefused, so ReadReply takes the bytes after the head as the
  // reason.
  head.ending = 1;
  head.payloadBytes = reason.size();
  std::string bytes(reinterpret_cast<const char*>(&head), sizeof head);
  return bytes + reason;
}

ReadEnd ReadReply(WireChannel& channel, const DecodeRequest& request, Reply* reply) {
  ReplyHead head;
  ReadEnd end = channel.Read(&head, sizeof head);
  if (end != ReadEnd::kDone) {
    return end;
  }
  // Must come before the switch, whose branches allocate by the sizes in the head. The payload of
  // a rejected reply stays unread.
  if (!Plausible(head, request)) {
    return ReadEnd::kClosed;
  }
  reply->ending = head.ending != 0;
  DecodedFile& decoded = reply->decoded;
  switch (head.kind) {
    case ReplyKind::kPicture:
      return ReadPicture(channel, head, &decoded);
    case ReplyKind::kSound:
      decoded.sound.resize(head.payloadBytes);
      decoded.soundDecoded = true;
      decoded.soundFormat = SampleFormat{head.rate, static_cast<SDL_AudioFormat>(head.format), head.channels};
      return channel.Read(decoded.sound.data(), decoded.sound.size());
    default: {
      std::string text(head.payloadBytes, '\0');
      end = channel.Read(text.data(), text.size());
      if (head.kind == ReplyKind::kRefused) {
        // A refusal without text gets a stock reason, because an empty one would look like a file
        // left for its load.
        decoded.refusal = text.empty() ? kDamagedRefusal : text;
      }
      // The text may be cut short unless this is kDone, so the caller must check it before using
      // the reply.
      return end;
    }
  }
}

DecodedFile ServeRequest(const DecodeRequest& request) {
  if (request.kind == FileKind::kSound) {
    OpenSilentMixer(request.target);
  }
  return RunDecodeRequest(request);
}

std::string CpuDeadlineRefusal(double seconds) { return "took longer than " + WholeSeconds(seconds) + " s of decoding"; }

std::string WallDeadlineRefusal(double seconds) { return "was still decoding after " + WholeSeconds(seconds) + " s"; }

}  // namespace platform::internal
