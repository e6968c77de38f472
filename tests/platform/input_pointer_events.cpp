// Pointer routing: UI handlers per finger, clicks, slide-off, enter during a press, hidden and
// disabled targets, canvas order and groups, and OnMouse* on colliders under the UI.
#include <gtest/gtest.h>

#include "WorldTestKit.h"

using namespace world_kit;

namespace {

class PointerTest : public WorldTest {
protected:
    PointerTest() {
        MakeOrthoCamera();
        canvas = MakeCanvas();
    }
    Ref<Button> MakeButton(const std::string& name, glm::vec2 at, int* clicks) {
        auto go = MakeRect(name, canvas->transform(), at, {200, 200});
        auto b = go->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        go->AddComponent<Recorder>();
        return b;
    }
    void Tap(int finger, glm::vec2 canvasPoint) {
        Q().FingerDown(finger, Px(canvasPoint));
        StepFrame();
        Q().FingerUp(finger, Px(canvasPoint));
        StepFrame();
    }
    Ref<Canvas> canvas;
};

TEST_F(PointerTest, TwoFingersClickTwoButtonsAtOnce) {
    int a = 0, b = 0;
    auto left = MakeButton("A", {-300, 0}, &a);
    auto right = MakeButton("B", {300, 0}, &b);
    Q().FingerDown(1, Px({-300, 0}));
    Q().FingerDown(2, Px({300, 0}));
    StepFrame();
    EXPECT_TRUE(left->isPressed());
    EXPECT_TRUE(right->isPressed());
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(1));
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(2));
    Q().FingerUp(2, Px({300, 0}));
    StepFrame();
    EXPECT_EQ(b, 1);
    EXPECT_EQ(a, 0);  // finger 1 still holds A
    EXPECT_TRUE(left->isPressed());
    Q().FingerUp(1, Px({-300, 0}));
    StepFrame();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(left->isPressed());
    EXPECT_EQ(LogCount("A.Click"), 1);
    EXPECT_EQ(LogCount("B.Click"), 1);
}

TEST_F(PointerTest, ATapWithinOneFrameStillClicksOnce) {
    int clicks = 0;
    MakeButton("A", {0, 0}, &clicks);
    Q().FingerDown(3, Px({0, 0}));
    Q().FingerUp(3, Px({0, 0}));
    Q().FingerDown(3, Px({0, 0}));
    Q().FingerUp(3, Px({0, 0}));
    StepFrames(5);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(LogCount("A.Down"), 2);
    EXPECT_EQ(LogCount("A.Up"), 2);
}

