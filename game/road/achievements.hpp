#pragma once
// `achievements`: the award popup. The drift scorer names an award when a
// drift ends; the popup looks it up, shows its icon, name and prize for 5 s
// (fully visible for 4 s, fading over the last) and pays the prize into
// "Cash". The popup's own canvas group carries the fade.

#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace game {

class achievements : public engine::Reflected<achievements, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "achievements";
    static void reflect(engine::TypeBuilder<achievements>& t);

    // One entry per award, index by index. An icon is a prototype whose look
    // the popup's `ico` takes on.
    std::vector<engine::ui::Image*> icons;
    std::vector<std::string> names;  ///< matched exactly, case-sensitive
    std::vector<int> prizes;         ///< cash paid with the award

    engine::ui::Image* ico = nullptr;
    engine::ui::Text* name_text = nullptr;
    engine::ui::Text* prize_text = nullptr;
    float timer = 0.0f;  ///< s of display left

    void awake() override;
    void fixedUpdate() override;

    /// Shows and pays every entry named exactly `name`; an unknown name does nothing.
    void ShowNow(std::string name);

private:
    engine::ui::CanvasGroup* m_group = nullptr;
};

}  // namespace game
