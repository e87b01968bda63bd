/*
 * Tests how the client walks parsed SOAP replies: an item's artist, title, ASIN and image URL with
 * their fall-backs, finding an item by ASIN, counting and indexing list items, and splitting an
 * item key into its item id and genre. Replies are built as strings by the helpers and parsed with
 * SoapReply::parse. Nodes handed to the client come from a reply held by the fixture or by the
 * test, which keeps that reply alive while they are used.
 */
#include "covers/SoapError.h"
#include "covers/SoapReply.h"
#include "covers/CoversTesting.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<SoapReply> itemReply(const std::string& items)
{
    // The Items element follows an OperationRequest, which is the result node the walks start
    // from.
    return SoapReply::parse("<s:Envelope xmlns:s=\"e\"><s:Body><ItemLookupResponse><OperationRequest/><Items>"
        + items + "</Items></ItemLookupResponse></s:Body></s:Envelope>");
}

std::unique_ptr<SoapReply> listReply(const std::string& listChildren)
{
    // Lists holds a Request before the one List whose children the caller supplies.
    return SoapReply::parse("<s:Envelope xmlns:s=\"e\"><s:Body><ListLookupResponse><OperationRequest/><Lists>"
        "<Request/><List>" + listChildren + "</List></Lists></ListLookupResponse></s:Body></s:Envelope>");
}

std::string listItem(const std::string& asin)
{
    // Each list item carries the same text in its ListItemId and its ASIN, so a test can tell
    // items apart by ASIN.
    return "<ListItem><ListItemId>" + asin + "</ListItemId><Item><ASIN>" + asin + "</ASIN></Item></ListItem>";
}

class ReplyWalkTest : public CoversTest {
protected:
    // The single Item of a reply holding it.
    ReplyNode onlyItem(const std::string& itemChildren)
    {
        // Storing the reply in the fixture keeps it alive after this returns, for the node that is
        // handed back; the next call replaces it.
        reply = itemReply("<Item>" + itemChildren + "</Item>");
        // The result node is the OperationRequest, its next sibling is the Items, and that
        // element's first child is the Item.
        return reply->resultNode()->NextSiblingElement()->FirstChildElement();
    }

    std::unique_ptr<SoapReply> reply;
};

struct TextCase {
    std::string name;
    std::string itemChildren;
    std::string artist;
    std::string title;
};
void PrintTo(const TextCase& textCase, std::ostream* out) { *out << textCase.name; }

class ReplyWalkTextTest : public ReplyWalkTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ReplyWalkTextTest, TakesTheArtistAndTitleOrTheirFallBacks)
{
    ReplyNode item = onlyItem(GetParam().itemChildren);
    EXPECT_EQ(client().getArtist(item), GetParam().artist);
    EXPECT_EQ(client().getTitle(item), GetParam().title);
}

// The artist comes from Artist, else Author, else Creator, whatever their order, and falls back to
// Unknown artist; a missing title gives Unknown album. Element names match only exactly, though a
// space before a tag's closing bracket leaves the name the same. UTF-8 text comes back in
// eight-bit form, and a character that has no such form becomes a space, hence the two trailing
// spaces of the last title.
INSTANTIATE_TEST_SUITE_P(Items, ReplyWalkTextTest,
    ::testing::Values(
        TextCase{"ArtistAfterAuthor",
            "<ItemAttributes><Author>Au</Author><Artist>Ar</Artist><Title>T</Title></ItemAttributes>", "Ar", "T"},
        TextCase{"ArtistBeforeAuthor", "<ItemAttributes><Artist>Ar</Artist><Author>Au</Author></ItemAttributes>", "Ar",
            "Unknown album"},
        TextCase{"AuthorBeforeCreator", "<ItemAttributes><Creator>C</Creator><Author>Au</Author></ItemAttributes>",
            "Au", "Unknown album"},
        TextCase{"OnlyCreator", "<ItemAttributes><Creator>C</Creator><Title>T</Title></ItemAttributes>", "C", "T"},
        TextCase{"NoneOfThem", "<ItemAttributes><Label>L</Label></ItemAttributes>", "Unknown artist", "Unknown album"},
        TextCase{"NoAttributes", "<ASIN>B1</ASIN>", "Unknown artist", "Unknown album"},
        TextCase{"NamesAreExact", "<ItemAttributes><artist>a</artist><Title >T</Title ></ItemAttributes>",
            "Unknown artist", "T"},
        TextCase{"Utf8BecomesEightBit",
            "<ItemAttributes><Artist>Bj\xC3\xB6rk \xE2\x82\xAC</Artist>"
            "<Title>A &amp; B \xE4\xB8\xAD</Title></ItemAttributes>",
            "Bj\xF6rk \x80", "A & B  "}),
    CaseName());

