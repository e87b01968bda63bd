/*
 * Loads each of the playing screen's samples through one helper, which fetches the asset by its
 * key, registers it with the engine under that same key and sets its volume from a property.
 * goldMatch shares the match's volume property, and the three intro samples share one. The shatter
 * is passed in already loaded and gets no volume here.
 */
#include "game/play/LevelSounds.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/SoundSample.h"

#include <string>

namespace {

SoundSample* loadSample(Engine& engine, const std::string& key, const std::string& volumeKey)
{
    SoundSample* sample = engine.addSample(resources().getAsset(key), key, false);
    sample->setVolume(propertyInt(volumeKey));
    return sample;
}

}

// Members are built in declaration order, which this list follows, so the samples load in that
// order.
LevelSounds::LevelSounds(Engine& engine, SoundSample* recordShatter)
    : recordShatter(recordShatter)
    , recordScratch(loadSample(engine, "recordScratch", "volume_recordScratch"))
    , recordClick(loadSample(engine, "recordClick", "volume_recordClick"))
    , recordMatch(loadSample(engine, "recordMatch", "volume_recordMatch"))
    , goldMatch(loadSample(engine, "goldMatch", "volume_recordMatch"))
    , needleDrop(loadSample(engine, "needleDrop", "volume_needleDrop"))
    , cardSound(loadSample(engine, "cardSound", "volume_cardDeal"))
    , dropCover(loadSample(engine, "dropCover", "volume_dropCover"))
    , levelIntro{loadSample(engine, "levelIntro1", "volume_levelIntro"),
          loadSample(engine, "levelIntro2", "volume_levelIntro"),
          loadSample(engine, "levelIntro3", "volume_levelIntro")}
    , ticking(loadSample(engine, "ticking", "volume_ticking"))
    , clickClock(loadSample(engine, "clickClock", "volume_clickClock"))
    , clickCover(loadSample(engine, "clickCover", "volume_clickCover"))
{
}
