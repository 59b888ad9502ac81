#pragma once
// The byte layer of the room protocol: a writer that appends little-endian
// fields to a buffer and a reader that takes them back out, checking every
// length against what is left and against the caller's limit. A reader never
// reads past its span; anything that does not fit throws WireError naming
// the byte offset, and the caller drops the message.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::net {

class WireError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class WireWriter {
public:
    WireWriter() = default;
    /// Writes into `reuse`'s memory (emptied first), for a caller that writes many messages.
    explicit WireWriter(std::vector<std::uint8_t>&& reuse) : m_bytes(std::move(reuse)) { m_bytes.clear(); }

    void u8(std::uint8_t v) { m_bytes.push_back(v); }
    void u16(std::uint16_t v);
    void u32(std::uint32_t v);
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v);
    /// A string of at most `maxBytes` bytes (u8 length); longer ones throw.
    void string(std::string_view s, std::size_t maxBytes);

    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    std::vector<std::uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

class WireReader {
public:
    explicit WireReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    /// Finite floats only: a NaN or infinity from a peer is refused.
    float f32();
    /// A string of at most `maxBytes` bytes that is valid UTF-8.
    std::string string(std::size_t maxBytes);

    /// The next `count` bytes as they are.
    std::span<const std::uint8_t> bytes(std::size_t count) { return take(count); }

    bool atEnd() const { return m_offset == m_bytes.size(); }
    std::size_t offset() const { return m_offset; }
    /// Throws when bytes are left over: a message is exactly its fields.
    void expectEnd() const;
    [[noreturn]] void fail(std::string_view reason) const;

private:
    std::span<const std::uint8_t> take(std::size_t count);

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_offset = 0;
};

}  // namespace engine::net