TEST_F(ReplyWalkTest, TheAsinFallsBackToo)
{
    // Only an element named exactly ASIN is read; otherwise the fixed fall-back text is returned.
    EXPECT_EQ(client().getAsin(onlyItem("<ASIN>B000X</ASIN>")), "B000X");
    EXPECT_EQ(client().getAsin(onlyItem("<Asin>B000X</Asin>")), "Unknown ASIN");
}

struct ImageCase {
    std::string name;
    std::string itemChildren;
    std::string url;
};
void PrintTo(const ImageCase& imageCase, std::ostream* out) { *out << imageCase.name; }

class ReplyWalkImageTest : public ReplyWalkTest, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(ReplyWalkImageTest, PrefersTheLargestImage)
{
    EXPECT_EQ(client().getImageUrl(onlyItem(GetParam().itemChildren)), GetParam().url);
}

// Large wins over Medium and Medium over Small, whatever their order, and other children of an
// image element, such as Height, are passed over on the way to its URL.
INSTANTIATE_TEST_SUITE_P(Items, ReplyWalkImageTest,
    ::testing::Values(
        ImageCase{"SmallThenLarge", "<SmallImage><URL>s</URL></SmallImage><LargeImage><URL>l</URL></LargeImage>", "l"},
        ImageCase{"LargeThenSmall", "<LargeImage><URL>l</URL></LargeImage><SmallImage><URL>s</URL></SmallImage>", "l"},
        ImageCase{"MediumOverSmall", "<SmallImage><URL>s</URL></SmallImage><MediumImage><URL>m</URL></MediumImage>",
            "m"},
        ImageCase{"OnlySmall", "<SmallImage><Height>75</Height><URL>s</URL></SmallImage>", "s"}),
    CaseName());

TEST_F(ReplyWalkTest, AnItemWithoutImagesOrUrlFails)
{
    // Both an item with no image element and an image element without a URL throw SoapError; the
    // first case's message is fixed text.
    EXPECT_EQ(failureOf([&] { client().getImageUrl(onlyItem("<ASIN>B1</ASIN>")); }), "Unable to find image url tag.");
    EXPECT_THROW(client().getImageUrl(onlyItem("<LargeImage><Height>1</Height></LargeImage>")), SoapError);
    EXPECT_THROW(client().getDetailPageUrlOf(onlyItem("<ASIN>B1</ASIN>")), SoapError);
}

TEST_F(ReplyWalkTest, FindsTheItemOfAnAsin)
{
    // Request and Note are skipped as non-Item elements, and an Item without an ASIN is passed
    // over on the way to B2.
    reply = itemReply("<Request/><Item><ASIN>B1</ASIN></Item><Note/><Item><Title/></Item>"
                      "<Item><ASIN>B2</ASIN><DetailPageURL>http://store/B2</DetailPageURL></Item>");
    EXPECT_EQ(client().getDetailPageUrlOf(client().findItem(*reply, "B2")), "http://store/B2");
    EXPECT_EQ(client().getAsin(client().findItem(*reply, "B1")), "B1");
    // An unknown ASIN throws rather than returning a null node, and so does a reply with no Items
    // element.
    EXPECT_THROW(client().findItem(*reply, "B3"), SoapError) << "no null result";
    EXPECT_THROW(client().findItem(*SoapReply::parse("<s:Envelope><s:Body><R><X/></R></s:Body></s:Envelope>"), "B1"),
        SoapError);
}

