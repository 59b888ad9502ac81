#pragma once
// The interface's fonts: DejaVu Sans and DejaVu Sans Bold, each rasterised
// at a few pixel sizes ("buckets") into one glyph atlas that every font of
// the library shares, so that a screen's texts draw from a single texture.
// A text asks for the size it needs on screen and gets the nearest bucket at
// or above it; its glyphs are then drawn scaled down by less than one bucket
// step.

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/ui/enum_field.hpp"
#include "engine/ui/freetype_face.hpp"
#include "engine/ui/glyph_atlas.hpp"

namespace engine::ui {

enum class FontStyle { Sans, SansBold };

struct FontFiles {
    std::filesystem::path sans;
    std::filesystem::path sansBold;
    /// Debian's fonts-dejavu-core.
    static FontFiles system();
};

/// A glyph at its font's pixel size.
struct Glyph {
    float advance = 0.0f;  // px
    Vec2 offset{0.0f};     // px from the pen on the baseline to the bitmap's top-left corner (y up)
    Vec2 size{0.0f};       // px of bitmap; 0 for blanks
    Vec2 atlasPosition{0.0f};  // top-left pixel in the atlas
    bool inAtlas = false;      // false for blanks and when the atlas is full
    std::uint32_t index = 0;   // the font's glyph index (kerning)
};

/// One font at one pixel size, rasterising into its library's atlas.
class SizedFont {
public:
    SizedFont(std::shared_ptr<const std::vector<std::uint8_t>> fileBytes, const std::string& fileName, int pixelSize,
              GlyphAtlas& atlas);

    int pixelSize() const { return m_pixelSize; }
    const FaceMetrics& metrics() const { return m_metrics; }
    /// Rasterised into the atlas on first use.
    const Glyph& glyph(char32_t codePoint);
    /// px to add between two characters.
    float kerning(char32_t left, char32_t right);
    /// The widest digit's advance: every digit takes this much room when a
    /// text asks for tabular figures, so counting numbers do not jitter.
    float digitAdvance();
    const GlyphAtlas& atlas() const { return *m_atlas; }

private:
    FreeTypeFace m_face;
    int m_pixelSize;
    FaceMetrics m_metrics;
    GlyphAtlas* m_atlas;
    // Text is mostly Latin: those glyphs and their kerning pairs are found
    // without hashing.
    static constexpr char32_t kFirstPrintable = 0x20;
    static constexpr char32_t kDirectGlyphs = 256;
    static constexpr std::size_t kKerningSpan = 0x80 - kFirstPrintable;
    std::array<const Glyph*, kDirectGlyphs> m_direct{};
    std::vector<float> m_asciiKerning;  // kKerningSpan², NaN until asked
    std::unordered_map<char32_t, std::uint32_t> m_indexOf;
    std::unordered_map<std::uint32_t, Glyph> m_glyphs;
    float m_digitAdvance = -1.0f;
    bool m_fullReported = false;
};

class FontLibrary {
public:
    static constexpr int kMinBucket = 6;    // px
    static constexpr int kMaxBucket = 256;  // px; larger texts are drawn scaled up from this

    /// Reads both font files; throws FontError naming a missing or broken file.
    explicit FontLibrary(const FontFiles& files = FontFiles::system());

    /// The bucket for a text drawn `pixels` tall: steps of 2 px up to 24,
    /// 4 up to 48, 8 up to 96, 16 beyond, so that each step is under 17 %.
    static int sizeBucket(float pixels);
    SizedFont& font(FontStyle style, float pixels);

private:
    struct FontFile {
        std::string name;
        std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    };
    FontFile m_files[2];
    std::unique_ptr<GlyphAtlas> m_atlas;
    std::map<std::pair<FontStyle, int>, std::unique_ptr<SizedFont>> m_fonts;
};

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::FontStyle> {
    static constexpr const char* kTypeName = "FontStyle";
    static constexpr std::array<std::pair<ui::FontStyle, std::string_view>, 2> kNames{{
        {ui::FontStyle::Sans, "DejaVuSans"},
        {ui::FontStyle::SansBold, "DejaVuSansBold"},
    }};
};
}  // namespace engine
