/*
 * Checks toWindows1252: characters the code page holds become their single bytes, while characters
 * outside it and malformed, overlong or surrogate sequences are dropped by default, or blanked on
 * request.
 */
#include "platform/TextEncoding.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

struct EncodingCase {
    const char* name;
    std::string utf8;
    std::string expected;
};

void PrintTo(const EncodingCase& c, std::ostream* out) { *out << c.name; }

class TextEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

// Each case compares the whole converted string to the expected bytes.
TEST_P(TextEncodingTest, ConvertsToWindows1252)
{
    EXPECT_EQ(platform::toWindows1252(GetParam().utf8), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextEncodingTest,
    ::testing::Values(
        EncodingCase{"Ascii", "Miles Davis - 1959\t\n", "Miles Davis - 1959\t\n"},
        EncodingCase{"Latin1", "Caf\xC3\xA9 \xC3\xBF\xC2\xA0", "Caf\xE9 \xFF\xA0"},
        EncodingCase{"UpperBlock", "\xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D \xC5\xB8", "\x80 \x93q\x94 \x9F"},
        EncodingCase{"OutsideTheCodePage", "a\xF0\x9F\x98\x80" "b\xE4\xB8\xAD" "c\xC2\x81", "abc"},
        EncodingCase{"Malformed", "a\xC3" "b\x80" "c\xE2\x82", "abc"},
        EncodingCase{"Overlong", "\xC0\xAF" "x\xE0\x80\xAF", "x"},
        EncodingCase{"Surrogate", "\xED\xA0\x80" "y", "y"},
        EncodingCase{"Empty", "", ""}),
    CaseName());

// Names keep a blank where the code page lacks a character.
TEST(TextEncodingBlankTest, BlanksWhatTheCodePageLacks)
{
    // With blank, each character the code page lacks becomes one space, but malformed bytes are
    // still dropped without a space.
    EXPECT_EQ(platform::toWindows1252("a\xF0\x9F\x98\x80" "b\xE4\xB8\xAD" "c\xC2\x81", platform::Unmappable::blank),
        "a b c ");
    EXPECT_EQ(platform::toWindows1252("\xE6\x97\xA5\xE6\x9C\xAC", platform::Unmappable::blank), "  ");
    EXPECT_EQ(platform::toWindows1252("a\xC3" "b", platform::Unmappable::blank), "ab") << "malformed bytes still go";
}

}
