/*
 * Checks that isValidUtf8 tells well-formed text from broken bytes and that cutToCharacters
 * shortens by whole characters.
 */
#include "engine/net/utf8.hpp"

#include <gtest/gtest.h>

namespace {

using engine::net::cutToCharacters;
using engine::net::isValidUtf8;

TEST(Utf8, WellFormedTextOnly) {
    EXPECT_TRUE(isValidUtf8(""));
    EXPECT_TRUE(isValidUtf8("Aki"));
    EXPECT_TRUE(isValidUtf8("\xE6\x9D\xB1\xE4\xBA\xAC"));  // 東京
    EXPECT_TRUE(isValidUtf8("\xF0\x9F\x9A\x97"));          // a car, four bytes
    // A stray continuation byte, two overlong forms, a surrogate, a value past U+10FFFF, a
    // truncated character and a byte UTF-8 never uses.
    for (const char* bad : {"\x80", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE6\x9D", "\xFF"}) {
        EXPECT_FALSE(isValidUtf8(bad)) << bad;
    }
}

TEST(Utf8, CutsCountCharactersNotBytes) {
    EXPECT_EQ(cutToCharacters("Drifter", 3), "Dri");
    EXPECT_EQ(cutToCharacters("\xE6\x9D\xB1\xE4\xBA\xAC", 1), "\xE6\x9D\xB1");
    EXPECT_EQ(cutToCharacters("short", 32), "short");
}

}  // namespace
