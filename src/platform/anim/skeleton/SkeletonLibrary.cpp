/*
 * Reads rigs from JSON files on demand and remembers successes and DataError failures alike, so
 * asking again does not go back to the disk. Load does the work and throws, TryLoad turns the
 * exception into false, and Get adds the log entry and the null result. Add replaces the entry of
 * a name and drops its remembered failure.
 */
#include "platform/anim/skeleton/SkeletonLibrary.h"

#include "platform/anim/skeleton/SkeletonDataReader.h"
#include "platform/engine/DataError.h"
#include "platform/engine/Log.h"

namespace Engine {

SkeletonLibrary& SkeletonLibrary::Default() {
    static SkeletonLibrary library(std::filesystem::path(STICKDUO_ASSET_DIR) / "skeleton");
    return library;
}

SkeletonLibrary::SkeletonLibrary(std::filesystem::path directory) : mDirectory(std::move(directory)) {}

std::shared_ptr<const SkeletonData> SkeletonLibrary::Load(const std::string& name) {
    if (auto it = mLoaded.find(name); it != mLoaded.end()) return it->second;
    if (auto it = mFailed.find(name); it != mFailed.end()) throw DataError("skeleton \"" + name + "\"", "", "", "", it->second);
    // A name is a file in the directory, never a path out of it.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name.find("..") != std::string::npos) {
        mFailed[name] = "not a skeleton name";
        throw DataError("skeleton \"" + name + "\"", "", "", "", "not a skeleton name");
    }
    try {
        // For "stickman" in a directory named "skeleton" the second argument is
        // "skeleton/stickman.json", without the rest of the path.
        std::shared_ptr<const SkeletonData> data = SkeletonDataReader::ReadFile(mDirectory / (name + ".json"),
                                                                                 mDirectory.filename().generic_string() + "/" + name + ".json");
        mLoaded[name] = data;
        return data;
    } catch (const DataError& e) {
        mFailed[name] = e.what();
        throw;
    }
}

bool SkeletonLibrary::TryLoad(const std::string& name, std::string* error) {
    try {
        Load(name);
        return true;
    } catch (const DataError& e) {
        if (error) *error = e.what();
        return false;
    }
}

std::shared_ptr<const SkeletonData> SkeletonLibrary::Get(const std::string& name) {
    std::string error;
    // A successful load leaves an entry in mLoaded, so the index finds it and does not insert a
    // null.
    if (TryLoad(name, &error)) return mLoaded[name];
    // insert reports true just for a name that was not in the set yet, which limits the message to
    // one per name.
    if (mLogged.insert(name).second) Log::Error("Skeleton \"" + name + "\" cannot be loaded: " + error);
    return nullptr;
}

void SkeletonLibrary::Add(const std::string& name, std::shared_ptr<const SkeletonData> data) {
    mFailed.erase(name);
    mLoaded[name] = std::move(data);
}

}  // namespace Engine
