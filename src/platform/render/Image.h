#pragma once
// A picture in memory: RGBA, 8 bits a channel, straight (not premultiplied) alpha, rows
// top to bottom. Sprites, rasterised shapes and text are images; the draw backends turn
// them into textures and keep those in step through id() and version().
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Color.h"

namespace Engine {

class Image {
public:
    // A transparent image; sizes below 0 become 0.
    Image(int width, int height);
    Image(const Image& other);
    Image& operator=(const Image& other);
    Image(Image&&) noexcept = default;
    Image& operator=(Image&&) noexcept = default;

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    bool empty() const { return mWidth == 0 || mHeight == 0; }
    // Unique for the process (copies get a new one); backends key their textures by it.
    uint64_t id() const { return mId; }
    // Bumped by MarkChanged(): a backend re-uploads an image whose version moved.
    uint64_t version() const { return mVersion; }
    void MarkChanged() { ++mVersion; }

    // 4 bytes a pixel, R G B A, row after row; call MarkChanged() after editing one that
    // was drawn already.
    uint8_t* data() { return mPixels.data(); }
    const uint8_t* data() const { return mPixels.data(); }
    int pitch() const { return mWidth * 4; }

    // Out-of-range coordinates read as transparent and are ignored on write.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void Fill(Color c);

    // PNG through SDL_image. Loading returns nullptr with `error` set.
    static std::shared_ptr<Image> LoadPng(const std::filesystem::path& path, std::string* error = nullptr);
    bool SavePng(const std::filesystem::path& path, std::string* error = nullptr) const;

private:
    int mWidth = 0;
    int mHeight = 0;
    uint64_t mId = 0;
    uint64_t mVersion = 1;
    std::vector<uint8_t> mPixels;
};

using ImagePtr = std::shared_ptr<const Image>;

}  // namespace Engine
