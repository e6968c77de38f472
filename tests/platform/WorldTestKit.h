// Small builders shared by the input, physics, UI and audio tests: a canvas with rectangles on it,
// 2D and 3D colliders, an orthographic camera, and a recorder of every pointer or trigger call.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/UI.h"
#include "TestDriver.h"

namespace world_kit {

// Gives tests an engine with an empty scene, builders for objects to put in it, and a record of
// the calls those objects receive. A test makes objects with the builders, adds a Recorder to
// those it watches, feeds input or moves things, steps frames, and then asks Logged or LogCount
// what arrived. All recorders write to this one list, so the order of calls across objects is
// kept. It is static and outlives a test; the WorldTest constructor empties it.
inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}
// A headless engine with one empty scene loaded; objects are made in the test body.
class WorldTest : public ::testing::Test {
protected:
    // The scene's builder does nothing, so the world starts bare. The list is cleared last, after
    // the load, so a test sees only calls made from its own body onwards. A derived fixture can
    // pass another config.
    explicit WorldTest(EngineConfig config = {}) : driver_(std::make_unique<TestDriver>(config)) {
        driver_->SetBuildList({SceneEntry{"World", [] {}}});
        driver_->LoadScene(0);
        Log().clear();
    }
    TestDriver& driver() { return *driver_; }
    Engine& engine() { return driver_->engine(); }
    void StepFrame() { driver_->StepFrame(); }
    void StepFrames(int n) { driver_->StepFrames(n); }
    void StepSeconds(double s) { driver_->StepSeconds(s); }
    InputQueue& Q() { return InputQueue::Current(); }
    // Searches the driver's log, not the recorders' list above; for that, use Logged.
    static bool LogContains(std::string_view text) { return TestDriver::LogContains(text); }

private:
    // Owns the driver through which the engine is reached. GoogleTest builds a new fixture for
    // each test, so every test gets its own.
    std::unique_ptr<TestDriver> driver_;
};

// Compares whole lines, so "Box.Down" does not match "Box.DownX".
inline bool Logged(const std::string& line) {
    for (auto& l : Log())
        if (l == line) return true;
    return false;
}
inline int LogCount(const std::string& line) {
    int n = 0;
    // Each comparison adds 0 or 1. Useful where a call must come exactly once, which Logged cannot
    // tell.
    for (auto& l : Log()) n += l == line;
    return n;
}

// Records UI handler calls as "<object>.<Event>" and collider/trigger calls likewise.
class Recorder : public ScriptBehaviour, public IPointerDownHandler, public IPointerUpHandler,
                 public IPointerClickHandler, public IPointerEnterHandler, public IPointerExitHandler,
                 public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnPointerDown(const PointerEventData&) override { Note("Down"); }
    void OnPointerUp(const PointerEventData&) override { Note("Up"); }
    void OnPointerClick(const PointerEventData&) override { Note("Click"); }
    void OnPointerEnter(const PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("Exit"); }
    void OnBeginDrag(const PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(const PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(const PointerEventData&) override { Note("EndDrag"); }
    void OnMouseDown() override { Note("MouseDown"); }
    void OnMouseDrag() override { Note("MouseDrag"); }
    void OnMouseUp() override { Note("MouseUp"); }
    void OnMouseUpAsButton() override { Note("MouseUpAsButton"); }
    // The line names both sides: if Ball meets Wall, the recorder on Ball writes
    // "Ball.TriggerEnter:Wall".
    void OnTriggerEnter2D(Ref<Collider2D> o) override { Note("TriggerEnter:" + o->gameObject()->name()); }
    void OnTriggerStay2D(Ref<Collider2D> o) override { Note("TriggerStay:" + o->gameObject()->name()); }
    void OnTriggerExit2D(Ref<Collider2D> o) override { Note("TriggerExit:" + o->gameObject()->name()); }

    // Objects are told apart by name alone, so watched objects in one test need different names.
    void Note(const std::string& what) { Log().push_back(gameObject()->name() + "." + what); }
};

inline Ref<Canvas> MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    // The last argument is the one MakeRect also passes before it treats the transform as a
    // RectTransform.
    auto go = GameObject::Create(name, {}, true);
    go->SetLayer(5);
    auto c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

// A rectangle of `size` canvas units centred at `at` (canvas units from the parent's centre).
inline Ref<GameObject> MakeRect(const std::string& name, const Ref<Transform>& parent, glm::vec2 at, glm::vec2 size) {
    auto go = GameObject::Create(name, parent, true);
    go->SetLayer(5);
    // Relies on the true passed to Create above; without a RectTransform on the object the two
    // calls below would have nothing to set.
    auto rt = RefCast<RectTransform>(go->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    go->AddComponent<Image>();
    return go;
}

inline Ref<Camera> MakeOrthoCamera() {
    auto go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    // Set back from the plane z = 0, where MakeCollider puts its objects. No projection is chosen
    // here, so the view is the one a new Camera starts with.
    go->transform()->SetPosition({0, 0, -10});
    return go->AddComponent<Camera>();
}

// Makes a box unless another type is named, as in MakeCollider<PolygonCollider2D>. The collider
// keeps its default size, and the returned Ref lets the test change it.
template <class C = BoxCollider2D>
Ref<C> MakeCollider(const std::string& name, glm::vec2 at) {
    auto go = GameObject::Create(name);
    go->transform()->SetPosition({at, 0});
    return go->template AddComponent<C>();
}

// Screen pixels of a canvas point.
inline glm::vec2 Px(glm::vec2 canvasPoint) { return Canvas::CanvasToScreen(canvasPoint); }

}  // namespace world_kit
