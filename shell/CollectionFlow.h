#pragma once

// What the collection screens ask of the application: the pages and the
// player's own album list over the inventory screen, and its gadget.
class CollectionFlow {
public:
    // The collection pages over the inventory screen.
    virtual void showInventoryDetails() = 0;
    // The collection pages close: they fade out, and once faded they are
    // deleted (each opening makes them anew).
    virtual void closeInventoryDetails() = 0;
    virtual void deleteInventoryDetails() = 0;
    // The player's own album list, over the inventory screen, whose buttons
    // are put away meanwhile; closing it (after the pass: its own buttons
    // close it) brings them back.
    virtual void showAddAlbums() = 0;
    virtual void closeAddAlbums() = 0;
    // The computer gadget's power button.
    virtual void closeInventoryComputer() = 0;

protected:
    ~CollectionFlow() = default;
};
