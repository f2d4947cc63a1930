#pragma once
// Rigs by name, each read once and then shared: "stickman" is
// "<directory>/stickman.json" with the skins file it names. The default library reads
// STICKDUO_ASSET_DIR/skeleton.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/anim/skeleton/SkeletonData.h"

namespace Engine {

class SkeletonLibrary {
public:
    static SkeletonLibrary& Default();

    explicit SkeletonLibrary(std::filesystem::path directory);

    // The rig, or nullptr when it is missing or broken (the error is logged once per name).
    std::shared_ptr<const SkeletonData> Get(const std::string& name);
    // Like Get, but throws the DataError.
    std::shared_ptr<const SkeletonData> Load(const std::string& name);
    // Like Get, without logging: false with `error` set.
    bool TryLoad(const std::string& name, std::string* error = nullptr);

    // Makes a rig built elsewhere (tests, tools) available by name.
    void Add(const std::string& name, std::shared_ptr<const SkeletonData> data);
    const std::filesystem::path& directory() const { return mDirectory; }

private:
    std::filesystem::path mDirectory;
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> mLoaded;
    std::map<std::string, std::string, std::less<>> mFailed;
    std::set<std::string, std::less<>> mLogged;
};

}  // namespace Engine
