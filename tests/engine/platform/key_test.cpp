/*
 * Walks the key enumeration to check that names and keys map one to one, then tries lower-case,
 * unknown and out-of-range input.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/key.hpp"

namespace engine::platform {
namespace {

TEST(KeyTest, Names_AreUniqueAndLeadBackToTheirKey) {
    std::set<std::string> seen;
    // Starts at 1, so the enumerator with value 0 is not checked.
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        const Key key = static_cast<Key>(i);
        const std::string name(keyName(key));
        EXPECT_TRUE(seen.insert(name).second) << "two keys are called " << name;
        EXPECT_EQ(keyFromName(name), key) << name;
    }
    EXPECT_EQ(keyFromName("left shift"), Key::LeftShift);
    EXPECT_EQ(keyFromName("f11"), Key::F11);
    EXPECT_EQ(keyFromName("no such key"), std::nullopt);
    // Out-of-range values get a fallback name.
    EXPECT_EQ(keyName(static_cast<Key>(9999)), "unknown");
}

}  // namespace
}  // namespace engine::platform
