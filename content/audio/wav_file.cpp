/*
 * Converts between a Clip and the bytes of a 16-bit PCM WAV file. Reading goes through a Reader, a
 * cursor over the loaded bytes: openReader fills it, findData walks the chunks and hands the
 * format chunk to readFormat, and the result says where the samples lie. readWav and readWavInfo
 * share that path, but the latter loads just the head of the file, so chunk sizes are compared
 * with the size on disk and field reads with the bytes in memory. writeWav builds the whole file
 * in memory, header first, and writes it in one call.
 */
#include "content/audio/wav_file.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

#include <fmt/format.h>

namespace content::audio {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;
// KSDATAFORMAT_SUBTYPE_PCM: the extensible header's sub-format for integer PCM.
constexpr std::array<std::uint8_t, 16> kPcmSubFormat = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                                        0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

void putU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Low byte first, whatever the byte order of the machine: 44100 is 0x0000AC44 and goes out as 44
// AC 00 00.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

/// Bounds-checked little-endian reader over the whole file.
class Reader {
public:
    /// `bytes` may be only the start of a file of `fileSize` bytes; then reads
    /// past the loaded part fail, but chunk sizes are checked against the file.
    Reader(const std::filesystem::path& path, std::vector<std::uint8_t> bytes, std::size_t fileSize)
        : m_path(path), m_bytes(std::move(bytes)), m_fileSize(fileSize) {}

    std::size_t offset() const { return m_offset; }
    // The min keeps the unsigned subtraction from wrapping once skip() has moved the offset past
    // the loaded bytes; the result is then 0 and the next need() fails.
    std::size_t remaining() const { return m_bytes.size() - std::min(m_offset, m_bytes.size()); }
    std::size_t remainingInFile() const { return m_fileSize - std::min(m_offset, m_fileSize); }
    const std::uint8_t* at(std::size_t offset) const { return m_bytes.data() + offset; }

    [[noreturn]] void fail(const std::string& problem, std::optional<std::size_t> offset = {}) const {
        throw WavError(fmt::format("{}: byte {}: {}", m_path.string(), offset.value_or(m_offset), problem));
    }
    void need(std::size_t count, const char* what) const {
        if (remaining() < count) fail(fmt::format("file ends inside the {}", what));
    }
    std::uint16_t u16(const char* what) {
        need(2, what);
        const std::uint16_t v = static_cast<std::uint16_t>(m_bytes[m_offset] | (m_bytes[m_offset + 1] << 8));
        m_offset += 2;
        return v;
    }
    std::uint32_t u32(const char* what) {
        need(4, what);
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | m_bytes[m_offset + static_cast<std::size_t>(i)];
        m_offset += 4;
        return v;
    }
    std::string tag(const char* what) {
        need(4, what);
        std::string t(reinterpret_cast<const char*>(m_bytes.data() + m_offset), 4);
        m_offset += 4;
        return t;
    }
    // Unchecked, since a skip may leave the loaded part; callers compare the count with
    // remainingInFile() first.
    void skip(std::size_t count) { m_offset += count; }

private:
    std::filesystem::path m_path;
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_fileSize;
    std::size_t m_offset = 0;
};

struct Format {
    int channels = 0;
    int sampleRate = 0;
};

// Reads 16 bytes of the chunk, or 24 for the extensible form, whose sub-format is compared in
// place without moving the offset; the caller skips what is left. Error offsets count from the
// chunk body: channels at 2, rate at 4, block align at 12, bits at 14.
Format readFormat(Reader& in, std::uint32_t chunkSize) {
    const std::size_t start = in.offset();
    if (chunkSize < 16) in.fail(fmt::format("fmt chunk of {} bytes, need at least 16", chunkSize), start);
    const std::uint16_t tag = in.u16("fmt chunk");
    const std::uint16_t channels = in.u16("fmt chunk");
    const std::uint32_t rate = in.u32("fmt chunk");
    in.u32("fmt chunk");  // byte rate: derived, not trusted
    const std::uint16_t blockAlign = in.u16("fmt chunk");
    const std::uint16_t bits = in.u16("fmt chunk");
    if (tag == kFormatExtensible) {
        if (chunkSize < 40) in.fail("extensible fmt chunk shorter than 40 bytes", start);
        in.u16("fmt extension size");
        in.u16("fmt valid bits");
        in.u32("fmt channel mask");
        in.need(16, "fmt sub-format");
        if (std::memcmp(in.at(in.offset()), kPcmSubFormat.data(), kPcmSubFormat.size()) != 0)
            in.fail("extensible sub-format is not integer PCM");
    } else if (tag != kFormatPcm) {
        in.fail(fmt::format("format tag {} is not PCM", tag), start);
    }
    if (bits != 16) in.fail(fmt::format("{} bits per sample, only 16 is supported", bits), start + 14);
    if (channels < 1 || channels > kMaxChannels)
        in.fail(fmt::format("{} channels, expected 1 to {}", channels, kMaxChannels), start + 2);
    if (rate < 1000 || rate > 384000) in.fail(fmt::format("sample rate {} Hz is out of range", rate), start + 4);
    if (blockAlign != channels * 2)
        in.fail(fmt::format("block align {} does not match {} channels of 16 bits", blockAlign, channels), start + 12);
    return {channels, static_cast<int>(rate)};
}

}  // namespace

