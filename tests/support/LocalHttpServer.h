#pragma once

#include "support/LoopbackListener.h"

#include <mutex>
#include <string>
#include <vector>

// A small web server on 127.0.0.1 at a free port, on a thread of its own:
// it answers every request with the status and body it was given and keeps
// each request's first line. For the code that talks HTTP, tested against
// a real socket.
class LocalHttpServer {
public:
    LocalHttpServer();

    // "127.0.0.1:port".
    std::string endpoint() const;

    void answerWith(int status, const std::string& body = "OK");
    // Every request is answered with a 302 to this address.
    void redirectTo(const std::string& location);
    // "GET /path?query HTTP/1.1", in the order they came.
    std::vector<std::string> requestLines() const;

    // A port on 127.0.0.1 where nothing listens.
    static int closedPort();

private:
    void answer(int connection);

    mutable std::mutex mutex;
    int status = 200;
    std::string body = "OK";
    std::string location;
    std::vector<std::string> requests;
    // Last: it answers with the members above.
    LoopbackListener listener;
};
