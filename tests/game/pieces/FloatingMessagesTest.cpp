/*
 * Checks that a message shown through FloatingMessages rises, fades out and is then removed, all
 * on the timers it was given. The fixture builds the game pieces and a PendingTimers bound to
 * their engine, then hands those timers to the message set. Each test moves time forward with
 * pieces.run and looks the messages up by sprite name. Destroying the set must take any messages
 * still showing with it.
 */
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "game/pieces/FloatingMessages.h"
#include "game/GameTesting.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class FloatingMessagesTest : public ::testing::Test {
protected:
    // The body runs only after every member below is built, so effects start with the timers and
    // the message set already in place.
    FloatingMessagesTest() { pieces.runEffects(); }

    GamePieces pieces;
    // Declared after pieces because its initializer uses pieces.engine(); members are destroyed in
    // reverse, so messages goes before the timers it holds.
    PendingTimers ownerTimers{pieces.engine()};
    std::unique_ptr<FloatingMessages> messages = std::make_unique<FloatingMessages>(ownerTimers);

    // The fade speed property plus 3000 ms, cut to whole milliseconds, is a span after which a
    // message is expected to be gone.
    std::uint32_t lifetime() const
    {
        return static_cast<std::uint32_t>(
            ResourceManager::instance().getPropertyFloat("goldRecordMessageFade_speed") + 3000);
    }
};

TEST_F(FloatingMessagesTest, AMessageRisesFadesAndGoes)
{
    messages->show("goldRecordMessage", 100, 300, 32);
    const Sprite* message = spritesNamed(pieces.engine(), "goldRecordMessage").at(0);
    EXPECT_EQ(message->getZ(), 32);
    // Runs 20 ms past the slide length so the rise has surely ended.
    pieces.run(static_cast<std::uint32_t>(
        ResourceManager::instance().getPropertyFloat("goldRecordMessageSlide_length")) + 20);
    EXPECT_FLOAT_EQ(message->getX(), 100);
    // The message keeps its x and ends 130 px above where it was shown: 300 - 130 = 170.
    EXPECT_FLOAT_EQ(message->getY(), 300 - 130);
    // The top byte of the colour is the alpha; zero means fully transparent.
    EXPECT_EQ(message->getColour() >> 24, 0u) << "faded out";
    pieces.run(lifetime());
    EXPECT_TRUE(spritesNamed(pieces.engine(), "goldRecordMessage").empty());
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(FloatingMessagesTest, ACentredMessageStandsOnItsMiddle)
{
    messages->showCentredOn("lowDropBonusMessage", 200, 300, 42);
    const Sprite* message = spritesNamed(pieces.engine(), "lowDropBonusMessage").at(0);
    // Centring is on the sprite's middle, so its left edge sits half its width left of 200.
    EXPECT_FLOAT_EQ(message->getX() + message->getWidth() / 2, 200);
}

// The screen that showed them can go first: nothing of theirs stays or
// fires later.
TEST_F(FloatingMessagesTest, MessagesStillUpGoWithTheSet)
{
    messages->show("goldRecordMessage", 100, 300, 32);
    messages->showCentredOn("highDropBonusMessage", 200, 300, 42);
    // Destroys the set while both messages are still rising.
    messages.reset();
    EXPECT_TRUE(spritesNamed(pieces.engine(), "goldRecordMessage").empty());
    EXPECT_TRUE(spritesNamed(pieces.engine(), "highDropBonusMessage").empty());
    // Runs past a whole message lifetime so any timer the set left behind would have come due.
    pieces.run(lifetime() + 100);
}

}
