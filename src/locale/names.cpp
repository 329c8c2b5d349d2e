// names.cpp — picks the current language's name out of the content tables, and holds the
// words that no table carries (the clock's periods, the causes of death).
#include "locale/names.h"

#include <cstring>

#include "core/messages.h"
#include "environment/clock_weather.h"
#include "mobs/mobs.h"
#include "progress/achievements.h"
#include "items/crafting.h"
#include "items/items.h"
#include "locale/language.h"
#include "core/key_bindings.h"
#include "core/utf8.h"
#include "persistence/save_format.h"
#include "world/blocks.h"
#include "world/worldgen.h"

namespace {

// Indexed by DeathCause, up to the mobs' own (their kinds' rows word those).
const char* const s_DeathCauses[DEATH_BY_MOB] = {
    N_("未知原因身亡"), // no death yet: the screen has never been shown with a cause
    N_("Died unexpectedly"),      N_("Fell from a high place"), N_("Fell into the void"),
    N_("Drowned in deep water"),  N_("Starved to death"),       N_("Shot by an arrow"),
    N_("Blown up by explosives"),
};

} // namespace

const char* getItemLocalizedName(int id) {
    return tr(itemNameEn(id));
}

const char* getBlockName(int id) {
    if (id < 0 || id >= BLOCK_COUNT) id = BLOCK_AIR;
    return tr(g_BlockDefs[id].nameEn);
}

const char* getBiomeName(int biome) {
    if (biome < 0 || biome >= BIOME_COUNT) biome = BIOME_FOREST;
    return tr(g_BiomeNames_EN[biome]);
}

const char* getDepthZoneName(int zone) {
    switch (zone) {
        case ZONE_BEDROCK: return trc("depth layer", "Bedrock");
        case ZONE_UNDERWORLD: return tr("Underworld");
        case ZONE_CAVERN: return tr("Cavern");
        case ZONE_SUBSURFACE: return tr("Subsurface");
        default: return tr("Surface");
    }
}

const char* getTimePresetName() {
    int hour = getWorldHour();
    if (hour >= 5 && hour <= 8) return tr("Sunrise (06:00)");
    if (hour >= 9 && hour <= 14) return tr("Noon (12:00)");
    if (hour >= 15 && hour <= 20) return tr("Sunset (18:00)");
    return tr("Midnight (00:00)");
}

const char* getWeatherName(int state) {
    return tr(weatherNameEn(state));
}

const char* getAchievementName(int id) {
    bool known = id >= 0 && id < ACHIEVEMENT_COUNT;
    const char* name = known ? tr(g_AchievementDefs[id].nameEn) : nullptr;
    return name && *name ? name : "未知成就";
}

const char* getAchievementDescription(int id) {
    if (id < 0 || id >= ACHIEVEMENT_COUNT) return "";
    return tr(g_AchievementDefs[id].descEn);
}

const char* getRecipeName(int recipe) {
    if (recipe < 1 || recipe > RECIPE_COUNT) return "";
    return tr(g_Recipes[recipe - 1].nameEn);
}

const char* getDeathCauseText(int cause) {
    const MobKindDef* mob = cause >= DEATH_BY_MOB ? mobKindDef(cause - DEATH_BY_MOB) : nullptr;
    if (mob && mob->deathEn) return tr(mob->deathEn);
    if (cause < 0 || cause >= DEATH_BY_MOB) cause = DEATH_UNKNOWN;
    return tr(s_DeathCauses[cause]);
}

const char* slotWorldName(const SlotInfo& info) {
    return info.legacy ? tr("Legacy World (v1)") : info.worldName;
}

const char* slotTimeText(const SlotInfo& info) {
    return info.timeUnknown ? tr("Unknown") : info.timeText;
}

const char* getLegacyWorldName() {
    return tr("Legacy World");
}

//-----------------------------------------------------------------------------
// [SECTION] Key names
//-----------------------------------------------------------------------------

namespace {

// The key table's names that read differently in another language, with their catalogue
// identifiers.
struct ShownKey {
    const char* en;
    const char* id;
};
const ShownKey SHOWN_KEYS[] = {
    {"Space", NC_("key", "Space")},
    {"Left", NC_("key", "Left")},
    {"Right", NC_("key", "Right")},
    {"Up", NC_("key", "Up")},
    {"Down", NC_("key", "Down")},
    {"Left Shift", NC_("key", "Left Shift")},
    {"Return", NC_("key", "Return")},
    {"Enter", NC_("key", "Enter")},
    {"Escape", NC_("key", "Escape")},
    {"Backspace", NC_("key", "Backspace")},
    {"Mouse Left", NC_("key", "Mouse Left")},
    {"Mouse Right", NC_("key", "Mouse Right")},
    {"Mouse Middle", NC_("key", "Mouse Middle")},
    {"Left Ctrl", NC_("key", "Left Ctrl")},
};

// A fixed buffer written in order; what does not fit is dropped.
struct ShownLine {
    char text[1024];
    size_t used;
    void put(const char* s, size_t n) {
        for (size_t i = 0; i < n && used + 1 < sizeof text; ++i) text[used++] = s[i];
    }
};

// Appends `part` (length n), worded in the current language when it is a shown key's name.
void putShownKey(ShownLine& out, const char* part, size_t n) {
    for (const ShownKey& k : SHOWN_KEYS)
        if (std::strlen(k.en) == n && std::strncmp(k.en, part, n) == 0) {
            const char* said = trc("key", k.en);
            out.put(said, std::strlen(said));
            return;
        }
    out.put(part, n);
}

} // namespace

const char* getShownKeyName(const char* name) {
    if (!name) return name;
    for (const ShownKey& k : SHOWN_KEYS)
        if (std::strcmp(k.en, name) == 0) return trc("key", k.en);
    return name;
}

void substituteShownKeys(const char* text, char* out, int capacity) {
    if (!out || capacity <= 0) return;
    char bound[1024];
    substituteBoundKeys(text, bound, int(sizeof bound));
    static ShownLine s_Shown; // one line at a time, never allocated in a frame
    ShownLine& shown = s_Shown;
    shown.used = 0;
    for (const char* p = bound; *p;) {
        const char* close = *p == '[' ? std::strchr(p + 1, ']') : nullptr;
        if (!close) {
            shown.put(p++, 1);
            continue;
        }
        shown.put("[", 1);
        // Each name of a list ("A / Left", "T/Enter") on its own.
        const char* list = p + 1;
        const char* start = list;
        for (const char* q = start; q <= close; ++q) {
            size_t separator =
                q == close ? 0 : size_t(keyListSeparatorAt(list, int(q - list), int(close - list)));
            if (q != close && !separator) continue;
            putShownKey(shown, start, size_t(q - start));
            if (separator) {
                shown.put(q, separator);
                q += separator - 1;
                start = q + 1;
            }
        }
        shown.put("]", 1);
        p = close + 1;
    }
    shown.text[shown.used] = 0;
    copyUtf8Truncated(out, size_t(capacity), shown.text);
}

const char* withShownKeys(const char* text) {
    char* out = nextKeyLine();
    substituteShownKeys(text, out, KEY_LINE_BYTES);
    return out;
}
