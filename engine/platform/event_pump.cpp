// SDL adapter: the event pump, controller hot-plugging and sensors.
#include "engine/platform/event_pump.hpp"

#include <map>
#include <memory>
#include <optional>

#include <SDL.h>

#include "engine/core/log.hpp"
#include "engine/platform/sdl/event_translation.hpp"
#include "engine/platform/sdl/library_pin.hpp"
#include "engine/platform/sdl/sdl_subsystem.hpp"

namespace engine::platform {
namespace {

// Turns a failed start into a null pointer, so that a machine without controller or sensor support
// still gets a working pump. The event subsystem is started directly by Impl instead, and its
// exception leaves the constructor.
std::unique_ptr<sdl::SubsystemGuard> tryStart(Uint32 flags, const char* what) {
    try {
        return std::make_unique<sdl::SubsystemGuard>(flags);
    } catch (const std::exception& error) {
        log::info("events: no {} ({})", what, error.what());
        return nullptr;
    }
}

}  // namespace

struct EventPump::Impl {
    Impl() : events(SDL_INIT_EVENTS) {
        controllerSystem = tryStart(SDL_INIT_GAMECONTROLLER, "game controller support");
        sdl::pinDeviceDiscoveryLibraries();
        sensorSystem = tryStart(SDL_INIT_SENSOR, "sensor support");
        if (sensorSystem) openAccelerometers();
        SDL_StopTextInput();
    }
    ~Impl() {
        for (auto& [id, controller] : controllers) SDL_GameControllerClose(controller);
        for (SDL_Sensor* sensor : sensors) SDL_SensorClose(sensor);
    }

    void openAccelerometers() {
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
            // A sensor has to stay open for SDL to send its updates. One that fails to open is
            // skipped.
            if (SDL_Sensor* sensor = SDL_SensorOpen(i)) sensors.push_back(sensor);
        }
    }

    std::optional<Event> controllerAdded(int deviceIndex) {
        SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
        if (!controller) {
            log::warning("events: could not open game controller {} ({})", deviceIndex, SDL_GetError());
            return std::nullopt;
        }
        // The device index is a position that shifts as pads come and go. The instance id stays
        // with the pad while it is connected, so it serves as the map key and as the id in events.
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        // SDL counts opens of the same pad, so closing here only gives back the extra one and the
        // handle in the map stays valid.
        if (controllers.count(id)) {
            SDL_GameControllerClose(controller);  // SDL reports pads present at start-up twice
            return std::nullopt;
        }
        controllers[id] = controller;
        const char* name = SDL_GameControllerName(controller);
        log::info("events: game controller {} connected ({})", id, name ? name : "unnamed");
        return ControllerDeviceEvent{id, true, name ? name : ""};
    }

    std::optional<Event> controllerRemoved(SDL_JoystickID id) {
        auto found = controllers.find(id);
        // A pad that was never stored, for example because opening it failed, produces no
        // disconnect event.
        if (found == controllers.end()) return std::nullopt;
        SDL_GameControllerClose(found->second);
        controllers.erase(found);
        return ControllerDeviceEvent{id, false, ""};
    }

    // Members are destroyed in reverse order after the destructor's body has run, so every
    // controller and sensor is closed while its subsystem guard is still alive.
    sdl::SubsystemGuard events;
    std::unique_ptr<sdl::SubsystemGuard> controllerSystem;
    std::unique_ptr<sdl::SubsystemGuard> sensorSystem;
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    std::vector<SDL_Sensor*> sensors;
};

EventPump::EventPump() : m_impl(std::make_unique<Impl>()) {}

EventPump::~EventPump() = default;

std::vector<Event> EventPump::poll() {
    std::vector<Event> result;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        std::optional<Event> translated;
        // The field `which` holds a device index in an added event but an instance id in a removed
        // one, hence the two differently typed handlers.
        if (event.type == SDL_CONTROLLERDEVICEADDED) {
            translated = m_impl->controllerAdded(event.cdevice.which);
        } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
            translated = m_impl->controllerRemoved(event.cdevice.which);
        } else {
            translated = sdl::translateEvent(event);
        }
        // Events that have no translation, and repeated or failed controller openings, leave this
        // empty and are dropped.
        if (translated) result.push_back(std::move(*translated));
    }
    return result;
}

void EventPump::startTextInput() { SDL_StartTextInput(); }

void EventPump::stopTextInput() { SDL_StopTextInput(); }

int EventPump::connectedControllers() const { return static_cast<int>(m_impl->controllers.size()); }

bool EventPump::hasAccelerometer() const { return !m_impl->sensors.empty(); }

}  // namespace engine::platform
