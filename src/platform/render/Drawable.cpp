#include "platform/render/Drawable.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

std::vector<Drawable*>& Drawables() {
    static std::vector<Drawable*> all;
    return all;
}

uint64_t gNextCreationOrder = 1;

}  // namespace

Drawable::Drawable() : mCreationOrder(gNextCreationOrder++) { Drawables().push_back(this); }

Drawable::~Drawable() {
    auto& r = Drawables();
    // Usually the newest go first (scene teardown runs in reverse), so search from the back.
    auto it = std::find(r.rbegin(), r.rend(), this);
    if (it != r.rend()) r.erase(std::next(it).base());
}

const std::vector<Drawable*>& Drawable::All() { return Drawables(); }

}  // namespace Engine
