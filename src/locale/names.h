// names.h — the names the player reads, in the current language: items, blocks, biomes, the
// clock's periods, weather, achievements, recipes and what a death was. The content tables
// hold the English; the catalogue gives the current language, here in presentation.
#pragma once

struct SlotInfo;

// Any identifier; unknown identifiers are "Air".
const char* getItemLocalizedName(int id);
// A block; any identifier outside the block table answers Air's name.
const char* getBlockName(int id);
// A biome; anything unknown names as the forest.
const char* getBiomeName(int biome);
// The name of a depth zone (DepthZone, world/worldgen.h).
const char* getDepthZoneName(int zone);
// The preset period the clock is in.
const char* getTimePresetName();
// A weather state; anything unknown names as Clear.
const char* getWeatherName(int state);
// "未知成就" when the name is empty or the id is unknown.
const char* getAchievementName(int id);
// "" for an unknown id.
const char* getAchievementDescription(int id);
// Recipe n (1-based, as the crafted message carries it); "" for an unknown one.
const char* getRecipeName(int recipe);
// A save slot's world name and save time as the worlds list shows them: a legacy save's
// name and an unknown stamp are worded here.
const char* slotWorldName(const SlotInfo& info);
const char* slotTimeText(const SlotInfo& info);
// The name a legacy (v1) world takes when it is loaded and migrated.
const char* getLegacyWorldName();
// A DeathCause as the death screen and the chat line tell it; unknown ones died unexpectedly.
const char* getDeathCauseText(int cause);

// A key as the player reads it: the key table's English name ("Space", "Mouse Left") in the
// current language; any other name as it stands. The controls file keeps the English.
const char* getShownKeyName(const char* name);
// substituteBoundKeys, then every key named in brackets in the current language: the help
// page, the quest, the footers and the chat hint read "[Leertaste]" where the texts carry
// the token "[Space]" that rebinding replaces.
void substituteShownKeys(const char* text, char* out, int capacity);
// The same into the next key line (nextKeyLine in core/key_bindings.h), for a line used at once.
const char* withShownKeys(const char* text);
