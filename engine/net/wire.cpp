/*
 * Builds the wider fields from narrower ones, low half first, so writer and reader agree on byte
 * order. Reading runs through one bounds check that also advances the offset. Nothing in the bytes
 * marks a field's type, so fields have to be read in the order they were written.
 */
#include "engine/net/wire.hpp"

#include <bit>
#include <cmath>

#include <fmt/format.h>

#include "engine/net/utf8.hpp"

namespace engine::net {

void WireWriter::u16(std::uint16_t v) {
    u8(static_cast<std::uint8_t>(v));
    u8(static_cast<std::uint8_t>(v >> 8));
}

void WireWriter::u32(std::uint32_t v) {
    u16(static_cast<std::uint16_t>(v));
    u16(static_cast<std::uint16_t>(v >> 16));
}

void WireWriter::f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }

void WireWriter::string(std::string_view s, std::size_t maxBytes) {
    // The length travels in one byte, so 255 is a ceiling whatever the caller allows: 300 would be
    // written as 44.
    if (s.size() > maxBytes || s.size() > 255) {
        throw WireError(fmt::format("a string of {} bytes is longer than the {} allowed", s.size(), maxBytes));
    }
    u8(static_cast<std::uint8_t>(s.size()));
    m_bytes.insert(m_bytes.end(), s.begin(), s.end());
}

std::span<const std::uint8_t> WireReader::take(std::size_t count) {
    // The offset never passes the end, so the remainder cannot wrap, whereas adding a huge count
    // to the offset could.
    if (count > m_bytes.size() - m_offset) fail(fmt::format("{} byte(s) needed, {} left", count, m_bytes.size() - m_offset));
    const std::span<const std::uint8_t> out = m_bytes.subspan(m_offset, count);
    m_offset += count;
    return out;
}

std::uint8_t WireReader::u8() { return take(1)[0]; }

std::uint16_t WireReader::u16() {
    const auto b = take(2);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t WireReader::u32() {
    // Separate statements fix the reading order; within one expression the two calls could run in
    // either order.
    const std::uint32_t low = u16();
    const std::uint32_t high = u16();
    return low | (high << 16);
}

float WireReader::f32() {
    const std::size_t at = m_offset;
    const float v = std::bit_cast<float>(u32());
    if (!std::isfinite(v)) {
        // Steps back so that the error names the float's first byte, not the one after it.
        m_offset = at;
        fail("a float that is not finite");
    }
    return v;
}

std::string WireReader::string(std::size_t maxBytes) {
    const std::size_t length = u8();
    if (length > maxBytes) fail(fmt::format("a string of {} bytes, at most {} allowed", length, maxBytes));
    const auto b = take(length);
    std::string s(b.begin(), b.end());
    if (!isValidUtf8(s)) fail("a string that is not valid UTF-8");
    return s;
}

void WireReader::expectEnd() const {
    if (!atEnd()) fail(fmt::format("{} byte(s) left over", m_bytes.size() - m_offset));
}

void WireReader::fail(std::string_view reason) const {
    throw WireError(fmt::format("at byte {}: {}", m_offset, reason));
}

}  // namespace engine::net
