/*
 * Covers the path from marked-up text to pixels: parsing colour tags into lines of coloured runs,
 * then measuring and drawing them with a font. The parser tests compare a compact text form of the
 * runs, while the drawing tests read the finished image's pixels. Drawing depends on fonts
 * installed on the machine, so the fixture skips its tests where none is found. Expected sizes are
 * relative, such as a ratio or a number of line heights, so they do not hang on one font's exact
 * widths.
 */
#include <gtest/gtest.h>

#include "platform/render/TextMarkup.h"
#include "platform/render/TextRasterizer.h"

using namespace Engine;

namespace {

// Writes runs as [text|colour] with lines joined by " / ", so a whole parse result fits in one
// string. The separator goes before each line but the first, which is why a lone newline, two
// empty lines, gives just " / ".
std::string Describe(const std::vector<TextMarkup::Line>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) out += " / ";
        for (const auto& r : lines[i]) out += "[" + r.text + "|" + r.color.ToHex() + "]";
    }
    return out;
}

}  // namespace

TEST(TextMarkup, ColourTagsSplitRunsAndAnythingElseStaysText) {
    const Color base{1, 1, 1, 1};
    struct Case {
        const char* text;
        const char* runs;
    };
    // A closing tag returns to the colour around it: in the nested row the text goes red, blue,
    // then red again. Colours carry over a line break, and tags that are unknown, malformed or
    // unmatched stay in the text as written.
    const Case cases[] = {
        {"plain", "[plain|#FFFFFFFF]"},
        {"a<color=#FF000080>b</color>c", "[a|#FFFFFFFF][b|#FF000080][c|#FFFFFFFF]"},
        {"<color=#00FF00>green</color>", "[green|#00FF00FF]"},
        {"<color=#FF0000>r<color=#0000FF>b</color>r</color>", "[r|#FF0000FF][b|#0000FFFF][r|#FF0000FF]"},
        {"<color=red>x</color>", "[x|#FF0000FF]"},
        {"<color=\"#0000FF\">q</color>", "[q|#0000FFFF]"},
        {"one\ntwo", "[one|#FFFFFFFF] / [two|#FFFFFFFF]"},
        {"<color=#FF0000>a\nb</color>", "[a|#FF0000FF] / [b|#FF0000FF]"},
        {"<b>bold?</b>", "[<b>bold?</b>|#FFFFFFFF]"},
        {"<color=#XYZ>x", "[<color=#XYZ>x|#FFFFFFFF]"},
        {"stray </color> close", "[stray </color> close|#FFFFFFFF]"},
        {"a < b", "[a < b|#FFFFFFFF]"},
        {"\n", " / "},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(TextMarkup::Parse(c.text, base)), c.runs) << c.text;
    // With the last argument false, tags are not interpreted and remain as plain text.
    EXPECT_EQ(Describe(TextMarkup::Parse("<color=red>x</color>", base, false)), "[<color=red>x</color>|#FFFFFFFF]");
    EXPECT_EQ(TextMarkup::StripTags("<color=#FF0000>Level</color> 1\nok"), "Level 1\nok");
}

class TextRasterizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running at all, so the tests below can count
        // on a usable font.
        if (!text.available()) GTEST_SKIP() << "no font on this machine";
    }
    TextRasterizer text;
};

TEST_F(TextRasterizerTest, MeasuresByFontSizeLinesAndWrap) {
    TextStyle s;
    s.fontSize = 20;
    Vector2 one = text.Measure("Hello", s);
    EXPECT_GT(one.x, 20);
    EXPECT_GT(one.y, 15);
    s.fontSize = 40;
    Vector2 big = text.Measure("Hello", s);
    EXPECT_NEAR(big.x / one.x, 2.0f, 0.15f);
    Vector2 two = text.Measure("Hello\nHello", s);
    EXPECT_NEAR(two.x, big.x, 0.5f);
    EXPECT_NEAR(two.y - big.y, text.LineHeight(s), 1.0f);
    EXPECT_NEAR(text.Measure("<color=#FF0000>Hello</color>", s).x, big.x, 2.0f) << "tags take no room";
    // One and a half words fit on a line, so each of the three words gets its own. The height is
    // then that of one line plus two line heights.
    s.wrapWidth = big.x * 1.5f;
    Vector2 wrapped = text.Measure("Hello Hello Hello", s);
    EXPECT_LE(wrapped.x, s.wrapWidth);
    EXPECT_NEAR(wrapped.y, big.y + 2 * text.LineHeight(s), 2.0f) << "three lines";
    EXPECT_EQ(text.Measure("", s), (Vector2{}));
}

