/*
 * Checks the SOAP requests the covers client sends to the fake album service set up by CoversTest.
 * It covers the exact envelope body of item and list lookups, the escaping of keys and list ids,
 * the debug log lines written for each step, the separate time-outs, and the message each kind of
 * service misbehaviour ends in. The service records every request, so lastBody reads the most
 * recent one. Expected bodies are assembled from the shared request line, envelope and credentials
 * constants below.
 */
#include "covers/CoversTesting.h"
#include "covers/SoapError.h"
#include "engine/DebugLog.h"
#include "support/CaseName.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Every lookup is a POST to this one path; comparing the list of request lines proves exactly one
// request per call.
const std::string requestLine = "POST /onca/soap?Service=AWSECommerceService HTTP/1.1";
const std::string envelopeStart = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                  "<ENV-SOAP:Envelope xmlns:ENV-SOAP=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                  "<ENV-SOAP:Body>";
const std::string envelopeEnd = "</ENV-SOAP:Body></ENV-SOAP:Envelope>";
// Credentials and response groups close every lookup body after the ids, even when no id is given.
const std::string credentials = "<AssociateTag>xnzaqoodaidb-09</AssociateTag>"
                                "<SubscriptionId>0917342QD58HMN4CZW61</SubscriptionId>"
                                "<ResponseGroup>Small</ResponseGroup><ResponseGroup>Images</ResponseGroup>";

// Log lines of one list lookup, in order; the connection test reuses all but the first entry.
const std::vector<std::string> listLookupLog = {"Downloading list:ROCKLIST", "Created Connector Successfully",
    "Connecting.", "Beginning Message.", "Creating SOAP Serializer.", "Initalizing SOAP.", "Starting Envelope.",
    "Starting Body.", "Creating body.", "Ending Body.", "Ending Enveloper.", "Ending Message."};

class AWSClientRequestTest : public CoversTest {
protected:
    // Callers must have made at least one request first, since back() on an empty list is
    // undefined.
    std::string lastBody() const { return service.requests().back().body; }
};

// Each key is cut at its first hyphen ('B0002-hip-hop' becomes B0002), a key without one passes
// whole, and the order of the keys is kept.
TEST_F(AWSClientRequestTest, AnItemLookupSendsOneItemIdPerKeyInOrder)
{
    (void)client().itemLookup({"B0003-rock", "B0001", "B0002-hip-hop"});
    EXPECT_EQ(service.requestLines(), std::vector<std::string>{requestLine});
    EXPECT_EQ(lastBody(), envelopeStart + "<ItemLookup><ItemId>B0003</ItemId><ItemId>B0001</ItemId>"
        "<ItemId>B0002</ItemId>" + credentials + "</ItemLookup>" + envelopeEnd);
}

TEST_F(AWSClientRequestTest, AnItemLookupOfNoKeysStillSendsItsCredentials)
{
    (void)client().itemLookup({});
    EXPECT_EQ(lastBody(), envelopeStart + "<ItemLookup>" + credentials + "</ItemLookup>" + envelopeEnd);
}

// The suffix is cut first ('-rock' goes), then the markup left in the key is escaped so it cannot
// open new ItemId elements.
TEST_F(AWSClientRequestTest, KeysFromSavesAreEscaped)
{
    (void)client().itemLookup({"B1</ItemId><ItemId>B2-rock"});
    EXPECT_EQ(lastBody(), envelopeStart + "<ItemLookup><ItemId>B1&lt;/ItemId&gt;&lt;ItemId&gt;B2</ItemId>"
        + credentials + "</ItemLookup>" + envelopeEnd);
}

// All four XML specials are escaped here: less-than, ampersand, greater-than and the double quote.
TEST_F(AWSClientRequestTest, AListLookupEscapesTheListId)
{
    (void)client().listLookup("<&>\"");
    EXPECT_EQ(lastBody(), envelopeStart + "<ListLookup><ListType>Listmania</ListType>"
        "<ListId>&lt;&amp;&gt;&quot;</ListId>" + credentials + "</ListLookup>" + envelopeEnd);
}

TEST_F(AWSClientRequestTest, AListLookupLogsEachStep)
{
    (void)client().listLookup("ROCKLIST");
    EXPECT_EQ(logLines(), listLookupLog);
}

TEST_F(AWSClientRequestTest, AFailedListLookupLogsTheStepsUpToTheSending)
{
    // Nothing listens on the closed port, yet the log matches a full lookup, so the failure comes
    // at the sending, after every build step.
    writeData({{"aws_endpoint", "127.0.0.1:" + std::to_string(LocalHttpServer::closedPort())}});
    EXPECT_EQ(failureOf([&] { (void)client().listLookup("ROCKLIST"); }), "Unable to connect to Amazon server.");
    EXPECT_EQ(logLines(), listLookupLog);
}

// The connection test wraps a RARELIST lookup in its own first and last log lines; begin() + 1
// drops the ROCKLIST line because that lookup logs RARELIST instead.
TEST_F(AWSClientRequestTest, TheConnectionTestLooksUpTheRareList)
{
    client().testConnection();
    EXPECT_EQ(service.requestLines(), std::vector<std::string>{requestLine});
    EXPECT_NE(lastBody().find("<ListId>RARELIST</ListId>"), std::string::npos);
    std::vector<std::string> expected = {"Testing SOAP.", "Downloading list:RARELIST"};
    expected.insert(expected.end(), listLookupLog.begin() + 1, listLookupLog.end());
    expected.push_back("Finished Testing SOAP.");
    EXPECT_EQ(logLines(), expected);
}

