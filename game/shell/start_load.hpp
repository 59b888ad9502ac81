#pragma once
// The boot scene's behaviour: fixes the frame rate, waits three seconds of
// game time and then loads the garage scene "menu" in the background.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"

namespace game {

class start_load : public engine::Reflected<start_load, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "start_load";
    static void reflect(engine::TypeBuilder<start_load>& t);

    static constexpr int kFrameRate = 60;       // frames per second
    static constexpr float kBootDelay = 3.0f;   // s of game time before "menu" loads

    /// True once loading of "menu" has begun.
    bool info_show = false;

    // Loading-screen pieces set in the scene file; the boot sequence itself
    // does not use them.
    engine::GameObject* car = nullptr;
    engine::GameObject* ambient = nullptr;
    engine::GameObject* loading_info = nullptr;
    engine::GameObject* tip_message = nullptr;
    std::vector<std::string> tips;

    void start() override;

    /// The background load once it has begun (null before).
    const std::shared_ptr<engine::SceneLoad>& menuLoad() const { return m_load; }

private:
    engine::Routine boot();

    std::shared_ptr<engine::SceneLoad> m_load;
};

}  // namespace game
