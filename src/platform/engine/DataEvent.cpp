/*
 * Loads lists of calls from JSON and fires them. Reading happens in two stages: each entry is
 * checked and its argument bound at once, then a deferred step resolves the target path and adds
 * the finished call to the event. Until those deferred steps have run, the event lacks its
 * data-bound calls. Invoke runs the data-bound calls first and the listeners added by code after
 * them.
 */
#include "platform/engine/DataEvent.h"

#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/World.h"

namespace Engine {

void DataEvent::Invoke() const {
    // Copies: a listener may change this event (add or clear listeners) while it runs.
    std::vector<Call> calls = mCalls;
    std::vector<std::function<void()>> listeners = mListeners;
    for (const Call& call : calls) {
        if (call.onComponent) {
            // Get() is asked right before each call, so a target that an earlier call in this same
            // loop removed is skipped too.
            if (Component* c = call.component.Get()) call.onComponent(*c);
        } else if (call.onObject) {
            if (GameObject* go = call.object.Get()) call.onObject(*go);
        }
    }
    for (const auto& listener : listeners) listener();
}

namespace {

// Prepares a call on the game object itself. Only onObject is filled in; the target reference is
// set later by the deferred step.
DataEvent::Call ObjectCall(const std::string& method, const nlohmann::json& arg, LoadContext& ctx) {
    DataEvent::Call call;
    if (method == "SetActive") {
        bool value = true;
        FieldCodec<bool>::Read(arg, value, ctx);
        call.onObject = [value](GameObject& go) { go.SetActive(value); };
    } else if (method == "Destroy") {
        call.onObject = [](GameObject& go) {
            // An object that is in no world is left alone.
            if (World* w = go.world()) w->Destroy(&go);
        };
    } else {
        ctx.Fail("GameObject has no call \"" + method + "\" (SetActive, Destroy)");
    }
    return call;
}

}  // namespace

void FieldCodec<DataEvent>::Read(const nlohmann::json& j, DataEvent& out, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of calls, got " + JsonTypeName(j));
    // Reading replaces the data-bound calls instead of adding to them; listeners added by code are
    // kept.
    out.ClearPersistent();
    std::string base = ctx.field;
    for (size_t i = 0; i < j.size(); ++i) {
        // Errors name the entry as well as the field: the second call of onEnter is reported as
        // "onEnter[1]".
        ctx.field = base + "[" + std::to_string(i) + "]";
        const nlohmann::json& e = j[i];
        if (!e.is_object()) ctx.Fail("a call is an object with \"target\" and \"call\"");
        // Unknown keys are refused so that a misspelt "arg" fails the load instead of being
        // silently ignored.
        for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != "target" && it.key() != "call" && it.key() != "arg")
                ctx.Fail("unknown key \"" + it.key() + "\" (a call has target, call, arg)");
        if (!e.contains("target") || !e["target"].is_string()) ctx.Fail("\"target\" must be an object path");
        if (!e.contains("call") || !e["call"].is_string()) ctx.Fail("\"call\" must be \"Type.Method\"");
        std::string path = e["target"].get<std::string>();
        std::string call = e["call"].get<std::string>();
        size_t dot = call.find('.');
        // Both sides of the first dot must be non-empty. "Door.Open" has its dot at 4 and splits
        // into "Door" and "Open", while ".Open" and "Door." are refused.
        if (dot == std::string::npos || dot == 0 || dot + 1 == call.size())
            ctx.Fail("\"call\" must be \"Type.Method\", got \"" + call + "\"");
        std::string typeName = call.substr(0, dot);
        std::string method = call.substr(dot + 1);
        // A missing "arg" is handed on as JSON null, and the binder or codec decides what to make
        // of it.
        nlohmann::json arg = e.contains("arg") ? e["arg"] : nlohmann::json();

        // The call is checked and its argument read now, so a mistake fails the load.
        DataEvent::Call prepared;
        const ComponentType* type = nullptr;
        if (typeName == "GameObject") {
            prepared = ObjectCall(method, arg, ctx);
        } else {
            if (!ctx.registry) ctx.Fail("no component registry to look \"" + call + "\" up in");
            type = ctx.registry->Find(typeName);
            if (!type) ctx.Fail("unknown component type \"" + typeName + "\"");
            const ComponentType::Binder* binder = type->FindMethod(method);
            if (!binder) {
                std::string known;
                for (auto& name : type->MethodNames()) known += (known.empty() ? "" : ", ") + name;
                ctx.Fail(typeName + " has no callable method \"" + method + "\"" +
                         (known.empty() ? "" : "; it has: " + known));
            }
            // The binder reads the argument now and returns a function that already holds the
            // value, so the JSON is not needed when the event fires.
            prepared.onComponent = (*binder)(arg, ctx);
        }
        // The object being loaded is captured now, since ctx.object may have moved on when the
        // deferred step runs. Relative paths are resolved from it.
        GameObject* from = ctx.object;
        // The deferred step writes through this bare pointer, so the event must stay at the same
        // address until then. The same goes for type, which belongs to the registry.
        DataEvent* target = &out;
        ctx.Defer([path, from, target, prepared, type, typeName](LoadContext& c) {
            GameObject* go = c.ResolvePath(path, from);
            if (!go) c.Fail("no object at \"" + path + "\"");
            // Captures are const in this lambda, so the target is filled in on a copy.
            DataEvent::Call resolved = prepared;
            // type is null only for GameObject calls, so it tells which of the two references to
            // set.
            if (type) {
                Component* comp = type->FindOn(*go);
                if (!comp) c.Fail("the object at \"" + path + "\" has no " + typeName);
                resolved.component = Ref<Component>(comp);
            } else {
                resolved.object = Ref<GameObject>(go);
            }
            target->AddPersistent(std::move(resolved));
        });
    }
    ctx.field = base;
}

}  // namespace Engine
