// Files a downloaded mod could hold, forged on the spot, one or more of each
// class that has hurt the game: ones that crashed a decoder, hung it, made
// gigabytes of tens of bytes, lied about their size or length, files that
// are not files, and allowed things adding up. Each names where it goes
// (the image or the music folder), its name, and the reason the game gives
// on standard error when it refuses it. The loader tests and the real
// program's run both go through this one table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/media_files.h"

namespace test_support {

enum class ForgedKind { kBytes, kFifo, kLinkToDevZero };

struct ForgedFile {
  const char* folder;   // "image" or "music"
  const char* name;
  ForgedKind kind = ForgedKind::kBytes;
  std::string bytes;
  const char* reason;   // what the stderr line says after the path
};

namespace forged {

inline void PutLittle(std::string* out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

inline void PutBig(std::string* out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The old OS/2 header: 16-bit sizes in a 12-byte info header.
inline std::string OldBmpHeader(std::uint16_t width, std::uint16_t height) {
  std::string bmp = "BM";
  PutLittle(&bmp, 26 + 3, 4);
  PutLittle(&bmp, 0, 4);
  PutLittle(&bmp, 26, 4);
  PutLittle(&bmp, 12, 4);
  PutLittle(&bmp, width, 2);
  PutLittle(&bmp, height, 2);
  PutLittle(&bmp, 1, 2);
  PutLittle(&bmp, 24, 2);
  return bmp + std::string(3, '\0');
}

inline std::string JpegSegment(unsigned char marker, const std::string& payload) {
  std::string segment{'\xFF', static_cast<char>(marker)};
  PutBig(&segment, static_cast<std::uint32_t>(payload.size() + 2), 2);
  return segment + payload;
}

// Start of image, a JFIF segment, a 3 KB comment and a restart marker to walk
// past, then the frame header with the claimed size.
inline std::string JpegHeader(unsigned char frameMarker, std::uint16_t width, std::uint16_t height) {
  std::string frame{'\x08'};
  PutBig(&frame, height, 2);
  PutBig(&frame, width, 2);
  frame += std::string("\x01\x01\x11\x00", 4);
  return std::string("\xFF\xD8", 2) + JpegSegment(0xE0, std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14)) +
         JpegSegment(0xFE, std::string(3000, 'c')) + std::string("\xFF\xFF\xD3", 3) +
         JpegSegment(frameMarker, frame) + JpegSegment(0xDA, std::string(10, '\0'));
}

// A 10x10 screen with a global colour table and one extension; the first
// image placed on it claims the size.
inline std::string GifHeader(std::uint16_t width, std::uint16_t height) {
  std::string gif = "GIF89a";
  PutLittle(&gif, 10, 2);
  PutLittle(&gif, 10, 2);
  gif += std::string("\x80\x00\x00", 3);   // a table of two colours
  gif += std::string(6, '\0');
  gif += std::string("\x21\xF9\x04\x00\x00\x00\x00\x00", 8);   // graphic control: one sub-block, then the end
  gif += ',';
  PutLittle(&gif, 0, 2);
  PutLittle(&gif, 0, 2);
  PutLittle(&gif, width, 2);
  PutLittle(&gif, height, 2);
  return gif + std::string("\x00\x02\x02\x44\x01\x00\x3B", 7);
}

inline std::string TgaHeader(std::uint16_t width, std::uint16_t height) {
  std::string tga{'\0', '\0', '\x02'};   // no id, no colour map, true colour
  tga += std::string(9, '\0');
  PutLittle(&tga, width, 2);
  PutLittle(&tga, height, 2);
  return tga + std::string("\x18\x20", 2) + std::string(3, '\0');
}

inline std::string QoiHeader(std::uint32_t width, std::uint32_t height) {
  std::string qoi = "qoif";
  PutBig(&qoi, width, 4);
  PutBig(&qoi, height, 4);
  return qoi + std::string("\x04\x00", 2) + std::string(8, '\0');
}

inline std::string PcxHeader(std::uint16_t width, std::uint16_t height) {
  std::string pcx{'\x0A', '\x05', '\x01', '\x08'};
  PutLittle(&pcx, 10, 2);   // the window from (10, 20) ...
  PutLittle(&pcx, 20, 2);
  PutLittle(&pcx, 10 + width - 1, 2);   // ... to its inclusive far corner
  PutLittle(&pcx, 20 + height - 1, 2);
  return pcx + std::string(116, '\0');
}

inline std::string XcfHeader(std::uint32_t width, std::uint32_t height) {
  std::string xcf("gimp xcf v011\0", 14);
  PutBig(&xcf, width, 4);
  PutBig(&xcf, height, 4);
  return xcf + std::string(16, '\0');
}

// An annotation chunk of odd length, padded, before the bitmap header.
inline std::string LbmHeader(std::uint16_t width, std::uint16_t height) {
  std::string lbm = "FORM";
  PutBig(&lbm, 60, 4);
  lbm += "ILBMANNO";
  PutBig(&lbm, 3, 4);
  lbm += std::string("hi!\0", 4);
  lbm += "BMHD";
  PutBig(&lbm, 20, 4);
  PutBig(&lbm, width, 2);
  PutBig(&lbm, height, 2);
  return lbm + std::string(16, '\0');
}

inline std::string WebpHeader(const char* kind, const std::string& payload) {
  std::string webp = "RIFF";
  PutLittle(&webp, static_cast<std::uint32_t>(payload.size() + 12), 4);
  webp += "WEBP";
  webp += kind;
  PutLittle(&webp, static_cast<std::uint32_t>(payload.size()), 4);
  return webp + payload;
}

inline std::string LossyWebp(std::uint16_t width, std::uint16_t height) {
  std::string frame("\x10\x02\x00\x9D\x01\x2A", 6);
  PutLittle(&frame, width, 2);
  PutLittle(&frame, height, 2);
  return WebpHeader("VP8 ", frame + std::string(10, '\0'));
}

inline std::string LosslessWebp(std::uint32_t width, std::uint32_t height) {
  std::string frame{'\x2F'};
  PutLittle(&frame, (width - 1) | ((height - 1) << 14), 4);
  return WebpHeader("VP8L", frame + std::string(10, '\0'));
}

inline std::string ExtendedWebp(std::uint32_t width, std::uint32_t height) {
  std::string canvas(4, '\0');
  PutLittle(&canvas, width - 1, 3);
  PutLittle(&canvas, height - 1, 3);
  return WebpHeader("VP8X", canvas);
}

// A first directory of three entries: a resolution, then the width and the
// length, as 32-bit and 16-bit values.
inline std::string TiffHeader(bool bigEndian, std::uint32_t width, std::uint16_t height) {
  auto put = [bigEndian](std::string* out, std::uint32_t value, int bytes) {
    bigEndian ? PutBig(out, value, bytes) : PutLittle(out, value, bytes);
  };
  auto entry = [&](std::string* out, std::uint16_t tag, std::uint16_t type, std::uint32_t value) {
    put(out, tag, 2);
    put(out, type, 2);
    put(out, 1, 4);
    std::string field;
    put(&field, value, type == 3 ? 2 : 4);
    *out += field + std::string(4 - field.size(), '\0');
  };
  std::string tiff = bigEndian ? std::string("MM\0*", 4) : std::string("II*\0", 4);
  put(&tiff, 8, 4);
  put(&tiff, 3, 2);
  entry(&tiff, 282, 5, 16);
  entry(&tiff, 256, 4, width);
  entry(&tiff, 257, 3, height);
  put(&tiff, 0, 4);
  return tiff;
}

// A progressive JPEG of 20,000 empty scans over a 4000x4000 frame: each
// scan walks every block again, minutes of work in 200 KB.
inline std::string JpegOfManyScans(int scans) {
  std::string table(64, '\x01');
  std::string jpeg = std::string("\xFF\xD8", 2) + JpegSegment(0xDB, std::string(1, '\0') + table);
  std::string frame{'\x08'};
  PutBig(&frame, 4000, 2);
  PutBig(&frame, 4000, 2);
  frame += std::string("\x01\x01\x11\x00", 4);
  jpeg += JpegSegment(0xC2, frame);
  // One DC code of one bit, for the value 0.
  std::string huffman{'\x00', '\x01'};
  huffman += std::string(15, '\0') + std::string(1, '\0');
  jpeg += JpegSegment(0xC4, huffman);
  const std::string scan = JpegSegment(0xDA, std::string("\x01\x01\x00\x00\x00\x00", 6)) + std::string(2, '\0');
  for (int i = 0; i < scans; ++i) {
    jpeg += scan;
  }
  return jpeg + std::string("\xFF\xD9", 2);
}

// Chunks of padding before the format: SDL walks them all.
inline std::string WavBehindJunk(int junkChunks) {
  std::string wav = MakeWav();
  std::string junk;
  for (int i = 0; i < junkChunks; ++i) {
    junk += "JUNK";
    PutLittle(&junk, 2, 4);
    junk += std::string(2, '\0');
  }
  return wav.insert(12, junk);
}

// A data chunk claiming 4 GB in a file of some hundreds of bytes.
inline std::string WavClaimingFourGigabytes() {
  std::string wav = MakeWav(128);
  return wav.replace(40, 4, std::string("\xF0\xFF\xFF\xFF", 4));
}

// An Ogg page whose first packet is the given identification header.
inline std::string OggFirstPage(const std::string& packet) {
  std::string page = std::string("OggS\0\x02", 6) + std::string(20, '\0');
  page.push_back(static_cast<char>(1));
  page.push_back(static_cast<char>(packet.size()));
  return page + packet;
}

inline std::string VorbisHeader(std::uint32_t rate, int channels) {
  std::string packet("\x01vorbis", 7);
  PutLittle(&packet, 0, 4);   // version
  packet.push_back(static_cast<char>(channels));
  PutLittle(&packet, rate, 4);
  packet.append(14, '\0');
  return packet;
}

}  // namespace forged

// One or more of each class. Their base names differ, so that the real
// program's catalogues load each rather than file one as a duplicate.
inline std::vector<ForgedFile> ForgedFiles() {
  using namespace forged;
  const char* notPicture = "is not a PNG, JPEG, BMP or TGA picture";
  const char* notSound = "is not a WAV, MP3 or Ogg Vorbis sound";
  const char* notRegular = "is not a regular file";
  std::string tgaOfMapTypeTwo = TgaHeader(4, 4);
  tgaOfMapTypeTwo[1] = '\x02';
  std::string mod(1084, '\0');
  mod.replace(1080, 4, "M.K.");
  return {
      // Crashed a decoder.
      {"image", "xpm.png", ForgedKind::kBytes, "/* XPM */\nstatic char *x[] = {\"1 1 1 1\", \"a c #000\", \"a\"};\n", notPicture},
      {"music", "flac.ogg", ForgedKind::kBytes, std::string("fLaC\0\0\0\x22", 8) + std::string(34, '\x7F'), notSound},
      // Hung one, or the title behind it.
      {"image", "fifo.png", ForgedKind::kFifo, "", notRegular},
      {"music", "fifo.ogg", ForgedKind::kFifo, "", notRegular},
      {"music", "zero.wav", ForgedKind::kLinkToDevZero, "", notRegular},
      {"image", "dash.png", ForgedKind::kBytes, "<svg xmlns='http://www.w3.org/2000/svg'><path d='M0 0H9' stroke='#000' stroke-dasharray='0.000001'/></svg>", notPicture},
      {"image", "maptype2.tga", ForgedKind::kBytes, tgaOfMapTypeTwo, notPicture},
      {"image", "layers.png", ForgedKind::kBytes, XcfHeader(64, 64), notPicture},
      {"image", "scans.jpg", ForgedKind::kBytes, JpegOfManyScans(20000), "took longer than"},
      // Gigabytes from tens of bytes.
      {"image", "icon.png", ForgedKind::kBytes, std::string("\0\0\x01\0\x01\0\0\0\0\0\x01\0\x20\0", 14) + std::string(8, '\0'), notPicture},
      {"image", "gif.png", ForgedKind::kBytes, GifHeader(60000, 60000), notPicture},
      {"image", "pcx.png", ForgedKind::kBytes, PcxHeader(60000, 60000), notPicture},
      {"image", "lbm.png", ForgedKind::kBytes, LbmHeader(60000, 60000), notPicture},
      {"image", "tiff.png", ForgedKind::kBytes, TiffHeader(false, 60000, 60000), notPicture},
      {"image", "pnm.png", ForgedKind::kBytes, "P6\n# " + std::string(4000, 'c') + "\n60000 60000\n255\n", notPicture},
      {"image", "xv.png", ForgedKind::kBytes, "P7 332\n#END_OF_COMMENTS\n60000 60000 255\n", notPicture},
      {"image", "webp.png", ForgedKind::kBytes, ExtendedWebp(60000, 60000), notPicture},
      {"image", "qoi.png", ForgedKind::kBytes, QoiHeader(60000, 60000), notPicture},
      {"image", "texture.dds", ForgedKind::kBytes, "DDS " + std::string(124, '\0'), "is a DDS picture"},
      {"music", "voc.wav", ForgedKind::kBytes, std::string("Creative Voice File\x1a\x1a\0\x0a\x01\x29\x11", 26) + std::string(8, '\0'), notSound},
      {"music", "mod.ogg", ForgedKind::kBytes, mod, notSound},
      {"music", "opus.ogg", ForgedKind::kBytes, OggFirstPage(std::string("OpusHead\x01\x02\0\0\x80\xBB\0\0\0\0\0", 19)), notSound},
      {"music", "midi.mp3", ForgedKind::kBytes, std::string("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14), notSound},
      {"music", "junk.wav", ForgedKind::kBytes, WavBehindJunk(5000), "has more than 64 chunks"},
      // Lying about their size.
      {"image", "tallpng.png", ForgedKind::kBytes, PngHeaderClaiming(60000, 60000), "claims 60000x60000 pixels"},
      {"image", "tallbmp.bmp", ForgedKind::kBytes, BmpClaiming(60000, 60000), "claims 60000x60000 pixels"},
      {"image", "talljpg.jpg", ForgedKind::kBytes, JpegHeader(0xC0, 65000, 65000), "claims 65000x65000 pixels"},
      {"music", "slow.ogg", ForgedKind::kBytes, OggFirstPage(VorbisHeader(1, 1)), "plays at 1 Hz"},
      // Allowed things adding up: a sound of one sample a second.
      {"music", "onehertz.wav", ForgedKind::kBytes, WavOfOneHertz(1300), "plays at 1 Hz"},
  };
}

}  // namespace test_support
