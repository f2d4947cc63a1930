/*
 * Builds a SkeletonData from JSON: a rig text with bones, slots, attachments and animations, plus
 * an optional second document with team palettes and styles. Read drives Builder through rig,
 * skins, animations and then skin building; animations check attachment names gathered from both
 * documents, so they come after them. Attachments are first kept as pointers into the parsed JSON
 * and become shapes when a palette is applied to a copy. Reader does the type and range checks and
 * passes a dotted path along, so a failed check ends the load with a DataError that names the file
 * and field.
 */
#include "platform/anim/skeleton/SkeletonDataReader.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/DataError.h"
#include "platform/engine/DataFile.h"
#include "platform/engine/Mathf.h"

namespace Engine {
namespace {

using nlohmann::json;
using Palette = std::map<std::string, Color, std::less<>>;

// An empty path stands for the document root and gets no leading dot: Key("", "bones") is "bones",
// while Key("bones[2]", "x") is "bones[2].x".
std::string Key(const std::string& at, const std::string& key) { return at.empty() ? key : at + "." + key; }
std::string Index(const std::string& at, size_t i) { return at + "[" + std::to_string(i) + "]"; }

// Where in which file a reader is, for error messages.
struct Reader {
    // Looked up when Fail throws, not earlier, so Read can still fill in the name after the reader
    // is constructed, as long as that happens before the first check.
    std::string file;

    // It must never return: callers dereference a pointer or optional right after the check that
    // calls it, and PaintOf ends in a Fail with no return value behind it.
    [[noreturn]] void Fail(const std::string& field, const std::string& message) const {
        throw DataError(file, "", "", field, message);
    }

