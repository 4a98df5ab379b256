#include "platform/files/decoder.h"
#include "platform/files/decode_budget.h"

namespace platform::internal {

DecodedFile RunDecodeRequest(const DecodeRequest& request) {
  return request.kind == FileKind::kPicture ? DecodePictureFile(request.path, request.limits, request.budgetLeft)
                                            : DecodeSoundFile(request.path, request.target, request.budgetLeft);
}

// Pictures and sounds decode at tens of MiB a second; a file that takes
// seconds a MiB is no picture or sound but a trap (a JPEG of 20,000 scans).
double CpuSecondsFor(std::size_t fileBytes) { return 2.0 + 0.5 * static_cast<double>(fileBytes) / (1 << 20); }

// The wall bound only catches a decoder that waits instead of working: it
// is loose, so that a machine busy with other work is never mistaken for one.
double WallSecondsFor(std::size_t fileBytes) { return 20.0 * CpuSecondsFor(fileBytes); }

DecodedFile DecodeNow(const std::string& path, FileKind kind) {
  DecodeRequest request;
  request.path = path;
  request.kind = kind;
  request.limits = CurrentPictureLimits();
  request.target = CurrentSoundTarget();
  request.budgetLeft = DecodedBudgetLeft();
  return DecodeContained(request);
}

}  // namespace platform::internal