TEST_F(TextRasterizerTest, RendersMarkupColoursAndCachesByTextAndStyle) {
    TextStyle s;
    s.fontSize = 30;
    s.bold = true;
    ImagePtr img = text.Rasterize("<color=#FF0000>II</color><color=#0000FF>II</color>", s);
    ASSERT_TRUE(img);
    int red = 0, blue = 0;
    for (int y = 0; y < img->height(); ++y)
        for (int x = 0; x < img->width(); ++x) {
            Color c = img->GetPixel(x, y);
            // Partly covered edge pixels have blended alpha and would blur the count, so nearly
            // opaque ones alone are looked at.
            if (c.a < 0.9f) continue;
            if (c.r > 0.9f && c.b < 0.1f) {
                ++red;
                EXPECT_LT(x, img->width() / 2) << "red on the left";
            }
            if (c.b > 0.9f && c.r < 0.1f) {
                ++blue;
                EXPECT_GE(x, img->width() / 2 - 2) << "blue on the right";
            }
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(blue, 20);
    uint64_t renders = text.renderCount();
    EXPECT_EQ(text.Rasterize("<color=#FF0000>II</color><color=#0000FF>II</color>", s), img) << "the same image from the cache";
    // An unchanged render count shows that the second call did no drawing.
    EXPECT_EQ(text.renderCount(), renders);
    s.color = {0, 1, 0, 1};
    EXPECT_NE(text.Rasterize("<color=#FF0000>II</color><color=#0000FF>II</color>", s), img) << "the style is part of the key";
    // Lowering the capacity drops surplus entries at once, without waiting for another Rasterize.
    text.cacheCapacity(1);
    EXPECT_EQ(text.cacheSize(), 1u);
}

TEST_F(TextRasterizerTest, AlignsLinesWithinTheBlock) {
    TextStyle s;
    s.fontSize = 24;
    // Scans column by column, so the first hit is the leftmost ink in the given rows. It returns
    // the image width when there is none.
    auto firstInk = [](const Image& img, int rowFrom, int rowTo) {
        for (int x = 0; x < img.width(); ++x)
            for (int y = rowFrom; y < rowTo; ++y)
                if (img.GetPixel(x, y).a > 0.5f) return x;
        return img.width();
    };
    // The long first line sets the block's width, which leaves the single W room to move. Aligned
    // right, it starts about 7/8 of the way across, beyond the 3/4 tested below.
    const char* block = "WWWWWWWW\nW";
    float line = text.LineHeight(s);
    s.alignment = TextAlignment::Left;
    ImagePtr left = text.Rasterize(block, s);
    s.alignment = TextAlignment::Right;
    ImagePtr right = text.Rasterize(block, s);
    s.alignment = TextAlignment::Center;
    ImagePtr centre = text.Rasterize(block, s);
    // Starting two rows below the first line keeps that line's ink out of the search.
    int second = static_cast<int>(line) + 2, end = left->height();
    int l = firstInk(*left, second, end), r = firstInk(*right, second, end), c = firstInk(*centre, second, end);
    EXPECT_LT(l, 5);
    EXPECT_GT(r, left->width() * 3 / 4);
    EXPECT_NEAR(c, (l + r) / 2, 4);
}

TEST(TextRasterizerFonts, AFontFolderSettingComesFirstAndAMissingFontDrawsNothing) {
    TextRasterizer t;
    // A copy taken before the folder is set, so the size comparison below sees the old list.
    auto path = t.FontSearchPath();
    t.SetFontDirectory("/no/such/folder");
    ASSERT_FALSE(t.FontSearchPath().empty());
    EXPECT_EQ(t.FontSearchPath().front(), std::filesystem::path("/no/such/folder"));
    EXPECT_EQ(t.FontSearchPath().size(), path.size() + 1);
    // Either branch may run, depending on the fonts installed on the machine.
    if (!t.available()) {
        EXPECT_EQ(t.Rasterize("x", TextStyle{}), nullptr);
        EXPECT_EQ(t.Measure("x", TextStyle{}), (Vector2{}));
    } else {
        EXPECT_EQ(t.FontFile(false).filename(), "DejaVuSans.ttf");
    }
}
