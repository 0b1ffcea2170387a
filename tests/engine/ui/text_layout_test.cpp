/*
 * Checks text measuring and layout against the metrics of the font itself, so most expected values
 * are computed from advances, kerning and line metrics instead of being written down as pixels.
 * Single strings go through measureText. Wrapping, line stacking and alignment go through
 * layoutText, which fills a TextBlock with glyph pens, a line count, a size and an offset. The
 * tests share a fixture that fetches the normal font and stops a test early when it cannot be had.
 */
#include "engine/ui/text_layout.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/font.hpp"

namespace greenlight {
namespace {

using ui::Font;
using ui::FontStyle;
using ui::TextAlignment;
using ui::TextBlock;
using ui::TextStyle;

class TextMeasure : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use a
        // null font.
        font = Font::get(FontStyle::Normal);
        ASSERT_NE(font, nullptr) << "needs " << Font::path(FontStyle::Normal);
    }
    float advanceOf(char32_t c, float size) const { return font->advance(font->glyphIndex(c), size); }
    const Font* font = nullptr;
};

TEST_F(TextMeasure, WidthIsTheSumOfAdvancesAndHeightOneLine) {
    Vec2 size = ui::measureText("HUD", 32);
    // Three letters have two neighbouring pairs, H-U and U-D, hence three advances and two kerning
    // terms.
    float expected = advanceOf('H', 32) + advanceOf('U', 32) + advanceOf('D', 32) +
                     font->kerning(font->glyphIndex('H'), font->glyphIndex('U'), 32) +
                     font->kerning(font->glyphIndex('U'), font->glyphIndex('D'), 32);
    EXPECT_NEAR(size.x, expected, 1e-3f);
    auto m = font->lineMetrics(32);
    // One line measures ascent plus descent, whereas the distance between stacked lines is
    // lineHeight(), as the newline test uses.
    EXPECT_NEAR(size.y, m.ascent + m.descent, 1e-3f);
    // DejaVu Sans is a little taller than its em: about 1.16 em from ascent to descent.
    EXPECT_GT(size.y, 32);
    EXPECT_LT(size.y, 40);
}

TEST_F(TextMeasure, SizeGrowsWithThePixelSizeAndBoldIsWider) {
    Vec2 small = ui::measureText("LEVEL 12", 20);
    Vec2 large = ui::measureText("LEVEL 12", 40);
    // The tolerance is one percent of the larger size, so doubling need not be exact to the pixel
    // fraction.
    EXPECT_NEAR(large.x, 2 * small.x, 0.01f * large.x);
    EXPECT_NEAR(large.y, 2 * small.y, 0.01f * large.y);
    EXPECT_GT(ui::measureText("LEVEL 12", 20, FontStyle::Bold).x, small.x);
}

TEST_F(TextMeasure, TrailingSpacesDoNotCountAndEmptyTextIsNothing) {
    EXPECT_FLOAT_EQ(ui::measureText("GO   ", 24).x, ui::measureText("GO", 24).x);
    EXPECT_EQ(ui::measureText("", 24), (Vec2{0, 0}));
}

TEST_F(TextMeasure, NewlinesStackLinesOneLineHeightApart) {
    TextBlock block;
    TextStyle style;
    style.pixelSize = 30;
    ui::layoutText("A\nB\nC", style, {500, 500}, block);
    ASSERT_EQ(block.lineCount, 3);
    // Five characters give three glyphs: a newline starts a line but leaves no glyph behind.
    ASSERT_EQ(block.glyphs.size(), 3u);
    float step = font->lineMetrics(30).lineHeight();
    EXPECT_NEAR(block.glyphs[1].pen.y - block.glyphs[0].pen.y, step, 1e-3f);
    EXPECT_NEAR(block.glyphs[2].pen.y - block.glyphs[1].pen.y, step, 1e-3f);
    EXPECT_EQ(block.glyphs[1].pen.x, 0);
}

