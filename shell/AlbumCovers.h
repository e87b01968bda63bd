#pragma once

#include <optional>
#include <string>
#include <vector>

// What the screens ask of the album-covers service through the application:
// covers downloaded under the loading overlay, a list id tried, an album's
// store page.
class AlbumCovers {
public:
    // A genre's list ("custom" is the player's own, "rare" the rare
    // records), or with item keys ("ASIN-genre") those albums alone. The
    // loading overlay shows while they download; then the level starts
    // (startLevel, with the bonus round's prize) or, after a list, the
    // inventory screen shows. A failure of the web service leaves as an
    // AWSException, which the idle pass turns into the error dialog.
    using ItemKeys = std::optional<std::vector<std::string>>;
    virtual void showLoadingCovers(const std::string& name, int prize, bool startLevel, ItemKeys itemKeys) = 0;
    // Whether the covers of a returning player were requested (rare covers
    // are dealt only then).
    virtual bool coversRequested() const = 0;
    // Whether the service knows a list of that id with an album on it.
    // AWSException when the service cannot be asked.
    virtual bool testCustomListId(const std::string& listId) = 0;
    // The album's page in the online store, in the desktop's browser.
    virtual void openStorePage(const std::string& asin) = 0;

protected:
    ~AlbumCovers() = default;
};
