#pragma once

class Engine;

// What makes a box (a dialog, the profile list, the in-game menu) take the
// mouse from what lies under it, as far as the engine sees it: while the
// layer is open, the hover pass lights no control below its z, and each
// opening and closing counts as a change of what takes the mouse.
class ModalLayer {
public:
    // Closed until opened.
    ModalLayer(Engine& engine, int z);
    // Closes without a hover pass: what closes a box hides it first.
    ~ModalLayer();
    ModalLayer(const ModalLayer&) = delete;
    ModalLayer& operator=(const ModalLayer&) = delete;

    // Both run the hover pass when the layer changes.
    void open();
    void close();
    void setZ(int z);
    int getZ() const { return z; }

private:
    Engine* engine;
    int z;
    bool opened = false;
};
