#pragma once

#include "engine/Growable.h"
#include "engine/SpriteContainer.h"

#include <memory>

class BitmapFont;
class CollectionFlow;
class Inventory;
class Label;
class SignalButton;

// The computer gadget of the inventory screen: a computer whose screen lists
// every album of the collection with how often it was collected, beside a
// menu headed "Show:", and a power button that closes it. Besides the
// container's own scale, the gadget can be scaled as one piece (whole()),
// a growable the engine's growth pass moves on.
class Computer : public SpriteContainer {
public:
    // The power button asks the application to close the gadget.
    Computer(Engine* engine, const Inventory& inventory, CollectionFlow& collectionFlow);
    ~Computer() override;

    // The parts are placed by the power button's scale.
    void setPosition(float x, float y) override;
    void hide() override;
    void show() override;
    // The labels go 1000 above it.
    void setZ(int z) override;

    // The gadget scaled as one piece: the picture and the power button in x
    // and y, the labels uniformly with the x factor.
    Growable& whole() { return wholeScale; }

    // Presses and releases for the power button; true when it took them.
    bool onMouseDown(int x, int y);
    bool onMouseUp(int x, int y);

private:
    class WholeScale : public Growable {
    public:
        explicit WholeScale(Computer& computer);
        ~WholeScale() = default;

        float getScaleX() const override;
        float getScaleY() const override;
        void setScaleX(float scale) override;
        void setScaleY(float scale) override;

    private:
        Computer& computer;
    };

    BitmapFont* font;
    std::unique_ptr<Label> listLabel;
    std::unique_ptr<Label> menuLabel;
    std::unique_ptr<SignalButton> powerButton;
    WholeScale wholeScale{*this};
};
