/*
 * Answers for a material's single texture property and finds its sprite, keeping the last one
 * found so that repeated draws cost a name comparison.
 */
#include "platform/render/Material.h"

#include "platform/engine/Log.h"
#include "platform/render/SpriteLibrary.h"

namespace Engine {
namespace {

bool IsMain(const std::string& property) {
    if (property == "_MainTex" || property.empty()) return true;
    Log::Warning("Material: no texture property \"" + property + "\" (there is only \"_MainTex\")");
    return false;
}

}  // namespace

void Material::SetTextureOffset(const std::string& property, Vector2 value) {
    if (IsMain(property)) offset = value;
}

Vector2 Material::GetTextureOffset(const std::string& property) const { return IsMain(property) ? offset : Vector2{}; }

void Material::SetTextureScale(const std::string& property, Vector2 value) {
    if (IsMain(property)) tiling = value;
}

SpritePtr Material::Resolve(SpriteLibrary& library, const std::string& fallback) const {
    const std::string& name = texture.empty() ? fallback : texture;
    // Only a found sprite is reused; after a failed lookup the next call searches again.
    if (mResolved && mResolvedName == name) return mResolved;
    mResolved = library.Get(name);
    if (!mResolved && name != fallback) mResolved = library.Get(fallback);
    // The requested name is stored even when the fallback was found, so the missing texture is not
    // searched for on every draw.
    mResolvedName = name;
    return mResolved;
}

}  // namespace Engine