TEST_F(PointerTest, FrameByFrameOrderOfAPressDragAndRelease) {
    int clicks = 0;
    MakeButton("A", {0, 0}, &clicks);
    Q().FingerDown(1, Px({0, 0}));
    StepFrame();
    EXPECT_EQ(Log(), (std::vector<std::string>{"A.Enter", "A.Down"}));
    EXPECT_EQ(EventSystem::currentSelectedGameObject()->name(), "A");
    Log().clear();
    Q().FingerMove(1, Px({0, 0}) + glm::vec2(2, 0));  // under the drag threshold
    StepFrame();
    Q().FingerMove(1, Px({0, 0}) + glm::vec2(30, 0));
    StepFrame();
    EXPECT_EQ(Log(), (std::vector<std::string>{"A.BeginDrag", "A.Drag"}));
    Log().clear();
    Q().FingerUp(1, Px({0, 0}) + glm::vec2(30, 0));
    StepFrame();
    // Still over A: a click even after a drag, then the lifted finger leaves.
    EXPECT_EQ(Log(), (std::vector<std::string>{"A.Up", "A.Click", "A.EndDrag", "A.Exit"}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, SlidingOffBeforeReleaseIsNoClickAndEntersWhatItCrosses) {
    int a = 0, b = 0;
    MakeButton("A", {0, 0}, &a);
    MakeButton("B", {0, 400}, &b);
    Q().FingerDown(1, Px({0, 0}));
    StepFrame();
    Q().FingerMove(1, Px({0, 400}));  // onto B while A's press is under way
    StepFrame();
    EXPECT_TRUE(Logged("A.Exit"));
    EXPECT_TRUE(Logged("B.Enter"));
    Q().FingerMove(1, Px({0, 800}));  // off both
    StepFrame();
    EXPECT_TRUE(Logged("B.Exit"));
    Q().FingerUp(1, Px({0, 800}));
    StepFrame();
    EXPECT_TRUE(Logged("A.Up"));
    EXPECT_FALSE(Logged("B.Up"));
    EXPECT_EQ(a + b, 0);
    EXPECT_EQ(LogCount("A.Click") + LogCount("B.Click"), 0);

    // Released over B after pressing A: still no click for either.
    Log().clear();
    Q().FingerDown(1, Px({0, 0}));
    StepFrame();
    Q().FingerMove(1, Px({0, 400}));
    StepFrame();
    Q().FingerUp(1, Px({0, 400}));
    StepFrame();
    EXPECT_EQ(a + b, 0);
}

TEST_F(PointerTest, HiddenOrDisabledTargetsGetNothing) {
    int under = 0, over = 0;
    MakeButton("Under", {0, 0}, &under);
    auto top = MakeButton("Over", {0, 0}, &over);
    top->gameObject()->SetActive(false);
    Tap(1, {0, 0});
    EXPECT_EQ(over, 0);
    EXPECT_EQ(under, 1);  // the hidden one does not cover it
    EXPECT_FALSE(Logged("Over.Down"));

    top->gameObject()->SetActive(true);
    top->SetEnabled(false);  // the image still covers; a disabled button does not click
    Tap(1, {0, 0});
    EXPECT_EQ(over, 0);
    EXPECT_EQ(under, 1);
    EXPECT_EQ(LogCount("Over.Click"), 1);  // the recorder is enabled and still hears it

    // Hidden while pressed: no release reaches it.
    top->SetEnabled(true);
    Log().clear();
    Q().FingerDown(1, Px({0, 0}));
    StepFrame();
    top->gameObject()->SetActive(false);
    Q().FingerUp(1, Px({0, 0}));
    StepFrame();
    EXPECT_EQ(Log(), (std::vector<std::string>{"Over.Enter", "Over.Down"}));
    EXPECT_EQ(over, 0);
}

TEST_F(PointerTest, TopmostIsHigherCanvasThenLaterInHierarchyAndGroupsCanLetThrough) {
    int back = 0, front = 0, popup = 0;
    MakeButton("Back", {0, 0}, &back);
    auto frontBtn = MakeButton("Front", {0, 0}, &front);  // later sibling: on top
    auto high = MakeCanvas("Popup canvas", 10);
    auto popupGo = MakeRect("Popup", {}, {0, 0}, {200, 200});
    popupGo->transform()->SetParent(high->transform(), false);
    // Made first but on a higher canvas: wins.
    auto popupBtn = popupGo->AddComponent<Button>();
    popupBtn->onClick.AddListener([&] { ++popup; });
    Tap(1, {0, 0});
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(back + front, 0);

    high->gameObject()->SetActive(false);
    Tap(1, {0, 0});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);

    auto group = frontBtn->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    Tap(1, {0, 0});
    EXPECT_EQ(back, 1);
    EXPECT_EQ(EventSystem::RaycastUI(Px({0, 0}))->name(), "Back");

    // A group that turns interaction off leaves the button hit but not clickable.
    group->blocksRaycasts = true;
    group->interactable = false;
    Tap(1, {0, 0});
    EXPECT_EQ(front, 1);
}

TEST_F(PointerTest, HandlersAreFoundUpTheParentsAndTogglesFlip) {
    auto parent = MakeRect("Toggle", canvas->transform(), {0, 0}, {300, 300});
    auto toggle = parent->AddComponent<Toggle>();
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool v) { seen.push_back(v); });
    auto child = MakeRect("Label", parent->transform(), {0, 0}, {100, 100});  // hit first, no handler
    ASSERT_EQ(EventSystem::RaycastUI(Px({0, 0})), child);
    Tap(1, {0, 0});
    EXPECT_FALSE(toggle->isOn());
    Tap(1, {0, 0});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), parent);
    Tap(1, {0, 700});  // a press on nothing clears the selection
    EXPECT_FALSE(EventSystem::currentSelectedGameObject());
}

