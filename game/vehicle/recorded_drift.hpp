#pragma once
// A recorded drive: four parallel histories (world position, world
// orientation, throttle and steering) sampled every 0.1 / quality s. A race
// scene ships one in its `Recorded_Drift` object for the bot to replay; a car
// that records hands its own histories to that object, where a bot created
// later in the scene picks them up. The histories are shared, never copied.
//
// A drive saved from the game is a JSON object with the four histories under
// the component's field names, so that it can be pasted into a scene as the
// component's "fields" (content/tracks does so for the race strip).

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/type_builder.hpp"

#include <nlohmann/json_fwd.hpp>

namespace game {

struct RecordedDrive {
    std::vector<engine::Vec3> position_history;
    std::vector<engine::Quat> rotation_history;
    std::vector<float> throttle_history;
    std::vector<float> steering_history;
    /// Samples written so far, from index 0. A drive loaded from a file is
    /// whole; a recording car's arrays are longer than what it has written.
    std::size_t recorded = 0;

    /// Four zeroed arrays of `capacity` entries, nothing recorded yet.
    static std::shared_ptr<RecordedDrive> withCapacity(std::size_t capacity);
};

/// The sample clock shared by playback and recording: true in a step that
/// takes a sample (and restarts the clock), false in one that only advances
/// it by 0.02 s. With quality 1 single-precision sums pass 0.1 only at the
/// sixth addition, so a sample falls on every 7th step.
bool sampleClockTick(float& delay_timer, float quality);

class Recorded_Drift : public engine::Reflected<Recorded_Drift, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "Recorded_Drift";
    static void reflect(engine::TypeBuilder<Recorded_Drift>& t);

    /// The histories; a recording car replaces them with its own.
    std::shared_ptr<RecordedDrive> drive = std::make_shared<RecordedDrive>();

    std::vector<engine::Vec3> positionHistory() const { return drive->position_history; }
    void setPositionHistory(std::vector<engine::Vec3> v);
    std::vector<engine::Quat> rotationHistory() const { return drive->rotation_history; }
    void setRotationHistory(std::vector<engine::Quat> v);
    std::vector<float> throttleHistory() const { return drive->throttle_history; }
    void setThrottleHistory(std::vector<float> v);
    std::vector<float> steeringHistory() const { return drive->steering_history; }
    void setSteeringHistory(std::vector<float> v);

private:
    void loadedWhole();
};

/// The recorded part of `drive` as a file's JSON (orientations as Euler
/// angles in degrees, as scene files write them).
nlohmann::ordered_json recordedDriveJson(const RecordedDrive& drive);
/// Writes recordedDriveJson to `file`, creating its folder; throws
/// std::runtime_error naming the file when it cannot be written.
void saveRecordedDrive(const RecordedDrive& drive, const std::filesystem::path& file);

}  // namespace game
