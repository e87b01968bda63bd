#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

constexpr std::size_t maxRequestHead = 64 * 1024;
constexpr int pollIntervalMs = 20;

// A TCP socket bound to 127.0.0.1 at a port the system chose.
int boundSocket(int& port)
{
    const int socketId = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socketId < 0)
        throw std::runtime_error("cannot create a socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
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

std::string reasonFor(int status)
{
    return status >= 200 && status < 300 ? "OK" : "Failed";
}

}

LocalHttpServer::LocalHttpServer()
{
    listener = boundSocket(listeningPort);
    if (::listen(listener, 8) != 0) {
        ::close(listener);
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    thread = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer()
{
    stopping = true;
    thread.join();
    ::close(listener);
}

std::string LocalHttpServer::endpoint() const
{
    return "127.0.0.1:" + std::to_string(listeningPort);
}

void LocalHttpServer::answerWith(int newStatus, const std::string& newBody)
{
    std::lock_guard<std::mutex> lock(mutex);
    status = newStatus;
    body = newBody;
}

std::vector<std::string> LocalHttpServer::requestLines() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return requests;
}

int LocalHttpServer::closedPort()
{
    int port = 0;
    ::close(boundSocket(port));
    return port;
}

void LocalHttpServer::serve()
{
    while (!stopping) {
        pollfd waiting{listener, POLLIN, 0};
        if (::poll(&waiting, 1, pollIntervalMs) <= 0)
            continue;
        const int connection = ::accept(listener, nullptr, nullptr);
        if (connection < 0)
            continue;
        answer(connection);
        ::close(connection);
    }
}

void LocalHttpServer::answer(int connection)
{
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < maxRequestHead) {
        const ssize_t received = ::recv(connection, buffer, sizeof(buffer), 0);
        if (received <= 0)
            return;
        head.append(buffer, static_cast<std::size_t>(received));
    }
    std::string reply;
    {
        std::lock_guard<std::mutex> lock(mutex);
        requests.push_back(head.substr(0, head.find("\r\n")));
        reply = "HTTP/1.1 " + std::to_string(status) + " " + reasonFor(status) + "\r\nContent-Length: "
            + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }
    ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
}
