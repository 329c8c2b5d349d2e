// event_text.cpp — the words and colours of every message simulation pushes and of every
// floating text in the world's pool, chosen in the current language when they are shown;
// names people typed are put in as they came.
#include "locale/event_text.h"

#include <cstdio>

#include "core/events.h"
#include "core/key_bindings.h"
#include "core/utf8.h"
#include "core/version.h"
#include "environment/clock_weather.h"
#include "items/inventory.h"
#include "items/items.h"
#include "locale/language.h"
#include "locale/names.h"
#include "mobs/mob_combat.h"
#include "world/blocks.h"
#include "world/effects.h"

namespace {

// What a message's words take in: its %s and %d in order.
enum WordsShape : uint8_t {
    SAYS_PLAIN,     // no numbers
    SAYS_ITEM,      // a: item (or block) id, named
    SAYS_RECIPE,    // a: recipe number, named; b: count
    SAYS_NAME,      // the event's text
    SAYS_TWO_NAMES, // the event's text and its second name
    SAYS_NUMBER,    // a
    SAYS_FOOD,      // a: food item id, its hunger
    SAYS_CLOCK,     // a: hour; b: minute; c: 1 by day
    SAYS_WEATHER,   // a: weather state, named; b: the key, named
};

struct Words {
    const char* en;
    const char* zh;
    float r, g, b;
    WordsShape shape;
};

// Indexed by MessageId; the variants of one message follow the table.
const Words s_MessageWords[MSG_COUNT] = {
    {"", "", 1.0f, 1.0f, 1.0f, SAYS_PLAIN}, // MSG_WORDED: the event's own text
    {"Too many chests in this world!", "世界中的宝箱过多！", 1.0f, 0.35f, 0.35f, SAYS_PLAIN},
    {"Equipped: %s", "已穿戴: %s", 0.35f, 0.95f, 0.45f, SAYS_ITEM},
    {"Unequipped: %s", "已卸下: %s", 0.85f, 0.85f, 0.9f, SAYS_ITEM},
    {"Equipped: %s", "已装备: %s", 0.35f, 0.95f, 0.45f, SAYS_ITEM},
    {"Cannot equip this item in this slot!", "该防具无法装备于此槽位！", 1.0f, 0.4f, 0.4f, SAYS_PLAIN},
    {"Unequipped Offhand Item", "已卸下副手装备", 0.85f, 0.85f, 0.9f, SAYS_PLAIN},
    {"Offhand only supports Shield or Torch!", "副手当前仅支持装备盾牌或手持火把！", 1.0f, 0.4f, 0.35f,
     SAYS_PLAIN},
    {"Equipped Offhand: Shield (+15% Defense)", "已装备副手: 盾牌 (减伤 +15%)", 0.4f, 0.95f, 0.5f,
     SAYS_PLAIN},
    {"Equipped Offhand: Torch (Dynamic Light)", "已装备副手: 火把 (动态移动照明)", 0.4f, 0.95f, 0.5f,
     SAYS_PLAIN},
    {"[Chest Full!]", "[宝箱已满！]", 0.95f, 0.35f, 0.35f, SAYS_PLAIN},
    {"[Inventory Full!]", "[背包已满！]", 0.95f, 0.35f, 0.35f, SAYS_PLAIN},
    {"Crafted & Added to Inventory: %s x%d", "已合成并存入背包: %s x%d", 0.35f, 0.95f, 0.45f, SAYS_RECIPE},
    {"Requires workbench nearby to craft!", "需在工作台附近才能制作！", 1.0f, 0.45f, 0.25f, SAYS_PLAIN},
    {"Missing ingredients to craft this recipe!", "缺少必要材料，无法合成！", 1.0f, 0.35f, 0.35f, SAYS_PLAIN},
    {"[Inventory Full!]", "[背包已满！]", 0.95f, 0.35f, 0.35f, SAYS_PLAIN},
    {"Quest 1 Completed! Now mine 5 blocks with Left-Click.", "任务 1 已完成！按住鼠标左键挖掘 5 个方块。",
     0.3f, 0.95f, 0.3f, SAYS_PLAIN},
    {"[Consumed Food +%.0f Hunger]", "[食用美味食物 +%.0f 饱食度]", 0.3f, 0.95f, 0.4f, SAYS_FOOD},
    {"[Filled Water Bucket]", "[获得水桶]", 0.35f, 0.85f, 1.0f, SAYS_PLAIN},
    {"[Placed Water Block]", "[倾倒水方块]", 0.35f, 0.85f, 1.0f, SAYS_PLAIN},
    {"[Chandelier Reignited]", "[铁艺吊灯已点燃]", 1.0f, 0.85f, 0.3f, SAYS_PLAIN},
    {"[Chandelier Extinguished]", "[铁艺吊灯已熄灭]", 0.75f, 0.75f, 0.75f, SAYS_PLAIN},
    {"[You slept until 06:00 morning. Health fully restored!]", "[已安稳入睡至清晨 06:00，生命值已恢复！]",
     0.3f, 0.95f, 0.4f, SAYS_PLAIN},
    {"[You can only sleep at night (18:00 - 06:00)!]", "[只能在夜晚 (18:00 - 06:00) 入睡！]", 0.95f, 0.7f,
     0.2f, SAYS_PLAIN},
    {"[Clock Chime: Current time is %02d:%02d (%s)]", "[摆钟报时: 当前时间为 %02d:%02d (%s)]", 1.0f, 0.88f,
     0.35f, SAYS_CLOCK},
    {"[Door Opened (Passable)]", "[木门已开启 (自由通行)]", 0.4f, 0.95f, 0.45f, SAYS_PLAIN},
    {"[Door Closed (Solid)]", "[木门已关闭 (实体碰撞)]", 0.85f, 0.7f, 0.4f, SAYS_PLAIN},
    {"Mining tier too low, no drops: %s", "开采工具品阶不足，未掉落: %s", 1.0f, 0.45f, 0.35f, SAYS_ITEM},
    {"Offhand Shield has broken!", "副手盾牌已被击碎损坏！", 1.0f, 0.35f, 0.35f, SAYS_PLAIN},
    {"You have respawned!", "你已重新复活！", 0.35f, 0.95f, 0.45f, SAYS_PLAIN},
    {"[No arrows! Craft or equip arrows first]", "[缺少箭矢！请先合成或装备箭矢]", 0.95f, 0.4f, 0.4f,
     SAYS_PLAIN},
    {"+1 Arrow", "+1 支箭矢", 0.4f, 0.95f, 0.45f, SAYS_PLAIN},
    {"Connected to LAN world: %s (Host: %s)", "已连入局域网世界: %s (房主: %s)", 0.35f, 0.95f, 0.45f,
     SAYS_TWO_NAMES},
    {"Disconnected: %s", "已断开连接: %s", 1.0f, 0.3f, 0.3f, SAYS_NAME},
    {"Save failed!", "保存失败！", 1.0f, 0.35f, 0.35f, SAYS_PLAIN},
    {"Autosaved", "已自动保存", 0.6f, 0.85f, 0.65f, SAYS_PLAIN},
    {"World Saved to Slot %d! [F5]", "世界已保存至存档位 %d！[F5]", 0.2f, 0.95f, 0.4f, SAYS_NUMBER},
    {"Save file not found!", "未找到世界存档文件！", 0.95f, 0.3f, 0.2f, SAYS_PLAIN},
    {"Save file corrupted!", "世界存档文件已损坏！", 0.95f, 0.2f, 0.2f, SAYS_PLAIN},
    {"Loaded legacy save and migrated to v" QUARRION_VERSION "!", "已读取旧版世界存档并自动升级！", 0.35f,
     0.95f, 0.45f, SAYS_PLAIN},
    {"World auto-upgraded to latest format! (%s)", "世界已自动升级至最新存档格式！(%s)", 0.35f, 0.95f, 0.45f,
     SAYS_NAME},
    {"World loaded! (%s)", "世界已成功读取！(%s)", 0.35f, 0.95f, 0.45f, SAYS_NAME},
    {"Save file corrupted! Backup restored.", "存档已损坏！已恢复备份。", 1.0f, 0.7f, 0.3f, SAYS_PLAIN},
    {"Backup restored", "已恢复备份", 0.35f, 0.95f, 0.45f, SAYS_PLAIN},
    {"World save deleted", "世界存档已删除", 1.0f, 0.4f, 0.4f, SAYS_PLAIN},
    {"controls.cfg: lines with an unknown action or key name were ignored",
     "controls.cfg：有未知的动作或按键名，这些行已忽略", 1.0f, 0.5f, 0.5f, SAYS_PLAIN},
    {"Respawned on surface safe ground!", "已在地面安全区域重生！", 0.4f, 0.8f, 1.0f, SAYS_PLAIN},
    {"Surface teleport is only available in Creative Mode!", "仅创造模式可使用地表传送！", 1.0f, 0.4f, 0.4f,
     SAYS_PLAIN},
    {"Weather changed to: %s (%s)", "天气已切换为: %s (%s)", 0.4f, 0.85f, 1.0f, SAYS_WEATHER},
};

// The later quests (MSG_QUEST_DONE with a = 1..3) and the torch's own light messages.
const Words s_LaterQuests[3] = {
    {"Quest 2 Completed! Select a block [1-9] & Right-Click to place.",
     "任务 2 已完成！选中方块 [1-9]，按鼠标右键放置。", 0.3f, 0.95f, 0.3f, SAYS_PLAIN},
    {"Quest 3 Completed! Select Torch [5] and place to light dark caves.",
     "任务 3 已完成！选定火把 [5] 并放置以照亮洞穴。", 0.3f, 0.95f, 0.3f, SAYS_PLAIN},
    {"Quest 4 Completed! Press [F5] to Quick Save your game!", "任务 4 已完成！按 [F5] 快速保存你的世界！",
     0.3f, 0.95f, 0.3f, SAYS_PLAIN},
};
const Words s_TorchLit = {"[Torch Reignited]", "[火把已点燃]", 1.0f, 0.85f, 0.3f, SAYS_PLAIN};
const Words s_TorchOut = {"[Torch Extinguished]", "[火把已熄灭]", 0.75f, 0.75f, 0.75f, SAYS_PLAIN};
const Words s_ToolBroke = {"[Tool Broken!]", "[工具已损坏！]", 1.0f, 0.35f, 0.35f, SAYS_PLAIN};
const Words s_ArmourBroke = {"[Armor Broken: %s]", "[防具已损坏: %s]", 1.0f, 0.35f, 0.35f, SAYS_ITEM};

// The words of one event; null for an event that says nothing.
const Words* wordsOf(const GameEvent& e) {
    if (e.type == EVENT_TOOL_BROKE) return &s_ToolBroke;
    if (e.type == EVENT_ARMOUR_BROKE) return &s_ArmourBroke;
    if (e.message >= MSG_COUNT) return nullptr;
    if (e.message == MSG_QUEST_DONE && e.a >= 1 && e.a <= 3) return &s_LaterQuests[e.a - 1];
    if (e.message == MSG_LIGHT_LIT && e.a == BLOCK_TORCH) return &s_TorchLit;
    if (e.message == MSG_LIGHT_OUT && e.a == BLOCK_TORCH) return &s_TorchOut;
    return &s_MessageWords[e.message];
}

int foodHunger(int id) {
    const FoodDef* food = getFoodDef(id);
    return food ? food->hunger : 0;
}

void formWords(const Words& w, const GameEvent& e, char* out, size_t size) {
    const char* f = tr(w.en, w.zh);
    switch (w.shape) {
        case SAYS_PLAIN: std::snprintf(out, size, "%s", f); break;
        case SAYS_ITEM: std::snprintf(out, size, f, getItemLocalizedName(e.a)); break;
        case SAYS_RECIPE: std::snprintf(out, size, f, getRecipeName(e.a), e.b); break;
        case SAYS_NAME: std::snprintf(out, size, f, e.text); break;
        case SAYS_TWO_NAMES: std::snprintf(out, size, f, e.text, e.text + MESSAGE_SECOND_NAME); break;
        case SAYS_NUMBER: std::snprintf(out, size, f, e.a); break;
        case SAYS_FOOD: std::snprintf(out, size, f, double(foodHunger(e.a))); break;
        case SAYS_CLOCK: std::snprintf(out, size, f, e.a, e.b, e.c ? tr("Day") : tr("Night")); break;
        case SAYS_WEATHER: {
            const char* key = keyName(e.b);
            std::snprintf(out, size, f, getWeatherName(e.a), key ? key : "F8");
            break;
        }
    }
}

} // namespace