    void Object(const json& j, const std::string& at) const {
        if (!j.is_object()) Fail(at, "expected an object");
    }
    // Rejects a misspelt key instead of silently falling back to a default. It also checks that
    // obj is an object, so callers need no separate Object call. The message lists the accepted
    // keys, joined as "x, y, rotation".
    void Keys(const json& obj, const std::string& at, std::initializer_list<const char*> known) const {
        Object(obj, at);
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (ok) continue;
            std::string list;
            for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
            Fail(Key(at, it.key()), "unknown key; known: " + list);
        }
    }
    // Returns a pointer into obj, not a copy, so it is valid only while that document lives
    // unchanged. A key that is present with the value null is still found; nullptr means the key
    // is absent.
    const json* Find(const json& obj, const char* key) const {
        auto it = obj.find(key);
        return it == obj.end() ? nullptr : &*it;
    }
    const json& Required(const json& obj, const char* key, const std::string& at) const {
        const json* j = Find(obj, key);
        if (!j) Fail(Key(at, key), "is missing");
        return *j;
    }
    // Two separate failures: a value of another JSON type, and a number for which DataFile::Float
    // gives no result, which is reported as not finite.
    float Number(const json& j, const std::string& field) const {
        if (!j.is_number()) Fail(field, "expected a number");
        auto v = DataFile::Float(j);
        if (!v) Fail(field, "expected a finite number");
        return *v;
    }
    // The fallback covers an absent key only. A key holding null or a text goes through Number and
    // fails.
    float NumberOr(const json& obj, const char* key, float fallback, const std::string& at) const {
        const json* j = Find(obj, key);
        return j ? Number(*j, Key(at, key)) : fallback;
    }
    // The key is required, and 0 is refused along with negative values.
    float Positive(const json& obj, const char* key, const std::string& at) const {
        float v = Number(Required(obj, key, at), Key(at, key));
        if (v <= 0.0f) Fail(Key(at, key), "must be above 0");
        return v;
    }
    std::string String(const json& j, const std::string& field) const {
        if (!j.is_string()) Fail(field, "expected a text");
        return j.get<std::string>();
    }
    Vector2 Point(const json& j, const std::string& field) const {
        if (!j.is_array() || j.size() != 2) Fail(field, "expected [x, y]");
        return {Number(j[0], Index(field, 0)), Number(j[1], Index(field, 1))};
    }
    // The type is tested before the size, so an object with enough members does not pass as a
    // list. Each point is then checked under its own index, which lets the message name the exact
    // coordinate, such as "points[2][1]".
    std::vector<Vector2> Points(const json& j, const std::string& field, size_t minimum) const {
        if (!j.is_array() || j.size() < minimum)
            Fail(field, "expected a list of at least " + std::to_string(minimum) + " [x, y] points");
        std::vector<Vector2> out;
        for (size_t i = 0; i < j.size(); ++i) out.push_back(Point(j[i], Index(field, i)));
        return out;
    }
    Color ColorOf(const json& j, const std::string& field) const {
        if (!j.is_string()) Fail(field, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        auto c = Color::FromHex(j.get<std::string>());
        if (!c) Fail(field, "\"" + j.get<std::string>() + "\" is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return *c;
    }
    // Names are stored without the "$" that refers to them. Each value must itself be a colour, as
    // no lookup of other palette entries happens here.
    Palette PaletteOf(const json& j, const std::string& at) const {
        Object(j, at);
        Palette p;
        for (auto it = j.begin(); it != j.end(); ++it) p[it.key()] = ColorOf(it.value(), Key(at, it.key()));
        return p;
    }
    CurveType Curve(const json& j, const std::string& field) const {
        if (!j.is_string()) Fail(field, "expected a curve name");
        auto c = CurveFromName(j.get<std::string>());
        if (!c) Fail(field, "unknown curve \"" + j.get<std::string>() + "\"; one of linear, stepped, smooth, in, out");
        return *c;
    }

    // Accepts two forms: a text is a solid colour, an object is a gradient. Any "$name" must
    // already have been replaced by a hex colour, which AddSkin does through Substitute before the
    // shapes are read.
    Paint PaintOf(const json& j, const std::string& field) const {
        if (j.is_string()) return Paint::Solid(ColorOf(j, field));
        if (!j.is_object()) Fail(field, "expected a colour or a gradient object");
        // The type and the stops are read before the keys are checked, because the set of allowed
        // keys depends on the type. A gradient without a type is therefore reported as that, not
        // as having an unknown key.
        std::string type = String(Required(j, "type", field), Key(field, "type"));
        const json& stopsJson = Required(j, "stops", field);
        if (!stopsJson.is_array() || stopsJson.empty()) Fail(Key(field, "stops"), "expected a list of [position, colour]");
        std::vector<GradientStop> stops;
        for (size_t i = 0; i < stopsJson.size(); ++i) {
            std::string at = Index(Key(field, "stops"), i);
            const json& s = stopsJson[i];
            if (!s.is_array() || s.size() != 2) Fail(at, "expected [position, colour]");
            // Each stop is a pair such as [0.5, "#FF0000"]; the stops keep the order in which they
            // are written.
            stops.push_back({Number(s[0], Index(at, 0)), ColorOf(s[1], Index(at, 1))});
        }
        if (type == "linear") {
            Keys(j, field, {"type", "from", "to", "stops"});
            return Paint::Linear(Point(Required(j, "from", field), Key(field, "from")), Point(Required(j, "to", field), Key(field, "to")),
                                 std::move(stops));
        }
        if (type == "radial") {
            Keys(j, field, {"type", "center", "radius", "stops"});
            return Paint::Radial(Point(Required(j, "center", field), Key(field, "center")), Positive(j, "radius", field),
                                 std::move(stops));
        }
        Fail(Key(field, "type"), "expected \"linear\" or \"radial\"");
    }

    // The stroke of a line or an open arc: its width, cap and colour.
    AttachmentShape Band(const json& s, const std::string& at, AttachmentShape out) const {
        // The stroke width of a band goes into width, under the key "width", while the outline of
        // a filled shape uses strokeWidth. The two are not interchangeable in AttachmentShape.
        out.width = Positive(s, "width", at);
        if (const json* c = Find(s, "cap")) {
            std::string name = String(*c, Key(at, "cap"));
            if (name == "round") out.cap = LineCap::Round;
            else if (name == "butt") out.cap = LineCap::Butt;
            else if (name == "square") out.cap = LineCap::Square;
            else Fail(Key(at, "cap"), "expected \"round\", \"butt\" or \"square\"");
        }
        out.hasStroke = true;
        out.stroke = PaintOf(Required(s, "stroke", at), Key(at, "stroke"));
        // Opacity is the one value here that is clamped instead of refused: 1.5 becomes 1 and -0.2
        // becomes 0. A missing key means fully opaque.
        out.opacity = std::clamp(NumberOr(s, "opacity", 1.0f, at), 0.0f, 1.0f);
        return out;
    }

    // Picks the branch by "type", and each branch checks its own key list, so a key that suits one
    // shape is an error on another. Lines and arcs without a fill leave early through Band; the
    // rest fall through to the shared fill, stroke and opacity code at the end. A new shape type
    // needs its own Keys call and a place in the unknown-shape message.
    AttachmentShape Shape(const json& s, const std::string& at) const {
        Object(s, at);
        AttachmentShape out;
        const std::string type = String(Required(s, "type", at), Key(at, "type"));
        using K = AttachmentShape::Kind;
        if (type == "circle") {
            Keys(s, at, {"type", "center", "radius", "fill", "stroke", "strokeWidth", "opacity"});
            out.kind = K::Circle;
            out.points = {Point(Required(s, "center", at), Key(at, "center"))};
            out.radius = Positive(s, "radius", at);
        } else if (type == "ellipse") {
            Keys(s, at, {"type", "center", "radii", "rotation", "fill", "stroke", "strokeWidth", "opacity"});
            out.kind = K::Ellipse;
            out.points = {Point(Required(s, "center", at), Key(at, "center"))};
            out.radii = Point(Required(s, "radii", at), Key(at, "radii"));
            if (out.radii.x <= 0 || out.radii.y <= 0) Fail(Key(at, "radii"), "both radii must be above 0");
            out.rotation = NumberOr(s, "rotation", 0.0f, at);
        } else if (type == "capsule") {
            Keys(s, at, {"type", "from", "to", "width", "fill", "stroke", "strokeWidth", "opacity"});
            out.kind = K::Capsule;
            out.points = {Point(Required(s, "from", at), Key(at, "from")), Point(Required(s, "to", at), Key(at, "to"))};
            out.width = Positive(s, "width", at);
        } else if (type == "polygon") {
            Keys(s, at, {"type", "points", "fill", "stroke", "strokeWidth", "opacity"});
            out.kind = K::Polygon;
            out.points = Points(Required(s, "points", at), Key(at, "points"), 3);
        } else if (type == "roundedRect") {
            Keys(s, at, {"type", "rect", "radius", "fill", "stroke", "strokeWidth", "opacity"});
            out.kind = K::RoundedRect;
            const json& r = Required(s, "rect", at);
            if (!r.is_array() || r.size() != 4) Fail(Key(at, "rect"), "expected [x, y, width, height]");
            float v[4];
            for (size_t i = 0; i < 4; ++i) v[i] = Number(r[i], Index(Key(at, "rect"), i));
            if (v[2] <= 0 || v[3] <= 0) Fail(Key(at, "rect"), "width and height must be above 0");
            // Stored as two opposite corners, not as corner and size: [10, 20, 30, 40] becomes
            // (10, 20) and (40, 60). The check above makes the second corner larger on both axes.
            out.points = {{v[0], v[1]}, {v[0] + v[2], v[1] + v[3]}};
            out.radius = NumberOr(s, "radius", 0.0f, at);
        } else if (type == "line") {
            Keys(s, at, {"type", "points", "width", "cap", "closed", "stroke", "opacity"});
            out.kind = K::Line;
            // A single point is enough for a line, whereas a polygon needs three.
            out.points = Points(Required(s, "points", at), Key(at, "points"), 1);
            if (const json* c = Find(s, "closed")) {
                if (!c->is_boolean()) Fail(Key(at, "closed"), "expected true or false");
                out.closed = c->get<bool>();
            }
            return Band(s, at, out);
        } else if (type == "arc") {
            out.kind = K::Arc;
            out.points = {Point(Required(s, "center", at), Key(at, "center"))};
            // "radii" is looked at first, and "radius" is required only when it is absent. A
            // "radius" of 5 is stored as radii (5, 5), so an arc always carries two radii.
            if (const json* r = Find(s, "radii")) {
                out.radii = Point(*r, Key(at, "radii"));
                if (out.radii.x <= 0 || out.radii.y <= 0) Fail(Key(at, "radii"), "both radii must be above 0");
            } else {
                float r1 = Positive(s, "radius", at);
                out.radii = {r1, r1};
            }
            // Both angles are kept as written, with no conversion and no ordering: "from" may be
            // larger than "to".
            out.startAngle = Number(Required(s, "from", at), Key(at, "from"));
            out.endAngle = Number(Required(s, "to", at), Key(at, "to"));
            // With a fill it is the closed piece between the arc and its chord; without,
            // a stroke along the arc.
            if (!Find(s, "fill")) {
                // The key list is chosen here because it depends on the fill: "width" and "cap"
                // belong to the stroked arc, "strokeWidth" to the filled one. Mixing them is
                // reported as an unknown key.
                Keys(s, at, {"type", "center", "radius", "radii", "from", "to", "width", "cap", "stroke", "opacity"});
                return Band(s, at, out);
            }
            Keys(s, at, {"type", "center", "radius", "radii", "from", "to", "fill", "stroke", "strokeWidth", "opacity"});
        } else {
            Fail(Key(at, "type"), "unknown shape \"" + type + "\"; one of circle, ellipse, capsule, polygon, roundedRect, line, arc");
        }
        // Reached by the closed shapes and the filled arc. Fill and stroke are both optional on
        // their own, but a later check asks for at least one of them.
        if (const json* f = Find(s, "fill")) {
            out.hasFill = true;
            out.fill = PaintOf(*f, Key(at, "fill"));
        }
        if (const json* st = Find(s, "stroke")) {
            out.hasStroke = true;
            out.stroke = PaintOf(*st, Key(at, "stroke"));
            // A stroke must come with a width above 0; there is no default. The branch below
            // covers the reverse case, a width without a colour.
            out.strokeWidth = Positive(s, "strokeWidth", at);
        } else if (Find(s, "strokeWidth")) {
            Fail(Key(at, "strokeWidth"), "has no \"stroke\" colour to go with it");
        }
        if (!out.hasFill && !out.hasStroke) Fail(at, "paints nothing: give it a \"fill\" or a \"stroke\"");
        out.opacity = std::clamp(NumberOr(s, "opacity", 1.0f, at), 0.0f, 1.0f);
        return out;
    }

    // Reads one attachment whose colours are already plain hex and makes the shared object that
    // skins refer to. Shape mistakes in a rig or skins document come to light here, so they are
    // reported while the skins are built and not when the document is first walked.
    std::shared_ptr<SkeletonAttachment> Attachment(const json& a, const std::string& name, const std::string& at,
                                                   float ppu) const {
        Keys(a, at, {"x", "y", "rotation", "scaleX", "scaleY", "outline", "outlineColor", "shapes"});
        float x = NumberOr(a, "x", 0.0f, at), y = NumberOr(a, "y", 0.0f, at);
        float rot = NumberOr(a, "rotation", 0.0f, at) * Mathf::Deg2Rad;
        float sx = NumberOr(a, "scaleX", 1.0f, at), sy = NumberOr(a, "scaleY", 1.0f, at);
        // Made of the origin, the rotated x axis scaled by sx and the rotated y axis scaled by sy.
        // With rotation 90, scaleX 2 and scaleY 1 the axes become about (0, 2) and (-1, 0), a
        // counter-clockwise turn where y points up. The scale applies before the rotation.
        Affine2D placement{{x, y}, {std::cos(rot) * sx, std::sin(rot) * sx}, {-std::sin(rot) * sy, std::cos(rot) * sy}};
        float outline = NumberOr(a, "outline", 0.0f, at);
        if (outline < 0.0f) Fail(Key(at, "outline"), "must not be below 0");
        Color outlineColor = Color::Black();
        // The colour is required only when the outline is wider than 0. Without an outline, black
        // is passed on as a filler.
        if (const json* c = Find(a, "outlineColor")) outlineColor = ColorOf(*c, Key(at, "outlineColor"));
        else if (outline > 0.0f) Fail(Key(at, "outlineColor"), "is missing (the outline's colour)");
        const json& shapesJson = Required(a, "shapes", at);
        if (!shapesJson.is_array() || shapesJson.empty()) Fail(Key(at, "shapes"), "expected a list of shapes");
        std::vector<AttachmentShape> shapes;
        for (size_t i = 0; i < shapesJson.size(); ++i) shapes.push_back(Shape(shapesJson[i], Index(Key(at, "shapes"), i)));
        return std::make_shared<SkeletonAttachment>(name, std::move(shapes), placement, outline, outlineColor, ppu);
    }
};

// Replaces every "$name" text by that palette colour.
void Substitute(json& j, const Palette& palette, const Reader& r, const std::string& at, const std::string& skin) {
    // Rewrites j in place, so callers must hand in a copy, as AddSkin does; the original is needed
    // again for the next skin. Values are replaced at any depth, object keys are not. Any text
    // starting with "$" counts as a reference, whatever field it stands in.
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s.empty() || s[0] != '$') return;
        // The string_view skips the "$" without building a new string; the map accepts it because
        // Palette compares with std::less<>.
        auto it = palette.find(std::string_view(s).substr(1));
        if (it == palette.end()) r.Fail(at, "no colour \"" + s + "\" in the palette of skin \"" + skin + "\"");
        // This overwrites the text that s refers to, so s must not be used after it.
        j = it->second.ToHex();
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) Substitute(it.value(), palette, r, Key(at, it.key()), skin);
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) Substitute(j[i], palette, r, Index(at, i), skin);
    }
}

