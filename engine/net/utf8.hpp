#pragma once
// UTF-8 checks for text that comes from a peer (player names).

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::net {

/// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
/// surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);

/// The first `maxCharacters` code points of valid UTF-8 text.
std::string cutToCharacters(std::string_view text, std::size_t maxCharacters);

}  // namespace engine::net