TEST_F(PointerTest, CollidersUnderUIGetNothingElsewhereTheyGetMouseCalls) {
    // Screen 540 x 960, orthographic size 5: 96 px per world unit, origin at the centre.
    auto box = MakeCollider<BoxCollider2D>("Bubble", {0, 0});
    box->size = {2, 2};
    box->gameObject()->AddComponent<Recorder>();
    MakeRect("Panel", canvas->transform(), {-100, 0}, {200, 400});  // covers the bubble's left half
    auto worldPx = [](glm::vec2 w) { return glm::vec2(270, 480) + w * 96.0f; };

    Q().FingerDown(1, worldPx({-0.5f, 0}));
    StepFrame();
    Q().FingerUp(1, worldPx({-0.5f, 0}));
    StepFrame();
    EXPECT_TRUE(Log().empty());

    Q().FingerDown(1, worldPx({0.5f, 0}));
    StepFrame();
    EXPECT_EQ(Log(), (std::vector<std::string>{"Bubble.MouseDown", "Bubble.Enter"}));
    StepFrame();
    Q().FingerMove(1, worldPx({0.6f, 0.1f}));
    StepFrame();
    Q().FingerUp(1, worldPx({0.6f, 0.1f}));
    StepFrame();
    EXPECT_EQ(Log(), (std::vector<std::string>{"Bubble.MouseDown", "Bubble.Enter", "Bubble.MouseDrag",
                                               "Bubble.MouseDrag", "Bubble.MouseUp", "Bubble.MouseUpAsButton",
                                               "Bubble.Exit"}));

    // Pressed, then released off the bubble: up but not as a button.
    Log().clear();
    Q().FingerDown(1, worldPx({0.5f, 0}));
    StepFrame();
    Q().FingerMove(1, worldPx({3, 3}));
    Q().FingerUp(1, worldPx({3, 3}));
    StepFrame();
    StepFrame();
    EXPECT_EQ(Log(), (std::vector<std::string>{"Bubble.MouseDown", "Bubble.Enter", "Bubble.MouseUp", "Bubble.Exit"}));

    // A second finger is not the primary pointer: no mouse calls for it.
    Log().clear();
    Q().FingerDown(1, worldPx({3, -3}));
    StepFrame();
    Q().FingerDown(2, worldPx({0.5f, 0}));
    StepFrame();
    EXPECT_TRUE(Log().empty());
}

TEST_F(PointerTest, APressDraggedAcrossCollidersEntersAndLeavesEachOneItCrosses) {
    // A line dragged from shape A over B, past a switched-off C, under a panel and back onto B:
    // only A gets the press and the drag; the others hear the pointer come and go.
    auto worldPx = [](glm::vec2 w) { return glm::vec2(270, 480) + w * 96.0f; };
    for (auto [name, at] : {std::pair{"A", glm::vec2(-1.5f, 0)}, {"B", {1.5f, 0}}, {"C", {1.5f, 2.5f}}}) {
        auto box = MakeCollider<BoxCollider2D>(name, at);
        box->gameObject()->AddComponent<Recorder>();
        if (std::string(name) == "C") box->SetEnabled(false);
    }
    MakeRect("Panel", canvas->transform(), {0, -480}, {400, 200});  // over world (0, -2.5)

    Q().FingerDown(1, worldPx({-1.5f, 0}));
    StepFrame();
    for (glm::vec2 w : {glm::vec2(0, 0), {1.5f, 0}, {1.5f, 2.5f}, {0, -2.5f}, {1.5f, 0}}) {
        Q().FingerMove(1, worldPx(w));
        StepFrame();
    }
    Q().FingerUp(1, worldPx({1.5f, 0}));
    StepFrame();
    EXPECT_EQ(Log(), (std::vector<std::string>{"A.MouseDown", "A.Enter", "A.MouseDrag", "A.Exit", "A.MouseDrag",
                                               "B.Enter", "A.MouseDrag", "B.Exit", "A.MouseDrag", "A.MouseDrag",
                                               "B.Enter", "A.MouseUp", "B.Exit"}));

    // A second finger crossing B while the first holds A is not the primary pointer.
    Log().clear();
    Q().FingerDown(1, worldPx({-1.5f, 0}));
    StepFrame();
    Q().FingerDown(2, worldPx({3, 3}));
    StepFrame();
    Q().FingerMove(2, worldPx({1.5f, 0}));
    StepFrame();
    EXPECT_FALSE(Logged("B.Enter"));

    // The mouse enters colliders on hover too.
    Log().clear();
    Q().FingerUp(2, worldPx({1.5f, 0}));
    Q().FingerUp(1, worldPx({-1.5f, 0}));
    StepFrame();
    Q().MouseMove(worldPx({1.5f, 0}));
    StepFrame();
    EXPECT_TRUE(Logged("B.Enter"));
}

