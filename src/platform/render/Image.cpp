/*
 * Holds pictures as a plain RGBA byte array and moves them to and from PNG files through SDL
 * surfaces. Construction, copying and copy assignment each take a fresh id from one process-wide
 * counter, so a copy is never mistaken for its source. Pixel edits here leave the version alone.
 * Loading converts to the array's byte order; saving wraps the array, writes a temporary file,
 * checks it and renames it into place.
 */
#include "platform/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace Engine {
namespace {

// Starts at 1, so the field default of 0 is never handed out. The atomic counter keeps ids
// distinct when images are made on several threads.
uint64_t NextImageId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace

Image::Image(int width, int height)
    : mWidth(std::max(0, width)),
      mHeight(std::max(0, height)),
      mId(NextImageId()),
      mPixels(static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight) * 4u, 0) {}

Image::Image(const Image& o) : mWidth(o.mWidth), mHeight(o.mHeight), mId(NextImageId()), mPixels(o.mPixels) {}

// The target takes a new id because its pixels are now different; with a new id the version can
// start again at 1. Self-assignment keeps both.
Image& Image::operator=(const Image& o) {
    if (this != &o) {
        mWidth = o.mWidth;
        mHeight = o.mHeight;
        mPixels = o.mPixels;
        mId = NextImageId();
        mVersion = 1;
    }
    return *this;
}

Color Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return Color::Clear();
    // Widened to size_t before multiplying, so a large picture does not overflow int. At width 10,
    // pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = &mPixels[(static_cast<size_t>(y) * mWidth + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
    uint8_t* p = &mPixels[(static_cast<size_t>(y) * mWidth + x) * 4];
    p[0] = c.R8();
    p[1] = c.G8();
    p[2] = c.B8();
    p[3] = c.A8();
}

void Image::Fill(Color c) {
    const uint8_t px[4] = {c.R8(), c.G8(), c.B8(), c.A8()};
    for (size_t i = 0; i < mPixels.size(); i += 4) std::memcpy(&mPixels[i], px, 4);
}

std::shared_ptr<Image> Image::LoadPng(const std::filesystem::path& path, std::string* error) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) {
        if (error) *error = "cannot read image " + path.string() + ": " + IMG_GetError();
        return nullptr;
    }
    // RGBA32 means the bytes R, G, B, A in memory on either endianness, which is the layout of
    // mPixels.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        if (error) *error = "cannot convert image " + path.string() + ": " + SDL_GetError();
        return nullptr;
    }
    auto image = std::make_shared<Image>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because an SDL surface may pad its rows, while the image's rows are
    // exactly width * 4 bytes.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image->data() + static_cast<size_t>(y) * image->pitch(),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, image->pitch());
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool Image::SavePng(const std::filesystem::path& path, std::string* error) const {
    if (empty()) {
        if (error) *error = "cannot save an empty image to " + path.string();
        return false;
    }
    // The surface borrows mPixels without copying, and freeing it leaves the pixels alone. The
    // const_cast is there because SDL takes a non-const pointer; saving just reads.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(mPixels.data()), mWidth, mHeight, 32,
                                                        pitch(), SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        if (error) *error = std::string("cannot wrap image: ") + SDL_GetError();
        return false;
    }
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // Never over a device or a folder (a script naming /dev/full).
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
        SDL_FreeSurface(s);
        if (error) *error = "cannot write " + path.string() + ": it is not a regular file";
        return false;
    }
    // Written beside, read back, then renamed over: the PNG library does not report every
    // failed write (a full disk left a 0-byte or cut file that counted as saved), and a
    // picture that does not decode must never take the place of a good one.
    const std::filesystem::path part = path.string() + ".part";
    int rc = IMG_SavePNG(s, part.string().c_str());
    SDL_FreeSurface(s);
    std::string why = rc != 0 ? std::string(IMG_GetError()) : std::string();
    if (why.empty()) {
        SDL_Surface* back = IMG_Load(part.string().c_str());
        if (!back || back->w != mWidth || back->h != mHeight) why = "the file written does not read back (is the disk full?)";
        if (back) SDL_FreeSurface(back);
    }
    if (why.empty()) {
        std::filesystem::rename(part, path, ec);
        if (ec) why = ec.message();
    }
    // The reason is already copied into `why`, so reusing `ec` for the cleanup cannot lose it.
    if (!why.empty()) {
        std::filesystem::remove(part, ec);
        if (error) *error = "cannot write " + path.string() + ": " + why;
        return false;
    }
    return true;
}

}  // namespace Engine
