#pragma once
// Base of everything that lives in a scene (game objects and components), and the
// checked handle `Ref<T>` that knows when its target is gone.
#include <cstdint>
#include <memory>

namespace Engine {

class Object;

// Shared between an object and every handle to it; `alive` drops to false when the
// object is destroyed (at the frame's commit point), before its memory is freed.
struct ObjectLife {
    Object* object = nullptr;
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the process, never reused.
    uint64_t GetInstanceID() const { return mId; }
    const std::shared_ptr<ObjectLife>& Life() const { return mLife; }

protected:
    void MarkDead() { mLife->alive = false; }

private:
    uint64_t mId;
    std::shared_ptr<ObjectLife> mLife;
};

// A handle to an object that may be destroyed before the handle is dropped. Get()
// returns nullptr once the target is destroyed; a default Ref is empty. Holding a Ref
// never keeps the object alive.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: an empty handle, as with a pointer
    Ref(T* target) {        // NOLINT: handles are made from pointers everywhere
        if (target) {
            mLife = target->Life();
            mTarget = target;
        }
    }
    template <typename U>
    Ref(const Ref<U>& other) : mLife(other.LifeBlock()), mTarget(other.Raw()) {}  // NOLINT: upcast

    T* Get() const { return mLife && mLife->alive ? mTarget : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    // Dereferencing a gone target is a programmer error: check first (if (ref) ...).
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { mLife.reset(); mTarget = nullptr; }

    const std::shared_ptr<ObjectLife>& LifeBlock() const { return mLife; }
    T* Raw() const { return mTarget; }

private:
    std::shared_ptr<ObjectLife> mLife;
    T* mTarget = nullptr;
};

}  // namespace Engine
