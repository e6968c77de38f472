// Touch phases, the primary pointer and keys, including several events of one finger in a frame.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "WorldTestKit.h"

namespace {

class InputTest : public world_kit::WorldTest {
protected:
    // Phase letters of finger `id` per frame: B M S E C, or "-" when it is not listed.
    std::string Phases(int id) {
        for (const auto& t : Input::touches())
            if (t.fingerId == id) return std::string(1, "BMSEC"[static_cast<int>(t.phase)]);
        return "-";
    }
};

TEST_F(InputTest, SeveralEventsOfOneFingerInAFrameKeepEveryPhase) {
    struct Case {
        const char* name;
        std::vector<std::vector<char>> frames;  // per frame: d(own) m(ove) u(p)
        std::string expected;                   // phase letter per frame
    };
    const std::vector<Case> cases = {
        {"tap within a frame", {{'d', 'u'}, {}, {}}, "BE-"},
        {"down and move", {{'d', 'm'}, {}, {'u'}}, "BSE"},
        {"two taps within a frame", {{'d', 'u', 'd', 'u'}, {}, {}, {}, {}}, "BEBE-"},
        {"move then up", {{'d'}, {'m', 'u'}, {}}, "BE-"},
        {"held, moved, still, up", {{'d'}, {'m'}, {}, {'u'}, {}}, "BMSE-"},
        {"up then down again", {{'d'}, {'u', 'd'}, {}, {'u'}}, "BEBE"},
    };
    int finger = 0;
    for (const auto& c : cases) {
        ++finger;
        std::string got;
        glm::vec2 pos{100, 100};
        for (const auto& frame : c.frames) {
            for (char e : frame) {
                if (e == 'd') Q().FingerDown(finger, pos);
                if (e == 'm') Q().FingerMove(finger, pos += glm::vec2(5, 0));
                if (e == 'u') Q().FingerUp(finger, pos);
            }
            StepFrame();
            got += Phases(finger);
        }
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST_F(InputTest, TouchesCarryPositionAndDeltaOfTheFrame) {
    Q().FingerDown(7, {10, 20});
    StepFrame();
    Q().FingerMove(7, {15, 20});
    Q().FingerMove(7, {18, 24});
    StepFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    const Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 7);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, glm::vec2(18, 24));
    EXPECT_EQ(t.deltaPosition, glm::vec2(8, 4));
    StepFrame();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));
    // A bad index is an error line and a default touch, not a crash.
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0);
    EXPECT_TRUE(LogContains("index 3 is out of range"));
}

TEST_F(InputTest, FirstFingerIsThePrimaryPointerUntilItLifts) {
    Q().FingerDown(4, {50, 60});
    StepFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(50, 60, 0));

    Q().FingerDown(9, {300, 300});  // a second finger does not take over
    Q().FingerMove(4, {55, 65});
    StepFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(55, 65, 0));

    Q().FingerUp(4, {55, 65});
    StepFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    StepFrame();  // finger 9 is still down but did not begin as primary
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    Q().FingerDown(2, {1, 2});
    StepFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(1, 2, 0));
}

TEST_F(InputTest, ClickAndKeyPressWithinOneFrameShowDownThenUp) {
    Q().MouseDown(0, {5, 5});
    Q().MouseUp(0, {6, 6});
    Q().KeyDown(KeyCode::Escape);
    Q().KeyUp(KeyCode::Escape);
    StepFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(5, 5, 0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    StepFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(6, 6, 0));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    StepFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // Fingers no longer drive button 0 once there is a mouse.
    Q().FingerDown(1, {9, 9});
    StepFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST(KeyCodeNames, KnownAndUnknown) {
    EXPECT_EQ(KeyCodeFromName("Escape"), KeyCode::Escape);
    EXPECT_EQ(KeyCodeFromName("W"), KeyCode::W);
    EXPECT_EQ(KeyCodeFromName("escape"), KeyCode::None);
}

}  // namespace