void writeWav(const std::filesystem::path& path, const Clip& clip) {
    // Checked before the file is opened, because opening truncates whatever was there. A clip
    // without samples passes and gives a bare 44-byte header.
    if (clip.channels < 1 || clip.channels > kMaxChannels || clip.sampleRate <= 0 ||
        clip.samples.size() % static_cast<std::size_t>(clip.channels) != 0)
        throw WavError(fmt::format("{}: clip '{}' has a malformed layout ({} channels, {} Hz, {} samples)",
                                   path.string(), clip.name, clip.channels, clip.sampleRate, clip.samples.size()));
    const std::uint64_t dataBytes = clip.samples.size() * 2;
    // The RIFF size field has 32 bits and counts the 36 header bytes after it as well as the
    // samples, so the sum must fit.
    if (dataBytes > 0xFFFFFFFFull - 36) throw WavError(fmt::format("{}: clip too long for a WAV file", path.string()));

    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    putU32(out, static_cast<std::uint32_t>(36 + dataBytes));
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, 16);
    putU16(out, kFormatPcm);
    putU16(out, static_cast<std::uint16_t>(clip.channels));
    putU32(out, static_cast<std::uint32_t>(clip.sampleRate));
    putU32(out, static_cast<std::uint32_t>(clip.sampleRate * clip.channels * 2));
    putU16(out, static_cast<std::uint16_t>(clip.channels * 2));
    putU16(out, 16);
    putTag(out, "data");
    putU32(out, static_cast<std::uint32_t>(dataBytes));
    // The cast keeps the bit pattern, so -2 becomes 0xFFFE and is stored as FE FF; readWav casts
    // it back.
    for (std::int16_t s : clip.samples) putU16(out, static_cast<std::uint16_t>(s));

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw WavError(fmt::format("{}: cannot open for writing", path.string()));
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) throw WavError(fmt::format("{}: write failed", path.string()));
}

namespace {

/// Where the samples are, once the headers have been checked.
struct DataChunk {
    Format format;
    std::size_t offset;  ///< of the first sample byte
    std::size_t bytes;
};

// readWavInfo needs the chunk headers up to and including that of the data chunk within this
// length; the samples may run on past it.
constexpr std::size_t kHeaderProbeBytes = 64 * 1024;

/// Reads `path` whole, or only its first kHeaderProbeBytes when `headerOnly`.
Reader openReader(const std::filesystem::path& path, bool headerOnly) {
    // Opening at the end makes tellg() give the file size; the seek back to 0 must come before the
    // read.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) throw WavError(fmt::format("{}: cannot open for reading", path.string()));
    const auto fileSize = static_cast<std::size_t>(file.tellg());
    const std::size_t toRead = headerOnly ? std::min(fileSize, kHeaderProbeBytes) : fileSize;
    std::vector<std::uint8_t> bytes(toRead);
    file.seekg(0);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(toRead));
    if (!file) throw WavError(fmt::format("{}: read failed", path.string()));
    return Reader(path, std::move(bytes), fileSize);
}

// Walks to the first data chunk and returns without reading its samples. A fmt chunk has to come
// earlier, as the frame size depends on its channel count; if there are several, the last one
// before the data counts.
DataChunk findData(Reader& in) {
    if (in.tag("RIFF header") != "RIFF") in.fail("not a RIFF file (missing 'RIFF')", 0);
    in.u32("RIFF header");  // the RIFF size is often wrong in streamed files; chunk sizes are checked instead
    if (in.tag("RIFF header") != "WAVE") in.fail("RIFF file is not WAVE", 8);

    std::optional<Format> format;
    while (in.remainingInFile() > 0) {
        const std::size_t chunkStart = in.offset();
        const std::string id = in.tag("chunk header");
        const std::uint32_t size = in.u32("chunk header");
        // Measured against the file and not the loaded bytes, so a probe accepts a data chunk that
        // reaches beyond what it loaded but still notices a truncated file.
        if (size > in.remainingInFile())
            in.fail(fmt::format("chunk '{}' claims {} bytes but only {} remain", id, size, in.remainingInFile()),
                    chunkStart);
        if (id == "fmt ") {
            const std::size_t body = in.offset();
            format = readFormat(in, size);
            // Skips what readFormat left: 2 bytes of an 18-byte PCM chunk, 16 of a 40-byte
            // extensible one. The minimum sizes it enforces keep this difference from going below
            // zero.
            in.skip(size - (in.offset() - body));
        } else if (id == "data") {
            if (!format) in.fail("data chunk before the fmt chunk", chunkStart);
            const std::size_t frameBytes = static_cast<std::size_t>(format->channels) * 2;
            if (size % frameBytes != 0)
                in.fail(fmt::format("data size {} is not a whole number of {}-byte frames", size, frameBytes),
                        chunkStart + 4);
            return {*format, in.offset(), size};
        } else {
            in.skip(size);
        }
        // A 5-byte chunk takes up 6 bytes, and without this step the next tag would be read one
        // byte early. A pad byte absent at the very end of the file is tolerated.
        if (size % 2 == 1 && in.remainingInFile() > 0) in.skip(1);  // chunks are padded to even sizes
    }
    in.fail(format ? "no data chunk" : "no fmt chunk");
}

}  // namespace

WavInfo readWavInfo(const std::filesystem::path& path) {
    Reader in = openReader(path, true);
    const DataChunk data = findData(in);
    // A frame is 2 bytes per channel: 1000 bytes of stereo make 250 frames. The division is exact
    // because findData has checked it.
    return {data.format.sampleRate, data.format.channels,
            data.bytes / (2 * static_cast<std::size_t>(data.format.channels))};
}

Clip readWav(const std::filesystem::path& path) {
    Reader in = openReader(path, false);
    const DataChunk data = findData(in);
    Clip clip;
    clip.name = path.stem().string();
    clip.sampleRate = data.format.sampleRate;
    clip.channels = data.format.channels;
    clip.samples.resize(data.bytes / 2);
    // at() does no bounds check. The loop stays inside the buffer because the whole file was
    // loaded and findData compared the chunk size with it.
    const std::uint8_t* bytes = in.at(data.offset);
    for (std::size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
    return clip;
}

}  // namespace content::audio
