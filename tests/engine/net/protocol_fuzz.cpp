// libFuzzer target: any bytes a peer may send go through the packet splitter
// and the message decoder. Both must either decode or throw WireError;
// anything else (a crash, a sanitizer report, another exception) is a find.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/net/protocol.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> packet(data, size);
    try {
        for (std::span<const std::uint8_t> message : engine::net::splitBatch(packet)) {
            try {
                (void)engine::net::decode(message);
            } catch (const engine::net::WireError&) {
            }
        }
    } catch (const engine::net::WireError&) {
    }
    // A single message as it stands, too, without the batch's framing.
    try {
        (void)engine::net::decode(packet);
    } catch (const engine::net::WireError&) {
    }
    return 0;
}
