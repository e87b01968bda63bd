#pragma once

#include <string>

// Told of a save that failed. Nothing was written: the file on disk is as it
// was and the state in memory stays, so the game can go on.
class SaveFailureListener {
public:
    // The player's message: which file could not be saved, whether the
    // previous save is kept, and why.
    virtual void saveFailed(const std::string& message) = 0;

protected:
    ~SaveFailureListener() = default;
};
