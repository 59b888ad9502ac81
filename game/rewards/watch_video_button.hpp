#pragma once
// `WatchVideoButton`: a pulsing label beside the free-cash offer that
// alternates "WATCH VIDEO" (first) and "GET FREE 500$" every 2 s. It has no
// action of its own.

#include "engine/core/behaviour.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/ui/text.hpp"

namespace game {

class WatchVideoButton : public engine::Reflected<WatchVideoButton, engine::Behaviour> {
public:
    static constexpr const char* kTypeName = "WatchVideoButton";
    static void reflect(engine::TypeBuilder<WatchVideoButton>& t);

    static constexpr float kCaptionPeriod = 2.0f;  ///< s
    static constexpr const char* kCaptionWatch = "WATCH VIDEO";
    static constexpr const char* kCaptionGet = "GET FREE 500$";

    engine::Ref<engine::ui::Text> text;  ///< the label
    float timer = 0.0f;                  ///< s until the caption changes
    bool combine = false;                ///< which caption comes next: true for "GET FREE 500$"

    void fixedUpdate() override;
};

}  // namespace game