// DataFile::Parse is given no file name, and its error is thrown again through the reader so that
// it carries the name of the document being read.
json Parse(std::string_view text, const Reader& r) {
    try {
        return DataFile::Parse(text, "");
    } catch (const DataError& e) {
        r.Fail("", e.message());
    }
}

std::string ReadWholeFile(const std::filesystem::path& path, const std::string& label) {
    return DataFile::ReadText(path, label);
}

// The palette names ("$body" as "body") a piece of data refers to.
void CollectRefs(const json& j, std::set<std::string>& out) {
    // Must recognise the same references as Substitute. If it missed one, that colour would be
    // absent from the sharing key in AddSkin, and skins with different colours would end up with
    // the same attachment. The set drops duplicates and gives a fixed order.
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (!s.empty() && s[0] == '$') out.insert(s.substr(1));
    } else if (j.is_structured()) {
        for (const auto& v : j) CollectRefs(v, out);
    }
}

// An attachment as written, with where it is written, before a skin colours it.
struct RawAttachment {
    int slot;
    std::string name;
    // Points into the parsed document. That document and the reader below must stay alive and
    // unchanged until BuildSkins has finished, which is why Read holds both in its own scope.
    const json* value;
    const Reader* reader;
    std::string at;
    std::vector<std::string> refs;  // the palette colours it uses
};

}  // namespace

