#pragma once
// Text into images with SDL_ttf: the fonts, the layout (markup colours, "\n" breaks,
// optional word wrap, alignment) and a cache of rendered strings keyed by the text and
// every style setting, so a label that does not change is rendered once. World text
// (TextRenderer) and the UI both draw through it.
//
// Fonts: DejaVuSans.ttf and DejaVuSans-Bold.ttf, looked for in the directory set with
// SetFontDirectory, then $STICKDUO_FONT_DIR, then the game's assets/fonts, then the
// usual system font folders. Without a font, text measures as zero and draws nothing
// (with one error in the log).
#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Image.h"
#include "platform/render/RectF.h"

typedef struct _TTF_Font TTF_Font;

namespace Engine {

class DrawContext;

enum class TextAlignment { Left, Center, Right };
enum class TextVerticalAlignment { Top, Middle, Bottom };

struct TextStyle {
    float fontSize = 32.0f;  // pixels (the em size); rounded to whole pixels
    bool bold = false;
    Color color = Color::White();  // of text outside colour tags
    TextAlignment alignment = TextAlignment::Left;  // of the lines within the block
    float lineSpacing = 1.0f;  // times the font's line height
    float wrapWidth = 0.0f;    // pixels; lines longer than this break at spaces (0 = only at "\n")
    bool richText = true;      // colour tags are markup (else shown as written)
};

class TextRasterizer {
public:
    static TextRasterizer& Shared();

    TextRasterizer();
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // Fonts are looked for here first; closes the fonts opened so far.
    void SetFontDirectory(std::filesystem::path directory);
    // Every directory searched, in order.
    std::vector<std::filesystem::path> FontSearchPath() const;
    // The file used for regular or bold text; empty when none was found.
    std::filesystem::path FontFile(bool bold);
    bool available() { return !FontFile(false).empty(); }

    // Size of the laid-out block in pixels.
    Vector2 Measure(std::string_view text, const TextStyle& style);
    // Height of one line (the font's line skip times lineSpacing), pixels.
    float LineHeight(const TextStyle& style);
    // The block as an image (straight alpha), from the cache when rendered before;
    // null for empty text or without a font.
    ImagePtr Rasterize(std::string_view text, const TextStyle& style);
    // Draws the block at its natural size inside `pixelRect` (target pixels, top-left
    // origin), placed by style.alignment across and `vertical` up and down.
    void Draw(DrawContext& ctx, std::string_view text, const TextStyle& style, const RectF& pixelRect,
              TextVerticalAlignment vertical = TextVerticalAlignment::Top);

    // Cache: the most recently used strings stay.
    size_t cacheSize() const { return mCache.size(); }
    void cacheCapacity(size_t entries);
    void ClearCache();
    // Strings rendered (cache misses) since start.
    uint64_t renderCount() const { return mRenderCount; }

private:
    struct Layout;
    TTF_Font* Font(bool bold, int pixels);
    bool LayOut(std::string_view text, const TextStyle& style, Layout& out);
    void CloseFonts();

    bool mTtfReady = false;
    bool mReportedMissing = false;
    std::filesystem::path mDirectory;
    std::map<bool, std::filesystem::path> mFiles;  // found font per bold flag ("" = not found)
    std::map<std::pair<bool, int>, TTF_Font*> mFonts;
    size_t mCapacity = 512;
    std::list<std::pair<std::string, ImagePtr>> mCache;  // newest first
    std::unordered_map<std::string, std::list<std::pair<std::string, ImagePtr>>::iterator> mIndex;
    uint64_t mRenderCount = 0;
};

}  // namespace Engine
