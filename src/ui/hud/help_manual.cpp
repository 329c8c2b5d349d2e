// help_manual.cpp — the survival quest panel and the help manual page, drawn over the HUD.
#include "ui/hud/help_manual.h"

#include "core/app_state.h"
#include "core/key_bindings.h"
#include "core/version.h"
#include "progress/achievements.h"
#include "combat/interaction.h"
#include "player/physics.h"
#include "ui/hud/chat.h"
#include "locale/language.h"
#include "text/text.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/widgets.h"

#include <algorithm>
#include <cstdio>

//-----------------------------------------------------------------------------
// Quest panel
//-----------------------------------------------------------------------------

namespace {

struct QuestStepText {
    const char* line1En;
    const char* line1Zh;
    const char* line2En;
    const char* line2Zh;
    const char* line3En; // null: the line is made from live values
    const char* line3Zh;
    float line3Colour[3];
};

const QuestStepText QUEST_STEPS[6] = {
    {"Step 1: Movement & Jump",
     "步骤 1: 荒野移动与观察",
     "Use [A / D] to move, [Space] to Jump",
     "使用 [A / D] 移动，[Space] 跳跃",
     nullptr,
     nullptr,
     {0.3f, 0.95f, 0.4f}},
    {"Step 2: Collect Timber & Dirt",
     "步骤 2: 采集原木与泥土",
     "Hold [Left Click] to chop trees or mine",
     "按住 [鼠标左键] 砍伐树木/收集方块",
     nullptr,
     nullptr,
     {1.0f, 0.85f, 0.2f}},
    {"Step 3: Shelter & Workbench",
     "步骤 3: 建造避难所与工作台",
     "Press [C] for Workbench, [Right Click] place",
     "按 [C] 合成工作台，[右键] 放置方块",
     "Zombies & spiders prowl at night!",
     "夜晚有僵尸与蜘蛛出没，请建造庇护所！",
     {1.0f, 0.45f, 0.35f}},
    {"Step 4: Torches & Offhand",
     "步骤 4: 制作火把照明",
     "Place torch or equip in Offhand for light",
     "选择火把 [右键] 插在墙上或放入副手",
     "Offhand torch gives mobile dynamic light!",
     "副手装备火把可提供移动动态光源！",
     {1.0f, 0.85f, 0.2f}},
    {"Step 5: Gear Up & Explore",
     "步骤 5: 进阶装备与保存",
     "Craft stone pick, armor & shield (-15% dmg)",
     "制作石镐、防具与盾牌抵御强敌",
     "[ESC] Menu: view 20 Survival Achievements!",
     "按 [ESC] 菜单查看 20 项生存成就！",
     {0.3f, 0.95f, 0.4f}},
    {"Survivalist! Ready for Depths",
     "生存指南完成！探索大师",
     "Delve deep for iron, ruby & diamonds!",
     "深入地下寻找铁矿、红宝石与钻石！",
     "[ESC] Menu/Achievements | [H] Help",
     "[ESC] 菜单/成就 | [H] 全键位帮助",
     {1.0f, 0.85f, 0.2f}},
};

void setColour(float out[3], float r, float g, float b) {
    out[0] = r;
    out[1] = g;
    out[2] = b;
}

const char* tick(bool done) {
    return done ? "V" : " ";
}

} // namespace

void describeQuestStep(int step, bool movedLeft, bool movedRight, bool jumped, int minedCount,
                       QuestPanelText* out) {
    // Values past the last quest (and nonsense below the first) show the finished panel.
    int row = step >= 0 && step < TUTORIAL_FINISHED ? step : TUTORIAL_FINISHED;
    const QuestStepText& t = QUEST_STEPS[row];
    // The quests name the keys the player chose.
    substituteBoundKeys(tr(t.line1En, t.line1Zh), out->line[0], QUEST_LINE_BYTES);
    substituteBoundKeys(tr(t.line2En, t.line2Zh), out->line[1], QUEST_LINE_BYTES);
    if (row == 0)
        std::snprintf(out->line[2], QUEST_LINE_BYTES, "[%s] %s  [%s] %s  [%s] %s", tick(movedLeft),
                      tr("Left"), tick(movedRight), tr("Right"), tick(jumped), tr("Jump"));
    else if (row == 1)
        std::snprintf(out->line[2], QUEST_LINE_BYTES, "%s: %d / 5", tr("Progress"), minedCount);
    else
        substituteBoundKeys(tr(t.line3En, t.line3Zh), out->line[2], QUEST_LINE_BYTES);
    if (row == TUTORIAL_FINISHED)
        setColour(out->colour[0], 0.3f, 0.95f, 0.3f);
    else
        setColour(out->colour[0], 1.0f, 1.0f, 1.0f);
    setColour(out->colour[1], 0.75f, 0.85f, 0.95f);
    setColour(out->colour[2], t.line3Colour[0], t.line3Colour[1], t.line3Colour[2]);
}