// Fills one SkeletonData step by step. Rig comes first, as the other steps look up its bones and
// slots; Skins, if there is such a document, comes before Animations and BuildSkins. It keeps the
// palettes, styles and raw attachments between the calls.
class SkeletonDataReader::Builder {
public:
    Builder(SkeletonData& data, const Reader& rig) : mData(data), mRig(rig) {}

    void Rig(const json& root) {
        mRig.Keys(root, "", {"pixelsPerUnit", "viewBox", "skins", "palette", "bones", "slots", "attachments", "animations"});
        if (const json* p = mRig.Find(root, "pixelsPerUnit")) {
            float ppu = mRig.Number(*p, "pixelsPerUnit");
            // Both limits are allowed. Without the key, the value SkeletonData starts with stays
            // in place.
            if (ppu < 16.0f || ppu > 1024.0f) mRig.Fail("pixelsPerUnit", "must be 16 to 1024");
            mData.mPixelsPerUnit = ppu;
        }
        if (const json* v = mRig.Find(root, "viewBox")) {
            if (!v->is_array() || v->size() != 4) mRig.Fail("viewBox", "expected [xMin, yMin, xMax, yMax]");
            float b[4];
            for (size_t i = 0; i < 4; ++i) b[i] = mRig.Number((*v)[i], Index("viewBox", i));
            if (b[2] <= b[0] || b[3] <= b[1]) mRig.Fail("viewBox", "max must be above min");
            mData.mViewBox = {b[0], b[1], b[2], b[3]};
        }
        if (const json* p = mRig.Find(root, "palette")) mRigPalette = mRig.PaletteOf(*p, "palette");
        // The order matters: a slot names its bone and an attachment is listed under its slot, and
        // both lookups search what has been stored so far.
        Bones(mRig.Required(root, "bones", ""));
        Slots(mRig.Required(root, "slots", ""));
        if (const json* a = mRig.Find(root, "attachments")) Attachments(*a, "attachments", mRig, mRigAttachments);
    }

