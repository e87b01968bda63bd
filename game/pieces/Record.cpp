/*
 * Builds a falling record through a fixed sequence of random draws, then drives its two sprites
 * while it falls, spins, rotates or shatters. The constructor sets the kind from forced flags,
 * unlock stages and a program-wide creation count, rolls rogue, rotator or spinner, and picks the
 * target cover. Only then does it make the label and vinyl sprites and register with the engine as
 * fadeable. The cover search walks the pool round from a random start and takes the first cover
 * whose picture has fewer records falling than copies lying in the pool. Colour, position,
 * visibility and turning act on the vinyl and, while it exists, the label; shatter drops the
 * label, so later calls check for it.
 */
#include "game/pieces/Record.h"

#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/Hoverable.h"
#include "engine/ResourceManager.h"
#include "engine/Utilities.h"
#include "game/pieces/Cover.h"
#include "game/pieces/RecordHolder.h"
#include "state/UnlockGoals.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace {

// Unlock stages that must be reached before a forced or counted gold or platinum kind is given.
constexpr int goldStage = 2;
constexpr int platinumStage = 5;
// Change in horizontal scale per spin step; going from past 1 to past -1 at 0.015 takes about 134
// steps.
constexpr float swingStep = 0.015f;
constexpr float rotationStep = 0.002f;
const char* const maskFile = "data\\images\\record_mask.png";

// A chance property p succeeds when p x 100 is at least a draw of 1 to 100.
bool roll(const char* chanceKey)
{
    // Example: a chance of 0.25 gives 25, which passes for draws 1 to 25, a quarter of the time; 0
    // never passes and 1 always does. Each call takes one draw even when the outcome is certain.
    const float chance = propertyFloat(chanceKey);
    return chance * 100.0f >= static_cast<float>(randomInt(1, 100));
}

// Every step-th counted record; a step below 1 never comes round.
bool isEvery(int count, const char* stepKey)
{
    // Example: with a step of 10 the 10th, 20th and 30th counted records qualify. A zero or
    // negative step is rejected before the modulo, so it never divides by zero.
    const int step = propertyInt(stepKey);
    return step > 0 && count % step == 0;
}

// Besides size and role, the holder must really be a Cover, because findCover then casts it to one
// and reads its image.
bool isCandidate(const RecordHolder& holder, bool wantSingle)
{
    return holder.isPoolItem() && !holder.isTurntable() && holder.isSingle() == wantSingle && !holder.isClock()
        && !holder.isCleaner() && dynamic_cast<const Cover*>(&holder);
}

// Fewer records of its label are falling than covers of it lie in the pool.
bool wantsAnotherRecord(const Cover& cover, const std::list<RecordHolder*>& poolHolders,
    const std::list<Record*>& fallingRecords)
{
    // Falling records are matched by label texture and pool covers by sameImageAs, so each
    // duplicate cover of one picture allows one more falling record.
    const auto falling = std::count_if(fallingRecords.begin(), fallingRecords.end(),
        [&cover](const Record* record) { return record->hasLabelOf(cover); });
    const auto lying = std::count_if(poolHolders.begin(), poolHolders.end(), [&cover](const RecordHolder* holder) {
        const auto* other = dynamic_cast<const Cover*>(holder);
        return other && other->sameImageAs(cover);
    });
    return falling < lying;
}

// The first cover that wants a record, from the start position on, going
// round the list once.
Cover* findCover(const std::list<RecordHolder*>& poolHolders, const std::list<Record*>& fallingRecords,
    bool wantSingle, int start)
{
    // Copied into a vector so holders can be reached by index while wrapping round.
    const std::vector<RecordHolder*> holders(poolHolders.begin(), poolHolders.end());
    const auto count = static_cast<int>(holders.size());
    for (int step = 0; step < count; ++step) {
        // Example: with 5 holders and start 3 the order is 3, 4, 0, 1, 2. With no holders the loop
        // never runs and the result is null.
        RecordHolder* holder = holders[static_cast<std::size_t>((start + step) % count)];
        if (isCandidate(*holder, wantSingle) && wantsAnotherRecord(static_cast<Cover&>(*holder), poolHolders,
                fallingRecords))
            return static_cast<Cover*>(holder);
    }
    return nullptr;
}

