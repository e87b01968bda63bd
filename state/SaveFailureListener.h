#pragma once

#include <string>

// Told of a save that failed. Nothing was written: the file on disk is as it
// was and the state in memory stays, so the game can go on. Also told when
// a file is saved, so that a failure after it is news again.
class SaveFailureListener {
public:
    // The file as the save store names it, and the player's message: which
    // file could not be saved, whether the previous save is kept, and why.
    virtual void saveFailed(const std::string& file, const std::string& message) = 0;
    virtual void saveSucceeded(const std::string& file) = 0;

protected:
    ~SaveFailureListener() = default;
};
