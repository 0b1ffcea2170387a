/*
 * Turns a string into positioned glyphs inside a box, in two passes. The first walks the text
 * once, placing glyphs from x = 0 on each line and recording each line as a range of glyph
 * indexes. The second needs every line's width and the line count, so only then does it align
 * lines in the box and rewrite the pens in place. Measuring runs the same layout and keeps just
 * the size.
 */
#include "engine/ui/text_layout.hpp"

#include <algorithm>
#include <limits>

namespace greenlight::ui {
namespace {

struct Line {
    std::size_t first = 0, end = 0;  // range in TextBlock::glyphs
    float width = 0;                 // to the end of its last glyph; trailing spaces do not count
};

enum class Column { Left, Centre, Right };
enum class Row { Top, Middle, Bottom };

Column columnOf(TextAlignment a) {
    switch (a) {
        case TextAlignment::UpperCenter:
        case TextAlignment::MiddleCenter:
        case TextAlignment::LowerCenter:
            return Column::Centre;
        case TextAlignment::UpperRight:
        case TextAlignment::MiddleRight:
        case TextAlignment::LowerRight:
            return Column::Right;
        default:
            return Column::Left;
    }
}

Row rowOf(TextAlignment a) {
    switch (a) {
        case TextAlignment::MiddleLeft:
        case TextAlignment::MiddleCenter:
        case TextAlignment::MiddleRight:
            return Row::Middle;
        case TextAlignment::LowerLeft:
        case TextAlignment::LowerCenter:
        case TextAlignment::LowerRight:
            return Row::Bottom;
        default:
            return Row::Top;
    }
}

// A share of 0, 0.5 or 1 puts the content at the start, middle or end: 120 used of 200 starts at
// 0, 40 or 80. Content larger than the space gets a negative start, so centred text overflows both
// sides equally.
float alignedStart(float space, float used, float centreShare) { return (space - used) * centreShare; }

// Glyphs of each line with pens relative to the line's start (y filled in later).
void breakLines(const Font& font, const std::string& text, const TextStyle& style, float boxWidth,
                std::vector<PlacedGlyph>& glyphs, std::vector<Line>& lines) {
    const float px = style.pixelSize;
    Line line;
    float x = 0;           // pen after the last character, spaces included
    float contentEnd = 0;  // end of the last visible glyph of the line
    int previous = -1;     // glyph before the pen, for kerning
    // The latest place the line can be cut. Spaces add no glyph, so the cut is an index into
    // `glyphs`, and the width saved with it leaves the spaces out.
    struct Break {
        bool valid = false;
        std::size_t glyphCount = 0;  // glyphs before the space
        float contentEnd = 0;
    } lastBreak;

    auto endLine = [&](std::size_t end, float width) {
        line.end = end;
        line.width = width;
        lines.push_back(line);
        // The next line begins where this one ended, so the ranges stay contiguous and an empty
        // line has first equal to end.
        line = Line{end, end, 0};
    };

    for (std::size_t at = 0; at < text.size();) {
        char32_t cp = nextCodepoint(text, at);
        // Skipped so that "\r\n" ends one line, not two.
        if (cp == U'\r') continue;
        if (cp == U'\n') {
            endLine(glyphs.size(), contentEnd);
            x = contentEnd = 0;
            previous = -1;
            lastBreak.valid = false;
            continue;
        }
        bool space = cp == U' ' || cp == U'\t';
        int glyph = font.glyphIndex(space ? U' ' : cp);
        float kern = previous >= 0 ? font.kerning(previous, glyph, px) : 0.0f;
        float advance = font.advance(glyph, px);
        previous = glyph;
        if (space) {
            lastBreak = {true, glyphs.size(), contentEnd};
            x += kern + advance;
            continue;
        }
        float pen = x + kern;
        // Without a space to cut at, a word wider than the box runs past its edge. With a box of
        // 100, a first word ending at 40 and a second starting at 50, a glyph of advance 30 at pen
        // 80 would reach 110: the line closes with width 40, the shift is 50, and that glyph lands
        // at 30.
        if (style.wrap && lastBreak.valid && pen + advance > boxWidth) {
            // The words after the last space move to a new line, starting at its left edge.
            float shift = lastBreak.glyphCount < glyphs.size() ? glyphs[lastBreak.glyphCount].pen.x : pen;
            endLine(lastBreak.glyphCount, lastBreak.contentEnd);
            for (std::size_t k = lastBreak.glyphCount; k < glyphs.size(); ++k) glyphs[k].pen.x -= shift;
            contentEnd -= shift;
            pen -= shift;
            lastBreak.valid = false;
        }
        glyphs.push_back({glyph, {pen, 0}});
        x = pen + advance;
        contentEnd = x;
    }
    // The last line has no newline to close it, so `lines` always holds at least one entry.
    endLine(glyphs.size(), contentEnd);
}

}  // namespace

void layoutText(const std::string& text, const TextStyle& style, Vec2 boxSize, TextBlock& out) {
    // Reset before the early return, so a reused block never keeps an earlier text's glyphs.
    out.glyphs.clear();
    out.size = {};
    out.offset = {};
    out.lineCount = 0;
    const Font* font = Font::get(style.fontStyle);
    if (!font || text.empty() || style.pixelSize <= 0) return;

    std::vector<Line> lines;
    breakLines(*font, text, style, boxSize.x, out.glyphs, lines);

    const Font::LineMetrics metrics = font->lineMetrics(style.pixelSize);
    const float step = metrics.lineHeight() * style.lineSpacing;
    const auto count = static_cast<float>(lines.size());
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    // Line spacing counts only between baselines: ascent 16, descent 4 and step 24 give 68 for
    // three lines.
    const float height = metrics.ascent + metrics.descent + (count - 1) * step;

    const Row row = rowOf(style.alignment);
    const Column column = columnOf(style.alignment);
    const float columnShare = column == Column::Left ? 0.0f : column == Column::Centre ? 0.5f : 1.0f;
    const float top = alignedStart(boxSize.y, height,
                                   row == Row::Top      ? 0.0f
                                   : row == Row::Middle ? 0.5f
                                                        : 1.0f);

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        float left = alignedStart(boxSize.x, l.width, columnShare);
        float baseline = top + metrics.ascent + static_cast<float>(i) * step;
        // Turns line-relative pens into box-relative ones, so it must run exactly once per glyph.
        for (std::size_t k = l.first; k < l.end; ++k)
            out.glyphs[k].pen = {left + out.glyphs[k].pen.x, baseline};
    }
    out.size = {widest, height};
    out.offset = {alignedStart(boxSize.x, widest, columnShare), top};
    out.lineCount = static_cast<int>(lines.size());
}

Vec2 measureText(const std::string& text, float pixelSize, FontStyle fontStyle) {
    TextBlock block;
    TextStyle style;
    style.pixelSize = pixelSize;
    style.fontStyle = fontStyle;
    // The huge width keeps lines from wrapping, so only newlines break them; the offset is
    // meaningless here and is dropped.
    layoutText(text, style, {std::numeric_limits<float>::max(), 0}, block);
    return block.size;
}

}  // namespace greenlight::ui
