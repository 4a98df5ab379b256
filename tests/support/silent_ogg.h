// Silence encoded as Ogg Vorbis with libvorbis's encoder, for tests and
// benchmarks built where libvorbis-dev is installed (LDZ_HAVE_VORBISENC).
#pragma once

#if LDZ_HAVE_VORBISENC

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <string>

namespace test_support {

namespace detail {

inline void AppendPage(std::string* out, const ogg_page& page) {
  out->append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
  out->append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

}  // namespace detail

// `samples` of mono silence at `rate`, as a whole Ogg Vorbis file; empty when
// the encoder refuses the rate.
inline std::string SilentOgg(int rate, long samples) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, rate, 0.0f) != 0) {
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
  while (ogg_stream_flush(&stream, &page) != 0) detail::AppendPage(&file, page);

  // Encodes what has been handed in so far and pages it out.
  auto drain = [&] {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) detail::AppendPage(&file, page);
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
  while (ogg_stream_flush(&stream, &page) != 0) detail::AppendPage(&file, page);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return file;
}

}  // namespace test_support

#endif