    // Teams are read before styles because a style's "variants" are checked against the team
    // names. The attachments are only recorded here; they are coloured later, once for each pair
    // of style and team.
    void Skins(const json& root, const Reader& r) {
        r.Keys(root, "", {"teams", "styles"});
        const json& teams = r.Required(root, "teams", "");
        r.Object(teams, "teams");
        if (teams.empty()) r.Fail("teams", "needs at least one team");
        // The JSON library walks object keys in sorted order, so teams, and with them the skins,
        // follow the alphabet and not the order in the document.
        for (auto it = teams.begin(); it != teams.end(); ++it)
            mTeams.emplace_back(it.key(), r.PaletteOf(it.value(), Key("teams", it.key())));
        const json& styles = r.Required(root, "styles", "");
        if (!styles.is_array()) r.Fail("styles", "expected a list of styles");
        std::set<int> ids;
        for (size_t i = 0; i < styles.size(); ++i) {
            const std::string at = Index("styles", i);
            const json& s = styles[i];
            r.Keys(s, at, {"id", "name", "colors", "variants", "attachments"});
            Style style;
            const json& id = r.Required(s, "id", at);
            if (!id.is_number_integer() || id.get<int>() < 0) r.Fail(Key(at, "id"), "expected a whole number from 0");
            style.id = id.get<int>();
            // Ids have to be unique because they form the skin name: two styles with id 3 would
            // both produce "3_red".
            if (!ids.insert(style.id).second) r.Fail(Key(at, "id"), "another style has id " + std::to_string(style.id));
            if (const json* n = r.Find(s, "name")) style.name = r.String(*n, Key(at, "name"));
            if (const json* c = r.Find(s, "colors")) style.colors = r.PaletteOf(*c, Key(at, "colors"));
            if (const json* v = r.Find(s, "variants")) {
                r.Object(*v, Key(at, "variants"));
                for (auto it = v->begin(); it != v->end(); ++it) {
                    bool known = false;
                    for (auto& [team, p] : mTeams) known = known || team == it.key();
                    if (!known) r.Fail(Key(Key(at, "variants"), it.key()), "no team of that name");
                    style.variants[it.key()] = r.PaletteOf(it.value(), Key(Key(at, "variants"), it.key()));
                }
            }
            // The style's attachments go into its own list, with this document's reader, so they
            // are applied to the skins of this style alone and their errors name the skins
            // document.
            if (const json* a = r.Find(s, "attachments")) Attachments(*a, Key(at, "attachments"), r, style.attachments);
            mStyles.push_back(std::move(style));
        }
    }

    // Colours the attachments of every skin (sharing equal ones) and registers them.
    void BuildSkins() {
        // The default skin takes the rig palette alone. Every colour the rig's attachments refer
        // to must therefore be in that palette, even if all teams supply it too, or the load fails
        // here.
        AddSkin("default", mRigPalette, nullptr);
        for (const Style& s : mStyles)
            for (const auto& [team, teamPalette] : mTeams) {
                // Colours are layered from general to specific, with a later layer winning: rig
                // palette, team, style, then the style's variant for this team. If "body" is set
                // by the team and again by the variant, the variant's colour is used.
                Palette p = mRigPalette;
                for (auto& [k, c] : teamPalette) p[k] = c;
                for (auto& [k, c] : s.colors) p[k] = c;
                if (auto v = s.variants.find(team); v != s.variants.end())
                    for (auto& [k, c] : v->second) p[k] = c;
                // Skins are named by style id and team, such as "0_red". Two styles and three
                // teams give six skins, plus the default one.
                AddSkin(std::to_string(s.id) + "_" + team, p, &s);
            }
    }

    void Animations(const json& all) {
        mRig.Object(all, "animations");
        for (auto it = all.begin(); it != all.end(); ++it) {
            auto clip = Animation(it.value(), it.key(), Key("animations", it.key()));
            // The index is the size before the clip is added, so this line must stay ahead of the
            // push_back or each name would point one clip too far.
            mData.mClipIndex[it.key()] = mData.mClips.size();
            mData.mClips.push_back(std::move(clip));
        }
    }

private:
    struct Style {
        int id = 0;
        std::string name;
        Palette colors;
        std::map<std::string, Palette> variants;
        std::vector<RawAttachment> attachments;
    };

    // The position in the list is the bone's index. FindBone sees just the bones added so far, so
    // a parent always has a smaller index than its child. That rules out cycles and lets a single
    // forward pass handle parents first.
    void Bones(const json& bones) {
        if (!bones.is_array() || bones.empty()) mRig.Fail("bones", "expected a list of at least one bone");
        for (size_t i = 0; i < bones.size(); ++i) {
            const std::string at = Index("bones", i);
            const json& b = bones[i];
            mRig.Keys(b, at, {"name", "parent", "length", "x", "y", "rotation", "scaleX", "scaleY"});
            SkeletonData::BoneData d;
            d.name = mRig.String(mRig.Required(b, "name", at), Key(at, "name"));
            if (d.name.empty()) mRig.Fail(Key(at, "name"), "must not be empty");
            if (mData.FindBone(d.name) >= 0) mRig.Fail(Key(at, "name"), "another bone is named \"" + d.name + "\"");
            d.index = static_cast<int>(i);
            if (const json* p = mRig.Find(b, "parent")) {
                if (i == 0) mRig.Fail(Key(at, "parent"), "the first bone is the root and has no parent");
                std::string parent = mRig.String(*p, Key(at, "parent"));
                d.parent = mData.FindBone(parent);
                if (d.parent < 0) mRig.Fail(Key(at, "parent"), "no bone named \"" + parent + "\" before this one");
            } else if (i > 0) {
                mRig.Fail(Key(at, "parent"), "is missing (only the first bone is a root)");
            }
            d.length = mRig.NumberOr(b, "length", 0.0f, at);
            d.setup = {mRig.NumberOr(b, "x", 0.0f, at), mRig.NumberOr(b, "y", 0.0f, at), mRig.NumberOr(b, "rotation", 0.0f, at),
                       mRig.NumberOr(b, "scaleX", 1.0f, at), mRig.NumberOr(b, "scaleY", 1.0f, at)};
            // The two lists grow together, so a bone's index is valid in both.
            mData.mBones.push_back(d);
            mData.mSetupPoses.push_back(d.setup);
        }
    }

