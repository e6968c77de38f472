// Delayed calls and routines: scaled and real time, hiding, destroying, nesting.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace {

// Checks at which frame, and where within it, delayed calls, coroutines and frame hooks run. The
// script logs a line at each step of its routines and in LateUpdate, so the order of lines is the
// order of events. LateUpdate adds "late" on every frame the script is shown and enabled, which is
// why many tests clear the log before the part they measure. A time scale of zero separates scaled
// waits from real ones. The last test uses a bare Engine with subscriptions.
class Timed : public ScriptBehaviour {
public:
    std::vector<std::string> log;
    bool ready = false;
    bool hideSelfMidway = false;

    void Ping() { log.push_back("ping@" + std::to_string(Time::frameCount())); }
    void Tick() { log.push_back("tick"); }
    void LateUpdate() override { log.push_back("late"); }

    Routine Steps() {
        log.push_back("a");
        co_await WaitForSeconds{0.5f};
        log.push_back("b");
        co_await NextFrame{};
        log.push_back("c");
        // The condition is asked again on later frames, so the routine stays here until a test
        // sets ready.
        co_await WaitUntil{[this] { return ready; }};
        log.push_back("d");
        co_await WaitForEndOfFrame{};
        log.push_back("e");
    }
    Routine Real() {
        co_await WaitForSecondsRealtime{0.5f};
        log.push_back("real");
    }
    Routine Inner(int n) {
        log.push_back("in" + std::to_string(n));
        co_await NextFrame{};
        log.push_back("out" + std::to_string(n));
    }
    Routine Outer() {
        // Awaiting starts the inner routine at once, so "in1" is logged within StartCoroutine; the
        // second one starts after the first has ended.
        co_await Inner(1);
        co_await Inner(2);
        log.push_back("outer done");
    }
    Routine Forever() {
        for (;;) {
            log.push_back("loop");
            // The call returns into the routine, which goes on to the co_await below and is not
            // resumed from there.
            if (hideSelfMidway) gameObject()->SetActive(false);  // stops this very routine
            co_await NextFrame{};
        }
    }
    Routine Throws() {
        // The wait moves the throw out of StartCoroutine and into a later frame step.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

class EngineTiming : public EngineFixture {
protected:
    // The object is created after the load, so it is live at once and can start routines before
    // any frame has run.
    Ref<Timed> Make() {
        LoadTestScene([] {});
        return GameObject::Create("T")->AddComponent<Timed>();
    }
};

using Lines = std::vector<std::string>;
Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(EngineTiming, DelayedCallsCountScaledTimeAndIgnoreHiding) {
    auto t = Make();
    t->Invoke(&Timed::Ping, 0.5f);
    EXPECT_TRUE(t->IsInvoking(&Timed::Ping));
    EXPECT_FALSE(t->IsInvoking(&Timed::Tick));

    Time::SetTimeScale(0.0f);
    StepSeconds(2.0);
    EXPECT_TRUE(t->log.empty() || t->log.back() == "late");
    t->log.clear();

    Time::SetTimeScale(1.0f);
    t->gameObject()->SetActive(false);  // hidden: still fires
    StepSeconds(0.5);
    t->SetEnabled(false);
    // The 0.5 seconds end on the last of 30 steps, so the logged frame is the current one. A
    // hidden object gets no LateUpdate, so no "late" lines join it.
    EXPECT_EQ(t->log, (Lines{"ping@" + std::to_string(Time::frameCount())}));
    EXPECT_FALSE(t->IsInvoking());

    // Repeating, cancelled by method; a destroyed owner's calls never come.
    t->InvokeRepeating(&Timed::Tick, 0.1f, 0.2f);
    t->Invoke(&Timed::Ping, 5.0f);
    StepSeconds(0.55);
    // Ticks fall due at 0.1, 0.3 and 0.5 seconds; the next would come at 0.7.
    EXPECT_EQ(std::count(t->log.begin(), t->log.end(), "tick"), 3);
    t->CancelInvoke(&Timed::Tick);
    // Cancelling by method leaves the script's other pending calls alone.
    EXPECT_TRUE(t->IsInvoking(&Timed::Ping));
    StepSeconds(1.0);
    EXPECT_EQ(std::count(t->log.begin(), t->log.end(), "tick"), 3);

    auto other = GameObject::Create("O")->AddComponent<Timed>();
    other->Invoke(&Timed::Ping, 0.1f);
    Destroy(other->gameObject());
    StepSeconds(0.5);  // would crash under the sanitizers if it fired on a freed object
    EXPECT_FALSE(other);
}

TEST_F(EngineTiming, RoutineWaitsInOrder) {
    auto t = Make();
    StepFrame();
    t->log.clear();
    auto h = t->StartCoroutine(t->Steps());
    EXPECT_EQ(t->log, (Lines{"a"}));  // ran at once to the first wait
    EXPECT_TRUE(h.IsRunning());

    Time::SetTimeScale(0.0f);
    StepSeconds(1.0);
    EXPECT_EQ(std::count(t->log.begin(), t->log.end(), "b"), 0);  // scaled time stands still
    Time::SetTimeScale(1.0f);
    t->log.clear();
    StepSeconds(0.5);
    // Half a second is 30 frames: 29 log just "late", and on the 30th the routine resumes before
    // LateUpdate. The second spent at scale zero took nothing off the wait.
    EXPECT_EQ(t->log, (Lines(29, "late") + Lines{"b", "late"}));
    t->log.clear();
    StepFrame();
    EXPECT_EQ(t->log, (Lines{"c", "late"}));  // one frame later, before LateUpdate
    t->log.clear();
    StepFrames(3);
    EXPECT_EQ(t->log, (Lines{"late", "late", "late"}));
    t->ready = true;
    t->log.clear();
    StepFrame();
    EXPECT_EQ(t->log, (Lines{"d", "late", "e"}));  // end of frame comes after LateUpdate
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(EngineTiming, RealTimeWaitsRunWhileTimeIsStopped) {
    auto t = Make();
    Time::SetTimeScale(0.0f);
    t->StartCoroutine(t->Real());
    StepSeconds(0.45);
    EXPECT_TRUE(t->log.empty() || t->log.back() == "late");
    // Together the steps make 0.55 seconds of real time, past the 0.5 wait, though scaled time has
    // not moved.
    StepSeconds(0.1);
    EXPECT_NE(std::find(t->log.begin(), t->log.end(), "real"), t->log.end());
}

TEST_F(EngineTiming, NestedRoutinesRunToTheirEnd) {
    auto t = Make();
    StepFrame();
    t->log.clear();
    auto h = t->StartCoroutine(t->Outer());
    EXPECT_EQ(t->log, (Lines{"in1"}));
    StepFrame();
    StepFrame();
    StepFrame();
    // The number of "late" lines does not matter here, so they are removed to compare the
    // routines' own order.
    std::erase(t->log, "late");
    EXPECT_EQ(t->log, (Lines{"in1", "out1", "in2", "out2", "outer done"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(EngineTiming, RoutinesStopWhenHiddenOrDestroyed) {
    auto t = Make();
    auto h = t->StartCoroutine(t->Forever());
    StepFrame();
    t->gameObject()->SetActive(false);
    // The handle reads as stopped straight after the hide, with no frame step between.
    EXPECT_FALSE(h.IsRunning());
    t->gameObject()->SetActive(true);  // showing again does not bring it back
    t->log.clear();
    StepFrames(2);
    EXPECT_EQ(std::count(t->log.begin(), t->log.end(), "loop"), 0);

    // Disabling the behaviour alone does not stop routines (only hiding its object does).
    auto h2 = t->StartCoroutine(t->Forever());
    t->SetEnabled(false);
    StepFrame();
    EXPECT_TRUE(h2.IsRunning());
    t->StopCoroutine(h2);
    EXPECT_FALSE(h2.IsRunning());

    // A routine that hides its own object stops safely in the middle of its own step.
    t->SetEnabled(true);
    t->hideSelfMidway = true;
    t->log.clear();
    auto h3 = t->StartCoroutine(t->Forever());
    // StartCoroutine runs the first step itself; that step hides the object, so the handle comes
    // back already stopped.
    EXPECT_FALSE(h3.IsRunning());
    StepFrame();
    EXPECT_EQ(t->log, (Lines{"loop"}));

    // Cannot start on a hidden object; destroying stops what runs.
    EXPECT_FALSE(t->StartCoroutine(t->Forever()).IsRunning());
    EXPECT_TRUE(LogContains("Coroutine couldn't be started"));
    t->gameObject()->SetActive(true);
    // Left set, this would make the next routine hide its object in its first step, and the
    // destroy below would have nothing running to stop.
    t->hideSelfMidway = false;
    auto h4 = t->StartCoroutine(t->Forever());
    Destroy(t->gameObject());
    EXPECT_FALSE(h4.IsRunning());
    // Objects are freed at the end of the frame, so these steps run past that point and would show
    // a routine still being resumed.
    StepFrames(2);
}

TEST_F(EngineTiming, AThrowingRoutineIsLoggedAndStopped) {
    auto t = Make();
    auto h = t->StartCoroutine(t->Throws());
    StepFrames(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(LogContains("A routine threw and was stopped: boom"));
}

}  // namespace

// Frame hooks run in the order they were added, for as long as their subscriptions live.
TEST(FrameHooks, RunWhileSubscribedInOrderAndMayEndOrAddHooksMidPass) {
    Engine engine;
    std::vector<std::string> ran;
    // The first hook captures both subscriptions by reference, so they must be declared before it.
    // Being declared after the engine, they are destroyed before it.
    Subscription second;
    Subscription late;
    Subscription first = engine.AddFrameHook(FramePhase::Input, [&] {
        ran.push_back("first");
        if (Time::frameCount() == 2) second.Reset();  // ends a hook still to come in this pass
        if (Time::frameCount() == 3)
            late = engine.AddFrameHook(FramePhase::Input, [&] { ran.push_back("late"); });
    });
    second = engine.AddFrameHook(FramePhase::Input, [&] { ran.push_back("second"); });
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);
    // Frame 1 runs both hooks; in frame 2 the first ends the second before its turn; in frame 3 it
    // adds "late", which still runs in that same pass.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "first", "first", "late"}));

    ran.clear();
    {
        // Moving takes over ownership of the hook, which then ends with this inner block and not
        // with the test.
        Subscription gone = std::move(first);
    }
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"late"})) << "a dropped subscription ends its hook";
    late.Reset();
}
