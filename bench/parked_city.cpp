#include "bench/parked_city.hpp"

#include <iterator>

#include "engine/core/game_object.hpp"

namespace bench {
namespace {

constexpr int kColumns = 12;
constexpr float kColumnSpacing = 5.0f;  // m, side by side
constexpr float kRowSpacing = 8.0f;     // m, nose to tail
constexpr float kFirstRow = 10.0f;      // m ahead of the spawn point
// The five templates in turn, as in the city frame benchmark.
constexpr const char* kTemplates[] = {"cars/Kestrel", "cars/Brawler", "cars/Monsoon", "cars/Wren", "cars/Halcyon"};

}  // namespace

ParkedCity::ParkedCity(int extra) : m_extra(extra) {
    engine::Engine& e = engine();
    const engine::GameObject* player = e.findWithTag("Player");
    const engine::Vec3 spawn = player ? player->transform().position() : engine::Vec3(0.0f);
    for (int i = 0; i < extra; ++i) {
        const float x = (static_cast<float>(i % kColumns) - 0.5f * (kColumns - 1)) * kColumnSpacing;
        const float z = kFirstRow + static_cast<float>(i / kColumns) * kRowSpacing;
        e.instantiate(kTemplates[i % std::size(kTemplates)], spawn + engine::Vec3(x, 0.6f, z), engine::kIdentity);
    }
    for (int i = 0; i < 50; ++i) e.frame(0.02f);  // cars settle, assets load
}

}  // namespace bench
