// GameObject, Component and Behaviour; Destroy and the scene-wide searches.
#include "platform/engine/GameObject.h"

#include "platform/engine/EngineInternals.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

Ref<GameObject> GameObject::Create(std::string name, Ref<Transform> parent, bool rect) {
    auto& st = EngineInternals::S();
    auto go = std::make_shared<GameObject>();
    go->name_ = std::move(name);
    std::shared_ptr<Transform> t = rect ? std::make_shared<RectTransform>() : std::make_shared<Transform>();
    t->gameObject_ = Ref<GameObject>(go);
    go->transform_ = Ref<Transform>(t);
    go->components_.push_back(t);
    // The map entry is what keeps the object alive after this function's own pointer goes;
    // transform_, the child lists and the roots only refer to it.
    st.owned.emplace(go->id_, go);

    // A parent on its way out cannot take children: the object goes to the scene root instead.
    Transform* p = parent.get();
    // The owner is read raw, past its destroyed mark, so that the next test can look at its dying_
    // flag as well as the transform's.
    GameObject* pg = p ? EngineInternals::OwnerOf(p) : nullptr;
    if (p && (p->dying_ || !pg || pg->dying_)) {
        p = nullptr;
        pg = nullptr;
    }
    if (p) {
        t->parent_ = parent;
        p->children_.push_back(go->transform_);
    } else {
        st.roots.push_back(go->transform_);
    }
    // Set directly from the parent, since a new object has no behaviours yet that would need
    // OnEnable.
    go->activeInHierarchy_ = pg ? pg->activeInHierarchy_ : true;
    // An object built by a scene setup stays unentered, so AttachComponent holds back Awake for
    // its components until the scene is entered. Outside a setup it counts as entered at once.
    if (st.building) {
        st.pendingEnter.push_back(Ref<GameObject>(go));
    } else {
        go->entered_ = true;
    }
    return Ref<GameObject>(go);
}

Ref<GameObject> GameObject::self() const { return Ref<GameObject>(const_cast<GameObject*>(this)); }

void GameObject::SetActive(bool active) {
    if (destroyed_ || dying_ || activeSelf_ == active) return;
    activeSelf_ = active;
    EngineInternals::RefreshActive(this);
}

void GameObject::AttachComponent(std::shared_ptr<Component> c) {
    if (destroyed_ || dying_) {
        EngineLogError("AddComponent on '" + name_ + "', which is destroyed: the component is not added.");
        // AddComponent still wraps this component in a Ref for its caller; the mark makes that Ref
        // read as empty.
        c->destroyed_ = true;
        return;
    }
    // The owner and the list entry are set before Awake runs, so Awake can already reach its game
    // object and be found by GetComponent.
    c->gameObject_ = self();
    components_.push_back(c);
    if (auto* b = c->asBehaviour(); b && entered_) {
        EngineInternals::AwakeBehaviour(b);
        // Awake may destroy its own component, and one marked that way must not go live
        // afterwards.
        if (!b->destroyed_) EngineInternals::SyncLive(b);
    }
}

void GameObject::DontDestroyOnLoad() {
    Transform* t = EngineInternals::Raw(transform_);
    Transform* top = t;
    while (top && EngineInternals::Raw(top->parent_)) top = EngineInternals::Raw(top->parent_);
    // The flag goes on the topmost ancestor: called on c in a/b/c, it marks a, and so the whole of
    // a's tree is kept.
    if (top != t) {
        EngineLogError("DontDestroyOnLoad only works for root objects: '" + name_ +
                       "' has a parent, so its root object is kept instead.");
    }
    if (GameObject* root = top ? EngineInternals::OwnerOf(top) : this) root->dontDestroyOnLoad_ = true;
}

void DontDestroyOnLoad(const Ref<GameObject>& go) {
    if (go) go->DontDestroyOnLoad();
}

bool GameObject::VisitHierarchy(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
    // A skipped subtree returns true, meaning "carry on", so the siblings after it are still
    // visited. False comes only from the visitor and is passed up through every level to end the
    // whole walk.
    if (destroyed_ || (!includeInactive && !activeInHierarchy_)) return true;
    if (!visit(*this)) return false;
    Transform* t = transform_.get();
    if (!t) return true;
    // Walked by index with the size read again each time, so children appended by the visitor
    // don't invalidate the loop and are visited too.
    for (std::size_t i = 0; i < t->children_.size(); ++i) {
        Transform* ct = t->children_[i].get();
        GameObject* cg = ct ? ct->gameObject_.get() : nullptr;
        if (cg && !cg->VisitHierarchy(includeInactive, visit)) return false;
    }
    return true;
}

// Returns a copy, so callers may create or destroy roots while going through it. Roots already
// destroyed are left out, and without a current engine the list is empty.
std::vector<Ref<GameObject>> AllRootObjects() {
    std::vector<Ref<GameObject>> out;
    auto* st = EngineInternals::SIfAny();
    if (!st) return out;
    out.reserve(st->roots.size());
    for (auto& r : st->roots)
        if (Transform* t = r.get())
            if (auto g = t->gameObject()) out.push_back(g);
    return out;
}

