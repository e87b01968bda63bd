/*
 * Checks the save-file helpers inside a temporary workspace. flushFileToDisk and flushFolderToDisk
 * push a file and its folder to disk, and writeFile replaces a file's whole content. Each failure
 * fills the reason string with the action, the path and the system's message.
 */
#include "platform/FileSync.h"
#include "support/FileSizeLimit.h"
#include "support/TempWorkspace.h"

#include <gtest/gtest.h>

namespace {

TEST(FileSyncTest, FlushesAFileAndAFolder)
{
    TempWorkspace workspace;
    workspace.writeFile("saves/profiles.sav", "saved");
    std::string reason;
    EXPECT_TRUE(platform::flushFileToDisk("saves/profiles.sav", &reason)) << reason;
    EXPECT_TRUE(platform::flushFolderToDisk("saves", &reason)) << reason;
    // Flushing leaves the content as it was written.
    EXPECT_EQ(workspace.readFile("saves/profiles.sav"), "saved");
}

TEST(FileSyncTest, WhatCannotBeFlushedIsReportedWithItsName)
{
    TempWorkspace workspace;
    workspace.writeFile("saves/profiles.sav", "saved");
    std::string reason;
    EXPECT_FALSE(platform::flushFileToDisk("saves/missing.sav", &reason));
    // rfind from position 0 checks only that the reason starts with this prefix, since the
    // system's message after it may differ.
    EXPECT_EQ(reason.rfind("cannot flush saves/missing.sav: ", 0), 0u) << reason;
    EXPECT_FALSE(platform::flushFolderToDisk("missing", &reason));
    // Passing a file where a folder is expected fails and names the file.
    EXPECT_FALSE(platform::flushFolderToDisk("saves/profiles.sav", &reason)) << "a file is no folder";
    EXPECT_EQ(reason.rfind("cannot flush saves/profiles.sav: ", 0), 0u) << reason;
}

TEST(FileSyncTest, WritesAFileWholeOverWhatItHeld)
{
    TempWorkspace workspace;
    workspace.writeFile("saves/profiles.sav.tmp", "an older and longer content");
    std::string reason;
    EXPECT_TRUE(platform::writeFile("saves/profiles.sav.tmp", "saved", &reason)) << reason;
    EXPECT_EQ(workspace.readFile("saves/profiles.sav.tmp"), "saved");
}

// The system's reason is in the report: what the player needs to mend it.
TEST(FileSyncTest, WhatCannotBeWrittenIsReportedWithTheSystemsReason)
{
    TempWorkspace workspace;
    // Writing a file inside saves/in the way makes that path a folder, so writeFile cannot create
    // a file there.
    workspace.writeFile("saves/in the way/file", "");
    std::string reason;
    EXPECT_FALSE(platform::writeFile("saves/in the way", "saved", &reason));
    EXPECT_EQ(reason, "cannot create saves/in the way: Is a directory");
    EXPECT_FALSE(platform::writeFile("missing/profiles.sav", "saved", &reason));
    EXPECT_EQ(reason, "cannot create missing/profiles.sav: No such file or directory");
}

// What is cut short goes: a partial save must never be taken for a whole one.
TEST(FileSyncTest, AFileThatCannotBeWrittenWholeIsRemoved)
{
    TempWorkspace workspace;
    workspace.writeFile("saves/profiles.sav.tmp", "an older content");
    std::string reason;
    {
        // Files are limited to four bytes only inside this block, and the limit ends before the
        // checks.
        FileSizeLimit fullDisk(4);
        EXPECT_FALSE(platform::writeFile("saves/profiles.sav.tmp", "more than four bytes", &reason));
    }
    EXPECT_EQ(reason, "cannot write saves/profiles.sav.tmp: File too large");
    // The older content is gone too: nothing is left at the path after a failed write.
    EXPECT_FALSE(workspace.exists("saves/profiles.sav.tmp"));
}

}
