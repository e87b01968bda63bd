#pragma once

#include <functional>
#include <memory>

class Engine;
class SignalButton;

// Retry and Quit over the covers overlay's error picture, when the web
// service failed. The application hands it every press and release while it
// is up, so nothing else takes input then.
class WebServiceErrorDialog {
public:
    // Both buttons at z, where the properties amazonButtonRetry_x, _y and
    // amazonButtonQuit_x, _y place them on the screen.
    WebServiceErrorDialog(Engine* engine, int z, std::function<void()> retry, std::function<void()> quit);
    ~WebServiceErrorDialog();
    WebServiceErrorDialog(const WebServiceErrorDialog&) = delete;
    WebServiceErrorDialog& operator=(const WebServiceErrorDialog&) = delete;

    // Offered to Retry, then to Quit; true when one took it.
    bool onMouseDown(int x, int y);
    bool onMouseUp(int x, int y);

private:
    std::unique_ptr<SignalButton> retryButton;
    std::unique_ptr<SignalButton> quitButton;
};