bool formEventText(const GameEvent& e, char* out, size_t size, float rgb[3]) {
    out[0] = 0;
    bool worded = e.message == MSG_WORDED && e.type != EVENT_TOOL_BROKE && e.type != EVENT_ARMOUR_BROKE;
    if (worded) {
        std::snprintf(out, size, "%s", e.text);
        rgb[0] = e.r, rgb[1] = e.g, rgb[2] = e.bl;
        return true;
    }
    const Words* w = wordsOf(e);
    if (!w) return false;
    formWords(*w, e, out, size);
    rgb[0] = w->r, rgb[1] = w->g, rgb[2] = w->b;
    return true;
}

void formDeathLine(int cause, char* out, size_t size) {
    // The template stays Chinese in both languages.
    std::snprintf(out, size, "%s 死因: [%s]", "玩家", getDeathCauseText(cause));
}

namespace {

NamePair floatingPlainWords(int kind) {
    switch (kind) {
        case FLOAT_RARE_ARMOUR: return {"+Rare Armor Drop!", "+稀有护甲掉落!"};
        case FLOAT_RARE_WEAPON: return {"+Rare Weapon Drop!", "+稀有武器掉落!"};
        case FLOAT_BOW_LOOT: return {"+Loot: Bow!", "+战利品: 弓!"};
        case FLOAT_CRITICAL: return {"CRIT!", "暴击!"};
        default: return {"", ""};
    }
}

} // namespace

