#pragma once
// Collects the operating system's events once per frame as plain values (see
// events.hpp). Opens game controllers as they are plugged in and the
// device's accelerometer when it has one.

#include <memory>
#include <vector>

#include "engine/platform/events.hpp"

namespace engine::platform {

class EventPump {
public:
    /// Starts SDL's event, controller and sensor subsystems. Throws
    /// PlatformError when the event subsystem cannot start; missing
    /// controller or sensor support only logs.
    EventPump();
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    /// Everything that happened since the last call, in order.
    std::vector<Event> poll();

    /// Text input (and the phone's on-screen keyboard) is on only while a
    /// text field has focus.
    void startTextInput();
    void stopTextInput();

    int connectedControllers() const;
    bool hasAccelerometer() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine::platform
