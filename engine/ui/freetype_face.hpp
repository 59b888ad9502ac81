#pragma once
// The one place that talks to FreeType: a font face at one pixel size,
// giving metrics, glyph bitmaps and kerning in pixels.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::ui {

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FaceMetrics {
    float ascender = 0.0f;   // px above the baseline
    float descender = 0.0f;  // px, negative: below the baseline
    float lineHeight = 0.0f; // px from one baseline to the next
};

struct RasterGlyph {
    float advance = 0.0f;  // px the pen moves (unhinted, so that sizes scale evenly)
    int left = 0;          // px from the pen to the bitmap's left edge
    int top = 0;           // px from the baseline up to the bitmap's top row
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // width × height, rows top to bottom
};

class FreeTypeFace {
public:
    /// `fileBytes` holds the font file; `fileName` names it in errors.
    /// Throws FontError when FreeType cannot read it.
    FreeTypeFace(std::shared_ptr<const std::vector<std::uint8_t>> fileBytes, const std::string& fileName, int pixelSize);
    ~FreeTypeFace();
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    FaceMetrics metrics() const;
    /// 0 for a character the font does not have (FreeType's "missing" glyph).
    std::uint32_t glyphIndex(char32_t codePoint) const;
    /// An empty bitmap (with its advance) when the glyph cannot be drawn.
    RasterGlyph render(std::uint32_t glyphIndex) const;
    /// px to add between two glyphs; 0 when the font has no kerning.
    float kerning(std::uint32_t left, std::uint32_t right) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine::ui
