// The headless test driver: taps reach UI buttons, keys reach frame steps, recordings are readable.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/UI.h"
#include "platform/services/Debug.h"
#include "platform/services/Haptics.h"
#include "platform/services/Preferences.h"

namespace {

// Injects taps, touches and key presses through the fixture and checks what they cause in a small
// scene with one canvas button and a counting script. The script reads input in its Update, so its
// counters move when a helper steps a frame. The second test checks the clock and stored
// preferences over counted steps and a restart.
class KeyWatcher : public ScriptBehaviour {
public:
    int wDown = 0;
    int touchesBegan = 0;
    void Update() override {
        wDown += Input::GetKeyDown(KeyCode::W);
        for (const auto& t : Input::touches()) touchesBegan += t.phase == TouchPhase::Began;
    }
};

class EngineDriver : public EngineFixture {};

TEST_F(EngineDriver, TapsKeysAndRecordings) {
    Ref<KeyWatcher> watcher;
    Ref<GameObject> button;
    LoadTestScene([&] {
        watcher = GameObject::Create("Watcher")->AddComponent<KeyWatcher>();
        auto canvas = GameObject::Create("Canvas", {}, true);
        canvas->SetLayer(5);
        canvas->AddComponent<Canvas>();
        button = GameObject::Create("Button", canvas->transform(), true);
        button->SetLayer(5);
        // The cast relies on the object having been created with true as the third argument, which
        // gives it a RectTransform.
        RefCast<RectTransform>(button->transform())->SetSizeDelta({300, 120});
        RefCast<RectTransform>(button->transform())->SetAnchoredPosition({200, -400});
    });
    button->AddComponent<Image>();
    int clicks = 0;
    button->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    StepFrame();

    const glm::vec2 at = ScreenPointOf(button);
    // The anchored offset (200, -400) becomes (100, -200) pixels from the screen centre (270,
    // 480), which gives (370, 280).
    EXPECT_NEAR(at.x, 270.0f + 100.0f, 0.01f);  // 540 x 960 screen: half a canvas unit a pixel
    EXPECT_NEAR(at.y, 480.0f - 200.0f, 0.01f);
    Tap(button);
    EXPECT_EQ(clicks, 1);
    // At half scale the button covers x 295 to 445 and y 250 to 310, so the centre (270, 480)
    // misses it on both axes.
    Tap(driver().screenCentre());  // off the button
    EXPECT_EQ(clicks, 1);

    PressKey(KeyCode::W);
    EXPECT_EQ(watcher->wDown, 1);
    TapFinger({10, 10}, 3);
    EXPECT_EQ(watcher->touchesBegan, 1);

    Haptics::RigidImpact();
    EXPECT_EQ(HapticCount(HapticKind::RigidImpact), 1u);
    Debug::Log("hello from the test");
    EXPECT_TRUE(LogContains("hello from the test"));
}

TEST_F(EngineDriver, EachTestHasItsOwnDataFolderAndStopsTimeCleanly) {
    EXPECT_FALSE(driver().dataDir().empty());
    Preferences::SetInt("k", 3);
    StepFrame();
    EXPECT_EQ(Preferences::GetInt("k"), 3);
    StepSeconds(1.0);
    // One single step plus a second of 60 steps makes 61 frames.
    EXPECT_EQ(Time::frameCount(), 61);
    EXPECT_NEAR(Time::time(), 61.0 / 60.0, 1e-4);

    // A restart keeps what was stored and starts the clock again.
    driver().Restart();
    EXPECT_EQ(Preferences::GetInt("k"), 3);
    EXPECT_EQ(Time::frameCount(), 0);
}

}  // namespace
