/*
 * Checks AWSClient::testConnection against a local HTTP server. It sends a GET to the service path
 * and accepts 2xx answers, an empty 204 among them. Any other status, an unreachable endpoint or a
 * missing aws_endpoint property becomes an AWSException with a fixed text. Each test writes its
 * endpoint into a temporary workspace before the call.
 */
#include "covers/AWSClient.h"
#include "covers/AWSException.h"
#include "support/LocalHttpServer.h"
#include "support/TempWorkspace.h"

#include <gtest/gtest.h>

namespace {

class AWSClientTest : public ::testing::Test {
protected:
    void useEndpoint(const std::string& endpoint) { workspace.writeMinimalData({{"aws_endpoint", endpoint}}); }

    // Returns the AWSException text, or an empty string when the test passes; other exception
    // types propagate.
    std::string failureOfTest()
    {
        try {
            client.testConnection();
        } catch (const AWSException& error) {
            return error.what();
        }
        return "";
    }

    TempWorkspace workspace;
    LocalHttpServer server;
    AWSClient client;
};

TEST_F(AWSClientTest, TheConnectionTestAsksTheServicePath)
{
    useEndpoint(server.endpoint());
    EXPECT_NO_THROW(client.testConnection());
    EXPECT_EQ(server.requestLines(), std::vector<std::string>{"GET /onca/soap?Service=AWSECommerceService HTTP/1.1"});
}

TEST_F(AWSClientTest, AnyAnswerOutside2xxFails)
{
    useEndpoint(server.endpoint());
    server.answerWith(204, "");
    EXPECT_NO_THROW(client.testConnection());
    server.answerWith(302, "");
    EXPECT_EQ(failureOfTest(), "The web service answered with HTTP status 302.");
    server.answerWith(500, "");
    EXPECT_EQ(failureOfTest(), "The web service answered with HTTP status 500.");
}

TEST_F(AWSClientTest, NoServiceFails)
{
    useEndpoint("127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()));
    // Only the prefix is fixed; the remainder is the underlying connection error.
    EXPECT_EQ(failureOfTest().rfind("Unable to reach the web service: ", 0), 0u);
}

TEST_F(AWSClientTest, AMissingEndpointFails)
{
    workspace.writeMinimalData();
    EXPECT_EQ(failureOfTest(), "Unable to reach the web service: Unable to load property: aws_endpoint");
}

}
