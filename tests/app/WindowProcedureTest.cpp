/*
 * Tests that the window procedure posts a quit message when a window is destroyed. When the shared
 * recreatingWindow flag is set, that one destruction is spared and the flag is cleared.
 */
#include "app/WindowProcedure.h"
#include "platform/EventInjector.h"
#include "platform/EventPump.h"

#include <gtest/gtest.h>

namespace {

using Kind = platform::Message::Kind;

// Polls pending messages until a Quit appears (true) or the queue runs dry (false); any messages
// after the Quit stay queued.
bool quitWasPosted()
{
    platform::Message message;
    while (platform::EventPump::poll(message)) {
        if (message.kind == Kind::Quit)
            return true;
    }
    return false;
}

class WindowProcedureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both the injected events and the flag live outside the fixture, so each test must reset
        // them.
        platform::EventInjector::discardAll();
        recreatingWindow = false;
    }

    void TearDown() override { recreatingWindow = false; }

    const platform::Message destroyed{Kind::WindowDestroyed, 0, 0, 0};
};

TEST_F(WindowProcedureTest, ADestroyedWindowPostsTheQuitMessage)
{
    windowProc(destroyed);
    EXPECT_TRUE(quitWasPosted());
}

TEST_F(WindowProcedureTest, OnlyTheWindowBeingRecreatedIsSpared)
{
    recreatingWindow = true;
    windowProc(destroyed);
    EXPECT_FALSE(quitWasPosted());
    // The spared destruction must also reset the flag, so the second destroy below quits again.
    EXPECT_FALSE(recreatingWindow);

    windowProc(destroyed);
    EXPECT_TRUE(quitWasPosted());
}

}
