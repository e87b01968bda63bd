#pragma once

#include "shell/Guide.h"

#include <string>

// A guide who does nothing: tests of a screen that speaks through the guide
// derive from it and override what they watch.
class IdleGuide : public Guide {
public:
    void say(const std::string&, bool, bool) override {}
    void nextPage() override {}
    void continueSpeech() override {}
    void clearQueue() override {}
    bool hasPages() const override { return false; }
    bool isKeepingPages() const override { return false; }
    void setKeepPages(bool) override {}
    void setMorePages(bool) override {}
    void queueAllMessages() override {}
    void goAway() override {}
    void comeBack() override {}
    void show() override {}
    void hide() override {}
    void hideBubble() override {}
    void blink() override {}
    float getY() const override { return 0; }
    void setPosition(float, float) override {}
    void setZ(int) override {}
    void slideOver(float, float, float) override {}
    bool onMouseDown(int, int) override { return false; }
    bool onMouseUp(int, int) override { return false; }
};
