#pragma once
// Fades and locks a whole subtree of the interface. Alphas multiply down the
// tree. A subtree whose alpha is 0 is neither drawn nor reached by pointers;
// one that does not block raycasts lets pointers through to what is behind
// it; one that is not interactable still catches pointers but its controls
// do not react (and look disabled).

#include "engine/core/behaviour.hpp"

namespace engine::ui {

class CanvasGroup : public Reflected<CanvasGroup, Behaviour> {
public:
    static constexpr const char* kTypeName = "CanvasGroup";
    static void reflect(TypeBuilder<CanvasGroup>& t);

    float alpha = 1.0f;  // 0..1
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine::ui
