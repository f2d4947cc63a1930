#pragma once
// Draws through an SDL_Renderer: a GPU renderer in a window, or SDL's own software
// renderer (correct, but its tinted, scaled and rotated copies are slow; the software
// compositor exists for that). Textures are made from images on first use and freed
// when the image is gone or the backend ends.
#include <SDL.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderBackend.h"

namespace Engine {

class SdlRenderBackend : public RenderBackend {
public:
    // `renderer` is not owned and must outlive the backend; it draws into whatever
    // target it has, of `width` x `height` pixels.
    SdlRenderBackend(SDL_Renderer* renderer, int width, int height);
    ~SdlRenderBackend() override;

    const char* name() const override { return mName.c_str(); }
    int width() const override { return mWidth; }
    int height() const override { return mHeight; }
    void Resize(int width, int height);

    void BeginFrame() override;
    void EndFrame() override;
    // Every row when the frame's draws differ from the last frame's (or there was none
    // since a resize), none when they are the same calls with the same arguments.
    Rows changedRows() const override { return mChanged ? Rows{0, mHeight} : Rows{}; }
    void SetClip(std::optional<RectF> clip) override;
    void Clear(Color color) override;
    void DrawImage(const ImagePtr& image, const RectF& src, Vector2 topLeft, Vector2 topRight, Vector2 bottomLeft,
                   Color tint) override;
    void DrawTriangles(const ImagePtr& image, const RenderVertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    Image ReadPixels() override;

    size_t textureCount() const { return mTextures.size(); }

private:
    struct Entry {
        std::weak_ptr<const Image> owner;
        uint64_t version = 0;
        SDL_Texture* texture = nullptr;
    };
    SDL_Texture* TextureFor(const ImagePtr& image);
    void Mix(uint64_t value);
    void MixFloat(float value);

    SDL_Renderer* mRenderer;
    int mWidth;
    int mHeight;
    std::string mName;
    std::unordered_map<uint64_t, Entry> mTextures;
    std::vector<SDL_Vertex> mScratch;
    // A digest of the frame's draw calls, to tell a frame that repeats the last one.
    uint64_t mDigest = 0;
    uint64_t mLastDigest = 0;
    bool mDigestKnown = false;
    bool mChanged = true;
};

}  // namespace Engine
