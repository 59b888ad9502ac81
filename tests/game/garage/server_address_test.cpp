// The online server a player may type on the settings screen.
#include "game/garage/server_address.hpp"

#include <string>

#include <gtest/gtest.h>

namespace game {
namespace {

// Builds a host of exactly the given length, which must be at least 1 because back() needs a
// character. A dot goes in at index 59, 119 and so on, so labels have 59 characters and only the
// total length can make the host too long.
std::string hostOf(std::size_t characters) {
    std::string host;
    while (host.size() < characters) host += host.empty() ? "a" : (host.size() % 60 == 59 ? "." : "b");
    // A length such as 60 would end on a dot; swapping it for a letter makes a last label of 60,
    // still under the 63 that DNS allows.
    if (host.back() == '.') host.back() = 'c';
    return host;
}

struct AddressCase {
    std::string address;
    bool usable;
};

class ServerAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ServerAddress, IsTakenOrGetsAShortReason) {
    const auto problem = serverAddressProblem(GetParam().address);
    // No problem returned means the address is usable.
    EXPECT_EQ(!problem.has_value(), GetParam().usable) << GetParam().address << ": " << problem.value_or("taken");
    if (problem) {
        EXPECT_LT(problem->size(), 60u) << "short enough for one line";
    }
}

// Limits are tested from both sides: ports 1 and 65535 pass where 0 and 65536 fail, and the label
// of 64 letters is one over the DNS limit.
INSTANTIATE_TEST_SUITE_P(
    Settings, ServerAddress,
    ::testing::Values(AddressCase{"", true},  // this machine
                      AddressCase{"localhost", true}, AddressCase{"rooms.example.org", true},
                      AddressCase{"192.168.1.20:27960", true}, AddressCase{"a:1", true}, AddressCase{"a:65535", true},
                      AddressCase{hostOf(kMaxServerHost), true}, AddressCase{hostOf(kMaxServerHost + 1), false},
                      AddressCase{"host:0", false}, AddressCase{"host:65536", false}, AddressCase{"host:", false},
                      AddressCase{"host:27960x", false}, AddressCase{"host:+80", false}, AddressCase{":27960", false},
                      AddressCase{"two words", false}, AddressCase{"-dash.example", false}, AddressCase{"a..b", false},
                      AddressCase{"http://rooms.example.org", false}, AddressCase{"h\xc3\xb6st", false},
                      AddressCase{std::string(64, 'x') + ".org", false}));

TEST(ServerAddressTrim, DropsSpacesAroundOnly) {
    EXPECT_EQ(trimmed("  rooms.example.org:27960\t"), "rooms.example.org:27960");
    EXPECT_EQ(trimmed("   "), "");
}

}  // namespace
}  // namespace game