TEST_F(TextMeasure, WrappingBreaksAtTheLastSpaceThatFits) {
    TextStyle style;
    style.pixelSize = 24;
    style.wrap = true;
    float wordWidth = ui::measureText("TOTAL", 24).x;
    float lineWidth = ui::measureText("TOTAL COINS", 24).x;
    TextBlock block;
    // The box is halfway between the width of the first word and that of the whole text, so
    // "TOTAL" fits and "TOTAL COINS" does not, whatever the font's exact advances are.
    ui::layoutText("TOTAL COINS", style, {(wordWidth + lineWidth) / 2, 100}, block);
    ASSERT_EQ(block.lineCount, 2);
    ASSERT_EQ(block.glyphs.size(), 10u);  // the space is not drawn
    EXPECT_EQ(block.glyphs[5].pen.x, 0);  // "COINS" starts the second line at the left edge
    EXPECT_GT(block.glyphs[5].pen.y, block.glyphs[4].pen.y);
    // The block is as wide as its widest line, and the space at the break adds nothing to it.
    EXPECT_NEAR(block.size.x, std::max(wordWidth, ui::measureText("COINS", 24).x), 1e-3f);

    style.wrap = false;
    // The same block is laid out again, so a count of 1 also shows that the two lines from before
    // were replaced, not added to.
    ui::layoutText("TOTAL COINS", style, {(wordWidth + lineWidth) / 2, 100}, block);
    EXPECT_EQ(block.lineCount, 1);
}

TEST_F(TextMeasure, AlignmentPlacesTheBlockInTheBox) {
    // Each share is the part of the free space that goes before the text. If the block were 100
    // wide in the 400 box, 300 would be free, so a share of 0.5 puts it at 150 and a share of 1 at
    // 300.
    struct Case {
        TextAlignment alignment;
        float xShare, yShare;  // of the free space left of and above the block
    };
    const Case cases[] = {{TextAlignment::UpperLeft, 0, 0},      {TextAlignment::MiddleCenter, 0.5f, 0.5f},
                          {TextAlignment::LowerRight, 1, 1},     {TextAlignment::UpperCenter, 0.5f, 0},
                          {TextAlignment::MiddleRight, 1, 0.5f}, {TextAlignment::LowerLeft, 0, 1}};
    const Vec2 box{400, 120};
    for (const Case& c : cases) {
        TextStyle style;
        style.pixelSize = 28;
        style.alignment = c.alignment;
        TextBlock block;
        ui::layoutText("PLAY", style, box, block);
        EXPECT_NEAR(block.offset.x, (box.x - block.size.x) * c.xShare, 1e-3f)
            << static_cast<int>(c.alignment);
        EXPECT_NEAR(block.offset.y, (box.y - block.size.y) * c.yShare, 1e-3f)
            << static_cast<int>(c.alignment);
        // The horizontal pen already contains the block's offset, so adding the offset again when
        // placing glyphs would shift them twice.
        EXPECT_NEAR(block.glyphs.front().pen.x, block.offset.x, 1e-3f);
    }
}

TEST_F(TextMeasure, Utf8SequencesAreOneGlyphEachAndBrokenBytesAreReplaced) {
    TextBlock block;
    TextStyle style;
    ui::layoutText("Grün", style, {500, 100}, block);
    // In UTF-8 the "ü" takes two bytes, so five bytes have to come out as four glyphs.
    ASSERT_EQ(block.glyphs.size(), 4u);
    EXPECT_EQ(block.glyphs[2].glyph, font->glyphIndex(U'ü'));

    std::string broken = "A\xC3";  // a lead byte with nothing after it
    // Decoding starts at the lead byte and moves the index on. Ending at 2, the string's length,
    // means a broken byte is consumed, so a loop over the text cannot stall on it.
    std::size_t at = 1;
    EXPECT_EQ(ui::nextCodepoint(broken, at), U'\uFFFD');
    EXPECT_EQ(at, 2u);
}

}  // namespace
}  // namespace greenlight
