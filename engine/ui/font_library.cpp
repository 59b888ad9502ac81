/*
 * Loads two font files and turns characters into glyphs on demand, per style and rounded size.
 * FontLibrary reads both files up front and creates a SizedFont the first time a style and size
 * are requested; all of them pack their glyphs into one shared atlas. A SizedFont rasterises a
 * glyph on first use and answers from its caches afterwards, as it does for ASCII kerning and the
 * widest digit. Nothing here evicts a glyph or a font.
 */
#include "engine/ui/font_library.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "engine/core/log.hpp"

namespace engine::ui {
namespace {

constexpr int kAtlasWidth = 1024;  // px
constexpr int kAtlasStartHeight = 256;  // px; grows as glyphs arrive

std::shared_ptr<const std::vector<std::uint8_t>> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FontError(fmt::format("{}: cannot open the font file", path.string()));
    auto bytes = std::make_shared<std::vector<std::uint8_t>>((std::istreambuf_iterator<char>(in)),
                                                             std::istreambuf_iterator<char>());
    if (bytes->empty()) throw FontError(fmt::format("{}: the font file is empty", path.string()));
    return bytes;
}

}  // namespace

FontFiles FontFiles::system() {
    const std::filesystem::path dir = "/usr/share/fonts/truetype/dejavu";
    return {dir / "DejaVuSans.ttf", dir / "DejaVuSans-Bold.ttf"};
}

SizedFont::SizedFont(std::shared_ptr<const std::vector<std::uint8_t>> fileBytes, const std::string& fileName,
                     int pixelSize, GlyphAtlas& atlas)
    : m_face(std::move(fileBytes), fileName, pixelSize),
      m_pixelSize(pixelSize),
      m_metrics(m_face.metrics()),
      m_atlas(&atlas) {}

// Looks in the direct table first, then maps the code point to a glyph index, then the index to a
// stored glyph. Code points that share an index also share one Glyph, so it is rasterised and
// packed only once.
const Glyph& SizedFont::glyph(char32_t codePoint) {
    if (codePoint < kDirectGlyphs && m_direct[codePoint]) return *m_direct[codePoint];
    auto known = m_indexOf.find(codePoint);
    const std::uint32_t index = known != m_indexOf.end() ? known->second : m_face.glyphIndex(codePoint);
    if (known == m_indexOf.end()) m_indexOf.emplace(codePoint, index);
    if (auto it = m_glyphs.find(index); it != m_glyphs.end()) {
        if (codePoint < kDirectGlyphs) m_direct[codePoint] = &it->second;
        return it->second;
    }

    const RasterGlyph raster = m_face.render(index);
    Glyph g;
    g.index = index;
    g.advance = raster.advance;
    g.offset = {static_cast<float>(raster.left), static_cast<float>(raster.top)};
    g.size = {static_cast<float>(raster.width), static_cast<float>(raster.height)};
    // A glyph without pixels, such as a space, takes no atlas room but still carries its advance.
    if (raster.width > 0 && raster.height > 0) {
        // When the atlas has no room, the glyph is stored below all the same: text keeps its
        // spacing and later calls do not try the insert again.
        if (auto at = m_atlas->insert(raster.width, raster.height, raster.coverage.data())) {
            g.atlasPosition = *at;
            g.inAtlas = true;
        } else if (!m_fullReported) {
            m_fullReported = true;
            log::warning("the glyph atlas is full; further {} px characters are not drawn", m_pixelSize);
        }
    }
    // Map nodes stay put when the map grows, so the direct pointers stay valid.
    const Glyph& stored = m_glyphs.emplace(index, g).first->second;
    if (codePoint < kDirectGlyphs) m_direct[codePoint] = &stored;
    return stored;
}

float SizedFont::kerning(char32_t left, char32_t right) {
    // The lower bounds also keep the unsigned subtractions in the table index from wrapping.
    const bool ascii = left >= kFirstPrintable && right >= kFirstPrintable && left < 0x80 && right < 0x80;
    if (!ascii) return m_face.kerning(glyph(left).index, glyph(right).index);
    // NaN marks a pair not yet looked up, since 0 is a valid kerning. The table is allocated only
    // when the first ASCII pair arrives.
    if (m_asciiKerning.empty()) m_asciiKerning.assign(kKerningSpan * kKerningSpan, std::nanf(""));
    float& slot = m_asciiKerning[(left - kFirstPrintable) * kKerningSpan + (right - kFirstPrintable)];
    if (std::isnan(slot)) slot = m_face.kerning(glyph(left).index, glyph(right).index);
    return slot;
}

float SizedFont::digitAdvance() {
    // A negative value means not measured yet; the widest digit is then found once and kept.
    if (m_digitAdvance < 0.0f) {
        m_digitAdvance = 0.0f;
        for (char32_t d = U'0'; d <= U'9'; ++d) m_digitAdvance = std::max(m_digitAdvance, glyph(d).advance);
    }
    return m_digitAdvance;
}

FontLibrary::FontLibrary(const FontFiles& files)
    : m_atlas(std::make_unique<GlyphAtlas>(kAtlasWidth, kAtlasStartHeight)) {
    // The slot order matters: font() takes slot 1 for SansBold and slot 0 for any other style.
    m_files[0] = {files.sans.string(), readFile(files.sans)};
    m_files[1] = {files.sansBold.string(), readFile(files.sansBold)};
    // Open each once now, so that a broken file fails at start-up and not mid-game.
    font(FontStyle::Sans, 20.0f);
    font(FontStyle::SansBold, 20.0f);
}

int FontLibrary::sizeBucket(float pixels) {
    if (!(pixels > static_cast<float>(kMinBucket))) return kMinBucket;  // also NaN
    if (pixels >= static_cast<float>(kMaxBucket)) return kMaxBucket;
    // The small subtraction absorbs rounding noise, so 20.0005 stays 20 instead of becoming 21 and
    // landing in the next bucket.
    const int px = static_cast<int>(std::ceil(pixels - 1e-3f));
    const int step = px <= 24 ? 2 : px <= 48 ? 4 : px <= 96 ? 8 : 16;
    // Rounds up to a multiple of the step: 50 px has step 8, and (50 + 7) / 8 * 8 gives 56.
    return (px + step - 1) / step * step;
}

SizedFont& FontLibrary::font(FontStyle style, float pixels) {
    const int bucket = sizeBucket(pixels);
    auto key = std::make_pair(style, bucket);
    auto it = m_fonts.find(key);
    if (it == m_fonts.end()) {
        const FontFile& file = m_files[style == FontStyle::SansBold ? 1 : 0];
        it = m_fonts.emplace(key, std::make_unique<SizedFont>(file.bytes, file.name, bucket, *m_atlas)).first;
    }
    // The map holds pointers, so this reference survives later insertions.
    return *it->second;
}

}  // namespace engine::ui
