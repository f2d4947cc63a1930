/*
 * Draws images and triangles through SDL, keeping one texture per image and a running digest of
 * what each frame drew. BeginFrame resets the digest, each clip change, clear or draw mixes in a
 * tag number and its arguments, and EndFrame compares the result with the previous frame's to tell
 * whether anything changed. TextureFor uploads an image on first use or when its version differs,
 * and EndFrame destroys textures whose image is gone.
 */
#include "platform/render/SdlRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/Log.h"

namespace Engine {
namespace {

SDL_Color ToSdl(Color c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }

// 64-bit FNV-1a's offset basis and prime.
constexpr uint64_t kSdlDigestBasis = 0xCBF29CE484222325ull;
constexpr uint64_t kSdlDigestPrime = 0x100000001B3ull;

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, int width, int height)
    : mRenderer(renderer), mWidth(width), mHeight(height) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    mName = std::string("sdl-") + (info.name ? info.name : "unknown");
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [id, e] : mTextures)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

// Forgetting the last digest makes the next EndFrame report a change even if the same draws are
// repeated at the new size.
void SdlRenderBackend::Resize(int width, int height) {
    mWidth = width;
    mHeight = height;
    mDigestKnown = false;
}

// Multiplying after each xor makes the digest depend on order, so the same draws in another
// sequence count as a change.
void SdlRenderBackend::Mix(uint64_t value) { mDigest = (mDigest ^ value) * kSdlDigestPrime; }

void SdlRenderBackend::MixFloat(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Mix(bits);
}

void SdlRenderBackend::BeginFrame() { mDigest = kSdlDigestBasis; }

void SdlRenderBackend::EndFrame() {
    mChanged = !mDigestKnown || mDigest != mLastDigest;
    mLastDigest = mDigest;
    mDigestKnown = true;
    for (auto it = mTextures.begin(); it != mTextures.end();) {
        if (it->second.owner.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = mTextures.erase(it);
        } else {
            ++it;
        }
    }
}

