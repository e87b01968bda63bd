#include "covers/AWSClient.h"

#include "covers/AWSException.h"
#include "engine/DebugLog.h"
#include "engine/ResourceManager.h"
#include "platform/HttpClient.h"

#include <exception>
#include <string>

namespace {

const std::string servicePath = "/onca/soap?Service=AWSECommerceService";

bool isSuccess(long status)
{
    return status >= 200 && status < 300;
}

}

void AWSClient::testConnection()
{
    mainLog().write("Testing SOAP.");
    platform::HttpResponse response;
    try {
        const std::string endpoint = ResourceManager::instance().getProperty("aws_endpoint");
        response = platform::httpGet("http://" + endpoint + servicePath);
    } catch (const std::exception& error) {
        throw AWSException(std::string("Unable to reach the web service: ") + error.what());
    }
    if (!isSuccess(response.status))
        throw AWSException("The web service answered with HTTP status " + std::to_string(response.status) + ".");
    mainLog().write("Finished Testing SOAP.");
}
