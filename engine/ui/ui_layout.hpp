#pragma once
// One frame's view of every interface on screen: the active canvases of the
// loaded scene and of the objects kept across loads, in drawing order
// (canvases by sortOrder; inside one, parents before children and later
// siblings over earlier ones), each active object with its rectangle, its
// map to screen pixels, and what the canvas groups above it allow.
// Inactive objects are left out with their subtrees.

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/ui/ui_geometry.hpp"

namespace engine {
class Engine;
class GameObject;
class Scene;
}  // namespace engine

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class Selectable;

struct WidgetNode {
    GameObject* object = nullptr;
    int parent = -1;            // index of the parent's node; -1 for a canvas
    Graphic* graphic = nullptr;        // the object's enabled graphic, if any
    Selectable* selectable = nullptr;  // the object's enabled control, if any
    Rect rect;                  // units, the object's own frame
    Affine2 screenFromLocal;    // units to screen pixels
    float pixelsPerUnit = 1.0f; // the canvas scale
    float groupAlpha = 1.0f;    // product of the canvas group alphas at and above it
    float drawAlpha = 1.0f;     // groupAlpha times the disabled look of controls at and above it
    bool groupsInteractable = true;  // no canvas group at or above it forbids interaction
    bool groupsBlockRaycasts = true; // no canvas group at or above it lets pointers through
    bool drawnDisabled = false;      // a control at or above it cannot be used, so it is dimmed
    // The masks above it: only what lies inside clipRect (screen px) is drawn and hit.
    bool clipped = false;
    Rect clipRect;
    GameObject* clippedBy = nullptr;  // the innermost mask that clips it, for messages
    // For messages: the canvas groups that lock, hide or let pointers through it.
    GameObject* lockedBy = nullptr;     // the group that switches interaction off
    GameObject* hiddenBy = nullptr;       // the group whose alpha 0 hides it
    GameObject* passThroughBy = nullptr;  // the group that lets pointers through it
};

class UiLayout {
public:
    void rebuild(Engine& engine, Vec2 screenPixels);

    const std::vector<WidgetNode>& nodes() const { return m_nodes; }
    /// The object's node this frame; null when it is inactive or on no canvas.
    const WidgetNode* find(const GameObject& object) const;
    int indexOf(const WidgetNode& node) const { return static_cast<int>(&node - m_nodes.data()); }

    /// The topmost graphic under a screen point that takes pointers: its
    /// raycastTarget set, its shape under the point, no mask above it cutting
    /// the point off, no canvas group above it at alpha 0 or letting pointers
    /// through. Null when nothing is there.
    const WidgetNode* hitTest(Vec2 screen) const;
    /// The control that a pointer on `node` acts on: the nearest enabled
    /// control at or above it; null when there is none.
    const WidgetNode* handlerOf(const WidgetNode& node) const;
    /// The point in the node's own frame; nullopt when its map squashes the plane.
    static std::optional<Vec2> toLocal(const WidgetNode& node, Vec2 screen) { return node.screenFromLocal.inverseApply(screen); }

private:
    void collectCanvases(GameObject& object, std::vector<Canvas*>& out);
    /// What the masks above a subtree leave visible.
    struct Clip {
        bool clipped = false;
        Rect rect;
        GameObject* by = nullptr;
    };
    void addSubtree(GameObject& object, int parent, const Rect& parentRect, const Affine2& parentToScreen, Clip clip);

    std::vector<WidgetNode> m_nodes;
    std::unordered_map<const GameObject*, int> m_index;
};

}  // namespace engine::ui
