#pragma once
// A label: a string in DejaVu Sans or Sans Bold laid out in the widget's
// rectangle. Games set `text` every frame for scores and speeds; the layout
// is redone only when something it depends on changed.

#include <optional>
#include <string>

#include "engine/ui/graphic.hpp"
#include "engine/ui/text_layout.hpp"

namespace engine::ui {

class Text : public Reflected<Text, Graphic> {
public:
    static constexpr const char* kTypeName = "Text";
    static void reflect(TypeBuilder<Text>& t);

    Text() { raycastTarget = false; }  // labels let pointers through to the control beneath

    std::string text;
    FontStyle font = FontStyle::Sans;
    float fontSize = 20.0f;  // units (px at the reference resolution)
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;  // multiple of the font's line height
    /// Shrink (or grow) to the largest whole size in minSize..maxSize that fits the rectangle.
    bool bestFit = false;
    float minSize = 10.0f;
    float maxSize = 40.0f;
    bool tabularFigures = true;

    void draw(UiDrawList& list, FontLibrary& fonts, const GraphicPlacement& placement) override;

    /// The layout of `text` in `box`, reusing the last one when nothing changed.
    const TextLayout& layout(FontLibrary& fonts, const Rect& box, float pixelsPerUnit);
    /// The layout drawn last, if any (an input field's caret follows its end).
    const TextLayout* lastLayout() const { return m_cached ? &m_cached->layout : nullptr; }

private:
    struct Cached {
        const FontLibrary* fonts;
        std::string text;
        TextStyle style;
        bool bestFit;
        float minSize, maxSize;
        Rect box;
        float pixelsPerUnit;
        TextLayout layout;
    };
    std::optional<Cached> m_cached;
};

}  // namespace engine::ui
