#pragma once

#include <memory>

class Guide;

// What every screen asks of the application: the guide who speaks over it,
// and a place to leave what its own button closed. Screens keep it as their
// `application`; each asks for the rest through the roles it names (Roles).
class ScreenHost {
public:
    // Null until the main initialisation has made him.
    virtual Guide* getPindle() const = 0;
    // Something closed by its own button (a dialog box, a screen a screen
    // owns): deleted once the idle pass is over.
    virtual void deleteAfterPass(std::shared_ptr<void> closed) = 0;

protected:
    ~ScreenHost() = default;
};
