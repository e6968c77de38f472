// Class-wide values last one run: each new engine starts them from their defaults.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/RunScoped.h"

namespace {

struct Holder {
    static inline RunScoped<int> count{3};
    static inline RunScoped<std::string> name{"fresh"};
    static inline RunScoped<bool> flag{false};
};

TEST(RunScoped, EachEngineStartsFromTheDefaultAndKeepsItsOwnValue) {
    for (int run = 0; run < 2; ++run) {
        Engine engine;
        EXPECT_EQ(Holder::count.get(), 3) << "run " << run;
        EXPECT_EQ(Holder::name.get(), "fresh");
        EXPECT_FALSE(Holder::flag);
        Holder::count = Holder::count + 4;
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
    EXPECT_EQ(Holder::count.get(), 11);
}

}  // namespace
