#pragma once

#include "shell/AlbumCovers.h"
#include "shell/CollectionFlow.h"
#include "shell/GameFlow.h"
#include "shell/GuideHost.h"
#include "shell/MenuFlow.h"
#include "shell/PlayerSettings.h"
#include "shell/PlayingHost.h"

#include <memory>

class Guide;

// What every screen asks of the application: the guide who speaks over it,
// and a place to leave what its own button closed. Screens keep it as their
// `application`; each asks for the rest through the roles it names (Roles).
// Until the playing screens, the collection screens and the guide take
// their own roles, it is also every role at once: they still reach the
// whole application through it.
class ScreenHost : public MenuFlow,
                   public GameFlow,
                   public PlayingHost,
                   public CollectionFlow,
                   public AlbumCovers,
                   public PlayerSettings,
                   public GuideHost {
public:
    // Null until the main initialisation has made him.
    virtual Guide* getPindle() const = 0;
    // Something closed by its own button (a dialog box, a screen a screen
    // owns): deleted once the idle pass is over.
    virtual void deleteAfterPass(std::shared_ptr<void> closed) = 0;

protected:
    ~ScreenHost() = default;
};
