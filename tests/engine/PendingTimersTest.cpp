#include "engine/Engine.h"
#include "engine/PendingTimers.h"
#include "platform/Clock.h"
#include "support/TempWorkspace.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class PendingTimersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        workspace.writeMinimalData();
        engine = std::make_unique<Engine>();
    }

    void runTo(std::uint32_t tick)
    {
        platform::Clock::advance(tick - platform::Clock::tickCount());
        engine->updateTimers();
    }

    TempWorkspace workspace;
    std::unique_ptr<Engine> engine;
    std::vector<std::string> calls;
};

TEST_F(PendingTimersTest, ActionsRunOnceAtTheirTime)
{
    PendingTimers timers(*engine);
    timers.after(100, [this] { calls.push_back("a"); });
    timers.after(50, [this] { calls.push_back("b"); });
    runTo(60);
    EXPECT_EQ(calls, std::vector<std::string>{"b"});
    EXPECT_FALSE(timers.empty());
    runTo(500);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(timers.empty());
}

TEST_F(PendingTimersTest, TheActionsStillPendingGoWithTheSet)
{
    auto timers = std::make_unique<PendingTimers>(*engine);
    timers->after(10, [this] { calls.push_back("fired"); });
    timers->after(200, [this] { calls.push_back("late"); });
    runTo(20);
    const Timer* unrelated = engine->addTimer(300, false, [this] { calls.push_back("unrelated"); });
    timers.reset();
    EXPECT_TRUE(engine->hasTimer(unrelated)) << "only its own timers go";
    runTo(1000);
    EXPECT_EQ(calls, (std::vector<std::string>{"fired", "unrelated"}));
}

TEST_F(PendingTimersTest, AnActionMayDeleteItsOwnerAndItsOtherTimers)
{
    auto timers = std::make_unique<PendingTimers>(*engine);
    timers->after(10, [this] { calls.push_back("other"); });
    timers->after(10, [this, &timers] {
        calls.push_back("deleting");
        timers.reset();
    });
    runTo(10);
    EXPECT_EQ(calls, std::vector<std::string>{"deleting"}) << "the newer timer runs first and cancels the other";
}

}
