#pragma once

// The UI's two faces, DejaVu Sans and DejaVu Sans Bold, read from the system's font
// folder on first use. Sizes are pixels per em; everything is measured and rasterised
// at the pixel size it is shown at, so text stays sharp at any canvas scale.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace greenlight::ui {

enum class FontStyle { Normal, Bold };

class Font {
public:
    // Null when the font file cannot be read; the reason is logged once per face.
    static const Font* get(FontStyle style);
    // Where the faces are read from.
    static std::string path(FontStyle style);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    struct LineMetrics {
        float ascent = 0;   // above the baseline, positive
        float descent = 0;  // below the baseline, positive
        float lineGap = 0;
        float lineHeight() const { return ascent + descent + lineGap; }
    };
    LineMetrics lineMetrics(float pixelSize) const;

    int glyphIndex(char32_t codepoint) const;  // 0 (the face's "missing" glyph) when absent
    float advance(int glyph, float pixelSize) const;
    float kerning(int left, int right, float pixelSize) const;

    // A glyph's coverage, one byte a pixel, rows top to bottom; `offsetX/Y` place its
    // top-left corner relative to the pen on the baseline (y down). Empty for spaces.
    struct Bitmap {
        int width = 0, height = 0;
        int offsetX = 0, offsetY = 0;
        std::vector<std::uint8_t> coverage;
    };
    Bitmap rasterize(int glyph, float pixelSize) const;

    struct Face;  // the face's data, kept out of this header

private:
    explicit Font(std::unique_ptr<Face> face);
    std::unique_ptr<Face> face_;
};

// Decodes one UTF-8 sequence starting at `at` and moves `at` past it; malformed bytes
// read as U+FFFD, one byte at a time.
char32_t nextCodepoint(const std::string& text, std::size_t& at);

}  // namespace greenlight::ui
