/*
 * Opens a font held in memory with FreeType, fixes it at one pixel size and converts FreeType's
 * fixed-point numbers to float pixels. The constructor starts a library, opens the face and sizes
 * it, throwing FontError at the first step that fails, so the other methods can count on a sized
 * face. A character goes through glyphIndex first; render and kerning take the index it gives.
 */
#include "engine/ui/freetype_face.hpp"

#include <cstdlib>

#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine::ui {

struct FreeTypeFace::Impl {
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;  // FreeType reads from it for the face's life
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

FreeTypeFace::FreeTypeFace(std::shared_ptr<const std::vector<std::uint8_t>> fileBytes, const std::string& fileName,
                           int pixelSize)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->bytes = std::move(fileBytes);
    if (FT_Error e = FT_Init_FreeType(&m_impl->library)) {
        throw FontError(fmt::format("{}: FreeType would not start (error {})", fileName, e));
    }
    if (FT_Error e = FT_New_Memory_Face(m_impl->library, m_impl->bytes->data(),
                                        static_cast<FT_Long>(m_impl->bytes->size()), 0, &m_impl->face)) {
        // A constructor that throws never reaches the destructor, so each failure path releases by
        // hand what was opened before it.
        FT_Done_FreeType(m_impl->library);
        throw FontError(fmt::format("{}: not a font FreeType can read (error {})", fileName, e));
    }
    // A width of 0 makes FreeType use the height for both directions.
    if (FT_Error e = FT_Set_Pixel_Sizes(m_impl->face, 0, static_cast<FT_UInt>(pixelSize))) {
        FT_Done_Face(m_impl->face);
        FT_Done_FreeType(m_impl->library);
        throw FontError(fmt::format("{}: cannot be sized to {} px (error {})", fileName, pixelSize, e));
    }
}

FreeTypeFace::~FreeTypeFace() {
    // The face goes first: closing the library destroys its faces too, which would leave this
    // pointer dangling.
    FT_Done_Face(m_impl->face);
    FT_Done_FreeType(m_impl->library);
}

FaceMetrics FreeTypeFace::metrics() const {
    // These metrics are in 1/64 px: an ascender of 1216 is 19 px.
    const FT_Size_Metrics& m = m_impl->face->size->metrics;
    return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(m.descender) / 64.0f,
            static_cast<float>(m.height) / 64.0f};
}

std::uint32_t FreeTypeFace::glyphIndex(char32_t codePoint) const {
    return FT_Get_Char_Index(m_impl->face, static_cast<FT_ULong>(codePoint));
}

RasterGlyph FreeTypeFace::render(std::uint32_t glyphIndex) const {
    RasterGlyph out;
    FT_Face face = m_impl->face;
    // Light hinting keeps stems crisp vertically without distorting widths.
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return out;
    const FT_GlyphSlot slot = face->glyph;
    // In 1/65536 px, and set before the bitmap test so that a space still moves the pen.
    out.advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return out;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    const int pitch = std::abs(bitmap.pitch);
    for (int row = 0; row < out.height; ++row) {
        // A negative pitch means the rows are stored bottom up.
        const int sourceRow = bitmap.pitch >= 0 ? row : out.height - 1 - row;
        for (int col = 0; col < out.width; ++col) {
            // Source rows may be padded, so they step by pitch while the output is packed at
            // width.
            out.coverage[static_cast<std::size_t>(row * out.width + col)] = bitmap.buffer[sourceRow * pitch + col];
        }
    }
    return out;
}

float FreeTypeFace::kerning(std::uint32_t left, std::uint32_t right) const {
    if (!FT_HAS_KERNING(m_impl->face)) return 0.0f;
    FT_Vector delta{};
    // Unfitted kerning keeps fractions: a delta.x of -48 gives -0.75 px.
    if (FT_Get_Kerning(m_impl->face, left, right, FT_KERNING_UNFITTED, &delta) != 0) return 0.0f;
    return static_cast<float>(delta.x) / 64.0f;
}

}  // namespace engine::ui
