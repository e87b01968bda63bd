/*
 * The tips follow one sequence: showTip and showLevelTip check the cheat, and the readiness check
 * for ordinary tips, and the profile's shown flag. They then look up the text, mark the key shown,
 * and pass the text to say. say hands any non-empty text to the guide, left-hand or not, with a
 * whistle. The texts come from the fixed key tables here and the string resource table.
 */
#include "game/guide/TutorialManager.h"

#include "engine/ResourceManager.h"
#include "shell/Guide.h"

#include <algorithm>
#include <iterator>

namespace {

// Any key containing this passes showTip's readiness check, for example "pindle_unlocked_clock".
constexpr const char* unlockAnnouncement = "pindle_unlocked";
// Keys containing this use themselves as their string-table key.
constexpr const char* unlockStringPrefix = "pindle_unlocked_";

struct TipString {
    const char* key;
    const char* stringKey;
};

// In the order they are compared; the first match wins.
constexpr TipString tipStrings[] = {
    {"brokenRecord", "tutorial_brokenRecord"},
    {"removeTurntable", "tutorial_removeTurntable"},
    {"bonusRound", "tutorial_bonusRound"},
    {"filledCover", "tutorial_filledCover"},
    {"goldRecord", "tutorial_goldRecord"},
    {"platinumRecord", "tutorial_platinumRecord"},
    {"turntable", "tutorial_turntable"},
    {"cleaner", "tutorial_cleaner"},
    {"clock", "tutorial_clock"},
    {"tutorial_dragACover", "tutorial_dragACover"},
    {"tutorial_goodJob", "tutorial_goodJob"},
    {"tutorial_turntableGoodJob", "tutorial_turntableGoodJob"},
    {"tutorial_clickOnRecord", "tutorial_clickOnRecord"},
    {"pindle_gotAllRecords", "pindle_gotAllRecords"},
};

// The tips about items of the pool: the guide stands at his left-hand place
// so as not to cover them.
constexpr const char* itemTips[] = {"turntable", "clock", "cleaner"};

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

bool guideIsIgnored()
{
    return propertyInt("cheat_ignorePindle") == 1;
}

std::string stringOf(const std::string& key)
{
    return ResourceManager::instance().getString(key);
}

}

TutorialManager::TutorialManager(Guide* guide, Flags* flags, std::function<bool()> readyForTip)
    : guide(guide)
    , flags(flags)
    , readyForTip(std::move(readyForTip))
{
}

bool TutorialManager::showTip(const std::string& key)
{
    if (guideIsIgnored())
        return false;
    // An ordinary tip refused here is left unmarked and can come later.
    if (!readyForTip() && !contains(key, unlockAnnouncement))
        return false;
    if (wasShown(key))
        return false;
    const std::string text = tipText(key);
    // The key is marked before say. A key whose text is empty, or one given with no guide, is
    // marked anyway and never tried again.
    setShown(key, true);
    // The broken-record tip also makes the guide blink.
    if (key == "brokenRecord" && guide)
        guide->blink();
    // Only the exact keys "turntable", "clock" and "cleaner" put him at the left-hand place.
    const bool left = std::find(std::begin(itemTips), std::end(itemTips), key) != std::end(itemTips);
    return say(text, left);
}

bool TutorialManager::showLevelTip(int level)
{
    if (guideIsIgnored())
        return false;
    // Level 3 gives the key "level3".
    const std::string key = "level" + std::to_string(level);
    if (wasShown(key))
        return false;
    const std::string text = levelTipText(level);
    setShown(key, true);
    return say(text, false);
}

bool TutorialManager::wasShown(const std::string& key)
{
    return (*flags)[key];
}

void TutorialManager::setShown(const std::string& key, bool shown)
{
    (*flags)[key] = shown;
}

bool TutorialManager::say(const std::string& text, bool left)
{
    // A screen made before the guide has no one to say it.
    if (text.empty() || !guide)
        return false;
    guide->say(text, left, true);
    return true;
}

std::string TutorialManager::tipText(const std::string& key)
{
    for (const TipString& tip : tipStrings) {
        if (key == tip.key)
            return stringOf(tip.stringKey);
    }
    // This tests for containment, not for a prefix. "pindle_unlocked_turntable" reads its own
    // string, but "pindle_unlocked" alone has no trailing underscore and gets empty text.
    return contains(key, unlockStringPrefix) ? stringOf(key) : std::string();
}

std::string TutorialManager::levelTipText(int level)
{
    // Every level but 1, 6 and 7 has empty text, so showLevelTip marks it and returns false.
    switch (level) {
    case 1:
        return stringOf("tutorial_level1");
    case 6:
        return stringOf("tutorial_level6");
    case 7:
        return stringOf("tutorial_level7");
    default:
        return {};
    }
}
