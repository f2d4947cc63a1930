#pragma once
// A loaded scene: a name from the build list and the objects whose root belongs to it.
// The world also keeps one persistent scene, "DontDestroyOnLoad", for objects that
// survive scene loads.
#include <string>

namespace Engine {

class Scene {
public:
    Scene(std::string name, int buildIndex) : mName(std::move(name)), mBuildIndex(buildIndex) {}
    const std::string& name() const { return mName; }
    // Position in the build list, or -1 (the persistent scene, a scene made in code).
    int buildIndex() const { return mBuildIndex; }
    bool IsValid() const { return !mName.empty(); }

private:
    std::string mName;
    int mBuildIndex;
};

}  // namespace Engine
