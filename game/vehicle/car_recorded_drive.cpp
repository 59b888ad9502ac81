// The recorded drive inside the driving step: a bot replays the scene's
// drive while being pulled onto its line; any other car records while
// `Recording` is set.

#include <algorithm>
#include <exception>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "game/vehicle/car.hpp"
#include "game/vehicle/recorded_drift.hpp"

namespace game {

namespace {

/// Share of the remaining gap to the recorded pose closed every step.
constexpr float kLinePull = 0.1f;

}  // namespace

void Car::reflectRecordedDrive(engine::TypeBuilder<Car>& t) {
    t.field("quality", &Car::quality)
        .field("delay_timer", &Car::delay_timer)
        .field("Recording", &Car::Recording)
        .field("frame", &Car::frame)
        .field("max_frames", &Car::max_frames)
        .field("capture", &Car::capture)
        .method("ToggleRecording", &Car::ToggleRecording);
}

void Car::setUpRecordedDrive() {
    capture.reset(engine().findObjectOfType<Recorded_Drift>());
    if (!AI) {
        history = RecordedDrive::withCapacity(static_cast<std::size_t>(std::max(max_frames, 0)));
        return;
    }
    if (!capture) {
        engine::log::error("bot {} has no drive to replay: the scene holds no Recorded_Drift", gameObject().path());
        history = std::make_shared<RecordedDrive>();
        return;
    }
    history = capture->drive;
    max_frames = static_cast<int>(history->recorded);
}

void Car::recordedDriveStep() {
    if (!history) return;  // still being created
    if (AI) {
        playBack();
    } else if (Recording) {
        record();
    }
}

void Car::playBack() {
    const int samples = static_cast<int>(history->recorded);
    if (samples == 0) return;  // an empty drive leaves the inputs alone
    const int loopEnd = std::clamp(max_frames, 1, samples);
    if (frame < 0 || frame >= loopEnd) frame = 0;
    if (sampleClockTick(delay_timer, quality)) {
        ThrottleValue = history->throttle_history[static_cast<std::size_t>(frame)];
        SteerValue = history->steering_history[static_cast<std::size_t>(frame)] / 1.5f;
        frame = frame >= loopEnd - 1 ? 0 : frame + 1;
    }
    engine::Transform& pose = transform();
    const engine::Vec3 position = pose.position();
    pose.setPosition(position + (history->position_history[static_cast<std::size_t>(frame)] - position) * kLinePull);
    pose.setRotation(glm::slerp(pose.rotation(), history->rotation_history[static_cast<std::size_t>(frame)], kLinePull));
}

void Car::record() {
    if (!sampleClockTick(delay_timer, quality)) return;
    const int capacity = std::min(max_frames, static_cast<int>(history->position_history.size()));
    if (frame < 0 || frame >= capacity) {
        stopRecording();
        return;
    }
    const auto at = static_cast<std::size_t>(frame);
    const engine::Transform& pose = transform();
    history->position_history[at] = pose.position();
    history->rotation_history[at] = pose.rotation();
    history->throttle_history[at] = ThrottleValue;
    history->steering_history[at] = SteerValue;
    history->recorded = std::max(history->recorded, at + 1);
    if (capture) capture->drive = history;
    ++frame;
    // Full: the recording ends rather than write past its arrays.
    if (frame >= capacity) stopRecording();
}

void Car::ToggleRecording() {
    if (Recording) {
        stopRecording();
    } else {
        Recording = true;
    }
}

// A stopped recording is kept in the data folder as "drives/<scene>.json",
// ready to ship as a scene's Recorded_Drift.
void Car::stopRecording() {
    Recording = false;
    if (!history || history->recorded == 0 || engine().dataDir().empty()) return;
    const std::filesystem::path file = engine().dataDir() / "drives" / (engine().activeScene().name() + ".json");
    try {
        saveRecordedDrive(*history, file);
        engine::log::info("recorded drive of {} samples saved to {}", history->recorded, file.string());
    } catch (const std::exception& e) {
        engine::log::error("{}", e.what());
    }
}

}  // namespace game