    void Slots(const json& slots) {
        if (!slots.is_array()) mRig.Fail("slots", "expected a list of slots");
        for (size_t i = 0; i < slots.size(); ++i) {
            const std::string at = Index("slots", i);
            const json& s = slots[i];
            mRig.Keys(s, at, {"name", "bone", "attachment", "color", "outline"});
            SkeletonData::SlotData d;
            d.name = mRig.String(mRig.Required(s, "name", at), Key(at, "name"));
            if (d.name.empty()) mRig.Fail(Key(at, "name"), "must not be empty");
            if (mData.FindSlot(d.name) >= 0) mRig.Fail(Key(at, "name"), "another slot is named \"" + d.name + "\"");
            d.index = static_cast<int>(i);
            std::string bone = mRig.String(mRig.Required(s, "bone", at), Key(at, "bone"));
            d.bone = mData.FindBone(bone);
            if (d.bone < 0) mRig.Fail(Key(at, "bone"), "no bone named \"" + bone + "\"");
            // A null attachment counts the same as a missing key: the slot starts without one.
            if (const json* a = mRig.Find(s, "attachment"); a && !a->is_null()) d.attachment = mRig.String(*a, Key(at, "attachment"));
            if (const json* c = mRig.Find(s, "color")) d.color = mRig.ColorOf(*c, Key(at, "color"));
            if (const json* o = mRig.Find(s, "outline")) d.outlineGroup = mRig.String(*o, Key(at, "outline"));
            mData.mSlots.push_back(d);
        }
    }

    // Walks slot name, then attachment name, and records each entry without interpreting its
    // shapes. It serves both the rig and the styles, so the reader and the output list are passed
    // in. Slots must already be loaded.
    void Attachments(const json& bySlot, const std::string& at, const Reader& r, std::vector<RawAttachment>& out) {
        r.Object(bySlot, at);
        for (auto s = bySlot.begin(); s != bySlot.end(); ++s) {
            const std::string slotAt = Key(at, s.key());
            int slot = mData.FindSlot(s.key());
            if (slot < 0) r.Fail(slotAt, "no slot named \"" + s.key() + "\"");
            r.Object(s.value(), slotAt);
            for (auto a = s.value().begin(); a != s.value().end(); ++a) {
                r.Object(a.value(), Key(slotAt, a.key()));
                std::set<std::string> refs;
                CollectRefs(a.value(), refs);
                out.push_back({slot, a.key(), &a.value(), &r, Key(slotAt, a.key()), {refs.begin(), refs.end()}});
                // Names from the rig and from every style land in one set, so an animation may
                // show an attachment that only some skins have.
                mAttachmentNames.insert({slot, a.key()});
            }
        }
    }

    void AddSkin(const std::string& name, const Palette& palette, const Style* style) {
        auto skin = std::make_unique<SkeletonSkin>(name, mData.mSlots.size());
        // Skins that colour an attachment alike share one: the key is the attachment as
        // written and the colours it takes from the palette.
        auto add = [&](const RawAttachment& raw) {
            // The address of the raw JSON stands for the attachment, followed by the hex of each
            // colour it uses, as in "address|hex|hex". Colours it does not use stay out, so two
            // teams that differ only in an unused colour share one object. Substitute inserts the
            // same hex text, so equal keys mean equal resolved JSON.
            std::string key = std::to_string(reinterpret_cast<uintptr_t>(raw.value));
            bool complete = true;
            for (const std::string& ref : raw.refs) {
                auto it = palette.find(ref);
                if (it == palette.end()) complete = false;
                else key.append(1, '|').append(it->second.ToHex());
            }
            auto& shared = mShared[key];
            // With a colour missing the key is incomplete, so the work is done regardless, and
            // Substitute then throws with the name of the colour and the skin.
            if (!shared || !complete) {
                json resolved = *raw.value;
                Substitute(resolved, palette, *raw.reader, raw.at, name);  // names a missing colour
                shared = raw.reader->Attachment(resolved, raw.name, raw.at, mData.mPixelsPerUnit);
            }
            skin->SetAttachment(raw.slot, raw.name, shared);
        };
        // The rig's attachments are set first and those of the style after them, in the order they
        // were recorded.
        for (const RawAttachment& raw : mRigAttachments) add(raw);
        if (style)
            for (const RawAttachment& raw : style->attachments) add(raw);
        mData.mSkinIndex[name] = mData.mSkins.size();
        mData.mSkins.push_back(std::move(skin));
    }

