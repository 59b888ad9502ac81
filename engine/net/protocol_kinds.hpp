#pragma once
// The protocol's kind bytes and value tags, shared by its encoder and decoder.

#include <cstdint>

namespace engine::net::wire_kinds {

enum class Kind : std::uint8_t {
    Hello = 1,
    JoinRandom,
    CreateRoom,
    LoadLevel,
    SetGroup,
    Create,
    Destroy,
    Call,
    Welcome = 64,
    Refused,
    JoinRandomFailed,
    RoomCreated,
    RoomJoined,
    PlayerJoined,
    PlayerLeft,
    Redirect,
};

enum class ValueTag : std::uint8_t { Null = 0, False, True, Integer, Number, String, Array };

}  // namespace engine::net::wire_kinds
