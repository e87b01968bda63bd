#include "state/UnlockGoals.h"

#include "engine/ResourceManager.h"

#include <array>

namespace {

// Index s names what stage s + 1 unlocks.
const std::array<const char*, UnlockGoals::lastStage + 1> titles = {
    "TURNTABLES", "GOLD RECORDS", "CLOCKS", "45 ADAPTERS", "PLATINUM RECORDS",
    "PLATINUM ADAPTERS", "STORE OPENING!", "RETIREMENT", ""};

const std::array<const char*, UnlockGoals::lastStage + 1> keys = {
    "turntable", "goldRecordUnlock", "clock", "cleaner", "platinumRecordUnlock",
    "cleanerPlatinum", "storeOpening", "retirement", ""};

}

std::unique_ptr<UnlockGoals> UnlockGoals::theInstance;

UnlockGoals& UnlockGoals::instance()
{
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
    for (int k = 0; k <= lastStage; ++k)
        thresholds.push_back(resources.getPropertyInt("unlockGoal" + std::to_string(k)));
}

void UnlockGoals::update(int collected)
{
    stage = 0;
    for (int k = 0; k <= lastStage; ++k) {
        if (thresholds[k] <= collected)
            stage = k;
    }
}

bool UnlockGoals::isUnlocked(int n) const
{
    return stage >= n;
}

int UnlockGoals::currentGoal() const
{
    return thresholds[stage];
}

int UnlockGoals::nextGoal() const
{
    return stage < lastStage ? thresholds[stage + 1] : thresholds[stage];
}

std::string UnlockGoals::stageTitle() const
{
    return titles[stage];
}

std::string UnlockGoals::stageKey() const
{
    return keys[stage];
}