    // A key list: [[t, v...(channels), curve?], ...] with times that never decrease.
    KeyframeTrack Track(const json& keys, int channels, CurveType fallback, const std::string& at, const char* shape) {
        KeyframeTrack track(channels);
        if (!keys.is_array() || keys.empty()) mRig.Fail(at, std::string("expected a list of keys ") + shape);
        // The earliest allowed time of the first key is 0; afterwards it is the previous key's
        // time. Equal times pass, which allows a jump from one value to another.
        float last = 0.0f;
        const size_t n = static_cast<size_t>(channels);
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string k = Index(at, i);
            const json& key = keys[i];
            // A key holds a time, n values and perhaps a curve, so n + 1 or n + 2 entries. For
            // translate n is 2: in [0.5, 3, 4, "linear"] the time is entry 0, the values are
            // entries 1 and 2, and the curve is entry 3.
            if (!key.is_array() || key.size() < n + 1 || key.size() > n + 2) mRig.Fail(k, std::string("expected ") + shape);
            float t = Time(key[0], Index(k, 0), i == 0 ? 0.0f : last);
            // Sized by the track type's limit, so channels must not exceed kMaxChannels; the calls
            // here use 1 and 2.
            float v[KeyframeTrack::kMaxChannels];
            for (size_t c = 0; c < n; ++c) v[c] = mRig.Number(key[c + 1], Index(k, c + 1));
            CurveType curve = key.size() == n + 2 ? mRig.Curve(key[n + 1], Index(k, n + 1)) : fallback;
            track.AddKey(t, v, curve);
            last = t;
        }
        return track;
    }

    // A negative time is tested first so that it gets its own message instead of the one about
    // order.
    float Time(const json& j, const std::string& at, float notBefore) {
        float t = mRig.Number(j, at);
        if (t < 0.0f) mRig.Fail(at, "a key time is at least 0");
        if (t < notBefore) mRig.Fail(at, "key times must not decrease");
        return t;
    }

    // Reads one clip. Names of bones and slots are resolved to indices here, so the clip holds no
    // names to look up later. The duration is handled last because it is compared with the keys
    // already added.
    std::unique_ptr<SkeletonClip> Animation(const json& a, const std::string& name, const std::string& at) {
        mRig.Keys(a, at, {"curve", "duration", "bones", "slots", "events"});
        auto clip = std::make_unique<SkeletonClip>(name, mData.mBones.size(), mData.mSlots.size());
        // A key without a curve uses the clip's "curve", and without that, smooth. It has to be
        // settled before the first track is read.
        CurveType curve = CurveType::Smooth;
        if (const json* c = mRig.Find(a, "curve")) curve = mRig.Curve(*c, Key(at, "curve"));
        if (const json* bones = mRig.Find(a, "bones")) {
            const std::string bAt = Key(at, "bones");
            mRig.Object(*bones, bAt);
            for (auto it = bones->begin(); it != bones->end(); ++it) {
                const std::string boneAt = Key(bAt, it.key());
                SkeletonClip::BoneTimeline t;
                t.bone = mData.FindBone(it.key());
                if (t.bone < 0) mRig.Fail(boneAt, "no bone named \"" + it.key() + "\"");
                mRig.Keys(it.value(), boneAt, {"rotate", "translate", "scale"});
                if (const json* k = mRig.Find(it.value(), "rotate"))
                    t.rotate = Track(*k, 1, curve, Key(boneAt, "rotate"), "[time, degrees, curve?]");
                if (const json* k = mRig.Find(it.value(), "translate"))
                    t.translate = Track(*k, 2, curve, Key(boneAt, "translate"), "[time, x, y, curve?]");
                if (const json* k = mRig.Find(it.value(), "scale"))
                    t.scale = Track(*k, 2, curve, Key(boneAt, "scale"), "[time, scaleX, scaleY, curve?]");
                clip->AddBoneTimeline(std::move(t));
            }
        }
        if (const json* slots = mRig.Find(a, "slots")) {
            const std::string sAt = Key(at, "slots");
            mRig.Object(*slots, sAt);
            for (auto it = slots->begin(); it != slots->end(); ++it) {
                const std::string slotAt = Key(sAt, it.key());
                SkeletonClip::SlotTimeline t;
                t.slot = mData.FindSlot(it.key());
                if (t.slot < 0) mRig.Fail(slotAt, "no slot named \"" + it.key() + "\"");
                mRig.Keys(it.value(), slotAt, {"attachment", "color"});
                if (const json* keys = mRig.Find(it.value(), "attachment")) {
                    const std::string kAt = Key(slotAt, "attachment");
                    if (!keys->is_array() || keys->empty()) mRig.Fail(kAt, "expected a list of [time, name or null]");
                    float last = 0.0f;
                    for (size_t i = 0; i < keys->size(); ++i) {
                        const json& key = (*keys)[i];
                        const std::string k = Index(kAt, i);
                        if (!key.is_array() || key.size() != 2) mRig.Fail(k, "expected [time, name or null]");
                        float time = Time(key[0], Index(k, 0), last);
                        // Null hides the attachment and is stored as an empty name, which skips
                        // the check below.
                        std::string attachment = key[1].is_null() ? std::string{} : mRig.String(key[1], Index(k, 1));
                        if (!attachment.empty() && !mAttachmentNames.count({t.slot, attachment}))
                            mRig.Fail(Index(k, 1), "slot \"" + it.key() + "\" has no attachment \"" + attachment + "\" in any skin");
                        t.attachment.push_back({time, attachment});
                        last = time;
                    }
                }
                if (const json* keys = mRig.Find(it.value(), "color")) {
                    const std::string kAt = Key(slotAt, "color");
                    if (!keys->is_array() || keys->empty()) mRig.Fail(kAt, "expected a list of [time, colour, curve?]");
                    float last = 0.0f;
                    for (size_t i = 0; i < keys->size(); ++i) {
                        const json& key = (*keys)[i];
                        const std::string k = Index(kAt, i);
                        if (!key.is_array() || key.size() < 2 || key.size() > 3) mRig.Fail(k, "expected [time, colour, curve?]");
                        float time = Time(key[0], Index(k, 0), last);
                        Color c = mRig.ColorOf(key[1], Index(k, 1));
                        // A colour is written as one text but animated as four channels in the
                        // order r, g, b, a. That is why these keys are not read by Track, which
                        // expects plain numbers.
                        float v[4] = {c.r, c.g, c.b, c.a};
                        t.color.AddKey(time, v, key.size() == 3 ? mRig.Curve(key[2], Index(k, 2)) : curve);
                        last = time;
                    }
                }
                clip->AddSlotTimeline(std::move(t));
            }
        }
        if (const json* events = mRig.Find(a, "events")) {
            const std::string eAt = Key(at, "events");
            if (!events->is_array()) mRig.Fail(eAt, "expected a list of [time, name]");
            for (size_t i = 0; i < events->size(); ++i) {
                const json& e = (*events)[i];
                const std::string k = Index(eAt, i);
                if (!e.is_array() || e.size() != 2) mRig.Fail(k, "expected [time, name]");
                // The lower bound is 0 for each event, so unlike track keys, events may be written
                // in any time order.
                clip->AddEvent({Time(e[0], Index(k, 0), 0.0f), mRig.String(e[1], Index(k, 1))});
            }
        }
        if (const json* d = mRig.Find(a, "duration")) {
            float seconds = mRig.Number(*d, Key(at, "duration"));
            // A longer duration holds the clip open past its last key; a shorter one is refused
            // instead of cutting keys off. With a last key at 1.2, a duration of 1.0 fails and 1.2
            // passes.
            if (seconds < clip->duration())
                mRig.Fail(Key(at, "duration"), "is shorter than the last key (" + std::to_string(clip->duration()) + " s)");
            clip->SetMinimumDuration(seconds);
        }
        return clip;
    }

    // Both references belong to the caller and must outlive the builder.
    SkeletonData& mData;
    const Reader& mRig;
    Palette mRigPalette;
    std::vector<RawAttachment> mRigAttachments;
    std::vector<std::pair<std::string, Palette>> mTeams;
    std::vector<Style> mStyles;
    std::set<std::pair<int, std::string>> mAttachmentNames;
    // Attachments already built, by the key made in AddSkin. It spans all skins, which is what
    // makes the sharing work between them.
    std::map<std::string, std::shared_ptr<SkeletonAttachment>> mShared;
};

