#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <thread>

// The core of the tests' small web servers: a socket listening on 127.0.0.1
// at a port the system chose, and a thread of its own that accepts one
// connection at a time, hands it to the answer and closes it, until the
// listener is destroyed. The answer runs on that thread; an owner whose
// answer reads its own members declares the listener after them, so it
// starts last and stops first.
class LoopbackListener {
public:
    // A request as it came: the head, each line ending in "\r\n", and as
    // much of the body as the head's Content-Length announced.
    struct Request {
        std::string head;
        std::string body;

        // "GET /path?query HTTP/1.1".
        std::string line() const;
        // The value of the header of that name in any case; "" when absent.
        std::string header(const std::string& name) const;
    };

    using Answer = std::function<void(int connection)>;

    explicit LoopbackListener(Answer answer);
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    int port() const { return listeningPort; }
    // "127.0.0.1:port".
    std::string endpoint() const;
    // For answers that hold a connection open: true once the listener is
    // being destroyed.
    bool stopping() const { return stopRequested; }

    // Reads one request of at most limit bytes; nothing when the client
    // hangs up or the limit is reached before the head ends.
    static std::optional<Request> receive(int connection, std::size_t limit);
    // False when the client hung up before taking it all.
    static bool sendAll(int connection, const std::string& data);
    // A port on 127.0.0.1 where nothing listens.
    static int closedPort();

private:
    void serve();

    int socketId = -1;
    int listeningPort = 0;
    std::atomic<bool> stopRequested{false};
    Answer answer;
    std::thread thread;
};
