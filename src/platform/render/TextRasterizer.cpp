/*
 * Lays out styled text, paints it into images and keeps the recent ones. Rasterize looks up a key
 * made of text and style; on a miss LayOut picks a font, splits the markup into lines of coloured
 * pieces and measures them, and the pieces are then blended into a new image. Draw places that
 * image in a rectangle, while Measure runs the same layout without painting. Fonts, font files and
 * images are each cached, and a new font directory empties all three.
 */
#include "platform/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/render/DrawContext.h"
#include "platform/render/TextMarkup.h"

namespace Engine {

// Result of LayOut, in pixels. A piece's x counts from the start of its own line; Rasterize adds
// the alignment shift later, because that needs the width of the widest line.
struct TextRasterizer::Layout {
    struct Piece {
        std::string text;
        Color color;
        float x = 0.0f;
        float width = 0.0f;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0.0f;
    };
    TTF_Font* font = nullptr;
    std::vector<Line> lines;
    float lineStep = 0.0f;    // from one line's top to the next
    float fontHeight = 0.0f;  // of one line's pixels
    float width = 0.0f;
    float height = 0.0f;
};

namespace {

// Fonts open at whole pixel sizes, so 31.6 and 32.4 both become 32 and share a font and a cache
// key.
int PixelSize(const TextStyle& s) { return std::clamp(static_cast<int>(std::lround(s.fontSize)), 1, 512); }

float TextWidth(TTF_Font* font, const std::string& text) {
    if (text.empty()) return 0.0f;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return static_cast<float>(w);
}

// Whatever changes the pixels must be in the key, or a stale image would be returned; a new style
// setting has to be added here too. The font directory is not part of it, which is why
// SetFontDirectory clears the cache. Vertical placement is left out because only Draw uses it.
std::string CacheKey(std::string_view text, const TextStyle& s) {
    std::string key(text);
    key += '\x1f';
    key += std::to_string(PixelSize(s)) + (s.bold ? "b" : "r") + s.color.ToHex() + static_cast<char>('0' + static_cast<int>(s.alignment)) +
           std::to_string(s.lineSpacing) + "/" + std::to_string(s.wrapWidth) + (s.richText ? "m" : "p");
    return key;
}

void TrimRight(std::string& s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
}

}  // namespace

TextRasterizer& TextRasterizer::Shared() {
    static TextRasterizer shared;
    return shared;
}

TextRasterizer::TextRasterizer() {
    // If this fails, mTtfReady stays false and Font returns null for every request, so text
    // measures as zero and draws nothing.
    if (TTF_Init() == 0) mTtfReady = true;
    else Log::Error(std::string("TextRasterizer: SDL_ttf did not start: ") + TTF_GetError());
}

TextRasterizer::~TextRasterizer() {
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    CloseFonts();
    if (mTtfReady) TTF_Quit();
}

// Null entries in mFonts are remembered failures. Forgetting them and the found files makes the
// next request search again, and lets a missing font be reported again.
void TextRasterizer::CloseFonts() {
    for (auto& [key, font] : mFonts)
        if (font) TTF_CloseFont(font);
    mFonts.clear();
    mFiles.clear();
    mReportedMissing = false;
}

void TextRasterizer::SetFontDirectory(std::filesystem::path directory) {
    mDirectory = std::move(directory);
    CloseFonts();
    ClearCache();
}

// The first folder holding the file wins. Folders are listed without checking that they exist;
// FontFile just finds nothing in those.
std::vector<std::filesystem::path> TextRasterizer::FontSearchPath() const {
    std::vector<std::filesystem::path> dirs;
    if (!mDirectory.empty()) dirs.push_back(mDirectory);
    if (const char* env = std::getenv("STICKDUO_FONT_DIR"); env && *env) dirs.emplace_back(env);
    dirs.push_back(std::filesystem::path(STICKDUO_ASSET_DIR) / "fonts");
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) dirs.push_back(std::filesystem::path(xdg) / "fonts");
    if (const char* home = std::getenv("HOME"); home && *home) {
        dirs.push_back(std::filesystem::path(home) / ".local/share/fonts");
        dirs.push_back(std::filesystem::path(home) / ".fonts");
    }
    for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                          "/usr/share/fonts/truetype", "/usr/local/share/fonts", "/usr/share/fonts", "/Library/Fonts",
                          "/System/Library/Fonts/Supplemental"})
        dirs.emplace_back(d);
    return dirs;
}

