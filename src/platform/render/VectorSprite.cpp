/*
 * Turns a JSON sprite description into a Sprite, either by loading a PNG or by rasterising a list
 * of shapes. FromText parses and hands over to FromJson, which checks the general fields, creates
 * the canvas and calls DrawShape for each entry in order. Reader does the checked reading for
 * both: it multiplies lengths and places by the density and throws a DataError with the field's
 * path at the first fault. By the time a VectorPath is built, its coordinates are therefore in
 * raster pixels.
 */
#include "platform/render/VectorSprite.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/DataError.h"
#include "platform/engine/DataFile.h"
#include "platform/render/ShapeRasterizer.h"

namespace Engine {
namespace {

using nlohmann::json;

// Where in the description a reader is, for error messages.
struct Reader {
    // Both strings are held by reference, so a Reader must not outlive the caller's file and name.
    const std::string& file;
    const std::string& name;
    float density = 1.0f;  // canvas pixels are rasterised this many pixels each

    // Being noreturn, it lets the readers below use a value right after their check without an
    // else branch. When there is no file, the sprite's name stands in as the source.
    [[noreturn]] void Fail(const std::string& field, const std::string& message) const {
        throw DataError(file.empty() ? "sprite \"" + name + "\"" : file, name, "", field, message);
    }

