#pragma once
// Animation clips by name: read once from <assets>/anim/<name>.json and kept for the
// process, plus clips made in code and added under their name.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"

namespace Engine {

class ClipLibrary {
public:
    // The library animation players load from.
    static ClipLibrary& Shared();

    // `assetDir` empty: the folder of the installed scene loader (SceneManager::Loader),
    // else the shipped assets (STICKDUO_ASSET_DIR).
    explicit ClipLibrary(std::filesystem::path assetDir = {});

    // The clip `name`: an added clip, else the file, read and checked on first use.
    // Throws DataError for a name that is not plain, a missing file or broken data
    // (nothing is cached then).
    std::shared_ptr<const AnimationClip> Load(const std::string& name);
    // As Load, but returns nullptr and sets `error` instead of throwing.
    std::shared_ptr<const AnimationClip> TryLoad(const std::string& name, std::string* error = nullptr);

    // A clip made in code; it hides a file of the same name.
    void Add(std::shared_ptr<const AnimationClip> clip);
    // Forgets every added and every cached clip.
    void Clear();

    void SetAssetDir(std::filesystem::path assetDir) { mAssetDir = std::move(assetDir); }
    std::filesystem::path AssetDir() const;

private:
    std::filesystem::path mAssetDir;
    std::map<std::string, std::shared_ptr<const AnimationClip>> mAdded;   // by name
    std::map<std::string, std::shared_ptr<const AnimationClip>> mLoaded;  // by file path
};

}  // namespace Engine
