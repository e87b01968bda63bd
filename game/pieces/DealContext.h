#pragma once

#include <string>

// What dealing a cover asks of the game beyond the catalogue: the current
// profile's own album list and the rare record the player looks for.
class DealContext {
public:
    // The current profile's own list id; empty when it has none.
    virtual std::string customListId() const = 0;
    // The picture of the rare record to look for; empty when there is none.
    virtual std::string recordToFindName() const = 0;

protected:
    ~DealContext() = default;
};