TEST_F(PointerTest, MouseHoversAndIsThePointerOverUI) {
    int clicks = 0;
    MakeButton("A", {0, 0}, &clicks);
    Q().MouseMove(Px({0, 0}));
    StepFrame();
    EXPECT_EQ(Log(), (std::vector<std::string>{"A.Enter"}));
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    Q().MouseDown(0, Px({0, 0}));
    Q().MouseUp(0, Px({0, 0}));  // a click within one frame still clicks (over two frames)
    StepFrame();
    StepFrame();
    EXPECT_EQ(clicks, 1);
    Q().MouseMove(Px({0, 600}));
    StepFrame();
    EXPECT_TRUE(Logged("A.Exit"));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

// The answer to "is this finger over the interface" is kept for the frame, yet each change of the
// interface in between (by a handler or game code) is seen by the next question at once.
TEST_F(PointerTest, OverTheInterfaceFollowsChangesWithinTheFrame) {
    struct Case {
        const char* change;
        std::function<void(const Ref<GameObject>&)> apply;
        bool overAfter;
    };
    const std::vector<Case> cases = {
        {"hidden", [](const Ref<GameObject>& b) { b->SetActive(false); }, false},
        {"image disabled", [](const Ref<GameObject>& b) { b->GetComponent<Image>()->SetEnabled(false); }, false},
        {"moved away",
         [](const Ref<GameObject>& b) { RefCast<RectTransform>(b->transform())->SetAnchoredPosition({0, 700}); }, false},
        {"destroyed", [](const Ref<GameObject>& b) { Destroy(b); }, false},
        {"canvas hidden", [](const Ref<GameObject>& b) { b->transform()->parent()->gameObject()->SetActive(false); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        canvas->gameObject()->SetActive(true);
        int clicks = 0;
        auto button = MakeButton("A", {0, 0}, &clicks);
        Q().FingerDown(1, Px({0, 0}));
        StepFrame();
        ASSERT_TRUE(EventSystem::IsPointerOverGameObject(1));
        EXPECT_EQ(EventSystem::RaycastUI(Px({0, 0})), button->gameObject());
        c.apply(button->gameObject());
        EXPECT_EQ(EventSystem::IsPointerOverGameObject(1), c.overAfter);
        Q().FingerUp(1, Px({0, 0}));
        StepFrame();
        if (button) Destroy(button->gameObject());
        StepFrame();
    }
    // A panel opened on top within the frame takes the hit from the button below it.
    canvas->gameObject()->SetActive(true);
    int clicks = 0;
    MakeButton("Below", {0, 0}, &clicks);
    Q().FingerDown(1, Px({0, 0}));
    StepFrame();
    EXPECT_EQ(EventSystem::RaycastUI(Px({0, 0}))->name(), "Below");
    auto panel = MakeRect("Panel", MakeCanvas("Dialog", 5)->transform(), {0, 0}, {400, 400});
    EXPECT_EQ(EventSystem::RaycastUI(Px({0, 0})), panel);
}

// Further fingers at new places within the frame see what changed since the first one asked,
// also changes that do not touch the interface's own objects: a raycast flag, a canvas order,
// or a plain object between a canvas and its panel moving the panel away.
TEST_F(PointerTest, ANewPositionWithinTheFrameSeesTheInterfaceAsItIsNow) {
    int clicks = 0;
    auto button = MakeButton("A", {0, 0}, &clicks);
    auto arm = GameObject::Create("Arm", canvas->transform());
    auto hand = GameObject::Create("Hand", arm->transform());
    auto handPanel = MakeRect("HandPanel", hand->transform(), {0, 300}, {200, 200});
    StepFrame();
    ASSERT_EQ(EventSystem::RaycastUI(Px({0, 0})), button->gameObject());
    ASSERT_EQ(EventSystem::RaycastUI(Px({0, 300})), handPanel);

    button->GetComponent<Image>()->raycastTarget = false;
    EXPECT_FALSE(EventSystem::RaycastUI(Px({10, 10})));
    button->GetComponent<Image>()->raycastTarget = true;
    EXPECT_EQ(EventSystem::RaycastUI(Px({20, 20})), button->gameObject());

    auto over = MakeCanvas("Over", -2);
    auto overPanel = MakeRect("OverPanel", over->transform(), {0, 0}, {400, 400});
    EXPECT_EQ(EventSystem::RaycastUI(Px({30, 30})), button->gameObject());
    over->sortingOrder = 3;
    EXPECT_EQ(EventSystem::RaycastUI(Px({40, 40})), overPanel);

    arm->transform()->SetLocalPosition({600, 0, 0});
    EXPECT_FALSE(EventSystem::RaycastUI(Px({0, 310})));
    EXPECT_EQ(EventSystem::RaycastUI(Px({600, 300})), handPanel);
}

}  // namespace
