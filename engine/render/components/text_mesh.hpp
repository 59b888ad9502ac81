#pragma once
// TextMesh: a line (or lines, split at '\n') of text standing in the world,
// such as a price above a pickup. The text's front is its object's +Z side:
// it reads left to right for someone in front of the object looking back
// along -Z, so `transform().lookAt(camera)` turns it to the camera. Glyphs
// come from the interface's DejaVu fonts (WorldTextFonts); a text is one
// mesh drawn unlit and alpha-blended with its colour, so one draw each.
//
// The RenderSystem mirrors it into the frame's RenderScene while it is live
// (enabled, on an active object, with text). Its mesh is laid out again
// only when the text, size, anchor or font change; colour changes are free.
//
// Scene-file fields: text, characterSize, color, anchor, fontStyle, shadow, enabled.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/render_scene.hpp"
#include "engine/ui/text_layout.hpp"

namespace engine::render {

class WorldTextFonts;

class TextMesh final : public Reflected<TextMesh, Component> {
public:
    static constexpr const char* kTypeName = "TextMesh";
    static void reflect(TypeBuilder<TextMesh>& t);

    TextMesh();
    ~TextMesh() override;

    std::string text;            ///< UTF-8; empty draws nothing
    float characterSize = 0.5f;  ///< m from one em to the next (a capital is about 0.73 of it)
    Color color{1.0f, 1.0f, 1.0f, 1.0f};  ///< sRGB; alpha is the opacity
    /// Which point of the text block sits on the object's origin; lines
    /// align the same way (centred for MiddleCenter).
    ui::TextAnchor anchor = ui::TextAnchor::MiddleCenter;
    ui::FontStyle fontStyle = ui::FontStyle::Sans;
    /// 0..1: opacity of a black drop shadow 6 % of an em down and to the
    /// reader's right, so light text reads over a bright sky; 0 draws none.
    float shadow = 0.0f;
    bool enabled = true;

    /// The laid-out glyphs in the object's own axes, m; null before the
    /// first sync and while there is nothing to draw.
    const std::shared_ptr<const Mesh>& mesh() const { return m_mesh; }

    /// Brings this text's instance in `scene` up to date (called by the
    /// render system's scene pass with the object's world matrix).
    void sync(const std::shared_ptr<RenderScene>& scene, WorldTextFonts& fonts, bool active, const Mat4& world);

private:
    struct LaidOut {
        std::string text;
        float characterSize = 0.0f;
        ui::TextAnchor anchor{};
        ui::FontStyle fontStyle{};
        float shadow = 0.0f;
    };
    void layOut(WorldTextFonts& fonts);
    void unbind();

    std::shared_ptr<Material> m_material;
    std::shared_ptr<const Mesh> m_mesh;
    std::optional<LaidOut> m_laidOut;
    std::shared_ptr<RenderScene> m_scene;  ///< null while nothing is drawn
    InstanceId m_instance;
};

}  // namespace engine::render
