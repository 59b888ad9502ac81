#pragma once
// The operations the server relays between players: exactly the game's
// remotely callable ones (a test holds this list to the game's reflection
// table), with the channel each travels on and its number of arguments.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/net/protocol.hpp"

namespace server {

struct RelayedCall {
    std::string_view type;
    std::string_view method;
    std::uint8_t channel;
    std::size_t arguments;
};

inline constexpr std::array<RelayedCall, 3> kRelayedCalls = {{
    {"Car", "SendData", engine::net::kSequencedChannel, 5},
    {"Car", "SendPlayerInfo", engine::net::kReliableChannel, 1},
    {"Car", "SendCarInfo", engine::net::kReliableChannel, 6},
}};

inline const RelayedCall* findRelayedCall(std::string_view type, std::string_view method) {
    for (const RelayedCall& call : kRelayedCalls) {
        if (call.type == type && call.method == method) return &call;
    }
    return nullptr;
}

}  // namespace server