Ref<GameObject> GameObject::Find(std::string_view name) {
    // "a/b/c" walks from a root object named a; a plain name searches every active object.
    if (name.find('/') != std::string_view::npos) {
        // A leading slash is dropped: "/a/b" looks for root "a" and then "b" below it, while "/a"
        // leaves no slash and matches only a root named "a".
        std::string_view path = name.front() == '/' ? name.substr(1) : name;
        const auto slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        for (auto& root : AllRootObjects()) {
            if (!root->activeInHierarchy() || root->name() != first) continue;
            Ref<Transform> t = slash == std::string_view::npos ? root->transform()
                                                               : root->transform()->Find(path.substr(slash + 1));
            // A root with the right name but no active match below it does not end the search; a
            // later root of the same name is tried next.
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
        return {};
    }
    Ref<GameObject> found;
    for (auto& root : AllRootObjects()) {
        root->VisitHierarchy(false, [&](const GameObject& go) {
            if (go.name() == name) found = go.self();
            // Stops the walk at the first match, so among equal names the earliest in hierarchy
            // order wins.
            return !found;
        });
        if (found) break;
    }
    return found;
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<Ref<GameObject>> out;
    for (auto& root : AllRootObjects())
        root->VisitHierarchy(false, [&](const GameObject& go) {
            if (go.CompareTag(tag)) out.push_back(go.self());
            return true;
        });
    return out;
}

// ---------------------------------------------------------------------------------------------
// Destroy

void Destroy(const Ref<GameObject>& go, float delay) {
    GameObject* g = go.get();
    if (!g || g->IsDestroyed()) return;
    auto& st = EngineInternals::S();
    if (delay > 0.0f) {
        // A delayed destroy leaves the object unmarked and fully working until it is due: asked
        // for at time 10 with a delay of 2, it is due at 12.
        st.delayedDestroys.push_back({Ref<Object>(go), Time::time() + delay});
        return;
    }
    // Marking comes at once and teardown later: Refs read as empty from here on, while the queue's
    // shared pointer keeps the object alive until the end of the frame.
    EngineInternals::MarkDestroyed(g);
    st.destroyQueue.push_back(g->shared_from_this());
}

void Destroy(const Ref<Component>& component, float delay) {
    Component* c = component.get();
    if (!c) return;
    // The cast also catches a RectTransform. The transform holds the object's place in the
    // hierarchy, its parent and children, so it goes only together with its object.
    if (dynamic_cast<Transform*>(c)) {
        EngineLogError("Destroying the transform of '" + c->name() +
                       "' is not allowed: destroy the game object instead.");
        return;
    }
    auto& st = EngineInternals::S();
    if (delay > 0.0f) {
        st.delayedDestroys.push_back({Ref<Object>(component), Time::time() + delay});
        return;
    }
    EngineInternals::MarkDestroyed(c);
    st.destroyQueue.push_back(c->shared_from_this());
}

void DestroyImmediate(const Ref<GameObject>& go) {
    GameObject* g = go.get();
    if (!g) return;
    EngineInternals::MarkDestroyed(g);
    // Skips destroyQueue and tears down before returning; the temporary list holds a shared
    // pointer to the object throughout the call.
    EngineInternals::TearDown({g->shared_from_this()});
}

// ---------------------------------------------------------------------------------------------
// Component and Behaviour

namespace {
// Component::tag returns a reference, so a component without an owner needs a string that outlives
// the call.
const std::string kNoTag;
}

const std::string& Component::name() const {
    // Read past the destroyed mark, so the name can still be had, for instance for a log line,
    // while the object is being destroyed. The component's own name_ counts only while it has no
    // owner.
    GameObject* g = EngineInternals::OwnerOf(this);
    return g ? g->name() : name_;
}

void Component::SetName(std::string name) {
    // Renames the game object itself, so every component on it reports the new name.
    if (GameObject* g = EngineInternals::OwnerOf(this)) g->SetName(std::move(name));
    else name_ = std::move(name);
}

Ref<Transform> Component::transform() const {
    // Unlike name() and tag(), this respects the destroyed mark: once the object is destroyed the
    // result is empty.
    GameObject* g = gameObject_.get();
    return g ? g->transform() : Ref<Transform>{};
}

const std::string& Component::tag() const {
    GameObject* g = EngineInternals::OwnerOf(this);
    return g ? g->tag() : kNoTag;
}

bool Component::CompareTag(std::string_view tag) const { return this->tag() == tag; }

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake only the flag is stored; AttachComponent calls SyncLive right after Awake, so a
    // change made inside Awake is still taken into account.
    if (awoken_) EngineInternals::SyncLive(this);
}

// Answers from the stored live state, not from enabled_, which can be true while the object is
// inactive or Awake has not yet run.
bool Behaviour::isActiveAndEnabled() const { return live_; }