int genreOf(const RecordHolder& holder)
{
    // A holder that is not a Cover, or a cover without a genre icon, counts as genre 0.
    const auto* cover = dynamic_cast<const Cover*>(&holder);
    return cover && cover->getGenreIcon() ? cover->getGenreIcon()->getGenre() : 0;
}

}

Record::Record(int level, Engine* engine, const std::list<RecordHolder*>& poolHolders,
    const std::list<Record*>& fallingRecords, bool allowRogue, bool wantSingle, [[maybe_unused]] bool useCoverFront,
    bool forceGold, bool forcePlatinum, RecordHolder* presetCover)
    : engine(engine)
{
    traceLog().write("Creating new Record");
    // The start speed is set before rollRogue, which passes it back through setSpeed so a rogue
    // multiplies it.
    speed = propertyFloat("recordStartSpeed");
    // Chosen first; chooseCover may later reset it to normal for a rare cover.
    chooseKind(level, forceGold, forcePlatinum);
    if (allowRogue)
        rollRogue();
    // A rotator never also spins, because the spinner roll only happens when the rotator roll
    // fails.
    rotator = rollRotator(level);
    if (!rotator)
        spinner = rollSpinner(level);
    // A cover's main sprite always shows its front, so the label does too,
    // also for the face-down covers of the memory round (useCoverFront).
    RecordHolder* holder = presetCover;
    // A preset cover skips chooseCover, so its rarity cannot reset the kind to normal.
    if (holder)
        genre = genreOf(*holder);
    else
        holder = chooseCover(poolHolders, fallingRecords, wantSingle);
    makeLabel(*holder);
    makeVinyl(presetCover == nullptr);
    // Last, so a record that could not be made leaves nothing behind.
    engine->addFadeable(this);
}

Record::~Record()
{
    engine->removeFadeable(this);
}

bool Record::coverAvailable(const std::list<RecordHolder*>& poolHolders, const std::list<Record*>& fallingRecords,
    bool wantSingle)
{
    // The search goes round the whole list, so start 0 finds a cover whenever any start would.
    return findCover(poolHolders, fallingRecords, wantSingle, 0) != nullptr;
}

void Record::chooseKind(int level, bool forceGold, bool forcePlatinum)
{
    // Forced platinum wins over forced gold; a forced kind whose stage is still locked falls
    // through to the counted path below.
    const UnlockGoals& goals = UnlockGoals::instance();
    if (forcePlatinum && goals.isUnlocked(platinumStage)) {
        kind = platinum;
        return;
    }
    if (forceGold && goals.isUnlocked(goldStage)) {
        kind = gold;
        return;
    }
    kind = normal;
    // Below this level nothing is counted, so recordsCreated only grows from that level on.
    if (level < propertyInt("level_goldAndPlatinumRecords"))
        return;
    // Counted for as long as the program runs.
    const int created = propertyInt("recordsCreated") + 1;
    resources().setPropertyInt("recordsCreated", created);
    // When both steps divide the count, platinum is checked last and wins. Example: with steps 5
    // and 20, the 5th, 10th and 15th records are gold and the 20th is platinum.
    if (goals.isUnlocked(goldStage) && isEvery(created, "recordsForGold"))
        kind = gold;
    if (goals.isUnlocked(platinumStage) && isEvery(created, "recordsForPlatinum"))
        kind = platinum;
}

void Record::rollRogue()
{
    // This roll happens only when allowRogue is set, so records without it take one draw fewer.
    if (!roll("rogue_chance"))
        return;
    rogue = true;
    // Reapplies the start speed now that rogue is true, so the multiplier takes effect.
    setSpeed(speed);
}

