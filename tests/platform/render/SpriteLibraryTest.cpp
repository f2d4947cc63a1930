/*
 * Checks how sprite descriptions in JSON and bare PNG files become sprites, and how a library
 * finds, caches and refuses them by name. The VectorSprite tests parse text directly and look at
 * the world size, the pivot, single pixels and the wording of faults. The SpriteLibrary tests
 * write files into a temporary folder, point a library at it and ask by name, so the order of
 * writing, loading and changing the density matters. The last test covers the PNG reading and
 * writing by itself.
 */
#include "platform/render/SpriteLibrary.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/DataError.h"
#include "platform/engine/LogCapture.h"
#include "platform/render/VectorSprite.h"

using namespace Engine;

namespace {

// Owns a folder for one test: the constructor creates it and the destructor deletes it with
// everything inside. The process id keeps test programs running at the same time apart, and the
// counter keeps apart the folders made within one process.
class TempDir {
public:
    TempDir() : mPath(std::filesystem::temp_directory_path() / ("stickduo-sprites-" + std::to_string(::getpid()) + "-" + std::to_string(sNext++))) {
        std::filesystem::create_directories(mPath);
    }
    ~TempDir() { std::filesystem::remove_all(mPath); }
    const std::filesystem::path& path() const { return mPath; }
    // The name may contain folders, as in "stage/coin.json", so the parent is created first; an
    // ofstream does not create directories. The stream is a temporary that closes at the end of
    // its statement, so the text is on disk when Write returns.
    void Write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories((mPath / name).parent_path());
        std::ofstream(mPath / name) << text;
    }

private:
    static inline int sNext = 0;
    std::filesystem::path mPath;
};

}  // namespace

TEST(VectorSprite, DescriptionSetsSizePivotAndPixels) {
    auto s = VectorSprite::FromText(R"({
        // comments are allowed
        "size": [200, 100], "pixelsPerUnit": 50, "pivot": [0.5, 0], "border": [4, 5, 6, 7],
        "shapes": [{"type": "circle", "center": [100, 50], "radius": 40, "fill": "#FF000080"}]})",
                                    "ball");
    EXPECT_EQ(s->name(), "ball");
    // 200 x 100 pixels at 50 pixels a unit make 4 x 2 units. The pivot [0.5, 0] puts the origin
    // half way along the width and at the bottom, so the bounds run from -2 to 2 across and from 0
    // to 2 up.
    EXPECT_EQ(s->size(), (Vector2{4.0f, 2.0f}));
    EXPECT_EQ(s->LocalBounds(), (RectF{-2.0f, 0.0f, 2.0f, 2.0f}));
    EXPECT_FLOAT_EQ(s->border().right, 6.0f);
    Color centre = s->image()->GetPixel(100, 50);
    EXPECT_NEAR(centre.r, 1.0f, 0.01f);
    // The last two digits of the fill are the alpha: hex 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(centre.a, 0.5f, 0.01f);
    EXPECT_EQ(s->image()->GetPixel(2, 2).a, 0.0f);
}

// Rasterised for a smaller or bigger screen, a sprite keeps its size in the world, its
// pivot and its look: every length of the description (shapes, strokes, gradients and
// the slicing border) scales with the canvas.
TEST(VectorSprite, ADensityScalesTheCanvasAndKeepsTheSprite) {
    const char* description = R"({
        "size": [200, 100], "pixelsPerUnit": 50, "pivot": [0.5, 0], "border": [4, 5, 6, 8],
        "shapes": [
          {"type": "rect", "rect": [0, 0, 100, 100], "fill": {"type": "linear", "from": [0, 0], "to": [100, 0],
                                                       "stops": [[0, "#000000"], [1, "#FFFFFF"]]}},
          {"type": "circle", "center": [150, 50], "radius": 30, "fill": "#FF0000", "stroke": "#0000FF", "strokeWidth": 8}]})";
    for (float density : {0.5f, 1.5f}) {
        SCOPED_TRACE(density);
        // The density multiplies the canvas: 200 x 100 becomes 100 x 50 at 0.5 and 300 x 150 at
        // 1.5. The world size stays 4 x 2 only if the pixels per unit are scaled by the same
        // factor.
        auto s = VectorSprite::FromText(description, "panel", "", {}, density);
        EXPECT_EQ(s->image()->width(), static_cast<int>(200 * density));
        EXPECT_EQ(s->image()->height(), static_cast<int>(100 * density));
        EXPECT_NEAR(s->size().x, 4.0f, 1e-4f);
        EXPECT_NEAR(s->size().y, 2.0f, 1e-4f);
        EXPECT_EQ(s->LocalBounds(), (RectF{-2.0f, 0.0f, 2.0f, 2.0f}));
        // The slicing border is kept in canvas pixels, so unlike the size it does change: the
        // fourth entry, 8, becomes 4 or 12.
        EXPECT_FLOAT_EQ(s->border().top, 8.0f * density);
        // Canvas point (x, y) of the description is pixel (x, y) * density.
        auto at = [&](float x, float y) {
            return s->image()->GetPixel(static_cast<int>(x * density), static_cast<int>(y * density));
        };
        EXPECT_NEAR(at(50, 50).r, 0.5f, 0.03f) << "half way along the gradient";
        EXPECT_NEAR(at(150, 50).r, 1.0f, 0.01f) << "the circle's middle";
        EXPECT_NEAR(at(150, 50).b, 0.0f, 0.01f);
        // The circle's edge is at y = 50 - 30 = 20 and the stroke of 8 straddles it, covering 16
        // to 24. So 22 lies on the stroke and 12 is clear of it.
        EXPECT_NEAR(at(150, 22).b, 1.0f, 0.05f) << "on the stroke, 4 canvas pixels wide each side of the edge";
        EXPECT_EQ(at(150, 12).a, 0.0f) << "beyond the stroke";
    }
}

