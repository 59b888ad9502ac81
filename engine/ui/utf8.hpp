#pragma once
// UTF-8 for texts and typed input. Text comes from files, peers and the
// keyboard, so a broken sequence must decode to something harmless.

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Code points of `text`; each byte of a broken or overlong sequence becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t codePoint);
std::string encodeUtf8(std::u32string_view codePoints);

}  // namespace engine::ui