// Each weight is searched for once, and an empty result is remembered as well. Only a missing
// regular font is logged, since Font has a substitute for a missing bold one.
std::filesystem::path TextRasterizer::FontFile(bool bold) {
    if (auto it = mFiles.find(bold); it != mFiles.end()) return it->second;
    const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::filesystem::path found;
    std::error_code ec;
    for (const auto& dir : FontSearchPath()) {
        if (std::filesystem::is_regular_file(dir / name, ec)) {
            found = dir / name;
            break;
        }
    }
    mFiles[bold] = found;
    if (found.empty() && !bold && !mReportedMissing) {
        mReportedMissing = true;
        Log::Error("TextRasterizer: no DejaVuSans.ttf in the font folders (set STICKDUO_FONT_DIR); text will not show");
    }
    return found;
}

// Returns a font owned by mFonts, valid until CloseFonts; callers must not close it. Null means no
// font can be had.
TTF_Font* TextRasterizer::Font(bool bold, int pixels) {
    if (!mTtfReady) return nullptr;
    auto key = std::make_pair(bold, pixels);
    if (auto it = mFonts.find(key); it != mFonts.end()) return it->second;
    std::filesystem::path file = FontFile(bold);
    bool fakeBold = false;
    // Without a bold file, the regular one is opened and SDL_ttf thickens its glyphs.
    if (file.empty() && bold) {
        file = FontFile(false);
        fakeBold = true;
    }
    TTF_Font* font = nullptr;
    if (!file.empty()) {
        font = TTF_OpenFont(file.string().c_str(), pixels);
        if (!font) Log::Error("TextRasterizer: cannot open " + file.string() + ": " + TTF_GetError());
        else if (fakeBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    // A null is stored too, so a file that will not open is tried and logged once per weight and
    // size, not on every draw.
    mFonts[key] = font;
    return font;
}

// Expects a fresh `out`, as lines are appended and the width only grows. Returns false only when
// there is no font. Pieces are measured first and given positions in a last pass.
bool TextRasterizer::LayOut(std::string_view text, const TextStyle& style, Layout& out) {
    out.font = Font(style.bold, PixelSize(style));
    if (!out.font) return false;
    TTF_Font* font = out.font;
    out.fontHeight = static_cast<float>(TTF_FontHeight(font));
    out.lineStep = static_cast<float>(TTF_FontLineSkip(font)) * style.lineSpacing;
    for (const TextMarkup::Line& runs : TextMarkup::Parse(text, style.color, style.richText)) {
        // Without wrapping, each run becomes one piece with its spaces intact. An empty line is
        // still added, with no pieces, so it takes up height.
        if (style.wrapWidth <= 0.0f) {
            Layout::Line line;
            for (const auto& r : runs) line.pieces.push_back({r.text, r.color, 0.0f, TextWidth(font, r.text)});
            out.lines.push_back(std::move(line));
            continue;
        }
        // Words keep the spaces after them; a line breaks before the word that would
        // cross the wrap width (a single long word stays whole).
        struct Token {
            std::string text;
            Color color;
        };
        // "to  be or" becomes "to  ", "be " and "or". A colour change ends a token as well, since
        // each run is cut up separately.
        std::vector<Token> tokens;
        for (const auto& r : runs) {
            size_t start = 0;
            while (start < r.text.size()) {
                size_t space = r.text.find(' ', start);
                size_t end = space == std::string::npos ? r.text.size() : r.text.find_first_not_of(' ', space);
                if (end == std::string::npos) end = r.text.size();
                tokens.push_back({r.text.substr(start, end - start), r.color});
                start = end;
            }
        }
        // Starting with one line keeps an empty source line in the result.
        std::vector<Layout::Line> wrapped(1);
        float used = 0.0f;
        for (auto& t : tokens) {
            std::string word = t.text;
            TrimRight(word);
            float wordWidth = TextWidth(font, word), fullWidth = TextWidth(font, t.text);
            // The word is tested without its trailing spaces, though `used` counts them. With a
            // wrap width of 100 and 68 used, a word of 32 stays and one of 33 moves down.
            // Requiring used > 0 keeps an overlong first word from leaving an empty line above it.
            if (used > 0.0f && used + wordWidth > style.wrapWidth) {
                wrapped.emplace_back();
                used = 0.0f;
            }
            auto& pieces = wrapped.back().pieces;
            // Neighbouring words of one colour are joined, so they are measured and rendered as
            // one string.
            if (!pieces.empty() && pieces.back().color == t.color) pieces.back().text += t.text;
            else pieces.push_back({t.text, t.color, 0.0f, 0.0f});
            used += fullWidth;
        }
        for (auto& line : wrapped) {
            // Spaces left at the break would push centred and right-aligned lines off, so they go
            // before the widths are measured.
            if (!line.pieces.empty()) TrimRight(line.pieces.back().text);
            for (auto& p : line.pieces) p.width = TextWidth(font, p.text);
            out.lines.push_back(std::move(line));
        }
    }
    for (auto& line : out.lines) {
        float x = 0.0f;
        for (auto& p : line.pieces) {
            p.x = x;
            x += p.width;
        }
        line.width = x;
        out.width = std::max(out.width, x);
    }
    // The last line adds its pixel height, not a full step: three lines with step 40 and height 38
    // make 2 * 40 + 38 = 118.
    out.height = out.lines.empty() ? 0.0f : out.lineStep * static_cast<float>(out.lines.size() - 1) + out.fontHeight;
    return true;
}

Vector2 TextRasterizer::Measure(std::string_view text, const TextStyle& style) {
    Layout l;
    if (text.empty() || !LayOut(text, style, l)) return {};
    return {l.width, l.height};
}

// Uses the line skip, whereas Measure gives a single line the font's height, so the two can
// differ.
float TextRasterizer::LineHeight(const TextStyle& style) {
    TTF_Font* font = Font(style.bold, PixelSize(style));
    return font ? static_cast<float>(TTF_FontLineSkip(font)) * style.lineSpacing : 0.0f;
}

ImagePtr TextRasterizer::Rasterize(std::string_view text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    std::string key = CacheKey(text, style);
    if (auto it = mIndex.find(key); it != mIndex.end()) {
        // Moves the entry to the front as most recently used. Splicing keeps list iterators valid,
        // so mIndex needs no update.
        mCache.splice(mCache.begin(), mCache, it->second);
        return it->second->second;
    }
    Layout l;
    // A failure is not cached, so the text appears once a font can be found.
    if (!LayOut(text, style, l)) return nullptr;
    // At least one pixel each way, since text made only of line breaks has no width.
    int w = std::max(1, static_cast<int>(std::ceil(l.width))), h = std::max(1, static_cast<int>(std::ceil(l.height)));
    auto image = std::make_shared<Image>(w, h);
    for (size_t li = 0; li < l.lines.size(); ++li) {
        const auto& line = l.lines[li];
        // In a block 200 wide, a line of 120 shifts by 40 when centred and by 80 when
        // right-aligned.
        float shift = style.alignment == TextAlignment::Left ? 0.0f
                      : style.alignment == TextAlignment::Center ? (l.width - line.width) * 0.5f
                                                                 : l.width - line.width;
        int top = static_cast<int>(std::lround(l.lineStep * static_cast<float>(li)));
        for (const auto& p : line.pieces) {
            if (p.text.empty()) continue;
            // Rendered in white because only the alpha is used, as glyph coverage; the piece's own
            // colour comes in during blending.
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(l.font, p.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (!glyphs) continue;
            SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                                    ? glyphs
                                    : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
            if (argb) {
                SDL_LockSurface(argb);
                int left = static_cast<int>(std::lround(p.x + shift));
                for (int y = 0; y < argb->h; ++y) {
                    int iy = top + y;
                    // Rounding the position can put a row or column just outside the image, so
                    // both are clipped.
                    if (iy < 0 || iy >= h) continue;
                    // The pitch is in bytes and may include padding, so the row is found by bytes
                    // before the cast to pixels.
                    const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
                    for (int x = 0; x < argb->w; ++x) {
                        int ix = left + x;
                        uint32_t cov = row[x] >> 24;
                        if (cov == 0 || ix < 0 || ix >= w) continue;
                        uint8_t* d = image->data() + (static_cast<size_t>(iy) * w + ix) * 4;
                        float a = static_cast<float>(cov) / 255.0f * std::clamp(p.color.a, 0.0f, 1.0f);
                        // Source-over blending with straight alpha, for pixels where pieces
                        // overlap: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
                        float da = d[3] / 255.0f, oa = a + da * (1.0f - a);
                        if (oa <= 0.0f) continue;
                        auto mix = [&](float s, uint8_t dst) {
                            // Dividing by the resulting alpha undoes the weighting. White at 0.5
                            // over black at 0.5 gives 0.5 / 0.75 = 0.667, stored as 170.
                            float v = (std::clamp(s, 0.0f, 1.0f) * a + dst / 255.0f * da * (1.0f - a)) / oa;
                            return static_cast<uint8_t>(v * 255.0f + 0.5f);
                        };
                        d[0] = mix(p.color.r, d[0]);
                        d[1] = mix(p.color.g, d[1]);
                        d[2] = mix(p.color.b, d[2]);
                        d[3] = static_cast<uint8_t>(oa * 255.0f + 0.5f);
                    }
                }
                SDL_UnlockSurface(argb);
                // Frees only a converted copy; otherwise argb is glyphs itself, which is freed
                // once below.
                if (argb != glyphs) SDL_FreeSurface(argb);
            }
            SDL_FreeSurface(glyphs);
        }
    }
    ++mRenderCount;
    mCache.emplace_front(key, image);
    mIndex[key] = mCache.begin();
    while (mCache.size() > mCapacity) {
        // The index entry goes first, because its key is read from the list node about to be
        // removed. Images already handed out live on through their shared pointers.
        mIndex.erase(mCache.back().first);
        mCache.pop_back();
    }
    return image;
}

void TextRasterizer::Draw(DrawContext& ctx, std::string_view text, const TextStyle& style, const RectF& rect,
                          TextVerticalAlignment vertical) {
    // Alignment counts twice: Rasterize lines up the lines within the block, and the code below
    // places the block in the rectangle.
    ImagePtr img = Rasterize(text, style);
    if (!img) return;
    float w = static_cast<float>(img->width()), h = static_cast<float>(img->height());
    float x = style.alignment == TextAlignment::Left ? rect.xMin
              : style.alignment == TextAlignment::Center ? (rect.xMin + rect.xMax - w) * 0.5f
                                                         : rect.xMax - w;
    float y = vertical == TextVerticalAlignment::Top ? rect.yMin
              : vertical == TextVerticalAlignment::Middle ? (rect.yMin + rect.yMax - h) * 0.5f
                                                          : rect.yMax - h;
    // Whole-pixel corners map each image pixel onto one target pixel, which keeps glyphs sharp.
    // The tint is white because the colours are already in the image.
    x = std::round(x);
    y = std::round(y);
    ctx.DrawImagePixels(img, {}, {x, y, x + w, y + h}, Color::White());
}

void TextRasterizer::cacheCapacity(size_t entries) {
    // Zero is raised to 1. A smaller capacity drops the least recently used entries at once.
    mCapacity = std::max<size_t>(1, entries);
    while (mCache.size() > mCapacity) {
        mIndex.erase(mCache.back().first);
        mCache.pop_back();
    }
}

// Both go together, since mIndex holds iterators into mCache.
void TextRasterizer::ClearCache() {
    mCache.clear();
    mIndex.clear();
}

STICKDUO_ENUM(TextAlignment,
              {"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right});

}  // namespace Engine
