/*
 * Keeps at most one note object and a deadline for it. show() creates the object or reuses the one
 * still up, then sets the deadline; frame() fades the object by the time left, then destroys it
 * and clears the reference.
 */
#include "engine/services/screen_note.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"

namespace engine {
namespace {

constexpr float kFade = 0.3f;  // s at the end of the note's time in which it fades out

}  // namespace

void ScreenNote::show(const std::string& text) {
    if (!m_note) {
        try {
            GameObject& note = m_engine.instantiate(kTemplate, {}, kIdentity);
            m_engine.dontDestroyOnLoad(note);
            m_note.reset(&note);
        } catch (const std::exception& error) {
            log::error("note \"{}\" not shown: {}", text, error.what());
            return;
        }
    }
    if (GameObject* label = m_note->find("Note")) {
        if (auto* t = label->getComponent<ui::Text>()) t->text = text;
    }
    // Each call restarts the full time: shown at 10.0 s, the note goes at 11.6 s.
    m_hideAt = m_engine.time().unscaledTime + kShownFor;
}

void ScreenNote::frame(Engine& engine) {
    GameObject* note = m_note.get();
    if (!note) return;
    const double left = m_hideAt - engine.time().unscaledTime;
    if (left <= 0.0) {
        engine.destroy(*note);
        m_note.reset();
        return;
    }
    if (auto* group = note->getComponent<ui::CanvasGroup>()) {
        // With 0.15 s left alpha is 0.5; earlier the ratio exceeds 1 and is capped.
        group->alpha = static_cast<float>(std::min(1.0, left / kFade));
    }
}

}  // namespace engine