TEST_F(ReplyWalkTest, CountsAndNumbersTheListItems)
{
    // The Note between items is skipped, so the three ListItem elements are numbered 0 to 2.
    reply = listReply("<ListId>L</ListId><TotalItems>3</TotalItems>" + listItem("A") + "<Note/>" + listItem("B")
        + listItem("C"));
    EXPECT_EQ(client().countListItems(*reply), 3);
    EXPECT_EQ(client().getAsin(client().getListItem(*reply, 0)), "A");
    EXPECT_EQ(client().getAsin(client().getListItem(*reply, 1)), "B");
    EXPECT_EQ(client().getAsin(client().getListItem(*reply, 2)), "C");
    // An index past the last item gives a null node, while the negative index here gives the first
    // item.
    EXPECT_EQ(client().getListItem(*reply, 3), nullptr);
    EXPECT_EQ(client().getAsin(client().getListItem(*reply, -4)), "A");
}

TEST_F(ReplyWalkTest, AListThatDoesNotEndInAListItemCannotBeCounted)
{
    // Counting fails when the List has no children, or when its last child is not a ListItem even
    // though ListItems come before it.
    EXPECT_THROW(client().countListItems(*listReply("<ListId>L</ListId>")), SoapError);
    EXPECT_THROW(client().countListItems(*listReply(listItem("A") + "<TotalPages>1</TotalPages>")), SoapError);
    EXPECT_THROW(client().countListItems(*listReply("")), SoapError);
}

TEST_F(ReplyWalkTest, AMalformedListItemFailsThatItemAlone)
{
    reply = listReply(listItem("A") + "<ListItem><Item><Title>no asin</Title></Item></ListItem>"
        + "<ListItem><ListItemId>x</ListItemId></ListItem>" + listItem("D"));
    // The malformed items still count. Fetching one that lacks its ListItemId or its Item throws,
    // and the items on either side stay reachable.
    EXPECT_EQ(client().countListItems(*reply), 4);
    EXPECT_THROW(client().getListItem(*reply, 1), SoapError);
    EXPECT_THROW(client().getListItem(*reply, 2), SoapError);
    EXPECT_EQ(client().getAsin(client().getListItem(*reply, 3)), "D");
}

struct KeyCase {
    std::string name;
    std::string key;
    std::string itemId;
    std::string genre;
};
void PrintTo(const KeyCase& keyCase, std::ostream* out) { *out << keyCase.name; }

class ItemKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ItemKeyTest, SplitsAtTheFirstHyphen)
{
    EXPECT_EQ(itemIdOfKey(GetParam().key), GetParam().itemId);
    EXPECT_EQ(AWSClient::genreOfKey(GetParam().key), GetParam().genre);
}

// The key splits at its first hyphen, so later hyphens stay in the genre. With no hyphen both
// halves are the whole key, and an empty key gives two empty strings.
INSTANTIATE_TEST_SUITE_P(Keys, ItemKeyTest,
    ::testing::Values(
        KeyCase{"AsinAndGenre", "B000002UJQ-rock", "B000002UJQ", "rock"},
        KeyCase{"RareGenre", "B000002UJQ-rockRARE", "B000002UJQ", "rockRARE"},
        KeyCase{"GenreWithAHyphen", "B0001-hip-hop", "B0001", "hip-hop"},
        KeyCase{"NoHyphen", "B0001", "B0001", "B0001"},
        KeyCase{"NoAsin", "-rock", "", "rock"},
        KeyCase{"Empty", "", "", ""}),
    CaseName());

}
