// Class-wide values last one run: each new engine starts them from their defaults.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RunScoped.h"
#include "platform/engine/Component.h"

namespace {

// Checks class-wide values that are kept per engine run. While an Engine is alive, reads and
// writes reach that run's value, which starts from the declared default; without one they reach a
// value of the process. The tests hold engines as locals, so the block an Engine lives in decides
// which value is meant.
struct Holder {
    static inline RunScoped<int> count{3};
    static inline RunScoped<std::string> name{"fresh"};
    static inline RunScoped<bool> flag{false};
};

TEST(RunScoped, EachEngineStartsFromTheDefaultAndKeepsItsOwnValue) {
    // The second pass would read 7 and "fresh!" if the first engine's values carried over.
    for (int run = 0; run < 2; ++run) {
        Engine engine;
        EXPECT_EQ(Holder::count.get(), 3) << "run " << run;
        EXPECT_EQ(Holder::name.get(), "fresh");
        EXPECT_FALSE(Holder::flag);
        Holder::count = Holder::count + 4;
        // The arrow edits the stored string in place, so no assignment back is needed.
        Holder::name->append("!");
        Holder::flag = true;
        EXPECT_EQ(Holder::count.get(), 7);
        EXPECT_EQ(Holder::name.get(), "fresh!");
        EXPECT_TRUE(Holder::flag);
    }
}

TEST(RunScoped, WithoutAnEngineOneProcessValueServes) {
    Holder::count = 11;
    EXPECT_EQ(Holder::count.get(), 11);
    {
        Engine engine;
        EXPECT_EQ(Holder::count.get(), 3);  // the engine's run does not see the outside value
    }
    // With the engine gone the same slot reads 11 again, neither reset nor changed by the run.
    EXPECT_EQ(Holder::count.get(), 11);
}

// A single-instance component as the game writes them, with a class-wide callback.
class Service : public ScriptBehaviour {
public:
    static inline RunScoped<Ref<Service>> Instance;
    static inline RunScoped<std::function<void()>> notify;
    // Runs inside AddComponent here, so Instance is already set when that call returns.
    void Awake() override { Instance = Ref<Service>(this); }
    int calls = 0;
};

TEST(RunScoped, AHeldReferenceReadsThroughAndEmptyOnceItsTargetIsGone) {
    Engine engine;
    auto go = GameObject::Create("Service");
    auto service = go->AddComponent<Service>();
    ASSERT_TRUE(Service::Instance);
    EXPECT_TRUE(Service::Instance == service);
    ++Service::Instance->calls;  // member access reaches the component
    EXPECT_EQ(service->calls, 1);
    Ref<Service> copy = Service::Instance;
    EXPECT_TRUE(copy == service);

    int heard = 0;
    Service::notify = [&] { ++heard; };
    Service::notify();
    EXPECT_EQ(heard, 1);

    DestroyImmediate(go);
    EXPECT_FALSE(Service::Instance) << "a destroyed component no longer counts";
    // The slot still holds a reference to the destroyed component; get() reaches that reference
    // itself to clear it.
    Service::Instance.get().Reset();
    EXPECT_TRUE(Service::Instance == nullptr);
}

}  // namespace
