#pragma once

#include "engine/ui/QuillDialogBox.h"
#include "engine/ui/SignalButton.h"

#include <functional>
#include <string>

// A dialog box with an OK button centred under its text. OK (also Enter or
// Esc while it is open) calls the box's callback, which usually closes it.
class QuillMessageBox : public QuillDialogBox {
public:
    QuillMessageBox(Engine* engine, const std::string& text, std::function<void()> callback);
    ~QuillMessageBox() override;

    void layout(float x, float y) override;
    void setZ(int z) override;
    void hide() override;
    void show() override;
    bool onMouseDown(float x, float y) override;
    bool onMouseUp(float x, float y) override;
    bool onKey(int code) override;

    void onOk();

private:
    SignalButton okButton;
    std::function<void()> callback;
};