TEST(SpriteLibrary, LoadsAtItsDensityFromThenOn) {
    TempDir dir;
    dir.Write("a.json", R"({"size": [40, 20], "shapes": []})");
    dir.Write("b.json", R"({"size": [40, 20], "shapes": []})");
    SpriteLibrary lib(dir.path());
    // Without a density set, one canvas pixel gives one image pixel.
    EXPECT_EQ(lib.Get("a")->image()->width(), 40);
    lib.density(0.5f);
    EXPECT_EQ(lib.Get("b")->image()->width(), 20);
    EXPECT_EQ(lib.Get("a")->image()->width(), 40) << "loaded before: kept as it is";
    // Values that are too small are raised to a floor: 0.01 is stored as 0.25.
    lib.density(0.01f);
    EXPECT_FLOAT_EQ(lib.density(), 0.25f);
}

TEST(VectorSprite, FaultsNameTheFieldAndWhatIsWrong) {
    // The field and message are fragments looked for in the exception text. An empty field matches
    // any text, which suits the invalid JSON row, where no field can be named.
    struct Case {
        const char* json;
        const char* field;
        const char* message;
    };
    // Paths count from zero and go down into nested arrays, as in shapes[0].fill.stops[0][1]. The
    // row with two faulty shapes expects the first of them to be reported.
    const Case cases[] = {
        {R"({"shapes": []})", "field size", "is missing"},
        {R"({"size": [0, 10], "shapes": []})", "field size", "1 to 4096"},
        {R"({"size": [10, 10], "shapes": [{"type": "star"}]})", "field shapes[0].type", "unknown shape \"star\""},
        {R"({"size": [10, 10], "shapes": [{"type": "circle", "center": [5, 5]}]})", "field shapes[0].radius", "is missing"},
        {R"({"size": [10, 10], "shapes": [{}, {"type": "rect", "rect": [0, 0, 4, 4], "fill": "#GG0000"}]})", "field shapes[0].type", "is missing"},
        {R"({"size": [10, 10], "shapes": [{"type": "rect", "rect": [0, 0, 4, 4], "fill": "#GG0000"}]})", "field shapes[0].fill", "is not a colour"},
        {R"({"size": [10, 10], "shapes": [{"type": "rect", "rect": [0, 0, 4]}]})", "field shapes[0].rect", "[x, y, width, height]"},
        {R"({"size": [10, 10], "shapes": [{"type": "line", "points": [[0, 0], [5, 5]], "fill": "#FFFFFF"}]})", "field shapes[0].fill", "no fill"},
        {R"({"size": [10, 10], "shapes": [{"type": "rect", "rect": [0, 0, 4, 4], "fill": {"type": "linear", "from": [0, 0], "to": [0, 4], "stops": [[0, 1]]}}]})",
         "field shapes[0].fill.stops[0][1]", "expected a colour"},
        {R"({"size": [10, 10], "pixelsPerUnit": "many", "shapes": []})", "field pixelsPerUnit", "expected a number"},
        {R"({"size": [10, 10], "shapes": [}})", "", "not valid JSON"},
    };
    for (const Case& c : cases) {
        try {
            VectorSprite::FromText(c.json, "broken", "sprites/broken.json");
            // Reached only when the broken text was accepted; without it a missing exception would
            // let the row pass unnoticed.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const DataError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("sprites/broken.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

TEST(SpriteLibrary, LoadsDescriptionsAndPicturesFromItsFolderOnce) {
    TempDir dir;
    dir.Write("stage/coin.json", R"({"size": [20, 20], "shapes": [{"type": "rect", "rect": [0, 0, 20, 20], "fill": "#00FF00"}]})");
    Image pic(3, 2);
    pic.Fill({0, 0, 1, 1});
    ASSERT_TRUE(pic.SavePng(dir.path() / "photo.png"));
    dir.Write("framed.json", R"({"image": "photo.png", "pixelsPerUnit": 1, "pivot": [0, 0]})");
    SpriteLibrary lib(dir.path());
    SpritePtr coin = lib.Get("stage/coin");
    ASSERT_TRUE(coin);
    EXPECT_NEAR(coin->image()->GetPixel(10, 10).g, 1.0f, 0.01f);
    // Compares the pointers, so an equal sprite loaded a second time would not pass.
    EXPECT_EQ(lib.Get("stage/coin"), coin) << "cached by name";
    SpritePtr photo = lib.Get("photo");
    ASSERT_TRUE(photo);
    // The picture is 3 x 2 pixels, so at 100 pixels a unit it measures 0.03 x 0.02. The
    // description "framed" uses the same picture at 1 pixel a unit and gets 3 x 2.
    EXPECT_EQ(photo->size(), (Vector2{0.03f, 0.02f})) << "a bare PNG is 100 pixels a unit";
    SpritePtr framed = lib.Get("framed");
    ASSERT_TRUE(framed);
    EXPECT_EQ(framed->size(), (Vector2{3.0f, 2.0f}));
    EXPECT_NEAR(framed->image()->GetPixel(1, 1).b, 1.0f, 0.01f);
    // Added in code, it takes the place of the file.
    lib.AddFromJson("stage/coin", R"({"size": [4, 4], "shapes": []})");
    // The file's sprite, 20 pixels wide, was already cached, so the added one must replace the
    // cache entry as well as hide the file.
    EXPECT_EQ(lib.Get("stage/coin")->image()->width(), 4);
}

TEST(SpriteLibrary, MissingBrokenAndEscapingNamesFailOnceAndStayOut) {
    TempDir dir;
    dir.Write("bad.json", R"({"size": [10, 10], "shapes": [{"type": "blob"}]})");
    // The file really exists one level above the library's folder, so the refusal below is about
    // the name leaving the folder and not about a missing file.
    dir.Write("../outside.json", R"({"size": [10, 10], "shapes": []})");
    SpriteLibrary lib(dir.path());
    LogCapture log;
    EXPECT_EQ(lib.Get("nothing"), nullptr);
    EXPECT_EQ(lib.Get("nothing"), nullptr);
    EXPECT_EQ(lib.Get("bad"), nullptr);
    EXPECT_EQ(lib.Get("../outside"), nullptr);
    // Four calls use three names; the second request for "nothing" is answered with null without
    // logging again.
    EXPECT_EQ(log.Lines().size(), 3u) << "one error per name, not per call";
    EXPECT_TRUE(log.HasFragment(LogLevel::Error, "unknown shape \"blob\""));
    // Load reports the fault by throwing, where Get logs it and returns null.
    EXPECT_THROW(lib.Load("../outside"), DataError);
}

TEST(SpriteLibrary, BuiltInsAreAlwaysThere) {
    // No folder is given, so these sprites cannot come from files.
    SpriteLibrary lib;
    for (const char* name : {"White", "Dot", "SoftLine"}) {
        SpritePtr s = lib.Get(name);
        ASSERT_TRUE(s) << name;
        EXPECT_GT(s->image()->width(), 0) << name;
    }
    EXPECT_EQ(lib.Get("White")->image()->GetPixel(1, 1), Color::White());
    EXPECT_LT(lib.Get("Dot")->image()->GetPixel(0, 0).a, 0.05f) << "the dot fades out to its edge";
    lib.Clear();
    EXPECT_TRUE(lib.Get("White"));
}

TEST(Image, PngRoundTripKeepsPixels) {
    TempDir dir;
    Image img(5, 3);
    img.SetPixel(4, 2, {1.0f, 0.5f, 0.0f, 0.5f});
    std::string error;
    // The folder "a" does not exist yet, so SavePng has to create it.
    ASSERT_TRUE(img.SavePng(dir.path() / "a" / "b.png", &error)) << error;
    auto back = Image::LoadPng(dir.path() / "a" / "b.png", &error);
    ASSERT_TRUE(back) << error;
    // The comparison uses 8-bit values because 0.5 has no exact 8-bit form and would not come back
    // as the same float.
    EXPECT_EQ(back->GetPixel(4, 2).A8(), img.GetPixel(4, 2).A8());
    EXPECT_EQ(back->GetPixel(4, 2).G8(), img.GetPixel(4, 2).G8());
    EXPECT_EQ(Image::LoadPng(dir.path() / "none.png", &error), nullptr);
    EXPECT_NE(error.find("none.png"), std::string::npos);
    // The id belongs to the image object, not to its size or pixels: two images alike still
    // differ.
    EXPECT_NE(Image(1, 1).id(), Image(1, 1).id());
}
