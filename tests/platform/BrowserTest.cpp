/*
 * Checks that platform::Browser::open hands over an address only when its scheme is http or https,
 * in any letter case, and it holds no line break or tab. Each case installs a catcher through
 * catchAddresses that records what would be opened, then compares both open's result and how many
 * addresses reached the catcher.
 */
#include "platform/Browser.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct AddressCase {
    std::string name;
    std::string url;
    bool handedOver;
};
void PrintTo(const AddressCase& address, std::ostream* out) { *out << address.name; }

class BrowserTest : public ::testing::TestWithParam<AddressCase> {
protected:
    void SetUp() override
    {
        platform::Browser::catchAddresses([this](const std::string& url) { handed.push_back(url); });
    }
    // Replaces the catcher that captures this fixture, so no later call can reach a destroyed
    // fixture.
    void TearDown() override { platform::Browser::catchAddresses([](const std::string&) {}); }

    std::vector<std::string> handed;
};

TEST_P(BrowserTest, OnlyWebAddressesAreHandedOver)
{
    EXPECT_EQ(platform::Browser::open(GetParam().url), GetParam().handedOver);
    // A refused address must not reach the catcher even once.
    EXPECT_EQ(handed.size(), GetParam().handedOver ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrowserTest,
    ::testing::Values(AddressCase{"Http", "http://shop.example/album/B0001", true},
        AddressCase{"Https", "https://shop.example/album?id=B0001&ref=x", true},
        AddressCase{"CapitalScheme", "HTTPS://shop.example/", true},
        AddressCase{"File", "file:///etc/passwd", false},
        AddressCase{"Script", "javascript:alert(1)", false},
        AddressCase{"Ftp", "ftp://shop.example/", false},
        AddressCase{"NoScheme", "shop.example/album", false},
        AddressCase{"Empty", "", false},
        AddressCase{"AnOption", "--help", false},
        AddressCase{"ALineBreak", "http://shop.example/\nfile:///etc/passwd", false},
        AddressCase{"ATab", "http://shop.example/\tx", false}),
    CaseName());

}
