#include "platform/Image.h"
#include "support/TempWorkspace.h"

#include <gtest/gtest.h>

namespace {

TEST(ImageTest, AFileThatIsNoImageGivesNothingAndAReason)
{
    TempWorkspace workspace;
    workspace.writeFile("garbage.png", "not a picture at all");
    workspace.writeFile("empty.png", "");
    for (const char* file : {"garbage.png", "empty.png", "missing.png"}) {
        std::string error;
        EXPECT_FALSE(platform::Image::load(file, &error)) << file;
        EXPECT_FALSE(error.empty()) << file;
    }
}

}
