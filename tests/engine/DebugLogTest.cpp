/*
 * Checks DebugLog output: nothing is written until enableFlag turns a log on, and every line is
 * prefixed with the platform clock's tick count and a colon. Control bytes are escaped as hex
 * codes, constructing a log removes any file left at its path, and logs sharing a path append in
 * call order.
 */
#include "engine/DebugLog.h"
#include "platform/Clock.h"
#include "support/TempWorkspace.h"

#include <gtest/gtest.h>

namespace {

TEST(DebugLogTest, WritesTickStampedLinesOnlyWhenEnabled)
{
    TempWorkspace workspace;
    // The doubled backslash separator still resolves to saved/log.txt, the file read back below.
    DebugLog log("saved\\\\log.txt");
    // The folder appears only after construction, yet the enabled writes below land in it.
    std::filesystem::create_directories(workspace.root() / "saved");

    log.write("ignored while disabled");
    EXPECT_FALSE(workspace.exists("saved/log.txt"));

    enableFlag(log);
    // Both following lines carry the stamp 1234; the next advance moves it to 1235.
    platform::Clock::advance(1234);
    log.write("Constructing Application");
    log.writeString("Constructing Engine");
    platform::Clock::advance(1);
    // An empty message still produces a line holding just the stamp and the colon.
    log.write("");
    EXPECT_EQ(workspace.readFile("saved/log.txt"),
        "1234: Constructing Application\n1234: Constructing Engine\n1235: \n");
}

// Texts from the web reach the log: each line stays one readable line.
TEST(DebugLogTest, ControlCharactersAreWrittenAsTheirCodes)
{
    TempWorkspace workspace;
    DebugLog log("log.txt");
    enableFlag(log);
    log.writeString("a\x07" "b\r\nc\x7F\x01 \xE9");
    // BEL, CR, LF, DEL and 0x01 become upper-case \xNN codes, while the space and the 0xE9 byte
    // pass through unchanged.
    EXPECT_EQ(workspace.readFile("log.txt"), "0: a\\x07b\\x0D\\x0Ac\\x7F\\x01 \xE9\n");
}

TEST(DebugLogTest, ConstructionStartsANewFile)
{
    TempWorkspace workspace;
    workspace.writeFile("log.txt", "0: from the last run\n");
    DebugLog log("log.txt");
    // The file from the last run is gone as soon as the log exists, before anything is written.
    EXPECT_FALSE(workspace.exists("log.txt"));
}

TEST(DebugLogTest, TwoLogsOnOneFileInterleave)
{
    TempWorkspace workspace;
    DebugLog main("log.txt");
    DebugLog trace("log.txt");
    enableFlag(main);
    enableFlag(trace);
    main.write("one");
    trace.write("two");
    main.write("three");
    EXPECT_EQ(workspace.readFile("log.txt"), "0: one\n0: two\n0: three\n");
}

TEST(DebugLogTest, TheGamesLogsMakeTheSaveFolderFirst)
{
    TempWorkspace workspace;
    workspace.writeMinimalData();
    destroyDebugLogs();
    ASSERT_FALSE(std::filesystem::exists(workspace.dataHome() / "Vintra"));
    enableFlag(mainLog());
    EXPECT_TRUE(std::filesystem::is_directory(workspace.dataHome() / "Vintra"));
    mainLog().write("Constructing Application");
    EXPECT_EQ(workspace.readFile("xdg/Vintra/log.txt"), "0: Constructing Application\n");
    destroyDebugLogs();
}

TEST(DebugLogTest, UnwritableFolderLosesTheLineQuietly)
{
    TempWorkspace workspace;
    DebugLog log("missing/folder/log.txt");
    enableFlag(log);
    EXPECT_NO_THROW(log.write("lost"));
    EXPECT_FALSE(workspace.exists("missing/folder/log.txt"));
}

}