// Gives null for a null or empty image or when SDL cannot create the texture, and both draw
// methods then skip the draw. A changed version is uploaded into the existing texture.
SDL_Texture* SdlRenderBackend::TextureFor(const ImagePtr& image) {
    if (!image || image->empty()) return nullptr;
    Entry& e = mTextures[image->id()];
    if (e.texture && e.version == image->version()) return e.texture;
    if (!e.texture) {
        e.texture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image->width(), image->height());
        if (!e.texture) {
            Log::Error(std::string("SdlRenderBackend: cannot create a texture: ") + SDL_GetError());
            // Removes the entry that the lookup above inserted, so EndFrame meets no null texture
            // and the next draw tries again. The reference e is invalid from here on.
            mTextures.erase(image->id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(e.texture, nullptr, image->data(), image->pitch());
    e.owner = image;
    e.version = image->version();
    return e.texture;
}

void SdlRenderBackend::SetClip(std::optional<RectF> clip) {
    Mix(clip ? 1 : 2);
    if (clip)
        for (float f : {clip->xMin, clip->yMin, clip->xMax, clip->yMax}) MixFloat(f);
    if (!clip) {
        SDL_RenderSetClipRect(mRenderer, nullptr);
        return;
    }
    // Rounds outward so partly covered pixels stay inside: xMin 10.4 and xMax 20.2 give x 10 and
    // width 11. The max with 0 keeps an inverted rectangle from giving a negative size.
    SDL_Rect r{static_cast<int>(std::floor(clip->xMin)), static_cast<int>(std::floor(clip->yMin)), 0, 0};
    r.w = std::max(0, static_cast<int>(std::ceil(clip->xMax)) - r.x);
    r.h = std::max(0, static_cast<int>(std::ceil(clip->yMax)) - r.y);
    SDL_RenderSetClipRect(mRenderer, &r);
}

void SdlRenderBackend::Clear(Color color) {
    Mix(3);
    for (float f : {color.r, color.g, color.b}) MixFloat(f);
    SDL_SetRenderDrawColor(mRenderer, color.R8(), color.G8(), color.B8(), 255);
    SDL_RenderClear(mRenderer);
}

void SdlRenderBackend::DrawImage(const ImagePtr& image, const RectF& srcIn, Vector2 tl, Vector2 tr, Vector2 bl, Color tint) {
    SDL_Texture* tex = TextureFor(image);
    if (!tex || tint.a <= 0.0f) return;
    // Mixed only after the early return, so skipped draws leave the digest alone; the version
    // makes a repainted image count as a change.
    Mix(4);
    Mix(image->id());
    Mix(image->version());
    for (float f : {srcIn.xMin, srcIn.yMin, srcIn.xMax, srcIn.yMax, tl.x, tl.y, tr.x, tr.y, bl.x, bl.y, tint.r, tint.g, tint.b, tint.a})
        MixFloat(f);
    const float iw = static_cast<float>(image->width()), ih = static_cast<float>(image->height());
    RectF src = srcIn.width() > 0 && srcIn.height() > 0 ? srcIn : RectF(0, 0, iw, ih);
    // Pixels become 0..1 texture coordinates: columns 32 to 64 of an image 128 wide give u 0.25 to
    // 0.5.
    float u0 = src.xMin / iw, u1 = src.xMax / iw, v0 = src.yMin / ih, v1 = src.yMax / ih;
    // Completes the parallelogram: corners (10, 10), (30, 10) and (10, 50) give (30, 50).
    Vector2 br = tr + bl - tl;
    SDL_Color c = ToSdl(tint);
    SDL_Vertex v[4] = {
        {{tl.x, tl.y}, c, {u0, v0}},
        {{tr.x, tr.y}, c, {u1, v0}},
        {{br.x, br.y}, c, {u1, v1}},
        {{bl.x, bl.y}, c, {u0, v1}},
    };
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(mRenderer, tex, v, 4, kQuad, 6);
}

void SdlRenderBackend::DrawTriangles(const ImagePtr& image, const RenderVertex* vertices, int vertexCount,
                                     const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount < 3) return;
    SDL_Texture* tex = image ? TextureFor(image) : nullptr;
    // An image without a usable texture drops the draw, since passing null on would paint the
    // triangles in flat colour.
    if (image && !tex) return;
    Mix(5);
    Mix(image ? image->id() : 0);
    Mix(image ? image->version() : 0);
    for (int i = 0; i < vertexCount; ++i)
        for (float f : {vertices[i].position.x, vertices[i].position.y, vertices[i].uv.x, vertices[i].uv.y, vertices[i].color.r,
                        vertices[i].color.g, vertices[i].color.b, vertices[i].color.a})
            MixFloat(f);
    for (int i = 0; i < indexCount; ++i) Mix(static_cast<uint32_t>(indices[i]));
    mScratch.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const RenderVertex& s = vertices[i];
        mScratch[static_cast<size_t>(i)] = {{s.position.x, s.position.y}, ToSdl(s.color), {s.uv.x, s.uv.y}};
    }
    SDL_RenderGeometry(mRenderer, tex, mScratch.data(), vertexCount, indices, indexCount);
}

Image SdlRenderBackend::ReadPixels() {
    Image out(mWidth, mHeight);
    if (out.empty()) return out;
    if (SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), out.pitch()) != 0)
        Log::Error(std::string("SdlRenderBackend: cannot read the frame: ") + SDL_GetError());
    uint8_t* p = out.data();
    // RGBA32 keeps alpha in every fourth byte, from index 3; setting it to 255 makes the result
    // opaque, even after a failed read.
    for (size_t i = 3, n = static_cast<size_t>(out.pitch()) * out.height(); i < n; i += 4) p[i] = 255;
    return out;
}

}  // namespace Engine
