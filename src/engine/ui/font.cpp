/*
 * Maps the two font files into memory and answers questions about their glyphs through
 * stb_truetype. Font::get loads a face at the first request and remembers the outcome, failure
 * included. The measuring methods take whole font units from the library and multiply them by a
 * scale worked out for the requested pixel size, so a Font holds no size of its own. nextCodepoint
 * needs no face: it turns UTF-8 text into the codepoints that glyphIndex looks up.
 */
#include "engine/ui/font.hpp"

#include <fcntl.h>
#include <stb_truetype.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <optional>

#include "engine/core/log.hpp"

namespace greenlight::ui {

// Owns the mapping and releases it when destroyed. `info` points into `data`, so it must not be
// used after that.
struct Font::Face {
    // The font file mapped, not read: stbtt reads from it for the face's whole life, and
    // only the pages of the glyphs drawn are ever loaded.
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    stbtt_fontinfo info{};
    // Pixels per font unit: a face with 2048 units per em shown at 16 pixels gives 16 / 2048 =
    // 1/128.
    float scale(float pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info, pixelSize); }
    ~Face() {
        if (data) munmap(const_cast<unsigned char*>(data), size);
    }
};

namespace {

std::unique_ptr<Font::Face> loadFace(const std::string& file, std::string& problem) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        problem = "cannot open " + file;
        return nullptr;
    }
    struct stat status {};
    void* mapped = MAP_FAILED;
    // An empty file is not mapped, since mmap refuses a length of zero; `mapped` then still
    // reports the failure.
    if (fstat(fd, &status) == 0 && status.st_size > 0)
        mapped = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    // The mapping stays valid after the descriptor is closed.
    close(fd);
    if (mapped == MAP_FAILED) {
        problem = "cannot read " + file;
        return nullptr;
    }
    // From here the Face owns the mapping, so the failure return below unmaps it too.
    auto face = std::make_unique<Font::Face>();
    face->data = static_cast<const unsigned char*>(mapped);
    face->size = static_cast<std::size_t>(status.st_size);
    // Index 0 is the only font of a plain file or the first of a collection; a negative offset
    // means the data is not recognised as a font.
    const int offset = stbtt_GetFontOffsetForIndex(face->data, 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data, offset)) {
        problem = file + " is not a TrueType font";
        return nullptr;
    }
    return face;
}

}  // namespace

Font::Font(std::unique_ptr<Face> face) : face_(std::move(face)) {}
// Defined here because destroying the unique_ptr needs the complete Face, which the header only
// declares.
Font::~Font() = default;

std::string Font::path(FontStyle style) {
    return style == FontStyle::Bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                    : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

const Font* Font::get(FontStyle style) {
    // Main thread only, like the rest of the UI; loaded once, kept for the process.
    static std::optional<std::unique_ptr<Font>> faces[2];
    auto& slot = faces[style == FontStyle::Bold ? 1 : 0];
    // An empty optional means not tried yet; one holding a null pointer means the load failed, so
    // neither the load nor the log message is repeated.
    if (!slot) {
        std::string problem;
        auto face = loadFace(path(style), problem);
        if (face) {
            // The constructor is private, which rules out make_unique.
            slot = std::unique_ptr<Font>(new Font(std::move(face)));
        } else {
            logError("UI text cannot be shown: " + problem + " (the fonts-dejavu-core package provides it)");
            slot = std::unique_ptr<Font>();
        }
    }
    return slot->get();
}

Font::LineMetrics Font::lineMetrics(float pixelSize) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
    float s = face_->scale(pixelSize);
    // The library gives the descent as a negative number below the baseline; it is negated to keep
    // the struct's positive convention.
    return {ascent * s, -descent * s, gap * s};
}

int Font::glyphIndex(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint));
}

float Font::advance(int glyph, float pixelSize) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face_->info, glyph, &advance, &bearing);
    return advance * face_->scale(pixelSize);
}

float Font::kerning(int left, int right, float pixelSize) const {
    return stbtt_GetGlyphKernAdvance(&face_->info, left, right) * face_->scale(pixelSize);
}

Font::Bitmap Font::rasterize(int glyph, float pixelSize) const {
    Bitmap b;
    if (stbtt_IsGlyphEmpty(&face_->info, glyph)) return b;
    float s = face_->scale(pixelSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the pen with y down, so a glyph that rises above the baseline has a
    // negative y0.
    stbtt_GetGlyphBitmapBox(&face_->info, glyph, s, s, &x0, &y0, &x1, &y1);
    b.width = x1 - x0;
    b.height = y1 - y0;
    if (b.width <= 0 || b.height <= 0) return Bitmap{};
    b.offsetX = x0;
    b.offsetY = y0;
    b.coverage.resize(static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height));
    // The stride equals the width, as rows are packed without gaps, and the scale must be the one
    // the box was computed with.
    stbtt_MakeGlyphBitmap(&face_->info, b.coverage.data(), b.width, b.height, b.width, s, s, glyph);
    return b;
}

// The caller keeps `at` below text.size(). Each call moves it by at least one byte, so a loop over
// the text ends.
char32_t nextCodepoint(const std::string& text, std::size_t& at) {
    constexpr char32_t kReplacement = 0xFFFD;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    // The lead byte's high bits give the length: 0xC3 starts a two-byte sequence, while a stray
    // continuation byte such as 0xA9 gives 0.
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 0 || at + length > text.size()) {
        ++at;
        return kReplacement;
    }
    // Drops the length bits. For C3 A9, 0xC3 & 0x1F is 3, and the loop makes (3 << 6) | 0x29 =
    // 0xE9.
    char32_t cp = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k) {
        unsigned char next = byte(at + k);
        // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh by
        // the next call.
        if ((next & 0xC0) != 0x80) {
            ++at;
            return kReplacement;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    at += length;
    return cp;
}

}  // namespace greenlight::ui
