// Decoding in the game's own process, on the thread that asks: for the
// browser build, which loads only the files it ships in its own package and
// has no processes to put a decoder in. The checks of every file (formats by
// content, only regular files, sizes and lengths before decoding, the
// budget) hold all the same; only a decoder's own crash or endless loop is
// not contained.
#include "platform/files/decoder.h"

namespace platform::internal {

void StartDecoders() {}

bool DecodersAreContained() { return false; }

DecodedFile DecodeContained(const DecodeRequest& request) { return RunDecodeRequest(request); }

}  // namespace platform::internal
