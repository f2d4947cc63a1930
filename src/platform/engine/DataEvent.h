#pragma once
// An event whose listeners are written in scene data, plus any added by code:
//
//   "onEnter": [{"target": "/Gate", "call": "Door.Open"},
//               {"target": "./Light", "call": "GameObject.SetActive", "arg": false}]
//
// "call" is "<registered type>.<method bound with Method()>" or one of the GameObject
// calls SetActive(bool) and Destroy. Targets are object paths resolved when the scene is
// built; a listener whose target is gone by the time the event fires is skipped.
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Engine {

class DataEvent {
public:
    void Invoke() const;
    void AddListener(std::function<void()> listener) { mListeners.push_back(std::move(listener)); }
    // Removes the listeners added by code; the data-bound ones stay.
    void RemoveAllListeners() { mListeners.clear(); }
    size_t persistentCount() const { return mCalls.size(); }

    struct Call {
        Ref<Component> component;                    // the method's target, for a component call
        Ref<GameObject> object;                      // the target object, for a GameObject call
        std::function<void(Component&)> onComponent;
        std::function<void(GameObject&)> onObject;
    };
    void AddPersistent(Call call) { mCalls.push_back(std::move(call)); }
    void ClearPersistent() { mCalls.clear(); }

private:
    std::vector<Call> mCalls;
    std::vector<std::function<void()>> mListeners;
};

template <>
struct FieldCodec<DataEvent> {
    static void Read(const nlohmann::json& j, DataEvent& out, LoadContext& ctx);
};

}  // namespace Engine
