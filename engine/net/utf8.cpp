/*
 * Walks UTF-8 one sequence at a time, stepping by the length the shared decoder returns; at a 0,
 * validation refuses the text while cutting keeps what came before.
 */
#include "engine/net/utf8.hpp"

#include <cstdint>

namespace engine::net {
namespace {

/// The length of the sequence starting at `i`, or 0 when it is malformed.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // Callers keep `i` below the size, so the subtraction cannot wrap; testing here keeps the
    // loop's reads inside the view when the text ends mid-sequence.
    if (length > text.size() - i) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by length, the smallest code that needs that many bytes: C0 AF decodes to 0x2F,
    // below 0x80, and is refused.
    constexpr std::uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string cutToCharacters(std::string_view text, std::size_t maxCharacters) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < maxCharacters && i < text.size(); ++n) {
        const std::size_t length = sequenceLength(text, i);
        if (length == 0) break;
        i += length;
    }
    // `i` sits on a sequence boundary here, so no code point is split.
    return std::string(text.substr(0, i));
}

}  // namespace engine::net
