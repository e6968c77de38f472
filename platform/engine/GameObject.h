// GameObject: a named, tagged node of a scene with a transform, children and components.
//
// Active state: activeSelf is the object's own flag; activeInHierarchy is true when it and every
// ancestor are active. Showing or hiding an object enables or disables every behaviour below it:
// OnEnable/OnDisable run top down in hierarchy order, routines of hidden objects stop, and hidden
// objects get no frame step, no pointer events and take no part in physics.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class Component;
class Transform;
struct Scene;

class GameObject : public Object {
public:
    // Creates an active object in the scene being built (during a scene setup) or the active scene.
    // With a parent it is appended as the parent's last child. Pass rect=true for a UI object.
    static Ref<GameObject> Create(std::string name, Ref<Transform> parent = {}, bool rect = false);
    // The first active object with this name in the loaded scenes (hierarchy order), or empty.
    static Ref<GameObject> Find(std::string_view name);
    static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);

    Ref<Transform> transform() const { return transform_; }
    Ref<GameObject> self() const;

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Adds a component; its Awake runs at once (and OnEnable if the object is active in hierarchy,
    // unless the scene is still being built, in which case both run when the scene is entered).
    template <class T, class... Args>
    Ref<T> AddComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        if constexpr (std::is_base_of_v<Behaviour, T>)
            static_cast<Behaviour&>(*c).frameMask_ = behaviour_detail::FrameMask<T>();
        AttachComponent(c);
        return Ref<T>(c);
    }

    // (The raw pointer is cast first: only the match pays for a reference.)
    template <class T>
    Ref<T> GetComponent() const {
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return Ref<T>(std::shared_ptr<T>(c, t));
        return {};
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> out;
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.emplace_back(std::shared_ptr<T>(c, t));
        return out;
    }
    // This object and its descendants in hierarchy order (depth first, sibling order).
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        Ref<T> found;
        VisitHierarchy(includeInactive, [&](const GameObject& go) {
            found = go.GetComponent<T>();
            return !found;
        });
        return found;
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> out;
        VisitHierarchy(includeInactive, [&](const GameObject& go) {
            for (auto& c : go.GetComponents<T>()) out.push_back(c);
            return true;
        });
        return out;
    }
    template <class T>
    Ref<T> GetComponentInParent() const;

    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Marks a root object to survive scene loads.
    void DontDestroyOnLoad();
    bool survivesSceneLoad() const { return dontDestroyOnLoad_; }

    // Walks this object then its descendants in hierarchy order; the visitor returns false to stop.
    // Inactive subtrees are skipped unless includeInactive. Returns false if stopped.
    bool VisitHierarchy(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

    GameObject();
    ~GameObject() override;

private:
    friend class Engine;
    friend class EngineInternals;
    friend class Transform;
    void AttachComponent(std::shared_ptr<Component> c);

    Ref<Transform> transform_;
    std::vector<std::shared_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dontDestroyOnLoad_ = false;
    bool entered_ = false;  // its scene has been entered (Awake and OnEnable have been sent)
};

// Destroys an object or a component at the end of this frame (after `delay` scaled seconds if
// given). From this moment every Ref to it, and to everything below it, reads as empty.
void Destroy(const Ref<GameObject>& go, float delay = 0.0f);
void Destroy(const Ref<Component>& component, float delay = 0.0f);
// Destroys now: OnDisable and OnDestroy run before this returns.
void DestroyImmediate(const Ref<GameObject>& go);
void DontDestroyOnLoad(const Ref<GameObject>& go);

// Scene-wide searches over loaded objects in hierarchy order (roots in creation order).
std::vector<Ref<GameObject>> AllRootObjects();
template <class T>
Ref<T> FindObjectOfType(bool includeInactive = false) {
    for (auto& root : AllRootObjects())
        if (auto c = root->GetComponentInChildren<T>(includeInactive)) return c;
    return {};
}
template <class T>
std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false) {
    std::vector<Ref<T>> out;
    for (auto& root : AllRootObjects())
        for (auto& c : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
    return out;
}