bool Record::rollRotator(int level)
{
    // The && stops before the draw when the level is too low, so low levels use fewer random
    // numbers.
    return level >= propertyInt("level_rotatingRecords") && roll("rotator_chance");
}

bool Record::rollSpinner(int level)
{
    return level >= propertyInt("level_spinningRecords") && roll("spinner_chance");
}

bool Record::rollScratched()
{
    return roll("scratched_chance");
}

RecordHolder* Record::chooseCover(const std::list<RecordHolder*>& poolHolders,
    const std::list<Record*>& fallingRecords, bool wantSingle)
{
    // The random start spreads choices over equally eligible covers; it is drawn even when the
    // search then finds nothing.
    const int start = randomInt(0, static_cast<int>(poolHolders.size()) - 1);
    Cover* chosen = findCover(poolHolders, fallingRecords, wantSingle, start);
    if (!chosen)
        throw std::runtime_error("Out of covers!");
    genre = genreOf(*chosen);
    // A rare cover's record is never gold or platinum.
    if (chosen->isSpecial())
        kind = normal;
    return chosen;
}

void Record::makeLabel(const RecordHolder& holder)
{
    // The label reuses the texture of the holder's current sprite, so hasLabelOf can match records
    // to covers by texture name alone.
    label = engineOwned(engine, engine->addSprite("recordLabel", holder.getSprite()->getTextureName(), false, false,
        false));
    label->setZ(propertyInt("z_label"));
    // The label's own copy of the picture becomes a disc.
    const Sprite mask("record_mask", engine->getDisplay(), maskFile, false);
    label->copyAlphaFrom(mask);
}

// The first lesson's record (the one made for a preset cover) is never
// scratched: catching it would stop covers going into crates by themselves
// just as the guide says they do. Its roll is drawn all the same, so the
// draws after it stay as they are.
void Record::makeVinyl(bool mayBeScratched)
{
    // Gold and platinum take no scratch draw; a normal record always takes one, and mayBeScratched
    // is checked only after it.
    const char* key = "record";
    if (kind == gold)
        key = "goldRecord";
    else if (kind == platinum)
        key = "platinumRecord";
    else if (rollScratched() && mayBeScratched) {
        scratched = true;
        key = "record_scratched";
    }
    vinyl = engineOwned(engine, static_cast<Hoverable*>(engine->addSpriteByKey(key, true)));
    vinyl->setZ(propertyInt("z_record"));
    vinyl->addHalo("record_halo");
}

std::uint32_t Record::getColour() const
{
    // Read from the vinyl alone; setColour keeps the label in step with it.
    return vinyl->getColour();
}

void Record::setColour(std::uint32_t argb)
{
    vinyl->setColour(argb);
    // After shatter there is no label, so only the vinyl is tinted.
    if (label)
        label->setColour(argb);
}

bool Record::isSingle() const
{
    // Full-size records answer false; Single overrides this with true.
    return false;
}

void Record::initFall()
{
    // Guarded so that a second call cannot reset the speed to recordDropSpeed in mid-drop.
    if (dropping)
        return;
    // accelerate() adds this every tick. A rogue record's drop speed is multiplied through
    // setSpeed, but its acceleration is not.
    acceleration = propertyFloat("recordDropAcceleration");
    setSpeed(propertyFloat("recordDropSpeed"));
    dropping = true;
}

void Record::setSpeed(float newSpeed)
{
    // Example: with a multiplier of 1.5, a speed of 4 becomes 6. The property is read on every
    // call.
    speed = rogue ? newSpeed * propertyFloat("rogue_speedMultiplier") : newSpeed;
}

void Record::setPosition(float newX, float newY)
{
    x = newX;
    y = newY;
    // Uses the same offsets as shatter(), so moving the shatter animation keeps it where it first
    // appeared.
    if (shattered)
        placeSprite(*vinyl, propertyFloat("record_shattered_offset_x"),
            propertyFloat("record_shattered_offset_y"));
    else
        placeSprite(*vinyl, 0, 0);
    if (label)
        placeSprite(*label, 0, 0);
}

