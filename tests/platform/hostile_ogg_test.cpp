// Ogg Vorbis sounds are measured by what the mixer's music side reads of
// them, without decoding: silence compresses to almost nothing, so a few
// kilobytes can stand for hours of audio.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

#if LDZ_HAVE_VORBISENC
#include <vorbis/vorbisenc.h>
#endif

#include "platform/audio/sound_length.h"
#include "platform_test_support.h"

namespace {

using namespace platform_test;

#if LDZ_HAVE_VORBISENC

void Append(std::string* out, const ogg_page& page) {
  out->append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
  out->append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

// Mono silence, encoded.
std::string SilentOgg(int rate, long samples) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, rate, 0.0f) != 0) {
    ADD_FAILURE() << "the encoder refused " << rate << " Hz";
    vorbis_info_clear(&info);
    return "";
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);

  std::string file;
  ogg_packet headers[3];
  vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
  for (ogg_packet& header : headers) ogg_stream_packetin(&stream, &header);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) Append(&file, page);

  // Encodes what has been handed in so far and pages it out.
  auto drain = [&] {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) Append(&file, page);
      }
    }
  };
  constexpr long kChunk = 4096;
  for (long written = 0; written < samples; written += kChunk) {
    const long count = std::min(kChunk, samples - written);
    float** channels = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
    std::fill(channels[0], channels[0] + count, 0.0f);
    vorbis_analysis_wrote(&dsp, static_cast<int>(count));
    drain();
  }
  vorbis_analysis_wrote(&dsp, 0);   // the end of the stream
  drain();
  while (ogg_stream_flush(&stream, &page) != 0) Append(&file, page);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return file;
}

#endif

class HostileOgg : public ::testing::Test {
 protected:
  void SetUp() override {
#if !LDZ_HAVE_VORBISENC
    GTEST_SKIP() << "libvorbis's encoder (libvorbis-dev) is not installed";
#endif
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    std::string path = folder_.File(name);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  TempFolder folder_;
};

#if LDZ_HAVE_VORBISENC

TEST_F(HostileOgg, OneSecondOfSilenceLoads) {
  const std::string path = Write("second.ogg", SilentOgg(22050, 22050));
  EXPECT_NEAR(platform::internal::ReadSoundSeconds(path).value_or(-1), 1.0, 0.01);
  EXPECT_GT(platform::LoadSound(path, 3), 0);
}

// 21 minutes of real silence at 8 kHz: a file of some kilobytes that the
// mixer would otherwise decode and widen to 22050 Hz.
TEST_F(HostileOgg, TwentyOneMinutesOfSilenceFailsToLoad) {
  const std::string ogg = SilentOgg(8000, 8000L * 21 * 60);
  EXPECT_LT(ogg.size(), 200u * 1024);
  const std::string path = Write("long.ogg", ogg);
  EXPECT_NEAR(platform::internal::ReadSoundSeconds(path).value_or(-1), 21 * 60, 0.1);
  EXPECT_EQ(platform::LoadSound(path, 3), -1);
}

#endif

}  // namespace
