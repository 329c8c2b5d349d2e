// messages.h — the ids of what simulation has to tell the player: a banner or a chat line is
// pushed as one of these and its numbers, never as words; the frame's drain words it in the
// current language (app/event_text.cpp).
#pragma once

#include <cstdint>

enum MessageId : uint16_t {
    MSG_WORDED = 0, // the event's text as it is: presentation's own words or a text people typed
    MSG_TOO_MANY_CHESTS,
    MSG_ARMOUR_PUT_ON,    // a: item id (worn from the bag)
    MSG_ARMOUR_TAKEN_OFF, // a: item id
    MSG_ARMOUR_EQUIPPED,  // a: item id (put on from the cursor)
    MSG_ARMOUR_WRONG_SLOT,
    MSG_OFFHAND_TAKEN_OFF,
    MSG_OFFHAND_REFUSED,
    MSG_OFFHAND_SHIELD,
    MSG_OFFHAND_TORCH,
    MSG_CHEST_FULL,
    MSG_INVENTORY_FULL,
    MSG_CRAFTED, // a: recipe number; b: count made
    MSG_CRAFT_NEEDS_BENCH,
    MSG_CRAFT_MISSING,
    MSG_CRAFT_NO_ROOM,
    MSG_QUEST_DONE, // a: the quest finished (0..3)
    MSG_FOOD_EATEN, // a: item id of the food
    MSG_BUCKET_FILLED,
    MSG_WATER_POURED,
    MSG_LIGHT_LIT, // a: block id of the light
    MSG_LIGHT_OUT, // a: block id of the light
    MSG_SLEPT,
    MSG_SLEEP_REFUSED,
    MSG_CLOCK_CHIME, // a: hour; b: minute; c: 1 by day
    MSG_DOOR_OPENED,
    MSG_DOOR_CLOSED,
    MSG_TIER_TOO_LOW, // a: block id mined without its drop
    MSG_SHIELD_BROKE,
    MSG_RESPAWNED,
    MSG_NO_ARROWS,
    MSG_ARROW_BACK,
    MSG_LAN_CONNECTED, // text: the world's name, then (at MESSAGE_SECOND_NAME) the host's
    MSG_LAN_DROPPED,   // text: the reason the host or the link gave
    MSG_SAVE_FAILED,
    MSG_AUTOSAVED,
    MSG_SAVED_TO_SLOT, // a: slot number as shown (1..)
    MSG_SAVE_MISSING,
    MSG_SAVE_CORRUPT,
    MSG_LEGACY_MIGRATED,
    MSG_WORLD_UPGRADED, // text: the world's name
    MSG_WORLD_LOADED,   // text: the world's name
    MSG_BACKUP_USED,
    MSG_BACKUP_RESTORED,
    MSG_SAVE_DELETED,
    MSG_CONTROLS_SKIPPED,
    MSG_CONTROLS_CONFLICT,
    MSG_SETTINGS_RESET,
    MSG_SURFACE_REACHED, // creative mode's jump to the surface
    MSG_SURFACE_REFUSED,
    MSG_WEATHER_CHANGED,     // a: the weather state now; b: the key bound to the next weather
    MSG_CHANGE_LOG_FULL,     // the world's change log is full: edits of new cells are refused
    MSG_SAVE_FAILED_BECAUSE, // a: errno of the failure
    MSG_BACKUP_SKIPPED,      // a: errno: saved, but the previous save is no backup
    MSG_MISSING_BACKUP_USED,
    MSG_SETTINGS_NOT_SAVED, // a: errno
    MSG_RESTORE_FAILED,     // a: errno (0: the generation no longer reads)
    MSG_DELETE_FAILED,      // a: errno
    MSG_CLOSE_SAVE_FAILED,  // a: errno: the window stays open once
    MSG_MAP_FILE_DAMAGED,   // the world's map file could not be read
    MSG_COUNT
};

// Where the second name of a two-name message starts in the event's text.
constexpr int MESSAGE_SECOND_NAME = 128;

// What a death was, as the death screen and the chat line name it (locale/ words it). A mob's
// touch is DEATH_BY_MOB + its kind (deathByMob in mobs/mobs.h), worded from its kind's row.
enum DeathCause : uint8_t {
    DEATH_NOT_YET = 0, // no death so far
    DEATH_UNKNOWN,     // a death nobody named
    DEATH_FALL,
    DEATH_VOID,
    DEATH_DROWNED,
    DEATH_STARVED,
    DEATH_ARROW,
    DEATH_EXPLOSION,
    DEATH_BY_MOB, // the first mob kind's; the kinds follow in order
};
