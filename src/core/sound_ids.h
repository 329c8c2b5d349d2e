// sound_ids.h — the names of the 19 synthesised sound effects, shared by the simulation
// (which pushes them as sound events) and the audio engine (which plays them).
#pragma once

// The ids passed to pushSoundEvent and playSound, with what each one is used for.
enum SoundId {
    SOUND_CLICK = 0,    // interface click, arrow hit and pickup, sticky bomb tick
    SOUND_DIG = 1,      // each dig while mining
    SOUND_BREAK = 2,    // block broken; tool or armour broken
    SOUND_PLACE = 3,    // block placed; equipment slot clicks
    SOUND_STEP = 4,     // footstep
    SOUND_JUMP = 5,     // jump
    SOUND_WHOOSH = 6,   // bow shot, bomb throw, flight on
    SOUND_HIT = 7,      // a mob or a player struck
    SOUND_BOOM = 8,     // a death, an explosion
    SOUND_PICKUP = 9,   // item picked up (two-note chime)
    SOUND_SUCCESS = 10, // three-note chime: respawn, confirmations
    SOUND_SLIME = 11,   // slime jump, hurt and attack
    SOUND_ZOMBIE = 12,  // zombie groan
    SOUND_BAT = 13,     // cave bat squeak
    SOUND_RATTLE = 14,  // skeleton rattle; cave ambience
    SOUND_HISS = 15,    // cave spider hiss; cave ambience
    SOUND_SHEEP = 16,   // sheep bleat
    SOUND_COW = 17,     // cow moo
    SOUND_PIG = 18,     // pig oink
};

// What a sound event says it is when the sound id alone is too general for its caption (the
// click of an arrow striking a wall, the boom of a blast): words for the HUD's sound captions.
enum SoundCue {
    SOUND_CUE_OWN = 0,       // the sound id's own caption
    SOUND_CUE_ARROW_HIT,     // an arrow strikes a block, a mob or a player
    SOUND_CUE_BOMB,          // a sticky bomb ticks or sticks
    SOUND_CUE_EXPLOSION,     // a blast
    SOUND_CUE_CREATURE_DIES, // a mob dies
    SOUND_CUE_COUNT
};
