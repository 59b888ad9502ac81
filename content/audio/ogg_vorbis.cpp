/*
 * Encodes 16-bit clips to Ogg Vorbis and decodes them again through libvorbis. On the way out,
 * interleaved samples are split into one float buffer per channel, and the analysis state turns
 * them into blocks, then packets, then Ogg pages for the file. On the way in, the decoder hands
 * back interleaved 16-bit chunks that are appended to the clip until the stream ends. Both
 * directions look at the stop token once per chunk and report failures by throwing, while small
 * owner types release the library state.
 */
#include "content/audio/ogg_vorbis.hpp"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <fmt/format.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

namespace content::audio {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

/// Frames handed to the encoder at a time.
constexpr int kChunkFrames = 4096;

/// libvorbis's encoder state, released in reverse order of creation.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set once the three later states are initialised, so that a setup the encoder refuses clears
    // only the info and the comment.
    bool dspReady = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (dspReady) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

void writePage(std::FILE* out, const ogg_page& page, const std::filesystem::path& path) {
    if (std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), out) != static_cast<std::size_t>(page.header_len) ||
        std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), out) != static_cast<std::size_t>(page.body_len))
        throw OggVorbisError(fmt::format("{}: cannot write (disk full?)", path.string()));
}

/// Moves every finished block into pages and the pages into the file.
void drain(Encoder& e, std::FILE* out, const std::filesystem::path& path) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        // No packet is taken here: the block goes to the bitrate manager, which hands out the
        // packets below.
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
            // A page comes out only once enough data has gathered, so a part-filled one may stay
            // in the stream when this returns; writeOggVorbis flushes that remainder at the end.
            ogg_stream_packetin(&e.stream, &packet);
            while (ogg_stream_pageout(&e.stream, &page) != 0) writePage(out, page, path);
        }
    }
}

struct DecoderCloser {
    void operator()(OggVorbis_File* vf) const {
        // Also closes the file that ov_fopen opened.
        ov_clear(vf);
        delete vf;
    }
};

}  // namespace

void writeOggVorbis(const std::filesystem::path& path, const Clip& clip, std::stop_token stop) {
    if (clip.channels != 1 && clip.channels != 2)
        throw OggVorbisError(fmt::format("{}: {} channels, expected 1 or 2", path.string(), clip.channels));
    File out(std::fopen(path.c_str(), "wb"));
    if (!out) throw OggVorbisError(fmt::format("{}: cannot open for writing", path.string()));

    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, clip.channels, clip.sampleRate, kVorbisQuality) != 0)
        throw OggVorbisError(fmt::format("{}: the encoder refuses {} channels at {} Hz", path.string(), clip.channels, clip.sampleRate));
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, 1);
    e.dspReady = true;

    // The headers go first and in this order, because a decoder needs the codebooks before any
    // audio. Flushing them ends their last page, so that the audio starts on a fresh one.
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &identification);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page) != 0) writePage(out.get(), page, path);

    const std::size_t frames = clip.frames();
    const auto channels = static_cast<std::size_t>(clip.channels);
    // The last chunk may be short: 10000 frames go in as 4096, 4096 and 1808.
    for (std::size_t start = 0; start < frames; start += kChunkFrames) {
        if (stop.stop_requested()) throw CodecStopped();
        const std::size_t count = std::min<std::size_t>(kChunkFrames, frames - start);
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(count));
        // Splits the interleaved samples by channel and scales them to [-1, 1): -32768 becomes
        // -1.0 and 16384 becomes 0.5. In stereo, frame 3 reads samples 6 and 7.
        for (std::size_t n = 0; n < count; ++n)
            for (std::size_t c = 0; c < channels; ++c)
                buffer[c][n] = static_cast<float>(clip.samples[(start + n) * channels + c]) / 32768.0f;
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(count));
        drain(e, out.get(), path);
    }
    vorbis_analysis_wrote(&e.dsp, 0);  // end of stream
    // The zero count makes libvorbis release the blocks it was still holding back; this pass
    // collects them, and the flush below writes the last, part-filled page.
    drain(e, out.get(), path);
    while (ogg_stream_flush(&e.stream, &page) != 0) writePage(out.get(), page, path);
    // stdio buffers the pages, so a full disk may show only when the buffer is written out.
    if (std::fflush(out.get()) != 0) throw OggVorbisError(fmt::format("{}: cannot write (disk full?)", path.string()));
}

Clip readOggVorbis(const std::filesystem::path& path, std::stop_token stop) {
    std::unique_ptr<OggVorbis_File, DecoderCloser> vf(new OggVorbis_File{});
    if (const int error = ov_fopen(path.c_str(), vf.get()); error != 0) {
        // ov_fopen leaves nothing to clear when it fails.
        delete vf.release();
        throw OggVorbisError(fmt::format("{}: not a readable Ogg Vorbis file (libvorbis error {})", path.string(), error));
    }
    const vorbis_info* info = ov_info(vf.get(), -1);
    const ogg_int64_t total = ov_pcm_total(vf.get(), -1);
    if (!info || (info->channels != 1 && info->channels != 2) || total < 0)
        throw OggVorbisError(fmt::format("{}: expected a mono or stereo stream of known length", path.string()));

    Clip clip;
    clip.name = path.stem().string();
    clip.channels = info->channels;
    clip.sampleRate = static_cast<int>(info->rate);
    clip.samples.reserve(static_cast<std::size_t>(total) * static_cast<std::size_t>(clip.channels));
    std::vector<char> chunk(16384);
    for (;;) {
        if (stop.stop_requested()) throw CodecStopped();
        int section = 0;
        // Asks for little-endian, 2-byte, signed samples. The result is a byte count that may be
        // less than the buffer holds, 0 at the end, or a negative error.
        const long got = ov_read(vf.get(), chunk.data(), static_cast<int>(chunk.size()), 0, 2, 1, &section);
        if (got == 0) break;
        if (got < 0)
            throw OggVorbisError(fmt::format("{}: damaged at sample {} (libvorbis error {})", path.string(),
                                             clip.samples.size(), got));
        // The section is the index of the logical stream being read. A second one could have
        // another rate or channel count, which a single clip cannot hold.
        if (section != 0) throw OggVorbisError(fmt::format("{}: more than one stream", path.string()));
        const std::size_t had = clip.samples.size();
        // Bytes to samples: 4096 bytes are 2048 samples, or 1024 stereo frames.
        clip.samples.resize(had + static_cast<std::size_t>(got) / 2);
        std::memcpy(clip.samples.data() + had, chunk.data(), static_cast<std::size_t>(got / 2) * 2);
    }
    // Decoding can reach its end without an error and still fall short, so the length is checked
    // against the total announced at opening.
    if (clip.frames() != static_cast<std::size_t>(total))
        throw OggVorbisError(fmt::format("{}: ends after {} of {} frames", path.string(), clip.frames(), total));
    return clip;
}

}  // namespace content::audio
