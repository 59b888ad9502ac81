// The server relays exactly the operations the game marks remotely callable,
// on the channel the mark asks for, with the operation's argument count.

#include <gtest/gtest.h>

#include "apps/countersteer-server/relayed_calls.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/components/physics_system.hpp"
#include "game/game_types.hpp"

namespace {

TEST(RelayedCalls, AreTheGamesRemotelyCallableOperations) {
    engine::TypeRegistry types;
    engine::physics::PhysicsSystem::registerTypes(types);
    game::registerGameTypes(types);
    // Counts the marked methods for the comparison with the table's size at the end.
    std::size_t marked = 0;
    for (const engine::TypeInfo* type : types.all()) {
        for (const engine::MethodInfo& method : type->methods) {
            if (method.remote == engine::RemoteDelivery::None) continue;
            ++marked;
            const server::RelayedCall* relayed = server::findRelayedCall(type->name, method.name);
            // Has to be an ASSERT, since the lines below dereference `relayed`.
            ASSERT_NE(relayed, nullptr) << type->name << "." << method.name << " is not relayed";
            EXPECT_EQ(relayed->arguments, method.parameterTypes.size()) << method.name;
            // Any delivery mark other than None and Sequenced is expected on the reliable channel.
            const std::uint8_t channel = method.remote == engine::RemoteDelivery::Sequenced
                                             ? engine::net::kSequencedChannel
                                             : engine::net::kReliableChannel;
            EXPECT_EQ(relayed->channel, channel) << method.name;
        }
    }
    // The loop only shows that each marked method has an entry. Equal totals cover the other
    // direction: an entry in kRelayedCalls with no marked method behind it would make the table
    // larger than `marked`.
    EXPECT_EQ(marked, server::kRelayedCalls.size());
}

}  // namespace
