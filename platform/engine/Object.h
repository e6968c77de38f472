// Object and Ref<T>: the base of every scene object and component, and the reference that reads
// as empty once its target is destroyed.
//
// Ownership: a scene owns its game objects, a game object owns its components (shared_ptr).
// Everything else holds a Ref<T>, a weak reference that also honours the "destroyed" mark, so a
// reference to something destroyed this frame already reads as empty even before it is freed at
// the end of the frame. Dereferencing an empty Ref is a programming error: it logs and aborts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // A component's name is its object's name (as in the editor's hierarchy).
    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    bool IsDestroyed() const { return destroyed_; }
    std::uint64_t GetInstanceID() const { return id_; }

protected:
    friend class Engine;
    friend class EngineInternals;
    friend class GameObject;
    std::string name_;
    bool destroyed_ = false;
    bool dying_ = false;  // its teardown has begun: no more enable or frame callbacks
    std::uint64_t id_ = NextId();

private:
    static std::uint64_t NextId();
};

[[noreturn]] void RefDereferencedEmpty(const char* typeName);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : ptr_(p), raw_(p.get()) {}
    // From a live raw pointer (for example `this` inside a component).
    Ref(T* raw) {
        if (!raw) return;
        ptr_ = std::static_pointer_cast<T>(static_cast<Object*>(raw)->shared_from_this());
        raw_ = raw;
    }
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : ptr_(other.weak()), raw_(other.weak().expired() ? nullptr : other.Target()) {}

    // The target while it lives and is not destroyed, else nullptr. Do not keep the raw pointer.
    // (Liveness is read off the weak count; locking it on every use cost two atomic updates a
    // dereference, a tenth of a busy frame.)
    T* get() const {
        T* p = Target();
        return (p && !static_cast<const Object*>(p)->IsDestroyed()) ? p : nullptr;
    }
    // The target while it lives, destroyed mark or not (the engine's own raw access).
    T* Target() const { return ptr_.expired() ? nullptr : raw_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) RefDereferencedEmpty(typeid(T).name());
        return p;
    }
    T& operator*() const { return *operator->(); }

    void Reset() {
        ptr_.reset();
        raw_ = nullptr;
    }
    const std::weak_ptr<T>& weak() const { return ptr_; }
    std::shared_ptr<T> lock() const { return get() ? ptr_.lock() : nullptr; }

    // Same target (two empty references are equal; a destroyed target equals empty).
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* raw) const { return get() == raw; }

private:
    std::weak_ptr<T> ptr_;
    T* raw_ = nullptr;  // meaningful only while ptr_ has not expired
};

// Checked downcast of a reference (empty when the target is not a U).
template <class U, class T>
Ref<U> RefCast(const Ref<T>& r) {
    return Ref<U>(std::dynamic_pointer_cast<U>(r.lock()));
}
