// Work beside the frames: workers are kept for later work, and work that waits for other work
// never waits for a worker that is busy with it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "platform/services/BesideWork.h"

TEST(BesideWork, WorkWaitingForWorkStartedAfterItFinishesWaveAfterWave) {
    // Each wave: pieces that start work of their own and wait for it, and split themselves into
    // pieces; later waves run on the workers the earlier ones left waiting.
    for (int wave = 0; wave < 3; ++wave) {
        SCOPED_TRACE(wave);
        std::atomic<int> inner{0}, pieces{0};
        std::vector<std::future<int>> outer;
        for (int i = 0; i < 8; ++i) {
            outer.push_back(BesideWork::Start<int>([&inner, &pieces, i] {
                const int nested = BesideWork::Start<int>([&inner, i] {
                                       ++inner;
                                       return i * 10;
                                   }).get();
                BesideWork::InPieces(4, [&pieces](int) { ++pieces; });
                return nested + 1;
            }));
        }
        for (int i = 0; i < 8; ++i) {
            ASSERT_EQ(outer[std::size_t(i)].wait_for(std::chrono::seconds(20)), std::future_status::ready);
            EXPECT_EQ(outer[std::size_t(i)].get(), i * 10 + 1);
        }
        EXPECT_EQ(inner.load(), 8);
        EXPECT_EQ(pieces.load(), 8 * 4);
    }
}

TEST(BesideWork, PiecesThatWaitForEachOtherAllRunAtOnce) {
    // Each piece waits until every piece has started: none may sit queued behind a busy worker,
    // whether the workers left waiting by earlier work are fewer or more than the pieces.
    for (const int count : {3, 40, 64}) {
        SCOPED_TRACE(count);
        std::atomic<int> started{0};
        std::vector<std::future<bool>> all;
        for (int i = 0; i < count; ++i)
            all.push_back(BesideWork::Start<bool>([&started, count] {
                ++started;
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (started.load() < count && std::chrono::steady_clock::now() < until) std::this_thread::yield();
                return started.load() == count;
            }));
        for (auto& f : all) EXPECT_TRUE(f.get());
    }
}

TEST(BesideWork, WhatAPieceHoldsGoesWhenItIsDone) {
    // A waiting worker keeps nothing of the work it ran.
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watch = held;
    BesideWork::Start<int>([held = std::move(held)] { return *held; }).get();
    for (int i = 0; i < 200 && !watch.expired(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(watch.expired());
}

TEST(BesideWork, WaitingForAllReturnsOnlyWhenNoWorkIsLeft) {
    // Work nobody waits for (pictures painted ahead for a screen never reached), some of it
    // starting more work: the end of a run waits for all of it.
    std::atomic<int> done{0};
    for (int i = 0; i < 6; ++i)
        BesideWork::Run([&done] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            BesideWork::Run([&done] {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ++done;
            });
            ++done;
        });
    BesideWork::WaitForAll();
    EXPECT_EQ(done.load(), 12);
}