float questPanelTop(int windowW, int windowH, float s) {
    // The folded chat shares the top-right corner: the panel sits just below it, so the
    // chat's two lines never cover the quest title.
    ChatRect chat = chatPanelRect(windowW, windowH, false);
    return std::max(15 * s, chat.y + chat.h + 8 * s);
}

void renderQuestPanel(int windowW, int windowH, float s) {
    if (g_CurrentMode != 0) return;
    // The unfolded chat covers the whole corner while the player types.
    if (isChatShownUnfolded()) return;
    const float W = float(windowW), top = questPanelTop(windowW, windowH, s), dy = top - 15 * s;
    fillRect2D(W - 375 * s, top, 360 * s, 112 * s, 0.08f, 0.1f, 0.15f, 0.9f);
    menuDrawBorder(W - 375 * s, top, 360 * s, 112 * s, 1.0f, 0.82f, 0.2f, 2.0f);
    // The texts run from 360 in to the frame, 345 wide, with a few pixels to spare.
    const float room = 337 * s;
    const char* title = tr("Survival Quest Guide");
    drawTextUTF8Alpha(W - 360 * s, 39 * s + dy, title, 1.0f, 0.85f, 0.2f, 1.0f,
                      fittingTextSize(title, 21, 1, room, 12), 1);
    QuestPanelText text;
    describeQuestStep(g_TutorialStep, g_TutMovedLeft, g_TutMovedRight, g_TutJumped, g_MinedCount, &text);
    static const float BASELINES[3] = {62, 84, 106};
    for (int k = 0; k < 3; ++k)
        drawTextUTF8Alpha(W - 360 * s, BASELINES[k] * s + dy, text.line[k], text.colour[k][0],
                          text.colour[k][1], text.colour[k][2], 1.0f,
                          fittingTextSize(text.line[k], 17, 0, room, 10), 0);
}

//-----------------------------------------------------------------------------
// Help manual
//-----------------------------------------------------------------------------

