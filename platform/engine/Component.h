// Component, Behaviour and ScriptBehaviour: what the engine calls, and when.
//
// Lifecycle of a behaviour (see Engine.h for the frame order):
//   Awake       once, when created (for scene objects: when the scene is entered), even if hidden
//   OnEnable    each time it becomes enabled and its object active in hierarchy
//   Start       once, just before its first frame step (only while enabled)
//   Update      every frame while enabled and active; LateUpdate after all Updates and tweens
//   OnDisable   each time it stops being enabled-and-active, and before OnDestroy
//   OnDestroy   once, when destroyed
// OnApplicationPause(true/false) reaches every live behaviour when the app pauses or resumes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class GameObject;
class Transform;
class Collider2D;
class Behaviour;

// Which frame steps a behaviour class overrides (found at compile time by AddComponent<T>).
inline constexpr std::uint8_t kWantsUpdate = 1;
inline constexpr std::uint8_t kWantsLateUpdate = 2;

class Component : public Object {
public:
    Ref<GameObject> gameObject() const { return gameObject_; }
    const std::string& name() const override;
    void SetName(std::string name) override;
    Ref<Transform> transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> GetComponentInParent() const;

    // This component as a Behaviour, or nullptr: the engine asks this of every component each
    // time an object is shown or hidden, where a dynamic_cast cost a string compare per class.
    Behaviour* asBehaviour() const { return behaviour_; }

protected:
    friend class GameObject;
    friend class Engine;
    friend class EngineInternals;
    Ref<GameObject> gameObject_;
    Behaviour* behaviour_ = nullptr;  // this, when the component is a Behaviour
};

// Every Behaviour gets the lifecycle calls (so engine-side components such as colliders, audio
// sources or particle effects can react to being shown, hidden or destroyed too).
class Behaviour : public Component {
public:
    Behaviour() { behaviour_ = this; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in hierarchy.
    bool isActiveAndEnabled() const;

    // Lifecycle (override what you need).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    friend class Engine;
    friend class EngineInternals;
    friend class GameObject;
    bool enabled_ = true;
    bool live_ = false;     // OnEnable has run without a matching OnDisable
    bool awoken_ = false;   // Awake has run
    bool started_ = false;  // Start has run
    int slot_ = -1;         // place in the engine's frame list
    std::uint8_t frameMask_ = kWantsUpdate | kWantsLateUpdate;  // frame steps the class overrides
    int routineCount_ = 0;  // routines started by this behaviour and still running
};

namespace behaviour_detail {
// A class that declares no Update of its own has &T::Update of type void (Behaviour::*)(). When
// that cannot be told (overloads, access), the step is assumed overridden.
template <class T>
constexpr std::uint8_t FrameMask() {
    std::uint8_t mask = 0;
    if constexpr (requires { &T::Update; }) {
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) mask |= kWantsUpdate;
    } else {
        mask |= kWantsUpdate;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) mask |= kWantsLateUpdate;
    } else {
        mask |= kWantsLateUpdate;
    }
    return mask;
}
}  // namespace behaviour_detail

class ScriptBehaviour : public Behaviour {
public:
    ~ScriptBehaviour() override;

    // Pointer on this object's collider (2D or 3D): pressed on it, held and moved, released
    // (wherever the pointer is), released over it (a click).
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}

    // 2D trigger overlaps, reported by the physics step for each pair of overlapping colliders
    // where at least one is a trigger.
    virtual void OnTriggerEnter2D(Ref<Collider2D> /*other*/) {}
    virtual void OnTriggerStay2D(Ref<Collider2D> /*other*/) {}
    virtual void OnTriggerExit2D(Ref<Collider2D> /*other*/) {}

    // Delayed calls by method, in scaled seconds. They fire while the object is hidden or the
    // behaviour disabled, and never after it is destroyed.
    template <class T>
    void Invoke(void (T::*method)(), float delaySeconds) {
        ScheduleInvoke(MethodKey(method), [this, method] { (static_cast<T*>(this)->*method)(); },
                       delaySeconds, -1.0f);
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), float delaySeconds, float repeatSeconds) {
        ScheduleInvoke(MethodKey(method), [this, method] { (static_cast<T*>(this)->*method)(); },
                       delaySeconds, repeatSeconds);
    }
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return HasInvoke(MethodKey(method));
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        CancelInvokes(MethodKey(method));
    }
    bool IsInvoking() const { return HasInvoke({}); }
    void CancelInvoke() { CancelInvokes({}); }

    // Routines: C++20 coroutines returning Routine. They run at once up to their first wait, then
    // resume when it is over; they stop when the object is hidden or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

private:
    friend class EngineInternals;
    template <class M>
    static std::string MethodKey(M method) {
        return std::string(reinterpret_cast<const char*>(&method), sizeof(method));
    }
    void ScheduleInvoke(std::string key, std::function<void()> call, float delay, float repeat);
    bool HasInvoke(const std::string& key) const;  // empty key: any
    void CancelInvokes(const std::string& key);    // empty key: all
};
