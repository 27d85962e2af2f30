#pragma once
// Weak handles to engine objects: they read as empty once their target has been destroyed.

#include <memory>

namespace el {

/// Shared between an engine object and the handles that point at it; the object clears `alive`
/// when it is destroyed.
struct Lifetime {
    bool alive = true;
};

/// Base of everything a handle can point at (scene objects and components).
class Object {
public:
    Object() : _lifetime(std::make_shared<Lifetime>()) {}
    virtual ~Object() { _lifetime->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<Lifetime>& lifetime() const { return _lifetime; }

private:
    std::shared_ptr<Lifetime> _lifetime;
};

/// A weak reference to a scene object or component. Callbacks handed to outside code hold these,
/// never owning pointers.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* object) : _object(object), _lifetime(object ? object->lifetime() : nullptr) {}
    Handle(T& object) : Handle(&object) {}

    /// The target, or nullptr once it has been destroyed.
    T* Get() const { return _lifetime && _lifetime->alive ? _object : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

private:
    T* _object = nullptr;
    std::shared_ptr<Lifetime> _lifetime;
};

}  // namespace el
