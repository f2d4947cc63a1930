/*
 * Builds each named scene in a World of its own and returns one Result per name, in list order. A
 * scene that throws is recorded and the loop goes on, so one call reports every broken scene.
 */
#include "platform/engine/SceneChecker.h"

namespace Engine {

std::vector<SceneChecker::Result> SceneChecker::CheckAll(const SceneLoader& loader,
                                                         const std::vector<std::string>& buildList) {
    std::vector<Result> results;
    for (const std::string& name : buildList) {
        Result r;
        r.scene = name;
        World scratch;  // built, never committed: no component runs
        try {
            loader.BuildSceneFile(scratch, name);
            r.ok = true;
            r.objects = scratch.ObjectCount();
        } catch (const DataError& e) {
            r.error = e.what();
        } catch (const std::exception& e) {
            // DataError's text is kept as it comes.
            r.error = "scenes/" + name + ".json: " + e.what();
        }
        results.push_back(std::move(r));
    }
    return results;
}

}  // namespace Engine
