#include "engine/render/components/text_mesh.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/components/render_codecs.hpp"
#include "engine/render/components/world_text_fonts.hpp"

namespace engine::render {
namespace {

bool usableSize(float size) { return std::isfinite(size) && size > 0.0f; }

constexpr float kShadowOffset = 0.06f;  // em, down and to the reader's right
constexpr float kShadowDepth = 0.01f;   // em behind the glyphs, so that they never fight over depth

/// Quads for the glyphs of `layout` (in px, y up), scaled to metres and
/// mirrored in x so that they read from the +Z side, after their shadows
/// when `shadow` > 0. Uvs are atlas pixels; the material's uv transform maps
/// them into the texture. Vertex colours: white for glyphs, black with the
/// shadow's opacity for shadows, both multiplied by the text's colour.
Mesh glyphQuads(const ui::TextLayout& layout, float metresPerPixel, float emPixels, float shadow) {
    Mesh mesh;
    mesh.subMeshes.resize(1);
    const std::size_t count = layout.glyphs.size() * (shadow > 0.0f ? 2 : 1);
    mesh.positions.reserve(count * 4);
    mesh.uvs.reserve(count * 4);
    mesh.colours.reserve(count * 4);
    mesh.subMeshes[0].indices.reserve(count * 6);
    const auto addQuads = [&](glm::vec2 offset, float z, glm::vec4 colour) {
        for (const ui::PlacedGlyph& g : layout.glyphs) {
            const float left = -(g.box.min.x + offset.x) * metresPerPixel;
            const float right = -(g.box.max().x + offset.x) * metresPerPixel;
            const float bottom = (g.box.min.y + offset.y) * metresPerPixel;
            const float top = (g.box.max().y + offset.y) * metresPerPixel;
            const float u0 = g.atlasPosition.x;
            const float u1 = g.atlasPosition.x + g.atlasSize.x;
            const float vTop = g.atlasPosition.y;
            const float vBottom = g.atlasPosition.y + g.atlasSize.y;
            const auto first = static_cast<std::uint32_t>(mesh.positions.size());
            mesh.positions.insert(mesh.positions.end(), {{left, bottom, z}, {left, top, z}, {right, top, z}, {right, bottom, z}});
            mesh.uvs.insert(mesh.uvs.end(), {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}});
            mesh.colours.insert(mesh.colours.end(), 4, colour);
            mesh.subMeshes[0].indices.insert(mesh.subMeshes[0].indices.end(),
                                             {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    };
    if (shadow > 0.0f) {
        const float offset = kShadowOffset * emPixels;
        addQuads({offset, -offset}, -kShadowDepth * emPixels * metresPerPixel, {0.0f, 0.0f, 0.0f, std::min(shadow, 1.0f)});
    }
    addQuads({0.0f, 0.0f}, 0.0f, glm::vec4(1.0f));
    mesh.normals.assign(mesh.positions.size(), glm::vec3(0.0f, 0.0f, 1.0f));
    return mesh;
}

}  // namespace

void TextMesh::reflect(TypeBuilder<TextMesh>& t) {
    t.field("text", &TextMesh::text)
        .field("characterSize", &TextMesh::characterSize)
        .field("color", &TextMesh::color)
        .field("anchor", &TextMesh::anchor)
        .field("fontStyle", &TextMesh::fontStyle)
        .field("shadow", &TextMesh::shadow)
        .field("enabled", &TextMesh::enabled);
}

TextMesh::TextMesh() : m_material(std::make_shared<Material>()) {
    m_material->name = "TextMesh";
    m_material->blend = BlendMode::Transparent;
    m_material->lit = false;
}

TextMesh::~TextMesh() { unbind(); }

void TextMesh::unbind() {
    if (m_scene) m_scene->remove(m_instance);
    m_scene.reset();
}

void TextMesh::layOut(WorldTextFonts& fonts) {
    const float wantedShadow = std::isfinite(shadow) ? shadow : 0.0f;
    // Compared field by field: an unchanged text costs no copy each frame.
    if (m_laidOut && m_laidOut->text == text && m_laidOut->characterSize == characterSize &&
        m_laidOut->anchor == anchor && m_laidOut->fontStyle == fontStyle && m_laidOut->shadow == wantedShadow) {
        return;
    }
    m_laidOut = LaidOut{text, characterSize, anchor, fontStyle, wantedShadow};
    m_mesh.reset();
    ui::FontLibrary* library = fonts.library();
    if (!library || text.empty() || !usableSize(characterSize)) return;
    // Laid out in atlas pixels (the text's em is the atlas's size exactly),
    // then scaled to metres.
    ui::TextStyle style;
    style.font = fontStyle;
    style.size = static_cast<float>(WorldTextFonts::kPixelSize);
    style.alignment = anchor;
    style.wrap = false;
    style.tabularFigures = false;
    const ui::TextLayout layout = ui::layoutText(*library, text, style, ui::Rect{}, 1.0f);
    if (layout.glyphs.empty()) return;
    m_mesh = std::make_shared<const Mesh>(glyphQuads(layout, characterSize / style.size, style.size, m_laidOut->shadow));
}

void TextMesh::sync(const std::shared_ptr<RenderScene>& scene, WorldTextFonts& fonts, bool active,
                    const Mat4& world) {
    if (m_scene && m_scene != scene) unbind();  // drawn by a render system that has gone
    if (!active || !enabled || text.empty()) {
        if (m_scene) scene->setVisible(m_instance, false);
        return;
    }
    const std::shared_ptr<const Mesh> before = m_mesh;
    layOut(fonts);
    if (!m_mesh) {
        if (m_scene) scene->setVisible(m_instance, false);
        return;
    }

    // The atlas may have grown (a character outside ASCII): uvs stay in
    // pixels and the material maps them into whatever size it has now.
    std::shared_ptr<const Texture> atlas = fonts.texture(fontStyle);
    if (m_material->mainTexture != atlas && atlas) {
        m_material->mainTexture = atlas;
        m_material->mainTextureScale = {1.0f / static_cast<float>(atlas->image.width),
                                        -1.0f / static_cast<float>(atlas->image.height)};
        m_material->mainTextureOffset = {0.0f, 1.0f};
    }
    m_material->color = toVec4(color);

    if (!m_scene) {
        MeshInstance instance;
        instance.mesh = m_mesh;
        instance.materials = MaterialSlots({m_material});
        instance.world = world;
        instance.castShadows = false;
        instance.receiveShadows = false;
        m_instance = scene->add(std::move(instance));
        m_scene = scene;
        return;
    }
    if (m_mesh != before) scene->setMesh(m_instance, m_mesh);
    const MeshInstance& instance = *scene->find(m_instance);
    if (!instance.visible) scene->setVisible(m_instance, true);
    if (instance.world != world) scene->setWorld(m_instance, world);
}

}  // namespace engine::render
