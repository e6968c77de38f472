// Lifecycle order, activation, destroy and references, scene loads.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"

namespace {

std::vector<std::string> g_log;
bool g_logFrames = true;

// Appends "<object>.<Event>" for every lifecycle call.
class LifecycleRecorder : public ScriptBehaviour {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (g_logFrames) Note("Update");
    }
    void LateUpdate() override {
        if (g_logFrames) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

    void Note(const std::string& what) { g_log.push_back(name() + "." + what); }
};

Ref<GameObject> Make(const std::string& name, Ref<Transform> parent = {}) {
    auto go = GameObject::Create(name, parent);
    go->AddComponent<LifecycleRecorder>();
    return go;
}

class EngineLifecycle : public EngineFixture {
protected:
    EngineLifecycle() {
        g_log.clear();
        g_logFrames = true;
    }
    std::vector<std::string> Take() { return std::exchange(g_log, {}); }
};

using Log = std::vector<std::string>;

TEST_F(EngineLifecycle, WholeOrderAcrossShowHideAndASceneChange) {
    Ref<GameObject> hidden;
    driver().SetBuildList({
        {"A",
         [&] {
             auto p = Make("P");
             Make("C", p->transform());
             hidden = Make("H");
             hidden->SetActive(false);
             auto k = Make("K");
             DontDestroyOnLoad(k);
         }},
        {"B", [] { Make("N"); }},
    });
    std::vector<std::string> changes;
    auto sub = SceneManager::AddActiveSceneChanged(
        [&](Scene from, Scene to) { changes.push_back(from.name + ">" + to.name); });

    driver().LoadScene(0);
    // Awake reaches every object, hidden ones too; OnEnable only the active ones.
    EXPECT_EQ(Take(), (Log{"P.Awake", "C.Awake", "H.Awake", "K.Awake", "P.OnEnable", "C.OnEnable", "K.OnEnable"}));
    EXPECT_EQ(changes, (std::vector<std::string>{">A"}));

    StepFrame();
    EXPECT_EQ(Take(), (Log{"P.Start", "C.Start", "K.Start", "P.Update", "C.Update", "K.Update", "P.LateUpdate",
                           "C.LateUpdate", "K.LateUpdate"}));

    // Shown later: OnEnable at once, Start just before its first frame step.
    hidden->SetActive(true);
    EXPECT_EQ(Take(), (Log{"H.OnEnable"}));
    g_logFrames = false;
    StepFrame();
    EXPECT_EQ(Take(), (Log{"H.Start"}));

    // Hiding a parent disables the child too; showing it enables both again (no second Start).
    auto p = GameObject::Find("P");
    p->SetActive(false);
    EXPECT_FALSE(GameObject::Find("C"));
    p->SetActive(true);
    StepFrame();
    EXPECT_EQ(Take(), (Log{"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable"}));

    // Scene change at the end of the frame: the old scene goes, the survivor stays.
    SceneManager::LoadScene("B");
    EXPECT_TRUE(Take().empty());
    StepFrame();
    EXPECT_EQ(Take(), (Log{"P.OnDisable", "C.OnDisable", "H.OnDisable", "P.OnDestroy", "C.OnDestroy",
                           "H.OnDestroy", "N.Awake", "N.OnEnable"}));
    EXPECT_EQ(changes, (std::vector<std::string>{">A", "A>B"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "B");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_FALSE(hidden);
    EXPECT_TRUE(GameObject::Find("K"));

    g_logFrames = true;
    StepFrame();
    EXPECT_EQ(Take(), (Log{"N.Start", "K.Update", "N.Update", "K.LateUpdate", "N.LateUpdate"}));

    // Pause and resume reach every live behaviour.
    g_logFrames = false;
    engine().SetPaused(true);
    engine().SetPaused(false);
    EXPECT_EQ(Take(), (Log{"K.Pause", "N.Pause", "K.Resume", "N.Resume"}));
}

TEST_F(EngineLifecycle, RunTimeObjectsAwakeAtOnceAndStartNextFrame) {
    LoadTestScene([] {});
    g_logFrames = false;
    auto a = Make("A");
    EXPECT_EQ(Take(), (Log{"A.Awake", "A.OnEnable"}));

    auto hiddenParent = GameObject::Create("HP");
    hiddenParent->SetActive(false);
    Make("B", hiddenParent->transform());
    EXPECT_EQ(Take(), (Log{"B.Awake"}));

    // A behaviour disabled before its first frame gets no Start until it is enabled again.
    a->GetComponent<LifecycleRecorder>()->SetEnabled(false);
    StepFrame();
    EXPECT_EQ(Take(), (Log{"A.OnDisable"}));
    a->GetComponent<LifecycleRecorder>()->SetEnabled(true);
    StepFrame();
    EXPECT_EQ(Take(), (Log{"A.OnEnable", "A.Start"}));

    // Reparenting under a hidden object hides it.
    a->transform()->SetParent(hiddenParent->transform());
    EXPECT_FALSE(a->activeInHierarchy());
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(Take(), (Log{"A.OnDisable"}));
}

// Adds a child and destroys a sibling from inside Update: the walk stays safe and each change
// takes effect for the next walk.
class Spawner : public ScriptBehaviour {
public:
    Ref<GameObject> victim;
    int updates = 0;
    void Update() override {
        if (++updates == 1) {
            Make("Spawned");
            Destroy(victim);
        }
    }
};

TEST_F(EngineLifecycle, StructuralChangesDuringUpdateAreSafe) {
    Ref<Spawner> spawner;
    LoadTestScene([&] {
        spawner = GameObject::Create("S")->AddComponent<Spawner>();
        spawner->victim = Make("V");
    });
    g_logFrames = true;
    Take();
    StepFrame();
    // V was destroyed before its Update in this frame came; Spawned waits for the next frame.
    EXPECT_EQ(Take(), (Log{"V.Start", "Spawned.Awake", "Spawned.OnEnable", "V.OnDisable", "V.OnDestroy"}));
    StepFrame();
    EXPECT_EQ(Take(), (Log{"Spawned.Start", "Spawned.Update", "Spawned.LateUpdate"}));
}

TEST_F(EngineLifecycle, RefsReadEmptyOnceDestroyed) {
    LoadTestScene([] {});
    g_logFrames = false;
    auto parent = Make("Parent");
    auto child = Make("Child", parent->transform());
    auto grandchild = Make("Grand", child->transform());
    Ref<LifecycleRecorder> childRec = child->GetComponent<LifecycleRecorder>();
    Ref<Transform> grandT = grandchild->transform();
    Take();

    Destroy(parent);
    // Empty at once, below the destroyed object too, though the callbacks wait for the frame end.
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_FALSE(childRec);
    EXPECT_FALSE(grandT);
    EXPECT_TRUE(childRec == nullptr);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(GameObject::Find("Child"));
    StepFrame();
    EXPECT_EQ(Take(), (Log{"Parent.OnDisable", "Child.OnDisable", "Grand.OnDisable", "Parent.OnDestroy",
                           "Child.OnDestroy", "Grand.OnDestroy"}));
    EXPECT_TRUE(childRec.weak().expired());  // freed at the end of the frame
    EXPECT_TRUE(AllRootObjects().empty());

    // At once: callbacks before DestroyImmediate returns; a destroyed component alone.
    auto now = Make("Now");
    auto keep = Make("Keep");
    auto rec = keep->GetComponent<LifecycleRecorder>();
    Take();
    DestroyImmediate(now);
    EXPECT_EQ(Take(), (Log{"Now.OnDisable", "Now.OnDestroy"}));
    Destroy(Ref<Component>(rec));
    EXPECT_FALSE(rec);
    EXPECT_FALSE(keep->GetComponent<LifecycleRecorder>());
    StepFrame();
    EXPECT_EQ(Take(), (Log{"Keep.OnDisable", "Keep.OnDestroy"}));
    EXPECT_TRUE(keep);

    // Destroy with a delay counts scaled time.
    Destroy(keep, 0.5f);
    StepSeconds(0.45);
    EXPECT_TRUE(keep);
    StepSeconds(0.1);
    EXPECT_FALSE(keep);
}

// Code that runs during its own teardown still sees its object.
class TeardownReader : public ScriptBehaviour {
public:
    std::string* seen = nullptr;
    void OnDestroy() override { *seen = gameObject()->name() + "@" + std::to_string(transform()->childCount()); }
};

TEST_F(EngineLifecycle, OnDestroyStillSeesItsObject) {
    LoadTestScene([] {});
    std::string seen;
    auto go = GameObject::Create("Box");
    GameObject::Create("Inner", go->transform());
    go->AddComponent<TeardownReader>()->seen = &seen;
    Destroy(go);
    StepFrame();
    EXPECT_EQ(seen, "Box@1");
}

TEST(EngineRefDeath, DereferencingAnEmptyRefNamesTheType) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Ref<LifecycleRecorder> empty;
            empty->Note("x");
        },
        "Dereferenced an empty Ref<.*LifecycleRecorder>");
}

