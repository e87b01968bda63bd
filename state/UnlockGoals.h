#pragma once

#include <memory>
#include <string>
#include <vector>

// The one progress table of the game: the current profile's number of
// collected records, measured against nine thresholds, gives the unlock
// stage (0 to 8) that decides which items and record kinds may be dealt.
class UnlockGoals {
public:
    static constexpr int lastStage = 8;

    // Built on first use from the properties unlockGoal0 to unlockGoal8.
    static UnlockGoals& instance();
    // Drops the table, so the next use reads the thresholds again.
    static void destroyInstance();

    // The stage of a profile with this many records: the highest k whose
    // threshold it reaches, 0 when it reaches none. Nothing is carried over
    // from the profile loaded before.
    void update(int collected);
    // The stage update would give this many records.
    int stageOf(int collected) const;
    int getStage() const { return stage; }
    bool isUnlocked(int n) const;

    // The key of what the next stage unlocks; "" at the last stage.
    std::string stageKey() const;

    // A stage's own threshold, the next stage's (its own at the last), and
    // the title and key of what the next stage unlocks ("" at the last).
    int goalOf(int atStage) const;
    int nextGoalOf(int atStage) const;
    static std::string titleOf(int atStage);
    static std::string keyOf(int atStage);

private:
    UnlockGoals();

    std::vector<int> thresholds;
    int stage = 0;

    static std::unique_ptr<UnlockGoals> theInstance;
};
