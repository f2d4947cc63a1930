#pragma once
// A static hook (a function the platform calls and the game supplies) with two owners:
// - the default: the process-wide wiring that registration makes at start-up (hook = f),
//   or the built-in one given at construction; it lasts for the process, like the
//   component registry that sets it;
// - a world's override (hook.Override(f)): what a world's own object (the vibration
//   setting) or a test puts in place for that world only; it goes with the world, so a
//   test that captures a hook never puts it back.
// A call runs the current world's override when that world set one (an empty override
// runs nothing), else the default.
//
//   static inline WorldHook<void(const std::string&)> showToast;
//   showToast = [](const std::string& text) { ... };             // the wiring
//   showToast.Override([&](const std::string& t) { seen = t; });  // this world only
//   if (showToast) showToast("Saved");
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/engine/WorldState.h"

namespace Engine {

namespace WorldHookDetail {
// The hooks one world set, by hook.
struct Values {
    std::unordered_map<const void*, std::shared_ptr<void>> byHook;
};
}  // namespace WorldHookDetail

template <typename Signature>
class WorldHook {
public:
    using Function = std::function<Signature>;

    WorldHook() = default;
    explicit WorldHook(Function fallback) : mDefault(std::move(fallback)) {}
    WorldHook(const WorldHook&) = delete;
    WorldHook& operator=(const WorldHook&) = delete;

    // Sets the default.
    WorldHook& operator=(Function f) {
        mDefault = std::move(f);
        return *this;
    }
    // Sets the current world's value (nothing happens with no world alive).
    void Override(Function f) {
        if (WorldStates* states = CurrentWorldStates())
            states->Get<WorldHookDetail::Values>().byHook[this] = std::make_shared<Function>(std::move(f));
    }

    // What a call runs now (possibly empty).
    const Function& Get() const {
        WorldStates* states = CurrentWorldStates();
        if (auto* values = states ? states->Find<WorldHookDetail::Values>() : nullptr) {
            auto it = values->byHook.find(this);
            if (it != values->byHook.end()) return *static_cast<const Function*>(it->second.get());
        }
        return mDefault;
    }
    explicit operator bool() const { return static_cast<bool>(Get()); }
    template <typename... Args>
    decltype(auto) operator()(Args&&... args) const {
        Function f = Get();  // a copy: the hook may reassign itself while it runs
        return f(std::forward<Args>(args)...);
    }

private:
    Function mDefault;
};

}  // namespace Engine