TEST_F(EngineLifecycle, HierarchyQueriesAndSearches) {
    LoadTestScene([] {
        auto root = GameObject::Create("Root");
        auto a = GameObject::Create("A", root->transform());
        auto b = GameObject::Create("B", root->transform());
        b->AddComponent<LifecycleRecorder>();
        auto hiddenChild = GameObject::Create("Hidden", a->transform());
        hiddenChild->AddComponent<LifecycleRecorder>();
        hiddenChild->SetTag("obj");
        hiddenChild->SetActive(false);
        a->SetTag("obj");
    });
    auto root = GameObject::Find("Root");
    ASSERT_TRUE(root);
    auto t = root->transform();
    EXPECT_EQ(t->childCount(), 2);
    EXPECT_EQ(t->GetChild(1)->name(), "B");
    t->GetChild(1)->SetSiblingIndex(0);
    EXPECT_EQ(t->GetChild(0)->name(), "B");
    EXPECT_EQ(t->Find("A")->GetSiblingIndex(), 1);
    EXPECT_TRUE(GameObject::Find("Root/A"));
    EXPECT_FALSE(GameObject::Find("Hidden"));  // inactive objects are not found
    EXPECT_EQ(root->GetComponentsInChildren<LifecycleRecorder>(false).size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<LifecycleRecorder>(true).size(), 2u);
    EXPECT_EQ(FindObjectsOfType<LifecycleRecorder>(true).size(), 2u);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("obj").size(), 1u);
    EXPECT_EQ(t->Find("A/Hidden")->GetComponentInParent<Transform>()->name(), "Hidden");
    EXPECT_TRUE(t->Find("A/Hidden")->IsChildOf(t));

    // A cycle is refused.
    t->SetParent(t->Find("A"));
    EXPECT_FALSE(t->parent());
}

