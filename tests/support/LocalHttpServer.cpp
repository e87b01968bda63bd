/*
 * Answers HTTP requests on a loopback listener thread from a status, body and redirect address
 * that tests can change at any time. The mutex guards these settings and the log of request lines,
 * which answer() reads and fills as requests come in from the listener's thread.
 */
#include "support/LocalHttpServer.h"

namespace {

constexpr std::size_t maxRequestBytes = 64 * 1024;

std::string reasonFor(int status)
{
    // Any status outside 200-299, 302 included, gets the reason "Failed".
    return status >= 200 && status < 300 ? "OK" : "Failed";
}

}

// The listener is started in the member list and declared last, so the state answer() uses exists
// before any connection arrives.
LocalHttpServer::LocalHttpServer()
    : listener([this](int connection) { answer(connection); })
{
}

std::string LocalHttpServer::endpoint() const
{
    return listener.endpoint();
}

void LocalHttpServer::answerWith(int newStatus, const std::string& newBody)
{
    std::lock_guard<std::mutex> lock(mutex);
    status = newStatus;
    body = newBody;
    // Clearing the address ends any earlier redirect.
    location.clear();
}

void LocalHttpServer::redirectTo(const std::string& newLocation)
{
    std::lock_guard<std::mutex> lock(mutex);
    status = 302;
    body.clear();
    location = newLocation;
}

std::vector<std::string> LocalHttpServer::requestLines() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return requests;
}

int LocalHttpServer::closedPort()
{
    return LoopbackListener::closedPort();
}

void LocalHttpServer::answer(int connection)
{
    const auto request = LoopbackListener::receive(connection, maxRequestBytes);
    // A request that cannot be read is neither logged nor answered.
    if (!request)
        return;
    std::string reply;
    {
        std::lock_guard<std::mutex> lock(mutex);
        requests.push_back(request->line());
        const std::string redirect = location.empty() ? "" : "Location: " + location + "\r\n";
        reply = "HTTP/1.1 " + std::to_string(status) + " " + reasonFor(status) + "\r\nContent-Length: "
            + std::to_string(body.size()) + "\r\n" + redirect + "Connection: close\r\n\r\n" + body;
    }
    LoopbackListener::sendAll(connection, reply);
}
