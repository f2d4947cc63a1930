/*
 * Turns sprite names into shared sprites, from three images painted here, from sprites added in
 * code, or from files under one folder. Get is the forgiving way in: it looks in mSprites, then in
 * mFailed, and only then calls Load, which reads the files and throws. Success lands in mSprites
 * and failure in mFailed, so a name costs file work once until Add or Clear resets it.
 */
#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/engine/DataError.h"
#include "platform/engine/DataFile.h"
#include "platform/engine/Log.h"
#include "platform/render/VectorSprite.h"

namespace Engine {
namespace {

// Only a whole ".." part is refused: "stage/../spike" fails, while "a..b" passes. Backslashes are
// refused anywhere in the name.
bool SafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    std::filesystem::path p(name);
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

std::shared_ptr<Image> SoftDot(int size) {
    auto img = std::make_shared<Image>(size, size);
    float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the pixel's centre to the image's centre, as a fraction of the radius.
            // It passes 1 in the corners, which the clamp turns into zero alpha.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            // Smoothstep, so the alpha has no visible kink at centre or rim: a = 0.25 gives 0.156,
            // a = 0.5 gives 0.5.
            img->SetPixel(x, y, {1, 1, 1, a * a * (3.0f - 2.0f * a)});
        }
    return img;
}

// Lines are textured across their width (v), so their long edges fade over the outer
// eighths and read as anti-aliased at any width.
std::shared_ptr<Image> SoftLine() {
    const int h = 32;
    auto img = std::make_shared<Image>(4, h);
    for (int y = 0; y < h; ++y) {
        // Rows to the nearer edge over 4: row 0 gets alpha 0.125, row 3 gets 0.875, and row 4
        // reaches 1.125, clamped to 1.
        float edge = std::min(y + 0.5f, h - (y + 0.5f)) / 4.0f;
        for (int x = 0; x < 4; ++x) img->SetPixel(x, y, {1, 1, 1, std::clamp(edge, 0.0f, 1.0f)});
    }
    return img;
}

}  // namespace

SpriteLibrary& SpriteLibrary::Default() {
    // Built on the first call, so the environment variable is read once; an empty value counts as
    // unset.
    static SpriteLibrary library([] {
        if (const char* dir = std::getenv("STICKDUO_SPRITE_DIR"); dir && *dir) return std::filesystem::path(dir);
        return std::filesystem::path(STICKDUO_ASSET_DIR) / "sprites";
    }());
    return library;
}

SpriteLibrary::SpriteLibrary(std::filesystem::path directory) : mDirectory(std::move(directory)) { AddBuiltIns(); }

// Pixels per unit match the image height, so each is one world unit tall; SoftLine is 4 / 32 =
// 0.125 wide.
void SpriteLibrary::AddBuiltIns() {
    auto white = std::make_shared<Image>(4, 4);
    white->Fill(Color::White());
    mSprites["White"] = std::make_shared<Sprite>("White", white, 4.0f);
    mSprites["Dot"] = std::make_shared<Sprite>("Dot", SoftDot(64), 64.0f);
    mSprites["SoftLine"] = std::make_shared<Sprite>("SoftLine", SoftLine(), 32.0f);
}

// Cached sprites and failures belong to the old folder, so they go, along with sprites added in
// code.
void SpriteLibrary::directory(std::filesystem::path dir) {
    mDirectory = std::move(dir);
    Clear();
}

void SpriteLibrary::density(float d) {
    // A NaN would pass through std::clamp, so non-finite values leave the density as it was.
    if (!std::isfinite(d)) return;
    mDensity = std::clamp(d, 0.25f, 2.0f);
}

void SpriteLibrary::Clear() {
    mSprites.clear();
    mFailed.clear();
    AddBuiltIns();
}

void SpriteLibrary::Add(SpritePtr sprite) {
    if (!sprite) return;
    mFailed.erase(sprite->name());
    mSprites[sprite->name()] = std::move(sprite);
}

SpritePtr SpriteLibrary::AddFromJson(const std::string& name, std::string_view json) {
    SpritePtr s = VectorSprite::FromText(json, name);
    Add(s);
    return s;
}

bool SpriteLibrary::Has(const std::string& name) { return Get(name) != nullptr; }

// Ignores mFailed, so calling it directly retries a name that Get has given up on. A success goes
// into mSprites, which Get checks first.
SpritePtr SpriteLibrary::Load(const std::string& name) {
    if (auto it = mSprites.find(name); it != mSprites.end()) return it->second;
    if (!SafeName(name)) throw DataError("", name, "", "", "a sprite name is a relative path inside the sprite folder");
    std::filesystem::path json = mDirectory / (name + ".json");
    std::filesystem::path png = mDirectory / (name + ".png");
    SpritePtr sprite;
    // With an error code the file checks return false instead of throwing a filesystem error,
    // which Get does not catch.
    std::error_code ec;
    if (!mDirectory.empty() && std::filesystem::is_regular_file(json, ec)) {
        sprite = VectorSprite::FromText(DataFile::ReadText(json, json.string()), name, json.string(), json.parent_path(), mDensity);
    } else if (!mDirectory.empty() && std::filesystem::is_regular_file(png, ec)) {
        std::string error;
        auto image = Image::LoadPng(png, &error);
        if (!image) throw DataError(png.string(), name, "", "", error);
        sprite = std::make_shared<Sprite>(name, image);
    } else {
        throw DataError(mDirectory.string(), name, "", "",
                        "no sprite of that name (looked for " + name + ".json and " + name + ".png)");
    }
    mSprites[name] = sprite;
    return sprite;
}

SpritePtr SpriteLibrary::Get(const std::string& name) {
    if (auto it = mSprites.find(name); it != mSprites.end()) return it->second;
    if (mFailed.count(name)) return nullptr;
    try {
        return Load(name);
    } catch (const DataError& e) {
        mFailed.insert(name);
        Log::Error(e.what());
        return nullptr;
    }
}

}  // namespace Engine