    float Number(const json& j, const std::string& field) const {
        if (!j.is_number()) Fail(field, "expected a number");
        auto v = DataFile::Float(j);
        if (!v) Fail(field, "expected a finite number");
        return *v;
    }
    // The fallback is for an absent key only; a present value of the wrong type still fails. `at`
    // already ends in a dot, or is empty at the top level, so "shapes[2]." and "opacity" join into
    // one path.
    float NumberOr(const json& obj, const char* key, float fallback, const std::string& at) const {
        auto it = obj.find(key);
        return it == obj.end() ? fallback : Number(*it, at + key);
    }
    // Unscaled, which suits the pivot because it is a fraction of the canvas. Coordinates go
    // through Place instead.
    Vector2 Point(const json& j, const std::string& field) const {
        if (!j.is_array() || j.size() != 2) Fail(field, "expected [x, y]");
        return {Number(j[0], field + "[0]"), Number(j[1], field + "[1]")};
    }
    // A length or a place on the canvas, in the pixels it is rasterised at.
    float Length(const json& j, const std::string& field) const { return Number(j, field) * density; }
    float LengthOr(const json& obj, const char* key, float fallback, const std::string& at) const {
        // The fallback is scaled too, so callers give it in canvas pixels.
        return NumberOr(obj, key, fallback, at) * density;
    }
    Vector2 Place(const json& j, const std::string& field) const { return Point(j, field) * density; }
    // The count must match exactly; `shape` is just the wording for the error.
    std::vector<float> Numbers(const json& j, size_t count, const std::string& field, const char* shape) const {
        if (!j.is_array() || j.size() != count) Fail(field, std::string("expected ") + shape);
        std::vector<float> out;
        for (size_t i = 0; i < count; ++i) out.push_back(Number(j[i], field + "[" + std::to_string(i) + "]"));
        return out;
    }
    Color ColorOf(const json& j, const std::string& field) const {
        if (!j.is_string()) Fail(field, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        auto c = Color::FromHex(j.get<std::string>());
        if (!c) Fail(field, "\"" + j.get<std::string>() + "\" is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return *c;
    }
    // Returns a reference into obj, so it is valid only as long as that JSON value lives.
    const json& Required(const json& obj, const char* key, const std::string& at) const {
        auto it = obj.find(key);
        if (it == obj.end()) Fail(at + key, "is missing");
        return *it;
    }

    // A string is a solid colour and an object is a gradient. The gradient's geometry is scaled by
    // the density, but stop positions are read as they stand.
    Paint PaintOf(const json& j, const std::string& field) const {
        if (j.is_string()) return Paint::Solid(ColorOf(j, field));
        if (!j.is_object()) Fail(field, "expected a colour or a gradient object");
        std::string type = j.value("type", std::string{});
        // Stops are read before the type is looked at, so a gradient with both wrong reports its
        // stops first.
        const json& stopsJson = Required(j, "stops", field + ".");
        if (!stopsJson.is_array() || stopsJson.empty()) Fail(field + ".stops", "expected a list of [position, colour]");
        std::vector<GradientStop> stops;
        for (size_t i = 0; i < stopsJson.size(); ++i) {
            std::string at = field + ".stops[" + std::to_string(i) + "]";
            const json& s = stopsJson[i];
            if (!s.is_array() || s.size() != 2) Fail(at, "expected [position, colour]");
            stops.push_back({Number(s[0], at + "[0]"), ColorOf(s[1], at + "[1]")});
        }
        if (type == "linear")
            return Paint::Linear(Place(Required(j, "from", field + "."), field + ".from"),
                                 Place(Required(j, "to", field + "."), field + ".to"), std::move(stops));
        if (type == "radial")
            return Paint::Radial(Place(Required(j, "center", field + "."), field + ".center"),
                                 Length(Required(j, "radius", field + "."), field + ".radius"), std::move(stops));
        // A missing type was read as an empty string and ends up here as well.
        Fail(field + ".type", "expected \"linear\" or \"radial\"");
    }

    // The minimum depends on the shape: a polygon needs 3 points, while a line may have just 1.
    std::vector<Vector2> Points(const json& j, const std::string& field, size_t minimum) const {
        if (!j.is_array() || j.size() < minimum)
            Fail(field, "expected a list of at least " + std::to_string(minimum) + " [x, y] points");
        std::vector<Vector2> out;
        for (size_t i = 0; i < j.size(); ++i) out.push_back(Place(j[i], field + "[" + std::to_string(i) + "]"));
        return out;
    }
};

// Works in two stages: the type decides which geometry is read, into `path` for closed shapes or
// `outline` for a line, and then fill and stroke are painted from it. A shape with neither paints
// nothing but is still checked.
void DrawShape(Image& canvas, const json& s, const Reader& r, const std::string& at) {
    if (!s.is_object()) r.Fail(at, "expected a shape object");
    const json& typeJson = r.Required(s, "type", at + ".");
    if (!typeJson.is_string()) r.Fail(at + ".type", "expected a shape name");
    const std::string type = typeJson.get<std::string>();
    // An opacity outside 0..1 is clamped rather than refused.
    const float opacity = std::clamp(r.NumberOr(s, "opacity", 1.0f, at + "."), 0.0f, 1.0f);

    VectorPath path;
    bool closed = true;
    std::vector<Vector2> outline;  // for strokes of open lines
    if (type == "rect" || type == "roundedRect") {
        auto v = r.Numbers(r.Required(s, "rect", at + "."), 4, at + ".rect", "[x, y, width, height]");
        // Position and size scale together: [0, 0, 128, 64] at density 0.5 becomes [0, 0, 64, 32].
        for (float& n : v) n *= r.density;
        // A plain rect passes radius 0, which AddRoundedRect turns into four sharp corners; a
        // "radius" given on it is not read.
        float radius = type == "roundedRect" ? r.LengthOr(s, "radius", 0.0f, at + ".") : 0.0f;
        path.AddRoundedRect(v[0], v[1], v[2], v[3], radius);
    } else if (type == "circle") {
        Vector2 c = r.Place(r.Required(s, "center", at + "."), at + ".center");
        path.AddCircle(c, r.Length(r.Required(s, "radius", at + "."), at + ".radius"));
    } else if (type == "ellipse") {
        Vector2 c = r.Place(r.Required(s, "center", at + "."), at + ".center");
        Vector2 radii = r.Place(r.Required(s, "radii", at + "."), at + ".radii");
        path.AddEllipse(c, radii.x, radii.y);
    } else if (type == "polygon") {
        path.AddPolygon(r.Points(r.Required(s, "points", at + "."), at + ".points", 3));
    } else if (type == "line") {
        // One point is enough because Stroke makes a dot of it with a round or square cap.
        outline = r.Points(r.Required(s, "points", at + "."), at + ".points", 1);
        closed = false;
        if (auto it = s.find("closed"); it != s.end()) {
            if (!it->is_boolean()) r.Fail(at + ".closed", "expected true or false");
            closed = it->get<bool>();
        }
        // A line leaves `path` empty, so a fill would silently paint nothing; it is reported
        // instead.
        if (s.contains("fill")) r.Fail(at + ".fill", "a line has no fill: give it a \"stroke\" colour");
        if (!s.contains("stroke")) r.Fail(at + ".stroke", "is missing (the line's colour)");
    } else {
        r.Fail(at + ".type", "unknown shape \"" + type + "\"; one of rect, roundedRect, circle, ellipse, polygon, line");
    }

    // The fill goes first, so the stroke covers the edge of the fill with its inner half.
    if (auto it = s.find("fill"); it != s.end()) ShapeRasterizer::Fill(canvas, path, r.PaintOf(*it, at + ".fill"), opacity);
    if (auto it = s.find("stroke"); it != s.end()) {
        Paint paint = r.PaintOf(*it, at + ".stroke");
        // Read unscaled so that the check applies to the width as written; the density comes in
        // afterwards, for the default of 1 as well.
        float width = r.NumberOr(s, "strokeWidth", 1.0f, at + ".");
        if (width <= 0) r.Fail(at + ".strokeWidth", "must be above 0");
        width *= r.density;
        LineCap cap = LineCap::Round;
        if (auto c = s.find("cap"); c != s.end()) {
            // A cap that isn't a string becomes empty and falls through to the error. The cap is
            // checked on every stroked shape, though only a line passes it on.
            std::string name = c->is_string() ? c->get<std::string>() : "";
            if (name == "butt") cap = LineCap::Butt;
            else if (name == "square") cap = LineCap::Square;
            else if (name != "round") r.Fail(at + ".cap", "expected \"round\", \"butt\" or \"square\"");
        }
        VectorPath band = type == "line" ? VectorPath::Stroke(outline, width, closed, cap) : VectorPath::StrokeOutline(path, width);
        // The whole band is filled in one call, so its overlapping quads and discs count as a
        // single area under one paint and opacity.
        ShapeRasterizer::Fill(canvas, band, paint, opacity);
    }
}

}  // namespace

std::shared_ptr<Sprite> VectorSprite::FromJson(const json& d, const std::string& name, const std::string& file,
                                               const std::filesystem::path& baseDir, float density) {
    // A density that is zero, negative or not finite falls back to 1.
    Reader r{file, name, std::isfinite(density) && density > 0.0f ? density : 1.0f};
    if (!d.is_object()) r.Fail("", "a sprite description is a JSON object");
    float ppu = r.NumberOr(d, "pixelsPerUnit", 100.0f, "");
    if (ppu <= 0) r.Fail("pixelsPerUnit", "must be above 0");
    Vector2 pivot{0.5f, 0.5f};
    if (auto it = d.find("pivot"); it != d.end()) pivot = r.Point(*it, "pivot");
    SpriteBorder border;
    if (auto it = d.find("border"); it != d.end()) {
        auto v = r.Numbers(*it, 4, "border", "[left, bottom, right, top]");
        border = {v[0], v[1], v[2], v[3]};
    }

    if (auto it = d.find("image"); it != d.end()) {
        if (!it->is_string()) r.Fail("image", "expected a file name");
        if (d.contains("shapes")) r.Fail("shapes", "a sprite is either an \"image\" or \"shapes\", not both");
        // The picture route returns before any scaling: pixels per unit and border stay as
        // written, and density has no effect.
        std::filesystem::path path = baseDir / it->get<std::string>();
        std::string error;
        auto image = Image::LoadPng(path, &error);
        if (!image) r.Fail("image", error);
        return std::make_shared<Sprite>(name, image, ppu, pivot, RectF{}, border);
    }

    auto size = r.Numbers(r.Required(d, "size", ""), 2, "size", "[width, height] in pixels");
    // The rounded sides are what gets checked and used: 0.4 becomes 0 and is refused, 0.6 becomes
    // 1.
    int w = static_cast<int>(std::lround(size[0])), h = static_cast<int>(std::lround(size[1]));
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) r.Fail("size", "each side must be 1 to 4096 pixels");
    const json& shapes = r.Required(d, "shapes", "");
    if (!shapes.is_array()) r.Fail("shapes", "expected a list of shapes");
    // At another density the canvas, the units and the slicing border scale together, so
    // the sprite has the same size in the world and on a canvas.
    const float k = r.density;
    // At least one pixel is kept, as a side of 1 at density 0.25 would otherwise round to 0.
    const int cw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * k)));
    const int ch = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * k)));
    auto canvas = std::make_shared<Image>(cw, ch);
    for (size_t i = 0; i < shapes.size(); ++i) DrawShape(*canvas, shapes[i], r, "shapes[" + std::to_string(i) + "]");
    // Taken from the rounded canvas rather than from k, so rounding doesn't change the world size.
    // A width of 101 at density 0.5 gives 51 pixels and kx of about 0.505; 100 pixels per unit
    // become about 50.5, and 51 / 50.5 is still 1.01 units.
    const float kx = static_cast<float>(cw) / static_cast<float>(w), ky = static_cast<float>(ch) / static_cast<float>(h);
    // Left and right follow the horizontal factor, bottom and top the vertical one, since rounding
    // can make the two differ.
    border = {border.left * kx, border.bottom * ky, border.right * kx, border.top * ky};
    return std::make_shared<Sprite>(name, canvas, ppu * kx, pivot, RectF{}, border);
}

std::shared_ptr<Sprite> VectorSprite::FromText(std::string_view text, const std::string& name, const std::string& file,
                                               const std::filesystem::path& baseDir, float density) {
    return FromJson(DataFile::Parse(text, file.empty() ? "sprite \"" + name + "\"" : file), name, file, baseDir, density);
}

}  // namespace Engine