namespace {

constexpr float PAGE_MARGIN = 14; // pixels kept clear at the page's right edge

struct HelpLine {
    const char* en;
    const char* zh;
};

const HelpLine CONTROLS[7] = {
    {"[A / D] or [Arrows]   : Left / Right move (1-block auto-climb)",
     "[A / D] 或 [方向键]   : 左右移动 (支持1格高度自动攀爬)"},
    {"[Space] or [W]        : Jump (hold to jump higher) | Creative: double-tap space flight (Space: Up, "
     "Shift/S: Down)",
     "[空格] 或 [W]         : 跳跃 (长按跳得更高) | 创造模式双击空格开启/关闭飞行 (空格: 上升, Shift/S: "
     "下降)"},
    {"[Left Click]          : Mine / Break blocks / Attack hostile mobs / Move items",
     "[鼠标左键]            : 挖掘方块 / 挥砍近战攻击 / 整理转移物品"},
    {"[Right Click]         : Place held block / Interact workbench & chest / Equip offhand",
     "[鼠标右键]            : 放置手持方块 / 交互工作台与宝箱 / 装备副手"},
    {"[1 - 9] or [Scroll]   : Switch active hotbar slot", "[1 - 9] 或 [鼠标滚轮] : 切换底部快捷栏激活栏位"},
    {"[C] / [E] / [ESC]     : [C] Crafting | [E] Creative Inventory | [ESC] Pause Menu",
     "[C] / [E] / [ESC]     : [C]制作工坊与防具栏 | [E]创造物品库 | [ESC]暂停与成就菜单"},
    {"[F5] / [F9] / [F11]   : [F5] Quick Save | [F9] Quick Load | [F11] Toggle Fullscreen",
     "[F5] / [F9] / [F11]   : [F5]快速存档 | [F9]快速读档 | [F11]切换全屏显示"},
};

const HelpLine MECHANICS[6] = {
    {"• Armor Reduction: Damage Taken = Base × (1 - Armor Reduction), capped at 80%",
     "• 护甲减伤公式: 受到伤害 = 原始伤害 × (1 - 护甲减伤率)，减伤上限为 80%"},
    {"• Set Protection: Wood +15% | Stone +30% | Iron +38% | Diamond +58% | Shield +15%",
     "• 装备套装减伤: 木套 +15% | 石套 +30% | 铁套 +38% | 钻石套 +58% | 副手盾牌 +15%"},
    {"• Durability: Taking hits consumes 1 durability. Armor breaks when durability reaches 0",
     "• 耐久损耗机制: 受到怪物攻击时防具扣除 1 点耐久，耐久归零防具将损坏失效"},
    {"• Mining Tiers: Wood (3.75x) -> Stone (7.5x) -> Iron (13x) -> Diamond (22.5x obsidian)",
     "• 采矿挖掘效率: 木镐 (3.75x) -> 石镐 (7.5x) -> 铁镐 (13x) -> 钻石镐 (22.5x 开采黑曜石)"},
    {"• Offhand Slot: Supports Torches (permanent portable illumination) or Shield (+15% Defense)",
     "• 副手专属系统: 副手槽支持装备【火把】(随身持续照亮) 或【盾牌】(提升 15% 伤害减免)"},
    {"• Achievements & Cheats: 20 achievements available. Enabling cheats permanently disables them",
     "• 成就与作弊规则: 生存模式支持解锁 20 项成就；若开启作弊，本存档将永久锁定成就"},
};

// The controller's layout, shown below the mechanics while a controller is plugged in.
const HelpLine CONTROLLER_TITLE = {"【Controller】", "【手柄操作】"};
const HelpLine CONTROLLER[5] = {
    {"[Left stick] Walk / fly | [A] Jump (double-tap: Creative flight) | [Right stick] Aim within reach",
     "[左摇杆] 行走 / 飞行 | [A] 跳跃 (创造模式双击飞行) | [右摇杆] 在触及范围内瞄准"},
    {"[Right trigger] Mine / attack | [Left trigger] Place / use | [LB] / [RB] Previous / next slot",
     "[右扳机] 挖掘 / 攻击 | [左扳机] 放置 / 使用 | [LB] / [RB] 上一个 / 下一个栏位"},
    {"[X] Crafting | [Y] Inventory | [Start] Pause menu | [Back] This help page",
     "[X] 制作工坊 | [Y] 物品栏 | [Start] 暂停菜单 | [Back] 本指南"},
    {"Menus and panels: [D-pad] or [Left stick] move between buttons and slots",
     "菜单与面板: [方向键] 或 [左摇杆] 在按钮与栏位之间移动"},
    {"[A] Press the button under the pointer | [B] Back / close", "[A] 按下指针所在的按钮 | [B] 返回 / 关闭"},
};

// The nominal text size that draws at `size` times the page's scale (the font scale
// multiplies nominal sizes): the page's text grows and shrinks with the page.
int pageTextSize(int size, float pageScale) {
    float font = g_FontScale > 0.0f ? g_FontScale : 1.0f;
    return std::max(FONT_MIN_PIXELS, int(float(size) * pageScale / font + 0.5f));
}

// One section: its title at `titleY` below the header band, its lines from `titleY` + 22
// every 18 pixels, all of it times the page's scale, so the lines keep apart as the text
// grows. A line wider than the page is drawn smaller rather than past the page's edge.
template <int N>
void drawSection(float x0, float pageWidth, float bandBottom, float titleY, const HelpLine& title,
                 const float titleColour[3], const HelpLine (&lines)[N], const float firstColour[3],
                 const float restColour[3], float h) {
    const char* heading = tr(title.en, title.zh);
    drawTextUTF8Alpha(
        x0 + 24 * h, bandBottom + titleY * h, heading, titleColour[0], titleColour[1], titleColour[2], 1.0f,
        fittingTextSize(heading, pageTextSize(21, h), 1, pageWidth - 24 * h - PAGE_MARGIN, 8), 1);
    for (int k = 0; k < N; ++k) {
        const float* c = k == 0 ? firstColour : restColour;
        char line[256]; // the keys as the player bound them
        substituteBoundKeys(tr(lines[k].en, lines[k].zh), line, sizeof line);
        drawTextUTF8Alpha(x0 + 28 * h, bandBottom + (titleY + 22 + 18 * k) * h, line, c[0], c[1], c[2], 1.0f,
                          fittingTextSize(line, pageTextSize(17, h), 0, pageWidth - 28 * h - PAGE_MARGIN, 7),
                          0);
    }
}

} // namespace

