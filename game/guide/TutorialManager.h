#pragma once

#include <functional>
#include <map>
#include <string>

class Guide;

// Decides which tips the guide gives during play and gives each at most once
// per profile: a tip is named by a key, its text comes from the string
// table, and the key is marked shown in the profile's flag map, which is
// saved with the inventory. Ordinary tips wait while the playing screen is
// not ready for them (not being marked, they can come later);
// announcements of unlocked items do not wait.
class TutorialManager {
public:
    using Flags = std::map<std::string, bool>;

    // The flags are the current inventory's (they follow a change of
    // profile); readyForTip tells whether the playing screen takes an
    // ordinary tip now.
    TutorialManager(Guide* guide, Flags* flags, std::function<bool()> readyForTip);

    // True when the guide was given a text.
    bool showTip(const std::string& key);
    // The level's tip (key "level" and the number); levels without a text
    // are marked shown too.
    bool showLevelTip(int level);
    // A key not in the map is put in as not shown.
    bool wasShown(const std::string& key);
    void setShown(const std::string& key, bool shown);
    // False for an empty text; otherwise the guide says it, whistling.
    bool say(const std::string& text, bool left);

    // The strings-table text of a tip key; empty for keys without a tip.
    static std::string tipText(const std::string& key);
    static std::string levelTipText(int level);

private:
    Guide* guide;
    Flags* flags;
    std::function<bool()> readyForTip;
};
