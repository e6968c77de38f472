// Work handed to the main thread lands at a definite frame, whatever the build's speed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/FrameQueue.h"

TEST(FrameQueue, SecondsBecomeWholeFramesRoundedUp) {
    struct Case {
        double seconds;
        long frames;
    };
    for (auto c : {Case{0.0, 0}, Case{-1.0, 0}, Case{0.1, 6}, Case{0.35, 21}, Case{0.5, 30}, Case{0.501, 31},
                   Case{1.0 / 60.0, 1}, Case{4.0, 240}})
        EXPECT_EQ(FrameQueue::FramesFor(c.seconds), c.frames) << c.seconds;
    EXPECT_EQ(FrameQueue::FramesIn(1.0 / 60.0), 1);
    EXPECT_EQ(FrameQueue::FramesIn(1.0 / 240.0), 1) << "any step forward counts";
    EXPECT_EQ(FrameQueue::FramesIn(0.0), 0);
}

TEST(FrameQueue, RunsAtTheDueFrameInDueThenPostingOrder) {
    FrameQueue q;
    std::vector<std::string> ran;
    q.Post(2, [&] { ran.push_back("b@2"); });
    q.Post(1, [&] { ran.push_back("a@1"); });
    q.Post(2, [&] { ran.push_back("c@2"); });
    q.Post(0, [&] {
        ran.push_back("now");
        q.Post(0, [&] { ran.push_back("posted inside"); });  // waits for the next run
    });
    q.Advance(0);
    EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
    q.Advance(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "posted inside", "a@1"})) << "earliest due first";
    q.Advance(5);  // a long step delivers everything due by its end
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "posted inside", "a@1", "b@2", "c@2"}));
    EXPECT_EQ(q.pending(), 0u);
    EXPECT_EQ(q.frame(), 6);
}
