/*
 * Keeps one lazily built table of nine thresholds, read from resource properties, and turns a
 * count of collected records into the unlock stage held by the instance. The lookups by stage
 * index that table and two parallel name arrays, so each atStage must lie in 0 to lastStage.
 */
#include "state/UnlockGoals.h"

#include "engine/ResourceManager.h"

#include <array>

namespace {

// Index s names what stage s + 1 unlocks.
const std::array<const char*, UnlockGoals::lastStage + 1> titles = {
    "TURNTABLES", "GOLD RECORDS", "CLOCKS", "45 ADAPTERS", "PLATINUM RECORDS",
    "PLATINUM ADAPTERS", "STORE OPENING!", "RETIREMENT", ""};

// Parallel to titles: index s holds the key of what stage s + 1 unlocks, and the empty last entry
// stands for the last stage.
const std::array<const char*, UnlockGoals::lastStage + 1> keys = {
    "turntable", "goldRecordUnlock", "clock", "cleaner", "platinumRecordUnlock",
    "cleanerPlatinum", "storeOpening", "retirement", ""};

}

std::unique_ptr<UnlockGoals> UnlockGoals::theInstance;

UnlockGoals& UnlockGoals::instance()
{
    // After destroyInstance the pointer is empty again, so this rebuilds the table and rereads the
    // properties.
    if (!theInstance)
        theInstance.reset(new UnlockGoals());
    return *theInstance;
}

void UnlockGoals::destroyInstance()
{
    theInstance.reset();
}

UnlockGoals::UnlockGoals()
{
    const ResourceManager& resources = ResourceManager::instance();
    // Read in order, so thresholds[k] is stage k's threshold.
    for (int k = 0; k <= lastStage; ++k)
        thresholds.push_back(resources.getPropertyInt("unlockGoal" + std::to_string(k)));
}

void UnlockGoals::update(int collected)
{
    stage = stageOf(collected);
}

int UnlockGoals::stageOf(int collected) const
{
    int reached = 0;
    // The scan never stops early, so the highest k reached wins; with thresholds 0, 10, 25 and 12
    // records, k = 0 and k = 1 match and the stage is 1.
    for (int k = 0; k <= lastStage; ++k) {
        if (thresholds[k] <= collected)
            reached = k;
    }
    return reached;
}

bool UnlockGoals::isUnlocked(int n) const
{
    return stage >= n;
}

std::string UnlockGoals::stageKey() const
{
    return keyOf(stage);
}

int UnlockGoals::goalOf(int atStage) const
{
    return thresholds[atStage];
}

int UnlockGoals::nextGoalOf(int atStage) const
{
    // The last stage has no next one, so its own threshold is returned.
    return atStage < lastStage ? thresholds[atStage + 1] : thresholds[atStage];
}

std::string UnlockGoals::titleOf(int atStage)
{
    return titles[atStage];
}

std::string UnlockGoals::keyOf(int atStage)
{
    return keys[atStage];
}