// Shared by ReadFile and ReadText. A null skinsText means the skins document is to be loaded from
// disk beside rigPathForSkins; otherwise that path is not used. If the rig has no "skins" key,
// skinsText is ignored and the result has just the default skin.
std::shared_ptr<SkeletonData> SkeletonDataReader::Read(std::string_view rigText, const std::string& rigFile,
                                                       const std::string* skinsText, const std::string& skinsFile,
                                                       const std::filesystem::path& rigPathForSkins) {
    Reader rig{rigFile};
    json root = Parse(rigText, rig);
    auto data = std::make_shared<SkeletonData>();
    // The file name without folder and extension: "rigs/hero.json" gives "hero".
    data->mName = std::filesystem::path(rigFile).stem().string();
    Builder builder(*data, rig);
    builder.Rig(root);

    // The reader and the JSON below are declared outside the if because the raw attachments point
    // into them until BuildSkins is done.
    Reader skins{skinsFile};
    json skinsRoot;
    if (const json* s = rig.Find(root, "skins")) {
        std::string name = rig.String(*s, "skins");
        std::string text;
        if (skinsText) {
            text = *skinsText;
        } else {
            // Two paths are formed: the label for messages follows the rig's label, while the file
            // itself is opened beside the rig's real path. They differ when ReadFile is given a
            // label of its own.
            skins.file = (std::filesystem::path(rigFile).parent_path() / name).generic_string();
            text = ReadWholeFile(rigPathForSkins.parent_path() / name, skins.file);
        }
        if (skins.file.empty()) skins.file = name;
        skinsRoot = Parse(text, skins);
        builder.Skins(skinsRoot, skins);
    }
    // Runs after the skins so that attachment names defined only by a style are already known.
    if (const json* a = rig.Find(root, "animations")) builder.Animations(*a);
    builder.BuildSkins();
    return data;
}

// The label replaces the path in error messages and also decides the skeleton's name, since Read
// takes the name from it.
std::shared_ptr<SkeletonData> SkeletonDataReader::ReadFile(const std::filesystem::path& rigFile, const std::string& label) {
    const std::string name = label.empty() ? rigFile.string() : label;
    std::string text = ReadWholeFile(rigFile, name);
    return Read(text, name, nullptr, {}, rigFile);
}

// Always hands Read a skins text, even an empty one, so this route never opens a file. The local
// copy is needed because Read takes a pointer to a std::string, and it lives until Read returns.
std::shared_ptr<SkeletonData> SkeletonDataReader::ReadText(std::string_view rigText, const std::string& rigFile,
                                                           std::string_view skinsText, const std::string& skinsFile) {
    std::string skins(skinsText);
    return Read(rigText, rigFile, &skins, skinsFile, {});
}

}  // namespace Engine
