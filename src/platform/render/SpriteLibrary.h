#pragma once
// Sprites by name. A name is looked up first among the sprites added in code, then as
// "<directory>/<name>.json" (a vector description, see VectorSprite.h) and then as
// "<directory>/<name>.png" (100 pixels a unit, pivot at the centre). Each is loaded and
// rasterised once and then shared. Names may have folders ("stage/spike") but never
// leave the directory.
//
// Built-in sprites, always there: "White" (a white square, for tinted quads), "Dot" (a
// soft round particle) and "SoftLine" (opaque across the middle with faded edges, the
// default texture of lines and trails).
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/render/Sprite.h"

namespace Engine {

class SpriteLibrary {
public:
    // The library the components use: STICKDUO_ASSET_DIR/sprites (or the
    // STICKDUO_SPRITE_DIR environment variable when set).
    static SpriteLibrary& Default();

    explicit SpriteLibrary(std::filesystem::path directory = {});

    // nullptr when there is no such sprite or its file is broken; the error is logged
    // once per name.
    SpritePtr Get(const std::string& name);
    // Like Get, but throws the DataError of a broken or missing sprite.
    SpritePtr Load(const std::string& name);

    // Sprites made in code; they take the place of a file of the same name.
    void Add(SpritePtr sprite);
    // Parses and rasterises a description (throws DataError) and adds it.
    SpritePtr AddFromJson(const std::string& name, std::string_view json);
    // Whether Get would find it (loading it if need be; a failure is logged).
    bool Has(const std::string& name);
    // Whether it is loaded or added already (never touches files).
    bool IsLoaded(const std::string& name) const { return mSprites.count(name) > 0; }

    // How many pixels each canvas pixel of a vector sprite loaded from now on gets (see
    // VectorSprite.h): the host sets the screen's share of the reference size, so sprites
    // are rasterised at about the size they are drawn. 1 by default (headless runs and
    // tests draw at the reference size); clamped to [0.25, 2].
    float density() const { return mDensity; }
    void density(float d);

    const std::filesystem::path& directory() const { return mDirectory; }
    void directory(std::filesystem::path dir);
    // Drops everything loaded (not the built-ins); holders keep their shared sprites.
    void Clear();

private:
    void AddBuiltIns();

    std::filesystem::path mDirectory;
    float mDensity = 1.0f;
    std::map<std::string, SpritePtr, std::less<>> mSprites;
    std::set<std::string, std::less<>> mFailed;
};

}  // namespace Engine
