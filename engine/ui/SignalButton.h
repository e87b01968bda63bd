#pragma once

#include "engine/ui/Button.h"

#include <boost/signals2/signal.hpp>

#include <functional>
#include <string>

// A button whose click fires a signal, to which the constructor connects the
// callback. It takes presses whether enabled or not, and no release while
// its image is hidden.
class SignalButton : public Button {
public:
    SignalButton(Engine* engine, const std::string& imageKey, std::function<void()> callback);
    ~SignalButton() override;

    bool onMouseDown(int x, int y) override;
    bool onMouseUp(int x, int y) override;
    // Fires the signal.
    virtual void onClick();

private:
    boost::signals2::signal<void()> clicked;
};
