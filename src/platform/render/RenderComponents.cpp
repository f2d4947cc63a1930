/*
 * Connects the drawing components to scene JSON, so that a scene can set their fields by name.
 * RegisterRenderComponents hands the registry the enum value names, then ties each component's
 * JSON keys to member pointers. Values with a shape of their own go through the FieldCodec
 * specialisations here, which fill the object they are given and report bad input through the
 * LoadContext. The specialisations stand above the registration code because C++ needs them
 * declared before anything would instantiate the general template for those types.
 */
#include "platform/render/RenderComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/FollowCamera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace Engine {

// Reads one key of an object field with the field's name extended, so an error reads
// "field material.offset".
template <typename V>
void ReadMember(const nlohmann::json& value, V& out, LoadContext& ctx, const std::string& key) {
    // A copy, because ctx.field is overwritten on the next line. Reading "offset" inside
    // "material" makes the field "material.offset" for the nested codec. Putting the base back
    // afterwards lets the next key start from "material" again instead of growing into
    // "material.offset.tiling".
    std::string base = ctx.field;
    ctx.field = base + "." + key;
    FieldCodec<V>::Read(value, out, ctx);
    ctx.field = base;
}

// Accepts the two written forms of a range. A bare 2 becomes min 2 and max 2, while [1, 3] becomes
// min 1 and max 3. Anything else, such as [1], [1, 2, 3] or ["1", 2], falls through to the error.
template <>
struct FieldCodec<RandomRange> {
    static void Read(const nlohmann::json& j, RandomRange& out, LoadContext& ctx) {
        if (j.is_number()) {
            // Both ends get the same number, so RandomRange::Pick returns it without asking the
            // random source. A constant in the data therefore uses up none of the random sequence.
            out = RandomRange(j.get<float>());
            return;
        }
        // The order of the tests matters. is_array and the size check run first and short-circuit,
        // so j[0] and j[1] are touched only when both elements exist.
        if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
            out = RandomRange(j[0].get<float>(), j[1].get<float>());
            return;
        }
        ctx.Fail("expected a number or [min, max], got " + JsonTypeName(j));
    }
};

// Fills a burst key by key. Keys missing from the JSON leave the matching members as they came in,
// so {"count": 30} changes the count and keeps the time, cycles and repeat interval that the burst
// already had.
template <>
struct FieldCodec<ParticleBurst> {
    static void Read(const nlohmann::json& j, ParticleBurst& out, LoadContext& ctx) {
        if (!j.is_object()) ctx.Fail("expected {\"time\": s, \"count\": n}, got " + JsonTypeName(j));
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "time") ReadMember(it.value(), out.time, ctx, it.key());
            else if (it.key() == "count") ReadMember(it.value(), out.count, ctx, it.key());
            else if (it.key() == "cycles") ReadMember(it.value(), out.cycles, ctx, it.key());
            else if (it.key() == "repeatInterval") ReadMember(it.value(), out.repeatInterval, ctx, it.key());
            else ctx.Fail("unknown burst field \"" + it.key() + "\"; known: time, count, cycles, repeatInterval");
        }
    }
};

// Works like the burst codec, with each member read by the codec for its own type. A failure
// inside "tiling" on a line is reported under "material.tiling", because ReadMember extends the
// field name before it passes the value on.
template <>
struct FieldCodec<Material> {
    static void Read(const nlohmann::json& j, Material& out, LoadContext& ctx) {
        // Only an object is taken as a material. A bare sprite name, as in "material":
        // "sample/water", ends up here as an error and is not treated as the texture.
        if (!j.is_object()) ctx.Fail("expected {\"texture\": name, \"offset\": [x, y], ...}, got " + JsonTypeName(j));
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "texture") ReadMember(it.value(), out.texture, ctx, it.key());
            else if (it.key() == "offset") ReadMember(it.value(), out.offset, ctx, it.key());
            else if (it.key() == "tiling") ReadMember(it.value(), out.tiling, ctx, it.key());
            else if (it.key() == "color") ReadMember(it.value(), out.color, ctx, it.key());
            else ctx.Fail("unknown material field \"" + it.key() + "\"; known: texture, offset, tiling, color");
        }
    }
};

namespace {

// Adds the two sorting keys that the drawables share and returns the same binding, so the caller
// can go on chaining its own fields. The casts matter when the members are inherited:
// &T::sortingLayer then has the type of a pointer into the base class, and the cast turns it into
// a pointer into T, the type being bound.
template <typename T>
TypeBinding<T>& DrawableFields(TypeBinding<T>& b) {
    return b.Field("sortingLayer", static_cast<std::string T::*>(&T::sortingLayer))
        .Field("orderInLayer", static_cast<int T::*>(&T::orderInLayer));
}

}  // namespace

