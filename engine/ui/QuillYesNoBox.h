#pragma once

#include "engine/ui/QuillDialogBox.h"
#include "engine/ui/SignalButton.h"

#include <functional>
#include <string>

// A dialog box that asks a question: yes and no buttons, each with its own
// callback. Esc while it is open answers no.
class QuillYesNoBox : public QuillDialogBox {
public:
    QuillYesNoBox(Engine* engine, const std::string& text, std::function<void()> yes, std::function<void()> no);
    ~QuillYesNoBox() override;

    void layout(float x, float y) override;
    void setZ(int z) override;
    void hide() override;
    void show() override;
    // The yes button first; the no button only when yes did not take it.
    bool onMouseDown(float x, float y) override;
    bool onMouseUp(float x, float y) override;
    bool onKey(int code) override;

protected:
    // A box on that background with buttons of those pictures.
    QuillYesNoBox(Engine* engine, const std::string& text, const std::string& backgroundKey,
        const std::string& yesKey, const std::string& noKey, std::function<void()> yes, std::function<void()> no);

    SignalButton yesButton;
    SignalButton noButton;
};
