/*
 * Converts between UTF-8 bytes and code points for the UI's text. Decoding reads a lead byte,
 * derives the sequence length from it, folds in the continuation bytes and then range-checks the
 * result. Encoding goes the other way, one code point at a time through appendUtf8. Neither
 * direction reports an error, since whatever cannot be represented turns into
 * kReplacementCharacter.
 */
#include "engine/ui/utf8.hpp"

namespace engine::ui {

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    // Each pass of the loop consumes at least one byte and emits one code point, so the byte count
    // is an upper bound and the string never regrows.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            length = 1;
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            cp = lead & 0x07;
        }
        // A stray continuation byte (0x80 to 0xBF) or a lead of 0xF8 and above leaves length at 0
        // and fails here. The bounds test must come before the loop, which reads up to length - 1
        // bytes past i.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
            } else {
                // Each continuation byte adds six low bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
                cp = (cp << 6) | (next & 0x3F);
            }
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by sequence length, so C0 80 decodes to 0, falls below 0x80 and is
        // refused.
        if (valid && (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) valid = false;
        if (valid) {
            out.push_back(cp);
            i += static_cast<std::size_t>(length);
        } else {
            out.push_back(kReplacementCharacter);
            // Skipping a single byte, not the claimed length, lets decoding resume at the next
            // intact character: E2 82 41 gives two replacements and then "A".
            ++i;
        }
    }
    return out;
}

void appendUtf8(std::string& out, char32_t cp) {
    // Substituting before the size is chosen makes a surrogate come out as the three bytes EF BF
    // BD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string encodeUtf8(std::u32string_view codePoints) {
    std::string out;
    // This is only a lower bound, exact for pure ASCII; other text makes the string grow.
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) appendUtf8(out, cp);
    return out;
}

}  // namespace engine::ui
