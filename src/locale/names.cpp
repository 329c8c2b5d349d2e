// names.cpp — picks the current language's name out of the content tables, and holds the
// words that no table carries (the clock's periods, the causes of death).
#include "locale/names.h"

#include "core/messages.h"
#include "environment/clock_weather.h"
#include "mobs/mobs.h"
#include "progress/achievements.h"
#include "items/crafting.h"
#include "items/items.h"
#include "locale/language.h"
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
