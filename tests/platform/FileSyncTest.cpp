#include "platform/FileSync.h"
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
    EXPECT_EQ(workspace.readFile("saves/profiles.sav"), "saved");
}

TEST(FileSyncTest, WhatCannotBeFlushedIsReportedWithItsName)
{
    TempWorkspace workspace;
    workspace.writeFile("saves/profiles.sav", "saved");
    std::string reason;
    EXPECT_FALSE(platform::flushFileToDisk("saves/missing.sav", &reason));
    EXPECT_EQ(reason.rfind("cannot flush saves/missing.sav: ", 0), 0u) << reason;
    EXPECT_FALSE(platform::flushFolderToDisk("missing", &reason));
    EXPECT_FALSE(platform::flushFolderToDisk("saves/profiles.sav", &reason)) << "a file is no folder";
    EXPECT_EQ(reason.rfind("cannot flush saves/profiles.sav: ", 0), 0u) << reason;
}

}
