/*
 * Serves test requests on the loopback interface, one connection at a time. The constructor binds
 * a port the system chooses, listens and starts a thread in serve, which polls so it can notice
 * stopRequested, accepts a connection, hands it to the answer and closes it afterwards. Answers
 * use the static receive and sendAll to read a head and its Content-Length body and to write a
 * reply. closedPort gives a port with nothing listening, for connection-failure cases. The
 * destructor sets the flag, joins the thread and only then closes the listening socket.
 */
#include "support/LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace {

// Poll timeout; it bounds how long serve takes to see the stop flag while no client connects.
constexpr int pollIntervalMs = 20;
const std::string headEnd = "\r\n\r\n";

// A TCP socket bound to 127.0.0.1 at a port the system chose.
int boundSocket(int& port)
{
    const int socketId = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socketId < 0)
        throw std::runtime_error("cannot create a socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname then reads back which one it chose.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (::bind(socketId, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
        || ::getsockname(socketId, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(socketId);
        throw std::runtime_error("cannot bind a socket on 127.0.0.1");
    }
    port = ntohs(address.sin_port);
    return socketId;
}

std::size_t announcedLength(const LoopbackListener::Request& request)
{
    // The leading "0" gives a missing header a length of 0 and leaves a present value unchanged,
    // e.g. "12" reads as "012", which is 12.
    return std::stoul("0" + request.header("content-length"));
}

}

std::string LoopbackListener::Request::line() const
{
    return head.substr(0, head.find("\r\n"));
}

std::string LoopbackListener::Request::header(const std::string& name) const
{
    std::string lowerHead = head;
    std::string lowerName = name;
    const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    std::transform(lowerHead.begin(), lowerHead.end(), lowerHead.begin(), lower);
    std::transform(lowerName.begin(), lowerName.end(), lowerName.begin(), lower);
    // The search runs on lowered copies, so it ignores case; tolower keeps the length, so offsets
    // found here also hold in head. The "\r\n" prefix means a name only matches at the start of a
    // header line and never in the request line.
    const std::size_t at = lowerHead.find("\r\n" + lowerName + ":");
    if (at == std::string::npos)
        return "";
    // Skips the "\r\n", the name and the colon (name.size() + 3), then any spaces before the
    // value.
    const std::size_t start = head.find_first_not_of(' ', at + name.size() + 3);
    return head.substr(start, head.find("\r\n", start) - start);
}

LoopbackListener::LoopbackListener(Answer answerConnection)
    : answer(std::move(answerConnection))
{
    socketId = boundSocket(listeningPort);
    if (::listen(socketId, 8) != 0) {
        ::close(socketId);
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    // The thread starts last, so serve only runs once socketId is listening.
    thread = std::thread([this] { serve(); });
}

LoopbackListener::~LoopbackListener()
{
    // serve checks this flag between polls, so join returns within about one poll interval after
    // any answer in progress has returned.
    stopRequested = true;
    thread.join();
    ::close(socketId);
}

std::string LoopbackListener::endpoint() const
{
    return "127.0.0.1:" + std::to_string(listeningPort);
}

std::optional<LoopbackListener::Request> LoopbackListener::receive(int connection, std::size_t limit)
{
    std::string data;
    char buffer[4096];
    std::optional<Request> request;
    std::size_t wanted = 0;
    // Reads until the limit is reached or, once the head is complete, until the head and the
    // announced body are in. E.g. a blank line found at offset 100 with Content-Length 20 gives
    // wanted = 100 + 4 + 20 = 124.
    while (data.size() < limit && (!request || data.size() < wanted)) {
        const ssize_t got = ::recv(connection, buffer, sizeof(buffer), 0);
        // 0 means the client closed the connection and a negative value is an error; either way
        // the partial data is dropped.
        if (got <= 0)
            return std::nullopt;
        data.append(buffer, static_cast<std::size_t>(got));
        if (request)
            continue;
        if (const std::size_t end = data.find(headEnd); end != std::string::npos) {
            // The head keeps its final "\r\n" (end + 2), so every header line ends in "\r\n", as
            // header's search needs.
            request = Request{data.substr(0, end + 2), ""};
            wanted = end + headEnd.size() + announcedLength(*request);
        }
    }
    // The body starts after the blank line, which is head.size() + 2. When the limit stops reading
    // before the head ends, request is still empty and nothing is returned.
    if (request)
        request->body = data.substr(request->head.size() + 2);
    return request;
}

bool LoopbackListener::sendAll(int connection, const std::string& data)
{
    std::size_t sent = 0;
    while (sent < data.size()) {
        // MSG_NOSIGNAL stops a closed peer from raising SIGPIPE; send reports an error instead,
        // which is returned as false.
        const ssize_t now = ::send(connection, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (now <= 0)
            return false;
        sent += static_cast<std::size_t>(now);
    }
    return true;
}

int LoopbackListener::closedPort()
{
    // Binds a fresh socket only to learn a free port, then closes it so nothing listens there.
    int port = 0;
    ::close(boundSocket(port));
    return port;
}

void LoopbackListener::serve()
{
    while (!stopRequested) {
        pollfd waiting{socketId, POLLIN, 0};
        // A timeout or a poll error just loops back to check the stop flag again.
        if (::poll(&waiting, 1, pollIntervalMs) <= 0)
            continue;
        const int connection = ::accept(socketId, nullptr, nullptr);
        if (connection < 0)
            continue;
        answer(connection);
        ::close(connection);
    }
}
