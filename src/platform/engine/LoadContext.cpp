#include "platform/engine/LoadContext.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace Engine {

void LoadContext::Fail(const std::string& message) const { throw DataError(file, ObjectPath(), component, field, message); }

std::string LoadContext::ObjectPath() const { return object ? object->Path() : std::string(); }

void LoadContext::Defer(std::function<void(LoadContext&)> f) {
    mDeferred.push_back({file, object, component, field, std::move(f)});
}

void LoadContext::RunDeferred() {
    // Deferred work may defer more (a reference inside a prefab inside a prefab).
    for (size_t i = 0; i < mDeferred.size(); ++i) {
        Deferred d = mDeferred[i];
        file = d.file;
        object = d.object;
        component = d.component;
        field = d.field;
        d.f(*this);
    }
    mDeferred.clear();
}

GameObject* LoadContext::ResolvePath(const std::string& path, GameObject* from) const {
    if (path.empty()) return nullptr;
    // Walk the path from `from` (or from the scene's roots for an absolute path); going
    // above a root object reaches the roots, so "../Sibling" works between root objects.
    GameObject* current = path[0] == '/' ? nullptr : from;
    bool atRoots = path[0] == '/';
    if (!atRoots && !from) return nullptr;
    std::string_view rest(path);
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (atRoots) return nullptr;
            Transform* parent = current->transform().parent();
            if (parent) current = parent->gameObject();
            else atRoots = true;
            continue;
        }
        GameObject* next = nullptr;
        if (atRoots) {
            if (roots)
                for (GameObject* r : *roots)
                    if (r->name() == part) { next = r; break; }
            if (!next && world) next = world->FindByPath(std::string(part), true);  // a persistent root
        } else {
            for (Transform* c : current->transform().children())
                if (c->gameObject()->name() == part) { next = c->gameObject(); break; }
        }
        if (!next) return nullptr;
        current = next;
        atRoots = false;
    }
    return atRoots ? nullptr : current;
}

}  // namespace Engine