TEST_F(EngineLifecycle, WorldAndLocalTransforms) {
    LoadTestScene([] {});
    auto parent = GameObject::Create("Parent");
    auto child = GameObject::Create("Child", parent->transform());
    auto pt = parent->transform();
    auto ct = child->transform();
    pt->SetPosition({1, 2, 0});
    pt->SetLocalEulerAngles({0, 0, 90});
    pt->SetLocalScale(glm::vec3(2.0f));
    ct->SetLocalPosition({1, 0, 0});
    const glm::vec3 p = ct->position();
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 4.0f, 1e-5f);
    EXPECT_NEAR(ct->eulerAngles().z, 90.0f, 1e-3f);
    ct->SetPosition({0, 0, 0});
    EXPECT_NEAR(glm::length(ct->position()), 0.0f, 1e-5f);

    // Reparenting keeps the world pose; the version moves with any ancestor's change.
    const auto before = ct->version();
    pt->SetLocalPosition({5, 5, 0});
    EXPECT_GT(ct->version(), before);
    const glm::vec3 world = ct->position();
    ct->SetParent({});
    EXPECT_NEAR(glm::length(ct->position() - world), 0.0f, 1e-4f);
    EXPECT_NEAR(ct->lossyScale().x, 2.0f, 1e-5f);

    // Euler round trip in Z, X, Y order.
    const glm::vec3 e{30, 45, 60};
    ct->SetEulerAngles(e);
    const glm::vec3 back = ct->eulerAngles();
    EXPECT_NEAR(back.x, e.x, 1e-3f);
    EXPECT_NEAR(back.y, e.y, 1e-3f);
    EXPECT_NEAR(back.z, e.z, 1e-3f);
}

TEST_F(EngineLifecycle, RectTransformAnchoredPosition) {
    LoadTestScene([] {});
    auto canvas = GameObject::Create("Canvas", {}, true);
    auto crt = RefCast<RectTransform>(canvas->transform());
    ASSERT_TRUE(crt);
    auto panel = GameObject::Create("Panel", canvas->transform(), true);
    auto rt = RefCast<RectTransform>(panel->transform());
    // Set in any order, and before the canvas has its size: the anchors decide where it sits.
    rt->SetAnchoredPosition({100, -50});
    rt->SetSizeDelta({200, 100});
    rt->anchorMin = rt->anchorMax = {0.0f, 1.0f};  // top left
    crt->SetSizeDelta({1080, 1920});
    EXPECT_NEAR(rt->localPosition().x, -540.0f + 100.0f, 1e-4f);
    EXPECT_NEAR(rt->localPosition().y, 960.0f - 50.0f, 1e-4f);
    EXPECT_NEAR(rt->anchoredPosition().y, -50.0f, 1e-4f);
    // Stretched anchors add the parent's span to the size.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->SetSizeDelta({-100, 0});
    EXPECT_NEAR(rt->rect().z, 980.0f, 1e-4f);
    EXPECT_NEAR(rt->rect().w, 1920.0f, 1e-4f);
}

