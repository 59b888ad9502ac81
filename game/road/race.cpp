/*
 * Creates two cars, holds them through a timed count-down and settles the result by comparing
 * world z. The start step checks the scene, sets up both racers and launches the count-down
 * routine, while the physics step does nothing until both car references are set. `Finished` is
 * the latch between racing and result: once it is set, the physics step only brakes the cars,
 * while a win or lose routine shows its text and then loads the garage.
 */
#include "game/road/race.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/store/prefs_store.hpp"
#include "engine/ui/text.hpp"
#include "game/road/stored_cash.hpp"
#include "game/vehicle/car.hpp"

namespace game {

namespace {

constexpr const char* kGarageScene = "garage";

}  // namespace

void Race::reflect(engine::TypeBuilder<Race>& t) {
    t.field("CarPrefab", &Race::CarPrefab)
        .field("horn_sound", &Race::horn_sound)
        .field("spawns", &Race::spawns)
        .field("player", &Race::player)
        .field("bot", &Race::bot)
        .field("status", &Race::status)
        .field("Finished", &Race::Finished)
        .field("finish", &Race::finish)
        .field("Win", &Race::Win);
}

// The fraction is dropped before the fixed 5 comes off. With player power 300, prize 250 and r =
// 1.5, 3.75 becomes 3 and the result is 298; with no prize the opponent is exactly 5 below the
// player.
int Race::opponentPower(int playerPower, int prize, float r) {
    const int bonus = static_cast<int>(std::trunc(r * static_cast<float>(prize) / 100.0f));
    return playerPower + bonus - 5;
}

Car* Race::createRacer(int spawn) {
    const engine::Transform& at = *spawns[static_cast<std::size_t>(spawn)];
    engine::GameObject& created = engine().instantiate(*CarPrefab, at.position(), at.rotation());
    Car* car = created.getComponent<Car>();
    if (!car) engine::log::error("race {}: the car template {} has no Car", gameObject().path(), CarPrefab->path());
    return car;
}

void Race::start() {
    // Only the first two positions are required here, because the opponent takes one of them. The
    // player may draw a later one, so that pick gets its own null check below.
    if (!CarPrefab || spawns.size() < 2 || !spawns[0] || !spawns[1] || !finish) {
        engine::log::error("race {} needs a car template, two start positions and a finish line", gameObject().path());
        return;
    }
    engine::Random& random = engine().random();
    const int playerSpawn = random.below(static_cast<int>(spawns.size()));
    if (!spawns[static_cast<std::size_t>(playerSpawn)]) {
        engine::log::error("race {}: start position {} is empty", gameObject().path(), playerSpawn);
        return;
    }
    Car* playerCar = createRacer(playerSpawn);
    Car* botCar = createRacer(opponentSpawn(playerSpawn));
    // Returning before the references are set leaves `m_player` and `m_bot` empty, which keeps the
    // physics step idle.
    if (!playerCar || !botCar) return;
    player.reset(&playerCar->gameObject());
    bot.reset(&botCar->gameObject());
    m_player.reset(playerCar);
    m_bot.reset(botCar);

    playerCar->WaitMode = true;
    botCar->WaitMode = true;
    botCar->AI = true;
    startRoutine(playerCar->ShiftUp());
    startRoutine(botCar->ShiftUp());
    // Both cars come from one template, so the opponent gets its own tag to stay apart from the
    // player in tag lookups.
    botCar->gameObject().tag = "Bot";
    // The follow camera looks for a car's camera target; only the player's is left on.
    if (botCar->Cam) botCar->Cam->gameObject().setActive(false);
    const int prize = engine().prefs().getInt("Prize");
    botCar->SHP = opponentPower(playerCar->SHP, prize, random.range(1.0f, 2.0f));
    startRoutine(countDown());
}

void Race::show(const std::string& text) {
    if (status) status->text = text;
}

void Race::sound() {
    if (horn_sound) horn_sound->Play();
}

engine::Routine Race::countDown() {
    show("3");
    co_await engine::WaitForSeconds{1.0f};
    sound();
    show("2");
    co_await engine::WaitForSeconds{1.0f};
    sound();
    show("1");
    co_await engine::WaitForSeconds{1.0f};
    sound();
    show("Go!");
    co_await engine::WaitForSeconds{0.4f};
    // The references are read again because 3.4 s of waiting have passed and a car may be gone by
    // now.
    Car* playerCar = m_player.get();
    Car* botCar = m_bot.get();
    if (!playerCar || !botCar) co_return;
    playerCar->WaitMode = false;
    botCar->WaitMode = false;
    startRoutine(playerCar->ShiftUp());
    botCar->gear = 1;
    botCar->EBrakeValue = 0.0f;
    playerCar->EBrakeValue = 0.0f;
    co_await engine::WaitForSeconds{1.2f};
    // A result shown meanwhile stays.
    if (!Finished) show("");
}

void Race::fixedUpdate() {
    Car* playerCar = m_player.get();
    Car* botCar = m_bot.get();
    if (!playerCar || !botCar) return;
    // Throttle and brake are overwritten on every step after the finish, and returning here keeps
    // `decide` from paying the prize twice.
    if (Finished) {
        for (Car* car : {playerCar, botCar}) {
            car->BrakeValue = 1.0f;
            car->ThrottleValue = 0.0f;
        }
        return;
    }
    if (playerCar->transform().position().z >= finish->position().z) decide(*playerCar, *botCar);
}

// Only the player's crossing decides; a dead heat is a loss.
void Race::decide(Car& playerCar, Car& botCar) {
    if (playerCar.transform().position().z > botCar.transform().position().z) {
        Win = true;
        addStoredCash(engine().prefs(), engine().prefs().getInt("Prize"));
        startRoutine(winSequence());
    } else {
        startRoutine(loseSequence());
    }
    playerCar.WaitMode = true;
    botCar.WaitMode = true;
    Finished = true;
}

engine::Routine Race::winSequence() {
    show("You Win!");
    co_await engine::WaitForSeconds{1.0f};
    show(fmt::format("+{}$", engine().prefs().getInt("Prize")));
    co_await engine::WaitForSeconds{2.0f};
    // The member keeps the load handle after this routine ends, so `garageLoad()` can hand it out.
    m_garageLoad = engine().loadSceneAsync(kGarageScene);
}

engine::Routine Race::loseSequence() {
    show("You Lose!");
    co_await engine::WaitForSeconds{2.0f};
    m_garageLoad = engine().loadSceneAsync(kGarageScene);
}

}  // namespace game
