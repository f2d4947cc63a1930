/*
 * Resolves a clip name to a shared, read-only clip, looking first among the clips added in code,
 * then in the cache of files already read, and only then on disk. The asset folder is worked out
 * again for each file lookup, so it may change while the library is in use.
 */
#include "platform/anim/ClipLibrary.h"

#include "platform/engine/DataError.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"

namespace Engine {

ClipLibrary& ClipLibrary::Shared() {
    static ClipLibrary library;
    return library;
}

ClipLibrary::ClipLibrary(std::filesystem::path assetDir) : mAssetDir(std::move(assetDir)) {}

std::filesystem::path ClipLibrary::AssetDir() const {
    if (!mAssetDir.empty()) return mAssetDir;
    if (const SceneLoader* loader = SceneManager::Loader()) return loader->assetDir();
    return STICKDUO_ASSET_DIR;
}

std::shared_ptr<const AnimationClip> ClipLibrary::Load(const std::string& name) {
    if (auto it = mAdded.find(name); it != mAdded.end()) return it->second;
    if (!AnimationClip::IsPlainName(name))
        throw DataError("", "", "", "", "clip name \"" + name + "\" is not a plain name (letters, digits, space, _ and -)");
    std::filesystem::path file = AssetDir() / "anim" / (name + ".json");
    // The key is the path rather than the name, so after a change of asset folder the same name
    // reads the new folder's file.
    std::string key = file.string();
    if (auto it = mLoaded.find(key); it != mLoaded.end()) return it->second;
    std::string label = "anim/" + name + ".json";
    auto clip = AnimationClip::FromJson(SceneLoader::ReadJson(file, label), label, name);
    mLoaded[key] = clip;
    return clip;
}

std::shared_ptr<const AnimationClip> ClipLibrary::TryLoad(const std::string& name, std::string* error) {
    try {
        return Load(name);
    } catch (const DataError& e) {
        // An error without a file, as for a name that is not plain, gives just its message.
        if (error) *error = e.file().empty() ? e.message() : std::string(e.what());
        return nullptr;
    }
}

void ClipLibrary::Add(std::shared_ptr<const AnimationClip> clip) {
    if (clip) mAdded[clip->name()] = std::move(clip);
}

void ClipLibrary::Clear() {
    mAdded.clear();
    mLoaded.clear();
}

}  // namespace Engine
