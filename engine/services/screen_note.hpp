#pragma once
// A short note over everything ("Saved"), shown for a moment of real time so
// that it also fades while the game is paused. The note is a copy of a
// template with a Text at "Note" (content/ui/ScreenNote.json), kept across
// scene loads while it shows.

#include <string>

#include "engine/core/engine_system.hpp"
#include "engine/core/object_ref.hpp"

namespace engine {

class GameObject;

class ScreenNote final : public EngineSystem {
public:
    static constexpr const char* kTemplate = "ui/ScreenNote";
    static constexpr float kShownFor = 1.6f;  ///< s of real time

    explicit ScreenNote(Engine& engine) : m_engine(engine) {}

    /// Shows `text`, replacing a note still up.
    void show(const std::string& text);
    void frame(Engine& engine) override;

private:
    Engine& m_engine;
    Ref<GameObject> m_note;
    double m_hideAt = 0.0;  ///< real time, s
};

}  // namespace engine