TEST_F(EngineLifecycle, SceneLoadByIndexNameAndUnknown) {
    int builtB = 0;
    driver().SetBuildList({{"A", [] { GameObject::Create("a"); }}, {"B", [&] { ++builtB; }}});
    driver().LoadScene(0);
    SceneManager::LoadScene("Nope");
    SceneManager::LoadScene(7);
    EXPECT_TRUE(LogContains("couldn't be loaded"));
    StepFrame();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "A");
    SceneManager::LoadScene(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "A");  // not before the end of the frame
    StepFrame();
    EXPECT_EQ(builtB, 1);
    EXPECT_FALSE(GameObject::Find("a"));
    // Reloading the active scene rebuilds it.
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
    StepFrame();
    EXPECT_EQ(builtB, 2);
    EXPECT_EQ(SceneManager::GetBuildIndexByName("B"), 1);
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
}

}  // namespace

namespace {

class Listener : public ScriptBehaviour {
public:
    int heard = 0;
    Action* source = nullptr;
    void Hear() {
        ++heard;
        if (source) source->Remove(this, &Listener::Hear);  // removing itself mid-call is safe
    }
};

TEST_F(EngineLifecycle, ActionSkipsDestroyedOwnersAndRemovesOneAtATime) {
    LoadTestScene([] {});
    Action ev;
    auto a = GameObject::Create("a")->AddComponent<Listener>();
    auto b = GameObject::Create("b")->AddComponent<Listener>();
    int free = 0;
    ev.Add(a.get(), &Listener::Hear);
    ev.Add(a.get(), &Listener::Hear);
    ev.Add(b.get(), &Listener::Hear);
    ev.Add([&] { ++free; });
    ev.Remove(a.get(), &Listener::Hear);  // one of the two
    ev.Invoke();
    EXPECT_EQ(a->heard, 1);
    EXPECT_EQ(b->heard, 1);
    EXPECT_EQ(free, 1);

    Destroy(b->gameObject());
    a->source = &ev;
    ev.Invoke();  // b is skipped and dropped; a removes itself while it runs
    EXPECT_EQ(a->heard, 2);
    EXPECT_EQ(ev.Count(), 1);
    ev.Invoke();
    EXPECT_EQ(a->heard, 2);
    EXPECT_EQ(free, 3);
}

}  // namespace

namespace {

// Destroys itself at once from its own frame step and keeps running to the end of the step.
class SelfDestroyer : public ScriptBehaviour {
public:
    Ref<GameObject> alsoDestroyOnDestroy;
    int* steps = nullptr;
    void Update() override {
        DestroyImmediate(gameObject());
        ++*steps;  // `this` is still valid: objects are freed at the end of the frame
    }
    void OnDestroy() override { Destroy(alsoDestroyOnDestroy); }
};

class Reloader : public ScriptBehaviour {
public:
    void Awake() override { SceneManager::LoadScene("Second"); }
};

TEST_F(EngineLifecycle, SelfDestroyChainedDestroyAndALoadAskedForDuringAScene) {
    int steps = 0;
    int secondBuilt = 0;
    driver().SetBuildList({{"First",
                            [&] {
                                auto victim = Make("Victim");
                                auto s = GameObject::Create("Self")->AddComponent<SelfDestroyer>();
                                s->steps = &steps;
                                s->alsoDestroyOnDestroy = victim;
                                GameObject::Create("R")->AddComponent<Reloader>();
                            }},
                           {"Second", [&] { ++secondBuilt; }}});
    driver().LoadScene(0);
    g_logFrames = false;
    Take();
    StepFrame();
    EXPECT_EQ(steps, 1);
    // The chained destroy ran in the same frame end, then the load asked for in Awake.
    EXPECT_EQ(Take(), (Log{"Victim.Start", "Victim.OnDisable", "Victim.OnDestroy"}));
    EXPECT_EQ(secondBuilt, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
}

}  // namespace

namespace {

// The frame walks skip classes that do not override a step; an override in a base class counts.
class CountsUpdates : public ScriptBehaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};
class InheritsUpdate : public CountsUpdates {};
class OnlyLate : public ScriptBehaviour {
public:
    int lates = 0;
    void LateUpdate() override { ++lates; }
};

TEST_F(EngineLifecycle, FrameStepsReachOverridesOnly) {
    static_assert(behaviour_detail::FrameMask<ScriptBehaviour>() == 0);
    static_assert(behaviour_detail::FrameMask<InheritsUpdate>() == kWantsUpdate);
    static_assert(behaviour_detail::FrameMask<OnlyLate>() == kWantsLateUpdate);
    LoadTestScene([] {});
    auto go = GameObject::Create("G");
    auto a = go->AddComponent<InheritsUpdate>();
    auto b = go->AddComponent<OnlyLate>();
    StepFrames(3);
    EXPECT_EQ(a->updates, 3);
    EXPECT_EQ(b->lates, 3);
}

}  // namespace