// The strings are the contract with scene data, and the member pointers are not. A C++ member can
// be renamed freely as long as its string stays, as "sprite" does for spriteName, but changing a
// string breaks scenes that use the old key. A new component field can be set from data only once
// it has a line here.
void RegisterRenderComponents(ComponentRegistry& registry) {
    // Names are listed value by value, so an enumerator added in a header has no name in scene
    // data until it is added to its list here.
    registry.Enum<CameraFitMode>({{"None", CameraFitMode::None}, {"StageWidthOrHeight", CameraFitMode::StageWidthOrHeight}});
    registry.Enum<CameraClearFlags>({{"SolidColor", CameraClearFlags::SolidColor}, {"Nothing", CameraClearFlags::Nothing}});
    registry.Enum<SpriteDrawMode>(
        {{"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced}, {"Tiled", SpriteDrawMode::Tiled}});
    registry.Enum<LineTextureMode>({{"Stretch", LineTextureMode::Stretch}, {"Tile", LineTextureMode::Tile}});
    registry.Enum<ParticleShape>({{"Point", ParticleShape::Point},
                                  {"Circle", ParticleShape::Circle},
                                  {"Cone", ParticleShape::Cone},
                                  {"Box", ParticleShape::Box}});
    registry.Enum<SimulationSpace>({{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}});
    registry.Enum<TextAlignment>(
        {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}});

    // Camera and FollowCamera are bound without DrawableFields, so neither gets "sortingLayer" or
    // "orderInLayer" here. Cameras have "depth" instead.
    registry.Register<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("fitMode", &Camera::fitMode)
        .Field("stageWidth", &Camera::stageWidth)
        .Field("stageHeight", &Camera::stageHeight)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("cullingMask", &Camera::cullingMask);

    // Keys belong to their component, so this "orthographicSize" sets FollowCamera's own member
    // and is separate from the key of the same name on Camera.
    registry.Register<FollowCamera>("FollowCamera")
        .Field("target", &FollowCamera::target)
        .Field("offset", &FollowCamera::offset)
        .Field("smoothTime", &FollowCamera::smoothTime)
        .Field("maxSpeed", &FollowCamera::maxSpeed)
        .Field("followX", &FollowCamera::followX)
        .Field("followY", &FollowCamera::followY)
        .Field("following", &FollowCamera::following)
        .Field("orthographicSize", &FollowCamera::orthographicSize)
        .Field("useBounds", &FollowCamera::useBounds)
        .Field("boundsMin", &FollowCamera::boundsMin)
        .Field("boundsMax", &FollowCamera::boundsMax);

    // The binding is kept in a named variable because DrawableFields takes it by non-const
    // reference and adds to it before the component's own fields follow. The other drawables below
    // use the same pattern.
    auto sprite = registry.Register<SpriteRenderer>("SpriteRenderer");
    DrawableFields(sprite)
        .Field("sprite", &SpriteRenderer::spriteName)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("size", &SpriteRenderer::size);

    auto line = registry.Register<LineRenderer>("LineRenderer");
    DrawableFields(line)
        .Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("widthMultiplier", &LineRenderer::widthMultiplier)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("material", &LineRenderer::material)
        .Field("textureMode", &LineRenderer::textureMode);

    // The keys match the line's where the members do, but there is no "positions" key, so a scene
    // can style a trail but can't give it a path.
    auto trail = registry.Register<TrailRenderer>("TrailRenderer");
    DrawableFields(trail)
        .Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("material", &TrailRenderer::material)
        .Field("textureMode", &TrailRenderer::textureMode)
        .Field("emitting", &TrailRenderer::emitting);

    auto mesh = registry.Register<MeshRenderer>("MeshRenderer");
    DrawableFields(mesh)
        .Field("size", &MeshRenderer::size)
        .Field("pivot", &MeshRenderer::pivot)
        .Field("material", &MeshRenderer::material)
        .Field("scrollSpeed", &MeshRenderer::scrollSpeed);

    auto shape = registry.Register<ShapeRenderer>("ShapeRenderer");
    DrawableFields(shape)
        .Field("points", &ShapeRenderer::points)
        .Field("closed", &ShapeRenderer::closed)
        .Field("fill", &ShapeRenderer::fill)
        .Field("fillColor", &ShapeRenderer::fillColor)
        .Field("outlineWidth", &ShapeRenderer::outlineWidth)
        .Field("outlineColor", &ShapeRenderer::outlineColor);

    // Members of type RandomRange take either form their codec knows, so "startLifetime": 2 and
    // "startLifetime": [1.2, 1.6] both load. Entries of "bursts" are objects read by the
    // ParticleBurst codec above.
    auto particles = registry.Register<ParticleSystem>("ParticleSystem");
    DrawableFields(particles)
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startDelay", &ParticleSystem::startDelay)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startSize3D", &ParticleSystem::startSize3D)
        .Field("startSizeX", &ParticleSystem::startSizeX)
        .Field("startSizeY", &ParticleSystem::startSizeY)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("angularVelocity", &ParticleSystem::angularVelocity)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("shapeBoxSize", &ParticleSystem::shapeBoxSize)
        .Field("emitFromEdge", &ParticleSystem::emitFromEdge)
        .Field("colorOverLifetimeEnabled", &ParticleSystem::colorOverLifetimeEnabled)
        .Field("colorOverLifetimeStart", &ParticleSystem::colorOverLifetimeStart)
        .Field("colorOverLifetimeEnd", &ParticleSystem::colorOverLifetimeEnd)
        .Field("sizeOverLifetimeEnabled", &ParticleSystem::sizeOverLifetimeEnabled)
        .Field("sizeOverLifetimeStart", &ParticleSystem::sizeOverLifetimeStart)
        .Field("sizeOverLifetimeEnd", &ParticleSystem::sizeOverLifetimeEnd)
        .Field("sprite", &ParticleSystem::spriteName);

    auto text = registry.Register<TextRenderer>("TextRenderer");
    DrawableFields(text)
        .Field("text", &TextRenderer::text)
        .Field("fontSize", &TextRenderer::fontSize)
        .Field("color", &TextRenderer::color)
        .Field("alignment", &TextRenderer::alignment)
        .Field("bold", &TextRenderer::bold)
        .Field("lineSpacing", &TextRenderer::lineSpacing)
        .Field("maxWidth", &TextRenderer::maxWidth)
        .Field("richText", &TextRenderer::richText)
        .Field("pivot", &TextRenderer::pivot);
}

}  // namespace Engine