void formFloatingText(const FloatingWords& says, char* out, size_t size) {
    char whole[160];
    float rgb[3];
    switch (says.kind) {
        case FLOAT_DAMAGE: std::snprintf(whole, sizeof whole, "-%d", says.value); break;
        case FLOAT_HEALED: std::snprintf(whole, sizeof whole, "+%d HP", says.value); break;
        case FLOAT_PICKED_UP:
            std::snprintf(whole, sizeof whole, "+%d %s", says.value, pickName(pickupLabel(says.item, rgb)));
            break;
        case FLOAT_ADDED:
            std::snprintf(whole, sizeof whole, "+%d %s", says.value, getItemLocalizedName(says.item));
            break;
        case FLOAT_CRAFTED:
            std::snprintf(whole, sizeof whole, "%s%s x%d", tr("Crafted & Added to Inventory: "),
                          getRecipeName(says.item), says.value);
            break;
        case FLOAT_LOOT:
            std::snprintf(whole, sizeof whole, "%s", pickName(lootLineNames(says.value, says.item)));
            break;
        default: std::snprintf(whole, sizeof whole, "%s", pickName(floatingPlainWords(says.kind))); break;
    }
    // The pool's texts were always cut to a record's bytes at a character boundary.
    size_t cut = size < size_t(FLOATING_TEXT_BYTES) ? size : size_t(FLOATING_TEXT_BYTES);
    copyUtf8Truncated(out, cut, whole);
}
