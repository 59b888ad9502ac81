#pragma once
// `clicker`: counts taps anywhere on the screen (the primary mouse button or
// a touch going down; one a frame) and shows the count; the title label
// goes away with the first tap.

#include "engine/core/behaviour.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/ui/text.hpp"

namespace game {

class clicker : public engine::Reflected<clicker, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "clicker";
    static void reflect(engine::TypeBuilder<clicker>& t);

    int my_score = 0;                         ///< taps counted
    engine::Ref<engine::ui::Text> game_name;  ///< the title, hidden after the first tap
    engine::Ref<engine::ui::Text> score_text; ///< shows my_score

    void awake() override;
    void update(float dt) override;

private:
    void showScore();
};

}  // namespace game