bool helpShowsControllerLayout() {
    return g_GamepadsConnected > 0;
}

int controllerLayoutLineCount() {
    return int(sizeof CONTROLLER / sizeof CONTROLLER[0]);
}

const char* controllerLayoutLine(int index) {
    if (index < 0 || index >= controllerLayoutLineCount()) return "";
    return tr(CONTROLLER[index].en, CONTROLLER[index].zh);
}

void renderHelpManual(int windowW, int windowH) {
    float W = float(windowW), H = float(windowH);
    beginUi2D(windowW, windowH);
    fillRect2D(0, 0, W, H, 0, 0, 0, 0.75f);
    coverDrawnTexts(); // the page is modal: nothing under its veil is read
    // The same rectangle the window procedure tests the closing clicks against.
    HelpPageRect page = helpPageRect(windowW, windowH, g_FontScale);
    const float h = page.scale, x0 = page.x, y0 = page.y;
    fillRect2D(x0, y0, page.w, page.h, 0.08f, 0.1f, 0.14f, 0.98f);
    menuDrawBorder(x0, y0, page.w, page.h, 0.35f, 0.65f, 0.9f, 2.0f);

    fillRect2D(x0, y0, page.w, 46 * h, 0.12f, 0.16f, 0.22f, 1.0f);
    menuDrawBorder(x0, y0, page.w, 46 * h, 0.4f, 0.65f, 0.85f, 1.0f);
    char title[160];
    std::snprintf(title, sizeof title, tr("📖 Quarrion v%s - Complete Guide & System Manual"),
                  QUARRION_VERSION);
    drawTextUTF8Alpha(x0 + 24 * h, y0 + 30 * h, title, 1.0f, 0.88f, 0.3f, 1.0f,
                      fittingTextSize(title, pageTextSize(21, h), 1, page.w - 24 * h - PAGE_MARGIN, 8), 1);

    const float b = y0 + 46 * h;
    static const float CONTROLS_TITLE[3] = {0.4f, 0.85f, 1.0f}, MECHANICS_TITLE[3] = {0.35f, 0.95f, 0.5f};
    static const float BRIGHT[3] = {0.9f, 0.92f, 0.95f}, SOFT[3] = {0.85f, 0.88f, 0.92f};
    drawSection(x0, page.w, b, 30, {"【Controls & Keybindings】", "【基础操作与快捷键】"}, CONTROLS_TITLE,
                CONTROLS, BRIGHT, BRIGHT, h);
    drawSection(x0, page.w, b, 186, {"【Survival Mechanics & Formulas】", "【生存机制与数值公式】"},
                MECHANICS_TITLE, MECHANICS, BRIGHT, SOFT, h);
    if (helpShowsControllerLayout())
        drawSection(x0, page.w, b, 340, CONTROLLER_TITLE, CONTROLS_TITLE, CONTROLLER, BRIGHT, SOFT, h);

    const float bandTop = y0 + page.h - 44 * h;
    fillRect2D(x0, bandTop, page.w, 44 * h, 0.1f, 0.12f, 0.17f, 1.0f);
    fillRect2D(x0, bandTop, page.w, 1, 0.25f, 0.35f, 0.45f, 1.0f);
    char footer[160];
    substituteBoundKeys(tr("Press [H] or [ESC] or Click Here to Close Manual"), footer, sizeof footer);
    const int footerSize = fittingTextSize(footer, pageTextSize(17, h), 0, page.w - 2 * PAGE_MARGIN, 7);
    drawTextUTF8Alpha(W / 2 - measureTextWidth(footer, footerSize, 0) / 2, bandTop + 28 * h, footer, 1.0f,
                      0.85f, 0.3f, 1.0f, footerSize, 0);
    endUi2D();
}

HelpPageRect helpPageRect(int windowW, int windowH, float uiScale) {
    float scale = uiScale;
    float fit = std::min(windowW * 0.94f / (760.0f * scale), windowH * 0.94f / (540.0f * scale));
    if (fit < 1.0f) scale *= fit;
    HelpPageRect page;
    page.scale = scale;
    page.w = 760.0f * scale;
    page.h = 540.0f * scale;
    page.x = (windowW - page.w) * 0.5f;
    page.y = (windowH - page.h) * 0.5f;
    return page;
}
