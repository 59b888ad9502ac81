/*
 * Keeps a drive as four parallel arrays plus a count of how many leading entries are valid, and
 * turns that valid part into JSON. Scene content enters through the four property setters, each of
 * which recounts the valid samples. A recording instead starts from preallocated arrays with a
 * count of zero. Saving reads only up to the count, so it must not exceed the shortest history.
 */
#include "game/vehicle/recorded_drift.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace game {

// The zero quaternions are placeholders, not orientations. `recorded` stays 0 here, so readers
// that respect it never reach them.
std::shared_ptr<RecordedDrive> RecordedDrive::withCapacity(std::size_t capacity) {
    auto drive = std::make_shared<RecordedDrive>();
    drive->position_history.assign(capacity, engine::Vec3{0.0f});
    drive->rotation_history.assign(capacity, engine::Quat{0.0f, 0.0f, 0.0f, 0.0f});
    drive->throttle_history.assign(capacity, 0.0f);
    drive->steering_history.assign(capacity, 0.0f);
    return drive;
}

bool sampleClockTick(float& delay_timer, float quality) {
    // The step that takes a sample adds no time. With quality 2 the threshold is 0.05: three calls
    // bring the timer to 0.02, 0.04 and 0.06, and the fourth returns true and clears it.
    if (delay_timer < 0.1f / quality) {
        delay_timer += 0.02f;
        return false;
    }
    delay_timer = 0.0f;
    return true;
}

void Recorded_Drift::reflect(engine::TypeBuilder<Recorded_Drift>& t) {
    t.property("position_history", &Recorded_Drift::positionHistory, &Recorded_Drift::setPositionHistory)
        .property("rotation_history", &Recorded_Drift::rotationHistory, &Recorded_Drift::setRotationHistory)
        .property("throttle_history", &Recorded_Drift::throttleHistory, &Recorded_Drift::setThrottleHistory)
        .property("steering_history", &Recorded_Drift::steeringHistory, &Recorded_Drift::setSteeringHistory);
}

// A drive given as content is whole as far as all four histories reach.
void Recorded_Drift::loadedWhole() {
    // The setters run one at a time, so on a fresh component the count stays 0 until the last
    // history arrives. Lengths 100, 100, 98 and 100 give 98, which keeps every index valid in all
    // four arrays.
    drive->recorded = std::min({drive->position_history.size(), drive->rotation_history.size(),
                                drive->throttle_history.size(), drive->steering_history.size()});
}

void Recorded_Drift::setPositionHistory(std::vector<engine::Vec3> v) {
    drive->position_history = std::move(v);
    loadedWhole();
}

void Recorded_Drift::setRotationHistory(std::vector<engine::Quat> v) {
    drive->rotation_history = std::move(v);
    loadedWhole();
}

void Recorded_Drift::setThrottleHistory(std::vector<float> v) {
    drive->throttle_history = std::move(v);
    loadedWhole();
}

void Recorded_Drift::setSteeringHistory(std::vector<float> v) {
    drive->steering_history = std::move(v);
    loadedWhole();
}

nlohmann::ordered_json recordedDriveJson(const RecordedDrive& drive) {
    // Rounded so that a shipped drive stays small and diffs well.
    const auto rounded = [](float v, float step) { return std::round(v / step) * step; };
    nlohmann::ordered_json positions = nlohmann::ordered_json::array();
    nlohmann::ordered_json rotations = nlohmann::ordered_json::array();
    nlohmann::ordered_json throttle = nlohmann::ordered_json::array();
    nlohmann::ordered_json steering = nlohmann::ordered_json::array();
    // Stops at `recorded`, not at the array size, so the unwritten tail of a recording car's
    // arrays stays out of the file.
    for (std::size_t i = 0; i < drive.recorded; ++i) {
        const engine::Vec3 p = drive.position_history[i];
        const engine::Vec3 e = engine::eulerFromQuat(drive.rotation_history[i]);
        positions.push_back({rounded(p.x, 0.001f), rounded(p.y, 0.001f), rounded(p.z, 0.001f)});
        rotations.push_back({rounded(e.x, 0.01f), rounded(e.y, 0.01f), rounded(e.z, 0.01f)});
        throttle.push_back(rounded(drive.throttle_history[i], 0.001f));
        steering.push_back(rounded(drive.steering_history[i], 0.001f));
    }
    nlohmann::ordered_json json;
    json["position_history"] = std::move(positions);
    json["rotation_history"] = std::move(rotations);
    json["throttle_history"] = std::move(throttle);
    json["steering_history"] = std::move(steering);
    return json;
}

void saveRecordedDrive(const RecordedDrive& drive, const std::filesystem::path& file) {
    // A failure to create the folder is not reported here: the file then fails to open, which the
    // stream check below turns into the exception.
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::trunc);
    out << recordedDriveJson(drive).dump() << '\n';
    if (!out) throw std::runtime_error(file.string() + ": the recorded drive cannot be written");
}

}  // namespace game