void Record::placeSprite(Sprite& sprite, float offsetX, float offsetY) const
{
    // Width comes from one animation frame but height from the whole texture; each is then centred
    // against the sprite's reported size, so a sprite reporting 50 wide for a 100-wide frame sits
    // 25 right of x.
    const float width = static_cast<float>(sprite.getFrameWidth());
    const auto height = static_cast<float>(sprite.getTextureHeight());
    sprite.setPosition(x + (width - sprite.getWidth()) * 0.5f + offsetX,
        y + (height - static_cast<float>(sprite.getHeight())) * 0.5f + offsetY);
}

bool Record::attachTo(RecordHolder* holder)
{
    // The cover link is stored only when the holder accepts, so a refused record keeps its earlier
    // cover.
    if (!holder->setRecord(this))
        return false;
    cover = holder;
    return true;
}

bool Record::hasLabelOf(const RecordHolder& holder) const
{
    // Compared by texture name only, so covers sharing a picture all match; once shattered, the
    // record has no label and matches nothing.
    return label && label->getTextureName() == holder.getSprite()->getTextureName();
}

void Record::hide()
{
    // The halo hides with the vinyl, but show() does not bring it back; that takes showLabelHalo.
    vinyl->hide();
    vinyl->hideHalo();
    if (label)
        label->hide();
}

void Record::show()
{
    vinyl->show();
    if (label)
        label->show();
}

void Record::showLabelHalo()
{
    // Only a visible vinyl shows its halo, so a hidden record never shows a lone halo.
    if (vinyl->isVisible())
        vinyl->showHalo();
}

void Record::hideLabelHalo()
{
    vinyl->hideHalo();
}

void Record::shatter()
{
    // Read before the sprite is replaced, because the new vinyl is placed relative to this
    // position.
    const float oldX = vinyl->getX();
    const float oldY = vinyl->getY();
    label.reset();
    vinyl.reset();
    vinyl = engineOwned(engine, static_cast<Hoverable*>(engine->addSpriteByKey("record_shattered", true)));
    vinyl->loadSpriteFile(resources().getAsset("sprite_record_shattered"));
    vinyl->setHideAtEnd(true);
    vinyl->setPosition(oldX + propertyFloat("record_shattered_offset_x"),
        oldY + propertyFloat("record_shattered_offset_y"));
    vinyl->setZ(propertyInt("z_shatteredRecord"));
    shattered = true;
}

void Record::spin()
{
    // After shatter the vinyl is the shatter animation, so it stops swinging.
    if (!spinner || shattered)
        return;
    float scale = vinyl->getScaleX();
    // The x-scale runs down past -1, then up past 1, and back again.
    if (swingGrowing) {
        scale += swingStep;
        if (scale > 1)
            swingGrowing = false;
    } else {
        scale -= swingStep;
        if (scale < -1)
            swingGrowing = true;
    }
    vinyl->setScaleX(scale);
    if (label)
        label->setScaleX(scale);
    // The halo turns with the vinyl, so it fits whenever it shows.
    if (Sprite* halo = vinyl->getHalo())
        halo->setScaleX(scale);
}

void Record::rotateStep()
{
    if (!rotator || shattered)
        return;
    // Each step subtracts rotationStep from the current angle, so the angle keeps falling with no
    // wrap.
    const Sprite& turning = label ? *label : static_cast<const Sprite&>(*vinyl);
    rotate(turning.getRotation() - rotationStep);
}

void Record::rotate(float angle)
{
    if (label)
        label->setRotation(angle);
    // The vinyl turns too only when the property is exactly the string true; otherwise only the
    // label turns.
    if (resources().getProperty("rotate_record_vinyl") == "true")
        vinyl->setRotation(angle);
}
