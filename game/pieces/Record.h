#pragma once

#include "engine/Fadeable.h"
#include "engine/EngineOwned.h"

#include <cstdint>
#include <list>

class Engine;
class Hoverable;
class RecordHolder;
class Sprite;

// One falling vinyl record: a vinyl sprite and, over it, a disc of the
// album cover it belongs to. At birth it chooses, in a fixed order of random
// draws (so a seed replays a game), its kind (normal, gold, platinum;
// scratched), whether it is a fast rogue, a rotating or a spinning record,
// and the pool cover it is meant for. Both sprites belong to the engine and
// go back to it with the record.
class Record : public Fadeable {
public:
    enum Kind { normal = 0, gold = 1, platinum = 2 };

    // Without a preset cover the record picks a cover of the pool that has
    // fewer records of its label falling than covers of it lying in the pool;
    // when there is none it throws std::runtime_error "Out of covers!".
    Record(int level, Engine* engine, const std::list<RecordHolder*>& poolHolders,
        const std::list<Record*>& fallingRecords, bool allowRogue, bool wantSingle, bool useCoverFront,
        bool forceGold, bool forcePlatinum, RecordHolder* presetCover);
    virtual ~Record();
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    // Whether a record built now would find a cover, without drawing from
    // the random generator or counting the record: the record tick asks
    // before it builds one.
    static bool coverAvailable(const std::list<RecordHolder*>& poolHolders, const std::list<Record*>& fallingRecords,
        bool wantSingle);

    std::uint32_t getColour() const override;
    void setColour(std::uint32_t argb) override;
    virtual bool isSingle() const;
    // Once: the record drops at recordDropSpeed, accelerating.
    virtual void initFall();

    float getX() const { return x; }
    float getY() const { return y; }
    float getSpeed() const { return speed; }
    RecordHolder* getCover() const { return cover; }
    Sprite* getLabelSprite() const { return label.get(); }
    Hoverable* getVinyl() const { return vinyl.get(); }
    int getGenre() const { return genre; }
    bool isShattered() const { return shattered; }
    bool isScratched() const { return scratched; }
    bool isGold() const { return kind == gold; }
    bool isPlatinum() const { return kind == platinum; }
    bool isDropping() const { return dropping; }

    // A rogue record multiplies every speed it is given.
    void setSpeed(float speed);
    void setAcceleration(float acceleration) { this->acceleration = acceleration; }
    void accelerate() { speed += acceleration; }

    // The top-left corner of the unscaled record; scaled sprites stay
    // centred on it.
    void setPosition(float x, float y);
    // True when the holder took the record.
    bool attachTo(RecordHolder* holder);
    bool hasLabelOf(const RecordHolder& holder) const;

    void hide();
    void show();
    void showLabelHalo();
    void hideLabelHalo();

    // The vinyl becomes the shatter animation; the label goes.
    void shatter();
    // One step of the turn about the vertical axis (spinners only).
    void spin();
    // One step of the turn in the plane (rotators only).
    void rotateStep();
    void rotate(float angle);

private:
    void chooseKind(int level, bool forceGold, bool forcePlatinum);
    void rollRogue();
    bool rollRotator(int level);
    bool rollSpinner(int level);
    bool rollScratched();
    RecordHolder* chooseCover(const std::list<RecordHolder*>& poolHolders, const std::list<Record*>& fallingRecords,
        bool wantSingle);
    void makeLabel(const RecordHolder& holder);
    void makeVinyl(bool mayBeScratched);
    void placeSprite(Sprite& sprite, float offsetX, float offsetY) const;

    EngineOwned<Hoverable> vinyl;
    EngineOwned<Sprite> label;
    Engine* engine;
    bool shattered = false;
    RecordHolder* cover = nullptr;
    float speed = 0;
    float acceleration = 0;
    bool dropping = false;
    bool rogue = false;
    bool spinner = false;
    bool rotator = false;
    bool scratched = false;
    int kind = normal;
    bool swingGrowing = false;
    float x = 0;
    float y = 0;
    int genre = 0;
};
