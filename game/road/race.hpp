#pragma once
// `Race`: a sprint against one opponent that replays the scene's recorded
// drive. When the race scene starts, two copies of `CarPrefab` take random
// start positions; a count-down ("3", "2", "1", "Go!", the horn on the last
// three) holds both in wait mode and then releases them. The player's
// crossing of the finish line's depth decides: ahead of the opponent (further
// along world z) wins and pays the stored "Prize", level or behind loses.
// Either way the scene "garage" is then loaded in the background.
//
//   count-down --"Go!" + 0.4 s--> running --player z ≥ finish z--> finished
//   finished --result shown--> "garage"
//
// The track must run along increasing world z: only z is compared.

#include <memory>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class SceneLoad;
class Transform;
namespace audio {
class AudioSource;
}
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class Car;

class Race : public engine::Reflected<Race, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "Race";
    static void reflect(engine::TypeBuilder<Race>& t);

    /// The car template both racers are copies of.
    std::shared_ptr<engine::ObjectTemplate> CarPrefab;
    engine::audio::AudioSource* horn_sound = nullptr;
    /// Start positions, at least two; the opponent takes the first or the second.
    std::vector<engine::Transform*> spawns;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> bot;
    engine::ui::Text* status = nullptr;  ///< the count-down and the result
    bool Finished = false;
    engine::Transform* finish = nullptr;  ///< only its world z counts
    bool Win = false;

    void start() override;
    void fixedUpdate() override;

    /// The background load of "garage" once the result has been shown; null before.
    const engine::SceneLoad* garageLoad() const { return m_garageLoad.get(); }

    /// The opponent's power: the player's + trunc(r × prize ÷ 100) − 5, r in [1, 2].
    static int opponentPower(int playerPower, int prize, float r);
    /// The spawn the opponent takes when the player takes `playerSpawn`.
    static int opponentSpawn(int playerSpawn) { return playerSpawn == 0 ? 1 : 0; }

private:
    Car* createRacer(int spawn);
    void decide(Car& playerCar, Car& botCar);
    void show(const std::string& text);
    void sound();
    engine::Routine countDown();
    engine::Routine winSequence();
    engine::Routine loseSequence();

    engine::Ref<Car> m_player;
    engine::Ref<Car> m_bot;
    std::shared_ptr<engine::SceneLoad> m_garageLoad;
};

}  // namespace game