TEST_F(AWSClientRequestTest, TheConnectionTestLetsEveryFailureThrough)
{
    // HTTP errors become the connect message, and non-XML replies pass through as SoapError.
    service.misbehave(AlbumService::Misbehaviour::httpError);
    EXPECT_EQ(failureOf([&] { client().testConnection(); }), "Unable to connect to Amazon server.");
    service.misbehave(AlbumService::Misbehaviour::notXml);
    EXPECT_THROW(client().testConnection(), SoapError);
    service.misbehave(AlbumService::Misbehaviour::none);
    // Once data without listID_rare is written, the test fails on loading that property, and the
    // log ends at its first line.
    writeData({}, "listID_rare");
    EXPECT_EQ(failureOf([&] { client().testConnection(); }), "Unable to load property: listID_rare");
    EXPECT_EQ(logLines().back(), "Testing SOAP.");
}

// One misbehaviour of the fake service and the runtime_error text it must end in.
struct RequestFailureCase {
    std::string name;
    AlbumService::Misbehaviour misbehaviour;
    std::string message; // "" for the SOAP layer's own failure
};
// Gives each case its name in test output.
void PrintTo(const RequestFailureCase& failure, std::ostream* out) { *out << failure.name; }

class AWSClientRequestFailureTest : public CoversTest, public ::testing::WithParamInterface<RequestFailureCase> {};

TEST_P(AWSClientRequestFailureTest, EndsInTheRequestsMessage)
{
    // Only the reply that never ends waits for the time-out.
    if (GetParam().misbehaviour == AlbumService::Misbehaviour::neverEnds)
        limits.listLookupTimeoutMs = 300;
    // A runtime_error must match the expected text exactly; a SoapError is accepted only for cases
    // whose message is empty.
    service.misbehave(GetParam().misbehaviour);
    try {
        (void)client().listLookup("ROCKLIST");
        FAIL() << "no failure";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(error.what(), GetParam().message);
    } catch (const SoapError& error) {
        EXPECT_EQ(GetParam().message, "") << error.what();
    }
}

// A time-out, an oversized reply and an HTTP error all end in the same connect message, and a SOAP
// fault ends as a reader failure. Malformed or too deeply nested XML leaves the SOAP layer as a
// SoapError.
INSTANTIATE_TEST_SUITE_P(Misbehaviours, AWSClientRequestFailureTest,
    ::testing::Values(
        RequestFailureCase{"HttpError", AlbumService::Misbehaviour::httpError, "Unable to connect to Amazon server."},
        RequestFailureCase{"SoapFault", AlbumService::Misbehaviour::soapFault, "Unable to create SOAP reader."},
        RequestFailureCase{"NeverEnds", AlbumService::Misbehaviour::neverEnds, "Unable to connect to Amazon server."},
        RequestFailureCase{"OverTheCap", AlbumService::Misbehaviour::oversized, "Unable to connect to Amazon server."},
        RequestFailureCase{"NotXml", AlbumService::Misbehaviour::notXml, ""},
        RequestFailureCase{"TooDeep", AlbumService::Misbehaviour::tooDeep, ""}),
    CaseName());

TEST_F(AWSClientRequestTest, TheItemLookupHasItsOwnTimeOut)
{
    // Item lookups read their own limit, so shortening it alone is enough to end this wait.
    limits.itemLookupTimeoutMs = 200;
    service.misbehave(AlbumService::Misbehaviour::neverEnds);
    EXPECT_EQ(failureOf([&] { (void)client().itemLookup({"B1-rock"}); }), "Unable to connect to Amazon server.");
}

TEST_F(AWSClientRequestTest, TheStorePageIsLookedUpByAsin)
{
    album("B0001");
    // The page address comes from the service's reply for that ASIN; an unknown ASIN ends in
    // SoapError.
    EXPECT_EQ(client().getDetailPageUrl("B0001"), "http://" + service.endpoint() + "/store/B0001");
    EXPECT_NE(lastBody().find("<ItemId>B0001</ItemId>"), std::string::npos);
    EXPECT_THROW(client().getDetailPageUrl("B0404"), SoapError);
}

// The address goes to the desktop's opener: nothing but a web page, the
// scheme in any case.
TEST_F(AWSClientRequestTest, AStorePageThatIsNoWebAddressIsRefused)
{
    // Each page is stored for B0001 in turn, and the error quotes it. A bell or newline hidden
    // after an http(s) prefix is refused as well.
    for (const std::string page : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "httpx://host/",
             "https://shop.example/\x07" "B0001", "http://shop.example/\nB0001"}) {
        service.addAlbum({"B0001", "A", "T", 300, AlbumService::Picture::normal, true, page});
        EXPECT_EQ(failureOf([&] { (void)client().getDetailPageUrl("B0001"); }),
            "The store page address " + page + " is not an http or https address.");
    }
    // The scheme is matched regardless of case, and the accepted address is returned unchanged.
    service.addAlbum({"B0001", "A", "T", 300, AlbumService::Picture::normal, true, "HTTPS://shop.example/B0001"});
    EXPECT_EQ(client().getDetailPageUrl("B0001"), "HTTPS://shop.example/B0001");
}

}
