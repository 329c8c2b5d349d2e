// worlds_menu.cpp — the worlds list with its slot summaries, play, delete and the
// confirmed restore of a backup, and the create-world dialog with its name presets, mode, size and seed.
#include "locale/names.h"
#include "core/names.h"
#include "ui/menus/worlds_menu.h"

#include "core/app_state.h"
#include "core/events.h"
#include "persistence/session.h"
#include "audio/sound_engine.h"
#include "core/sound_ids.h"
#include "core/random.h"
#include "persistence/save_slots.h"
#include "persistence/world_archive.h"
#include "core/events.h"
#include "platform/platform.h"
#include "locale/language.h"
#include "ui/menus/main_menu.h"
#include "ui/menus/menu_flow.h"
#include "text/text.h"
#include "ui/widgets/focus_targets.h"
#include "ui/widgets/text_field.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/widgets.h"
#include "world/seed_text.h"
#include "core/utf8.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

// Draws the worlds list and the create-world dialog, and handles their pointer and key messages.
// Layout functions turn the window size into rectangles, and the drawing code and the click
// handlers call the same ones, so a click lands on what was drawn. Drawing the list rereads the
// slot summaries that its clicks act on, except while the restore picker is open. The picker, the
// world actions popup and the undo bar are drawn over the list from their own shared state, and
// the first two get its clicks before the rows do. Choosing an empty slot sets the slot and a new
// seed, which the create dialog passes on with the name, mode and size.
int g_SelectedSaveSlot = 0;
// Index into the six name presets. It counts only while no name has been typed, because
// creationName prefers the typed one.
int g_CreateWorldNameIdx = 0;
// 0 is 256 wide, 1 is 512 and 2 is 1024, as sizeRowText prints them. The drawing code treats
// anything outside that range as 1.
int g_CreateWorldSizeIdx = 1;
// Held signed, but printed and handed to world creation as unsigned. A typed seed of 4000000000 is
// stored as -294967296 and reads as 4000000000 again after the cast.
int32_t g_CreateWorldSeed = 1337;
// N_ only marks these strings for translation; presetName translates them at the moment of use. A
// preset therefore follows a change of language, while a typed name stays as it was written.
const char* const g_WorldNamePresets_EN[6] = {N_("New Adventure"),   N_("Pixel Kingdom"),
                                              N_("Wilderness"),      N_("Explorer Base"),
                                              N_("Starlight Realm"), N_("Underworld Cave")};

namespace {

// A plain menu button of these screens: fill (lighter under the pointer), outline, label.
struct RectButtonLook {
    MenuColour fill, hoverFill, outline, label;
};
// Also registers the rectangle as a focus target, so a button drawn through here needs no
// registration of its own. The label starts at size 21 and may shrink to 9 to fit the width less 8
// pixels, and the text box confines it to the button.
void drawRectButton(const MenuRect& r, const char* label, const RectButtonLook& look, float scale) {
    noteFocusTarget(r.x, r.y, r.w, r.h);
    bool hot = r.contains(g_MenuMouseX, g_MenuMouseY);
    menuFill(r, hot ? look.hoverFill : look.fill);
    menuFrame(r, look.outline, 1.5f);
    beginTextBox(r.x, r.y, r.w, r.h);
    menuCentredText(r, r.y + r.h / 2.0f + 5.0f * scale, label, look.label,
                    fittingTextSize(label, 21, 1, r.w - 8, 9), 1);
    endTextBox();
}

// The panel every dialog of these screens stands in: backdrop, dimmed window, framed panel.
void drawDialogPanel(const MenuRect& p, MenuColour fillColour, MenuColour outline, float scale) {
    const int W = g_WindowWidth, H = g_WindowHeight;
    menuDrawProceduralTwilightBackdrop(float(W), float(H), 0.65f);
    menuFill(p, fillColour);
    menuFrame(p, outline, 2.0f);
    // The second, golden border sits inside the frame by this much on every side, so its width and
    // height shrink by twice the inset: at scale 2 it starts 6 pixels in and is 12 pixels narrower
    // than the panel.
    float inset = 3.0f * scale;
    drawBorder2DAlpha(p.x + inset, p.y + inset, p.w - 2 * inset, p.h - 2 * inset, 1.0f, 0.82f, 0.2f, 1.0f,
                      1.5f);
}

const RectButtonLook PLAY_LOOK = {
    {0.18f, 0.38f, 0.18f, 1}, {0.25f, 0.55f, 0.25f, 1}, {0.4f, 0.9f, 0.4f, 1}, {1, 1, 1, 1}};
const RectButtonLook DEL_LOOK = {
    {0.32f, 0.14f, 0.14f, 1}, {0.55f, 0.18f, 0.18f, 1}, {0.9f, 0.3f, 0.3f, 1}, {1.0f, 0.85f, 0.85f, 1}};
const RectButtonLook CREATE_LOOK = {
    {0.2f, 0.26f, 0.38f, 1}, {0.35f, 0.4f, 0.55f, 1}, {0.4f, 0.75f, 1.0f, 1}, {1.0f, 0.95f, 0.45f, 1}};
const RectButtonLook BACK_LOOK = {
    {0.18f, 0.2f, 0.26f, 1}, {0.28f, 0.3f, 0.36f, 1}, {0.45f, 0.55f, 0.68f, 1}, {1, 1, 1, 1}};

// The four slot summaries the list shows, read again on every frame it is drawn (a header
// and the body's counts per file), so a file that appears or vanishes shows at once. A
// click acts on the summaries of the frame the player saw, never on fresher ones: a slot
// whose file has just gone still answers "Play" (and the loader says the file is missing)
// rather than turning into "Create" under the pointer.
struct SlotSummary {
    SlotInfo info;
    bool filled;
    SlotInfo backup; // the newest backup that reads, when hasBackup
    bool hasBackup;
};
// Rewritten as a whole by refreshWorldSlotSummaries. Code that needs a name or another value after
// a refresh must copy it first, as deleteWithUndo does.
SlotSummary s_SlotSummaries[SAVE_SLOT_COUNT];
// False until the first refresh. A click that arrives before the first frame checks it and reads
// the slots itself, since otherwise all of them would count as empty.
bool s_SlotSummariesRead;

const RectButtonLook RESTORE_LOOK = {
    {0.3f, 0.26f, 0.12f, 1}, {0.5f, 0.42f, 0.16f, 1}, {0.95f, 0.78f, 0.3f, 1}, {1.0f, 0.95f, 0.8f, 1}};

// A remainder of 0 to 89999 gives a seed from 1000 to 90999, so a drawn seed has four or five
// digits.
int32_t drawNewSeed() {
    return int32_t(gameRand() % 90000 + 1000);
}

// An index outside 0 to 5 falls back to the first preset instead of reading past the table.
const char* presetName(int index) {
    int i = (index >= 0 && index < 6) ? index : 0;
    return tr(g_WorldNamePresets_EN[i]);
}

} // namespace

//-----------------------------------------------------------------------------
// World management: a slot's actions, its new name, the import picker
//-----------------------------------------------------------------------------

namespace {

// State of the one popup over the list, which shows the actions, the rename field or the import
// list depending on view. MANAGE_CLOSED is the only sign that it is shut; the other fields may
// keep old values after closing.
struct WorldManage {
    int view = MANAGE_CLOSED;
    // Meaningful only in the actions and rename views. openWorldActions checks its range before
    // storing it, and manageWorldName relies on that when it indexes the summaries.
    int slot = -1;
    TextField name;
    // A listing taken when the import view opens. An archive put into the folder later shows up
    // only once the view is opened again.
    WorldArchiveEntry archives[WORLD_ARCHIVE_LIST_MAX];
    int archiveCount = 0;
};
WorldManage s_Manage;

// What the player reads after an action: the outcome in their language.
const char* manageResultText(WorldManageResult result) {
    // A taken slot and no free slot share one message, since the remedy is the same. Success has
    // no text here because sayManageResult handles it before calling, so the default only yields
    // an empty line for values without a case.
    switch (result) {
        case WORLD_MANAGE_NO_WORLD: return tr("This slot holds no world that can be read");
        case WORLD_MANAGE_SLOT_TAKEN:
        case WORLD_MANAGE_NO_FREE_SLOT: return tr("No free slot: delete a world first");
        case WORLD_MANAGE_BAD_NAME: return tr("A world needs a name");
        case WORLD_MANAGE_UNREADABLE: return tr("The archive could not be read");
        case WORLD_MANAGE_DAMAGED: return tr("The archive is damaged; nothing was imported");
        case WORLD_MANAGE_TOO_LARGE:
            return tr("The archive is too large to be a world; nothing was imported");
        case WORLD_MANAGE_OUTSIDE_SLOT:
            return tr("The archive holds files that are no part of a world; nothing was imported");
        case WORLD_MANAGE_WRITE_FAILED: return tr("The disk refused the files; nothing was changed");
        default: return "";
    }
}

// The success text is built by the caller before the outcome is known and is shown only for
// WORLD_MANAGE_OK. Callers may therefore format it from values that mean nothing after a failure,
// such as a slot of -1.
void sayManageResult(WorldManageResult result, const char* success) {
    if (result == WORLD_MANAGE_OK) {
        playSound(SOUND_CLICK);
        pushNotificationEvent(success, 0.4f, 0.95f, 0.5f);
    } else {
        pushNotificationEvent(manageResultText(result), 1.0f, 0.45f, 0.4f);
    }
}

// Reads the summary of the managed slot, so it may be called only after openWorldActions has
// stored a valid slot.
const char* manageWorldName() {
    const SlotInfo& info = s_SlotSummaries[s_Manage.slot].info;
    return slotWorldName(info);
}

void copyManagedWorld() {
    // Slots count from 0 inside the program and from 1 on screen: a copy into slot 2 is announced
    // as slot 3. With no free slot the value is negative, the copy is not attempted, and the "slot
    // 0" text formatted below is not shown.
    int to = firstFreeSlot();
    WorldManageResult result = to < 0 ? WORLD_MANAGE_NO_FREE_SLOT : copyWorldSlot(s_Manage.slot, to);
    char said[192];
    std::snprintf(said, sizeof said, tr("Copied into slot %d"), to + 1);
    sayManageResult(result, said);
}

void exportManagedWorld() {
    char path[256], said[320];
    WorldManageResult result = exportWorldSlot(s_Manage.slot, path, sizeof path);
    // The path buffer starts uninitialised and is read only after a successful export. On failure
    // an empty string takes its place, and the message built from it is dropped.
    std::snprintf(said, sizeof said, tr("Exported to %s"), result == WORLD_MANAGE_OK ? path : "");
    sayManageResult(result, said);
}

void renameManagedWorld() {
    WorldManageResult result = renameWorldSlot(s_Manage.slot, s_Manage.name.text);
    char said[192];
    std::snprintf(said, sizeof said, tr("Renamed to: %s"), s_Manage.name.text);
    sayManageResult(result, said);
    // A rejected name keeps the popup and its field open, so the player can go on typing. Any
    // other outcome, including a failed write, ends the renaming.
    if (result != WORLD_MANAGE_BAD_NAME) closeWorldManage();
}

void importArchive(int index) {
    int slot = -1;
    // The index is a row of the import view, which matches the order of the stored listing. The
    // call reports the slot it filled through the last argument, and that slot is only shown on
    // success.
    WorldManageResult result = importWorldArchive(s_Manage.archives[index].path, &slot);
    char said[192];
    std::snprintf(said, sizeof said, tr("Imported into slot %d"), slot + 1);
    sayManageResult(result, said);
    closeWorldManage();
}

// The folder in the file manager, or, where there is none, where it is.
void showFolderOrSayWhere(const char* folder) {
    // A folder that opens needs no message, so the rest runs only when the platform reports
    // failure.
    if (platformShowFolder(folder)) return;
    char absolute[512], said[640];
    std::error_code error;
    // The overload with an error code reports a failed lookup through that code instead of
    // throwing, and it then returns an empty path. The banner still appears in that case, only
    // without a path.
    std::string path = std::filesystem::absolute(folder, error).string();
    copyUtf8Truncated(absolute, sizeof absolute, path.c_str());
    std::snprintf(said, sizeof said, tr("No file manager could be opened; the folder is %s"), absolute);
    pushNotificationEvent(said, 1.0f, 0.75f, 0.35f);
}

void drawManagePanel(const MenuRect& p, const char* title) {
    fillRect2D(0, 0, float(g_WindowWidth), float(g_WindowHeight), 0, 0, 0, 0.5f);
    // Called after the list's texts and before the title, so the covering applies to what lies
    // under the popup and not to the popup's own words. Moving it below the title would include
    // the title.
    coverDrawnTexts();
    menuFill(p, {0.12f, 0.13f, 0.17f, 0.98f});
    menuFrame(p, {0.45f, 0.55f, 0.7f, 1}, 2.0f);
    beginTextBox(p.x, p.y, p.w, p.h);
    menuCentredText(p, p.y + 0.12f * p.h, title, {1.0f, 0.88f, 0.25f, 1},
                    fittingTextSize(title, 21, 1, 0.92f * p.w, 10), 1);
    endTextBox();
}

void renderWorldActions(const WorldManageLayout& l, float s) {
    char title[192];
    // Repeats the numbering of the list, so slot 0 named Home gives "1. Home".
    std::snprintf(title, sizeof title, "%d. %s", s_Manage.slot + 1, manageWorldName());
    drawManagePanel(l.panel, title);
    const char* labels[MANAGE_ACTION_COUNT] = {tr("Copy into a free slot"), tr("Rename"),
                                               tr("Export as archive"), tr("Cancel")};
    // The labels follow the order in which handleWorldManageClick tests the action rectangles.
    // Changing the order here means changing it there too; the last entry is Cancel and gets the
    // quieter look.
    for (int i = 0; i < MANAGE_ACTION_COUNT; ++i)
        drawRectButton(l.actions[i], labels[i], i == MANAGE_ACTION_COUNT - 1 ? BACK_LOOK : CREATE_LOOK, s);
}

void renderWorldRename(const WorldManageLayout& l, float s) {
    drawManagePanel(l.panel, tr("Rename world"));
    menuFill(l.field, {0.16f, 0.19f, 0.25f, 0.95f});
    menuFrame(l.field, {0.95f, 0.78f, 0.3f, 1}, 1.5f);
    char text[96];
    // The bar at the end stands for the caret. It exists only in this drawing copy, so it does not
    // become part of the name.
    std::snprintf(text, sizeof text, "%s|", s_Manage.name.text);
    beginTextBox(l.field.x, l.field.y, l.field.w, l.field.h);
    drawTextFitted(l.field.x + 12 * s, l.field.y + l.field.h / 2.0f + 7 * s, text, 1, 1, 1, 1, 21, 1,
                   l.field.w - 24 * s);
    endTextBox();
    const char* hint = tr("Type a name, Enter to confirm, Esc to cancel");
    // The hint's box spans the gap between the bottom of the field and the top of the buttons,
    // 0.41 to 0.8 of the panel's height, so the hint cannot run over either.
    beginTextBox(l.panel.x, l.field.y + l.field.h, l.panel.w, l.confirm.y - l.field.y - l.field.h);
    menuCentredText(l.panel, l.field.y + l.field.h + 26 * s, hint, {0.7f, 0.75f, 0.82f, 1},
                    fittingTextSize(hint, 17, 0, 0.9f * l.panel.w, 10), 0);
    endTextBox();
    drawRectButton(l.confirm, tr("Rename"), PLAY_LOOK, s);
    drawRectButton(l.cancel, tr("Cancel"), BACK_LOOK, s);
}

void renderWorldImport(const WorldManageLayout& l, float s) {
    drawManagePanel(l.panel, tr("Import a world"));
    if (s_Manage.archiveCount == 0) {
        char text[256];
        std::snprintf(text, sizeof text, tr("No archives yet: put .qworld files into %s/"), EXPORT_FOLDER);
        // With no archives the first two rows are not drawn, and the message uses the space they
        // would take.
        beginTextBox(l.panel.x, l.archives[0].y, l.panel.w,
                     l.archives[1].y + l.archives[1].h - l.archives[0].y);
        menuCentredText(l.panel, l.archives[0].y + l.archives[0].h / 2.0f + 6 * s, text,
                        {0.75f, 0.8f, 0.88f, 1}, fittingTextSize(text, 17, 0, 0.9f * l.panel.w, 10), 0);
        endTextBox();
    }
    // The listing can hold more entries than the view has rows, so the smaller of the two bounds
    // the loop. The click handler uses the same bound, which keeps each drawn row clickable and
    // stops a click on an empty place from importing.
    for (int i = 0; i < std::min(s_Manage.archiveCount, MANAGE_IMPORT_ROWS); ++i) {
        const WorldArchiveEntry& e = s_Manage.archives[i];
        char label[256];
        std::snprintf(label, sizeof label, "%s — %s", e.worldName[0] ? e.worldName : tr("(damaged)"),
                      e.fileName);
        drawRectButton(l.archives[i], label, CREATE_LOOK, s);
    }
    drawRectButton(l.openFolder, tr("Open Folder"), BACK_LOOK, s);
    drawRectButton(l.cancel, tr("Cancel"), BACK_LOOK, s);
}

void renderWorldManage(float s) {
    // Laid out again on every frame from the current window, so the popup follows a resize while
    // it is open.
    WorldManageLayout l = layoutWorldManage(g_WindowWidth, g_WindowHeight, s);
    keepBannerClearOf(l.panel.x, l.panel.y, l.panel.w, l.panel.h, 0.2f * l.panel.h);
    switch (s_Manage.view) {
        case MANAGE_ACTIONS: renderWorldActions(l, s); break;
        case MANAGE_RENAME: renderWorldRename(l, s); break;
        case MANAGE_IMPORT: renderWorldImport(l, s); break;
        default: break;
    }
}

void handleWorldManageClick(int x, int y) {
    WorldManageLayout l = layoutWorldManage(g_WindowWidth, g_WindowHeight, menuUiScale());
    // A click beside the panel is used up by closing the popup and does not reach the row or
    // button underneath.
    if (!l.panel.contains(x, y)) {
        closeWorldManage(); // a click beside the panel closes it
        return;
    }
    if (s_Manage.view == MANAGE_ACTIONS) {
        if (l.actions[0].contains(x, y)) {
            copyManagedWorld();
            closeWorldManage();
        } else if (l.actions[1].contains(x, y)) {
            playSound(SOUND_CLICK);
            // The popup stays open and only changes its view. The slot chosen for the actions is
            // kept and is the one that gets renamed.
            s_Manage.view = MANAGE_RENAME;
            openTextField(&s_Manage.name, manageWorldName(), TEXT_FIELD_BYTES - 1); // typing replaces it
        } else if (l.actions[2].contains(x, y)) {
            exportManagedWorld();
            closeWorldManage();
        } else if (l.actions[3].contains(x, y)) {
            closeWorldManage();
        }
    } else if (s_Manage.view == MANAGE_RENAME) {
        if (l.confirm.contains(x, y)) renameManagedWorld();
        if (l.cancel.contains(x, y)) closeWorldManage();
    } else if (s_Manage.view == MANAGE_IMPORT) {
        for (int i = 0; i < std::min(s_Manage.archiveCount, MANAGE_IMPORT_ROWS); ++i)
            if (l.archives[i].contains(x, y)) {
                importArchive(i);
                return;
            }
        if (l.openFolder.contains(x, y)) {
            std::error_code error;
            // The folder may not exist before the first export, and a file manager cannot show a
            // missing one. The error-code overload does not throw on failure, and the attempt to
            // show the folder goes ahead regardless.
            std::filesystem::create_directories(EXPORT_FOLDER, error);
            showFolderOrSayWhere(EXPORT_FOLDER);
        }
        if (l.cancel.contains(x, y)) closeWorldManage();
    }
    // An action may have changed files on the disk, so the summaries are read again at once
    // instead of waiting for the next frame.
    refreshWorldSlotSummaries();
}

// Escape closes the popup; while renaming, typing goes into the name and Enter confirms.
bool handleWorldManageKeys(uint32_t message, uintptr_t wParam) {
    // Tested before the view, so Escape works in all three views. Returning true keeps the message
    // from routeDialogInput, which would leave for the main menu.
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
        closeWorldManage();
        return true;
    }
    if (s_Manage.view != MANAGE_RENAME) return false;
    // Windows delivers Enter as the character 13, equal to VK_RETURN, so confirming and typing
    // both happen on WM_CHAR. The matching key presses are only swallowed below, so one press of
    // Enter confirms once.
    if (message == WM_CHAR) {
        if (wParam == VK_RETURN)
            renameManagedWorld();
        else
            typeIntoTextField(&s_Manage.name, uint32_t(wParam));
        refreshWorldSlotSummaries();
        return true;
    }
    return message == WM_KEYDOWN || message == WM_KEYUP;
}

} // namespace

// Works out the rectangles of all three views at once, and each view uses its own share. At scale
// 1 in a 1280 x 720 window the panel is 600 x 440; a small window limits it to 0.9 of its width
// and height instead.
WorldManageLayout layoutWorldManage(int width, int height, float scale) {
    WorldManageLayout l{};
    float W = float(width), H = float(height);
    float pw = std::min(600.0f * scale, 0.9f * W), ph = std::min(440.0f * scale, 0.9f * H);
    l.panel = {(W - pw) / 2.0f, (H - ph) / 2.0f, pw, ph};
    // Fractions of the panel: the action rows start at 0.22 of its height and step by 0.18, so the
    // fourth covers 0.76 to 0.89 and stays inside.
    float bw = 0.8f * pw, left = l.panel.x + 0.1f * pw, pitch = 0.18f * ph, bh = 0.13f * ph;
    for (int i = 0; i < MANAGE_ACTION_COUNT; ++i)
        l.actions[i] = {left, l.panel.y + 0.22f * ph + float(i) * pitch, bw, bh};
    l.field = {left, l.panel.y + 0.28f * ph, bw, bh};
    float half = 0.38f * pw, by = l.panel.y + 0.8f * ph;
    // Confirm and openFolder share one rectangle. This works because the rename view uses only the
    // first and the import view only the second. With Cancel the pair covers 0.1 to 0.48 and 0.52
    // to 0.9 of the width.
    l.confirm = {left, by, half, bh};
    l.cancel = {l.panel.x + pw - 0.1f * pw - half, by, half, bh};
    l.openFolder = {left, by, half, bh};
    // Rows step by 0.095 of the height from 0.2, so a sixth ends at 0.755, above the buttons at
    // 0.8. A seventh would reach 0.85 and overlap them, so a higher row count needs a new pitch.
    float rowPitch = 0.095f * ph;
    for (int i = 0; i < MANAGE_IMPORT_ROWS; ++i)
        l.archives[i] = {left, l.panel.y + 0.2f * ph + float(i) * rowPitch, bw, 0.08f * ph};
    return l;
}

int worldManageView() {
    return s_Manage.view;
}

// A slot out of range is ignored and leaves the popup as it was. The drawing code and the actions
// index arrays with the stored slot and do no check of their own.
void openWorldActions(int slot) {
    if (slot < 0 || slot >= SAVE_SLOT_COUNT) return;
    s_Manage.view = MANAGE_ACTIONS;
    s_Manage.slot = slot;
}

void openWorldImport() {
    s_Manage.view = MANAGE_IMPORT;
    s_Manage.archiveCount = listWorldArchives(s_Manage.archives, WORLD_ARCHIVE_LIST_MAX);
}

// Ends typing as well as hiding the popup, and drops whatever the field held without saving it. It
// is harmless when the popup is already closed.
void closeWorldManage() {
    s_Manage.view = MANAGE_CLOSED;
    s_Manage.name.active = 0;
}

//-----------------------------------------------------------------------------
// Worlds list
//-----------------------------------------------------------------------------

WorldsListLayout layoutWorldsList(int width, int height, float scale) {
    (void)scale; // the rows follow the panel; the scale only sets text offsets and insets
    WorldsListLayout l{};
    float W = float(width), H = float(height);
    // Wide windows give the panel 0.6 of their width, but at least 600 pixels, and the outer limit
    // of 0.94 wins in narrow ones. A width of 1280 gives 768, while 500 gives 470 because the
    // limit cuts the 600.
    float pw = std::min(std::max(600.0f, 0.6f * W), 0.94f * W);
    float ph = std::min(std::max(480.0f, 0.78f * H), 0.94f * H);
    l.panel = {(W - pw) / 2.0f, (H - ph) / 2.0f, pw, ph};
    float rw = 0.92f * pw, rx = l.panel.x + (pw - rw) / 2.0f, rr = rx + rw, rh = 0.145f * ph;
    for (int i = 0; i < 4; ++i) {
        // Each row is 0.145 of the panel's height with a gap of 0.02, so the tops step by 0.165.
        // The fourth ends at 0.77, leaving the space up to the footer at 0.86 for the undo bar.
        float ry = l.panel.y + 0.13f * ph + float(i) * (0.145f * ph + 0.02f * ph);
        l.rows[i] = {rx, ry, rw, rh};
        float bh = 0.52f * rh, by = ry + (rh - bh) / 2.0f;
        // The buttons are placed from the right edge leftwards, each from its neighbour. As
        // fractions of the row, Del covers 0.84 to 0.97, Play 0.68 to 0.82, the more button 0.605
        // to 0.665 and Restore 0.405 to 0.585. Widening one pushes those to its left towards the
        // name.
        l.del[i] = {rr - 0.03f * rw - 0.13f * rw, by, 0.13f * rw, bh};
        l.play[i] = {l.del[i].x - 0.02f * rw - 0.14f * rw, by, 0.14f * rw, bh};
        // Overlaps Play and Del on purpose: a filled row uses those and an empty row uses only
        // this one. Drawing and clicks both choose by the filled flag.
        l.create[i] = {rr - 0.03f * rw - 0.25f * rw, by, 0.25f * rw, bh};
        l.more[i] = {l.play[i].x - 0.015f * rw - 0.06f * rw, by, 0.06f * rw, bh};
        l.restore[i] = {l.more[i].x - 0.02f * rw - 0.18f * rw, by, 0.18f * rw, bh};
    }
    float bw = 0.36f * pw, sideW = 0.26f * pw, by = l.panel.y + 0.86f * ph, bh = 0.082f * ph;
    l.back = {l.panel.x + (pw - bw) / 2.0f, by, bw, bh};
    // The side buttons hang on the centred Back button with a gap of 0.02. Across the panel the
    // three cover 0.04 to 0.3, 0.32 to 0.68 and 0.7 to 0.96.
    l.importButton = {l.back.x - 0.02f * pw - sideW, by, sideW, bh};
    l.openFolder = {l.back.x + bw + 0.02f * pw, by, sideW, bh};
    return l;
}

void refreshWorldSlotSummaries() {
    for (int i = 0; i < SAVE_SLOT_COUNT; ++i) {
        SlotSummary& summary = s_SlotSummaries[i];
        // Cleared first, so nothing from an earlier read of the slot survives when its file is
        // gone or cannot be read.
        summary.info = SlotInfo{};
        summary.filled = getSlotInfo(i, &summary.info) && summary.info.exists;
        // A backup is looked up only for a filled slot, so an empty row offers no restore. The
        // backup record is not cleared and may hold old data whenever this flag is false.
        summary.hasBackup = summary.filled && getSlotBackupInfo(i, &summary.backup);
    }
    s_SlotSummariesRead = true;
}

// A width of zero or less is shown as the standard 512. Seed 1337 with width 0 reads "Seed: 1337
// |  Size: 512格" in English, followed by the time.
void formatSlotDetails(char* out, int outSize, uint32_t seed, int worldWidth, const char* timeText) {
    // The width reads "<n>格" in Chinese and English alike (one format for both); the other
    // languages give the bare number.
    std::snprintf(out, size_t(outSize), tr("%s: %u  |  %s: %d格  |  %s: %s"), tr("Seed"), seed, tr("Size"),
                  worldWidth > 0 ? worldWidth : 512, tr("Saved"), timeText);
}

//-----------------------------------------------------------------------------
// Restore backup: a picker of the generations, then a confirmation, over the list
//-----------------------------------------------------------------------------

RestorePicker g_RestorePicker = {-1, 0, {}, -1};
// Another name for the picker's slot field, not a copy: writing to it opens or closes the picker
// too. It binds to the object defined just above, so the two must stay in this order.
int& g_RestoreConfirmSlot = g_RestorePicker.slot;

// Rows start at 0.2 of the panel's height and step by 0.19, so the third ends at 0.74 and Cancel
// follows at 0.81. A fourth would end at 0.93 and cover the button.
RestorePickerLayout layoutRestorePicker(int width, int height, float scale) {
    RestorePickerLayout l{};
    float W = float(width), H = float(height);
    float pw = std::min(640.0f * scale, 0.92f * W), ph = std::min(330.0f * scale, 0.86f * H);
    l.panel = {(W - pw) / 2.0f, (H - ph) / 2.0f, pw, ph};
    for (int i = 0; i < SLOT_GENERATION_COUNT; ++i)
        l.rows[i] = {l.panel.x + 0.05f * pw, l.panel.y + (0.2f + 0.19f * float(i)) * ph, 0.9f * pw,
                     0.16f * ph};
    l.cancelButton = {l.panel.x + 0.32f * pw, l.panel.y + 0.81f * ph, 0.36f * pw, 0.13f * ph};
    return l;
}

RestoreConfirmLayout layoutRestoreConfirm(int width, int height, float scale) {
    RestoreConfirmLayout l{};
    float W = float(width), H = float(height);
    float pw = std::min(560.0f * scale, 0.9f * W), ph = std::min(250.0f * scale, 0.8f * H);
    l.panel = {(W - pw) / 2.0f, (H - ph) / 2.0f, pw, ph};
    // Both buttons take 0.36 of the width, from 0.1 and from 0.54, which leaves equal margins.
    // They start at 0.7 of the height, below the three text lines that end at 0.59.
    float bw = 0.36f * pw, bh = 0.2f * ph, by = l.panel.y + 0.7f * ph;
    l.restoreButton = {l.panel.x + 0.1f * pw, by, bw, bh};
    l.cancelButton = {l.panel.x + 0.54f * pw, by, bw, bh};
    return l;
}

namespace {

// A text centred in its span, shrunk to fit it and kept inside it.
void drawFittedCentred(const MenuRect& span, float baseline, const char* text, MenuColour c, int size,
                       int bold) {
    beginTextBox(span.x, span.y, span.w, span.h);
    menuCentredText(span, baseline, text, c, fittingTextSize(text, size, bold, span.w - 8, 9), bold);
    endTextBox();
}

// One generation's row: the world's name, then when it was saved and where the player stood.
void drawGenerationRow(const MenuRect& r, const SlotGeneration& g, float s) {
    noteFocusTarget(r.x, r.y, r.w, r.h);
    bool hot = r.contains(g_MenuMouseX, g_MenuMouseY);
    menuFill(r, hot ? MenuColour{0.26f, 0.3f, 0.4f, 1} : MenuColour{0.16f, 0.19f, 0.26f, 0.95f});
    menuFrame(r, {0.95f, 0.78f, 0.3f, 1}, 1.5f);
    // The row is split into halves so that the name and the details shrink separately. A long name
    // does not make the line with the time and position smaller.
    MenuRect top = {r.x + 4 * s, r.y, r.w - 8 * s, r.h / 2.0f};
    MenuRect bottom = {r.x + 4 * s, r.y + r.h / 2.0f, r.w - 8 * s, r.h / 2.0f};
    drawFittedCentred(top, r.y + 0.42f * r.h, slotWorldName(g.info), {1.0f, 0.92f, 0.4f, 1}, 19, 1);
    char text[192];
    std::snprintf(text, sizeof text, tr("Saved %s  |  Position %.0f, %.0f"), slotTimeText(g.info),
                  double(g.info.x), double(g.info.y));
    drawFittedCentred(bottom, r.y + 0.85f * r.h, text, {0.8f, 0.85f, 0.92f, 1}, 16, 0);
}

// The picker's and the question's panel over the dimmed list, whose texts it covers.
void drawRestorePanel(const MenuRect& p) {
    fillRect2D(0, 0, float(g_WindowWidth), float(g_WindowHeight), 0, 0, 0, 0.5f);
    coverDrawnTexts();
    menuFill(p, {0.12f, 0.13f, 0.17f, 0.98f});
    menuFrame(p, {0.95f, 0.78f, 0.3f, 1}, 2.0f);
    beginTextBox(p.x, p.y, p.w, p.h); // its lines stay inside; the caller ends the box
}

void drawRestorePicker(float s) {
    RestorePickerLayout l = layoutRestorePicker(g_WindowWidth, g_WindowHeight, s);
    const MenuRect& p = l.panel;
    drawRestorePanel(p);
    char text[192];
    std::snprintf(text, sizeof text, tr("Choose a backup of slot %d"), g_RestorePicker.slot + 1);
    MenuRect title = {p.x, p.y + 0.03f * p.h, p.w, 0.14f * p.h};
    drawFittedCentred(title, p.y + 0.12f * p.h, text, {1.0f, 0.88f, 0.25f, 1}, 21, 1);
    // Only as many rows as the listing found are drawn, and the click handler stops at the same
    // count. The panel keeps its size however few there are.
    for (int i = 0; i < g_RestorePicker.count; ++i)
        drawGenerationRow(l.rows[i], g_RestorePicker.generations[i], s);
    drawRectButton(l.cancelButton, tr("Cancel"), BACK_LOOK, s);
    endTextBox();
}

void drawRestoreConfirm(float s) {
    // Needs a chosen row of 0 or more. The list's drawing code checks this before calling, because
    // -1 would index in front of the array.
    const SlotGeneration& g = g_RestorePicker.generations[g_RestorePicker.chosen];
    RestoreConfirmLayout l = layoutRestoreConfirm(g_WindowWidth, g_WindowHeight, s);
    const MenuRect& p = l.panel;
    drawRestorePanel(p);
    char text[192];
    std::snprintf(text, sizeof text, tr("Restore the backup of slot %d?"), g_RestorePicker.slot + 1);
    MenuRect line = {p.x + 0.04f * p.w, p.y + 0.08f * p.h, 0.92f * p.w, 0.16f * p.h};
    drawFittedCentred(line, p.y + 0.2f * p.h, text, {1.0f, 0.88f, 0.25f, 1}, 21, 1);
    std::snprintf(text, sizeof text, "%s  (%s: %s)", slotWorldName(g.info), tr("saved"),
                  slotTimeText(g.info));
    // One rectangle serves all three lines and moves down between them, from 0.08 to 0.27 and then
    // 0.43 of the height. Each span is 0.16 high, so none reaches into the next.
    line.y = p.y + 0.27f * p.h;
    drawFittedCentred(line, p.y + 0.38f * p.h, text, {0.85f, 0.9f, 0.95f, 1}, 17, 0);
    line.y = p.y + 0.43f * p.h;
    drawFittedCentred(line, p.y + 0.54f * p.h, tr("The current world is kept as a backup"),
                      {0.7f, 0.75f, 0.82f, 1}, 17, 0);
    drawRectButton(l.restoreButton, tr("Restore"), RESTORE_LOOK, s);
    drawRectButton(l.cancelButton, tr("Cancel"), BACK_LOOK, s);
    endTextBox();
}

// A negative slot means closed. The chosen row is cleared as well, so the next opening starts with
// the list of backups and not with an old question.
void closeRestorePicker() {
    g_RestorePicker.slot = -1;
    g_RestorePicker.chosen = -1;
}

// Opens the picker on the slot's generations that load; with none left, says so.
void openRestorePicker(int slot) {
    g_RestorePicker.count = listSlotGenerations(slot, g_RestorePicker.generations);
    g_RestorePicker.chosen = -1;
    // The slot is stored only when there is something to show, because a slot of 0 or more is what
    // makes the picker visible and lets it take the input.
    g_RestorePicker.slot = g_RestorePicker.count > 0 ? slot : -1;
    if (g_RestorePicker.count == 0) restoreSlotGeneration(slot, 1); // reports what went wrong
}

// While the picker or its question is open it takes every click and key of the list.
void handleRestorePickerClick(int x, int y) {
    // A chosen row means the question is on screen, so its own layout applies and the picker's
    // rows are not tested. The return below keeps one click from answering the question and
    // picking a row as well.
    if (g_RestorePicker.chosen >= 0) {
        RestoreConfirmLayout l = layoutRestoreConfirm(g_WindowWidth, g_WindowHeight, menuUiScale());
        if (l.restoreButton.contains(x, y)) {
            playSound(SOUND_CLICK);
            // Passes the generation's own number and not the row. The list holds only backups that
            // load, so the first row need not be the newest generation. The picker's state is read
            // here before closeRestorePicker clears it.
            restoreSlotGeneration(g_RestorePicker.slot,
                                  g_RestorePicker.generations[g_RestorePicker.chosen].generation);
            closeRestorePicker();
            refreshWorldSlotSummaries();
        } else if (l.cancelButton.contains(x, y) || !l.panel.contains(x, y)) {
            g_RestorePicker.chosen = -1; // back to the list of generations
        }
        return;
    }
    RestorePickerLayout l = layoutRestorePicker(g_WindowWidth, g_WindowHeight, menuUiScale());
    for (int i = 0; i < g_RestorePicker.count; ++i) {
        if (l.rows[i].contains(x, y)) {
            playSound(SOUND_CLICK);
            g_RestorePicker.chosen = i;
            return;
        }
    }
    // Runs only if no row was hit. From the question, clicking outside twice leads back to the
    // list: the first click returns to the picker and the second closes it.
    if (l.cancelButton.contains(x, y) || !l.panel.contains(x, y)) closeRestorePicker();
}

} // namespace

//-----------------------------------------------------------------------------
// Delete with undo: the bar under the rows
//-----------------------------------------------------------------------------

DeleteUndo g_DeleteUndo = {-1, "", 0.0};

UndoBarLayout layoutUndoBar(int width, int height, float scale) {
    // Built from the list's own layout, so the bar moves with the rows and the footer and has no
    // measurements to keep in step.
    WorldsListLayout list = layoutWorldsList(width, height, scale);
    const MenuRect& p = list.panel;
    UndoBarLayout l{};
    float top = list.rows[3].y + list.rows[3].h + 0.008f * p.h;
    // Fills the gap between the last row and the footer, less 0.008 of the panel's height at each
    // end. In a 1280 x 720 window the panel is about 562 high, the gap about 50.5 and the bar
    // about 41.6 pixels.
    l.bar = {list.rows[3].x, top, list.rows[3].w, list.back.y - top - 0.008f * p.h};
    float bw = 0.2f * l.bar.w;
    l.undoButton = {l.bar.x + l.bar.w - bw - 0.02f * l.bar.w, l.bar.y + 0.1f * l.bar.h, bw, 0.8f * l.bar.h};
    return l;
}

namespace {

// Seconds of the performance counter, not the time of day. Only the distance between two readings
// matters, so changing the system clock does not affect the undo period.
double secondsNow() {
    return double(platformPerfCounter()) / double(platformPerfFrequency());
}

bool undoBarShown() {
    // The question also ends the offer: once the time is up, the slot is cleared here. No timer is
    // needed, since both drawing and clicks ask through this function.
    if (g_DeleteUndo.slot >= 0 && secondsNow() >= g_DeleteUndo.until) g_DeleteUndo.slot = -1;
    return g_DeleteUndo.slot >= 0;
}

void drawUndoBar(float s) {
    UndoBarLayout l = layoutUndoBar(g_WindowWidth, g_WindowHeight, s);
    menuFill(l.bar, {0.3f, 0.14f, 0.14f, 0.95f});
    menuFrame(l.bar, {0.9f, 0.4f, 0.35f, 1}, 1.5f);
    char text[192];
    std::snprintf(text, sizeof text, tr("Deleted %s"), g_DeleteUndo.name);
    // The text gets the space left of the button with 8 * s free on both sides, and a long name
    // shrinks within it.
    MenuRect room = {l.bar.x + 8 * s, l.bar.y, l.undoButton.x - l.bar.x - 16 * s, l.bar.h};
    beginTextBox(room.x, room.y, room.w, room.h);
    drawTextUTF8Alpha(room.x, l.bar.y + 0.5f * l.bar.h + 6 * s, text, 1.0f, 0.85f, 0.85f, 1,
                      fittingTextSize(text, 18, 0, room.w, 9), 0);
    endTextBox();
    drawRectButton(l.undoButton, tr("Undo"), RESTORE_LOOK, s);
}

// Del: the world goes to the trash at once, and the bar offers it back for a while.
void deleteWithUndo(int slot) {
    char name[64];
    // Taken before the deletion because the refresh at the end blanks this slot's summary, and the
    // bar needs the name afterwards.
    copyUtf8Truncated(name, sizeof name, slotWorldName(s_SlotSummaries[slot].info));
    if (deleteWorldSlot(slot)) {
        // There is one offer at a time: a second deletion replaces the slot, the name and the
        // deadline of the first. A failed deletion leaves an earlier offer untouched.
        g_DeleteUndo.slot = slot;
        copyUtf8Truncated(g_DeleteUndo.name, sizeof g_DeleteUndo.name, name);
        g_DeleteUndo.until = secondsNow() + UNDO_DELETE_SECONDS;
    }
    refreshWorldSlotSummaries();
}

void undoDelete() {
    playSound(SOUND_CLICK);
    if (undoLastDelete()) {
        char text[160];
        std::snprintf(text, sizeof text, tr("%s is back"), g_DeleteUndo.name);
        pushNotificationEvent(text, 0.35f, 0.95f, 0.45f);
    } else {
        pushNotificationEvent(tr("The world could not be brought back (its slot is in use, or the disk "
                                 "refused); it stays in trash/"),
                              1.0f, 0.4f, 0.4f);
    }
    // The offer ends after one try, whether or not it worked. The name is still intact above,
    // where the message uses it.
    g_DeleteUndo.slot = -1;
    refreshWorldSlotSummaries();
}

} // namespace

void renderWorldsListDialog() {
    const float s = menuUiScale();
    beginUi2D(g_WindowWidth, g_WindowHeight);
    WorldsListLayout l = layoutWorldsList(g_WindowWidth, g_WindowHeight, s);
    const MenuRect& p = l.panel;
    drawDialogPanel(p, {0.1f, 0.12f, 0.16f, 0.95f}, {0.35f, 0.45f, 0.55f, 1}, s);
    beginTextBox(p.x, p.y, p.w, p.h);
    menuCentredText(p, p.y + 0.055f * p.h, tr("Select World"), {1.0f, 0.88f, 0.25f, 1}, 21, 1);
    menuCentredText(p, p.y + 0.095f * p.h, tr("Select a world slot to play or create new world"),
                    {0.7f, 0.8f, 0.9f, 1}, 17, 0);

    // The summaries hold still while the restore picker is open, so the disk is not reread on each
    // frame behind it. The second condition makes sure they have been read at least once.
    if (g_RestorePicker.slot < 0 || !s_SlotSummariesRead) refreshWorldSlotSummaries();
    for (int i = 0; i < SAVE_SLOT_COUNT; ++i) {
        const MenuRect& row = l.rows[i];
        const SlotInfo& info = s_SlotSummaries[i].info;
        char text[256];
        if (s_SlotSummaries[i].filled) {
            menuFill(row, {0.16f, 0.19f, 0.26f, 0.95f});
            menuFrame(row, {0.45f, 0.55f, 0.7f, 1}, 1.5f);
            float x = row.x + 16 * s;
            std::snprintf(text, sizeof text, "%d. %s", i + 1, slotWorldName(info));
            float baseline = row.y + 0.4f * row.h;
            // Name and mode tag share one size, shrunk to the room left of the row's buttons
            // down to a readable 14; a name still too long is cut with an ellipsis, so the tag
            // always shows whole.
            const char* tag = info.gameMode == 0 ? tr("[Survival]") : tr("[Creative]");
            // The text may run up to the leftmost button of the row, which depends on whether
            // there is a backup. At scale 1 in a 1280 wide window the row is about 707 wide, which
            // leaves about 262 pixels with a Restore button and 403 without.
            float room = (s_SlotSummaries[i].hasBackup ? l.restore[i].x : l.more[i].x) - x - 8 * s;
            beginTextBox(row.x, row.y, x + room - row.x, row.h);
            char line[320];
            // This joined line is used only to find a size at which the name and tag fit together.
            // They are drawn separately below because they differ in colour.
            std::snprintf(line, sizeof line, "%s  %s", text, tag);
            int size = fittingTextSize(line, 21, 1, room, 14);
            // The tag's width and the gap before it are set aside first, and the name is cut to
            // what remains. Cutting the joined line would lose the tag first.
            float tagRoom = measureTextWidth(tag, size, 1) + 12 * s;
            char cut[256];
            const char* name = cutToWidth(text, size, 1, room - tagRoom, cut, sizeof cut);
            drawTextUTF8Alpha(x, baseline, name, 1.0f, 0.92f, 0.4f, 1, size, 1);
            // Measured from the name after cutting, so the tag stands right behind the text that
            // is really shown.
            float tagX = x + measureTextWidth(name, size, 1) + 12 * s;
            if (info.gameMode == 0)
                drawTextUTF8Alpha(tagX, baseline, tag, 1.0f, 0.65f, 0.25f, 1, size, 1);
            else
                drawTextUTF8Alpha(tagX, baseline, tag, 0.35f, 0.9f, 1.0f, 1, size, 1);
            // Reuses the buffer that held the numbered name, so this must come after the name is
            // drawn.
            formatSlotDetails(text, sizeof text, info.seed, info.worldWidth, slotTimeText(info));
            // The details shrink to the same room, down to a readable 12, then are cut.
            drawTextFitted(x, row.y + 0.75f * row.h, text, 0.75f, 0.8f, 0.88f, 1, 17, 0, room, 12);
            endTextBox();
            if (s_SlotSummaries[i].hasBackup)
                drawRectButton(l.restore[i], tr("Restore backup"), RESTORE_LOOK, s);
            // This button and the two below are drawn on filled rows only. The click handler tests
            // the filled flag too, so their places do nothing on an empty row.
            drawRectButton(l.more[i], "⋯", BACK_LOOK, s);
            drawRectButton(l.play[i], tr("Play"), PLAY_LOOK, s);
            drawRectButton(l.del[i], tr("Del"), DEL_LOOK, s);
        } else {
            menuFill(row, {0.11f, 0.13f, 0.17f, 0.85f});
            menuFrame(row, {0.25f, 0.3f, 0.38f, 1}, 1.0f);
            std::snprintf(text, sizeof text, tr("[ Empty Slot %d ]"), i + 1);
            beginTextBox(row.x, row.y, l.create[i].x - row.x, row.h);
            drawTextFitted(row.x + 24 * s, row.y + row.h / 2.0f + 5 * s, text, 0.65f, 0.7f, 0.78f, 1, 21, 1,
                           l.create[i].x - row.x - 32 * s);
            endTextBox();
            drawRectButton(l.create[i], tr("+ Create World"), CREATE_LOOK, s);
        }
    }
    drawRectButton(l.back, tr("Back to Menu"), BACK_LOOK, s);
    drawRectButton(l.importButton, tr("Import…"), CREATE_LOOK, s);
    drawRectButton(l.openFolder, tr("Open Folder"), BACK_LOOK, s);
    endTextBox();
    // Drawn after the list and before the popups, so an open picker or actions panel dims and
    // covers the bar along with the rows.
    if (undoBarShown()) drawUndoBar(s);
    if (g_RestorePicker.slot >= 0) {
        if (g_RestorePicker.chosen >= 0)
            drawRestoreConfirm(s);
        else
            drawRestorePicker(s);
    }
    if (worldManageView() != MANAGE_CLOSED) renderWorldManage(s);
    keepBannerClearOf(p.x, p.y, p.w, p.h, 0.12f * p.h); // below "Select World" and its line
    renderNotificationBanner(); // the loader's and the deletion's messages belong here
    endUi2D();
}

static void playSlot(int slot) {
    // The active slot moves only with a world that really loaded: a failed load must not
    // leave the world in memory pointed at another slot, where the next save would land.
    int previous = g_ActiveSaveSlot;
    // Set ahead of the load and put back below if the load fails. In that case the screen does not
    // change either, and the player stays in the list.
    g_ActiveSaveSlot = slot;
    if (loadWorldSlot(slot, getLegacyWorldName())) {
        changeMenuScreen(STATE_PLAYING);
        return;
    }
    g_ActiveSaveSlot = previous;
    refreshWorldSlotSummaries(); // the file may have gone: the row says so now
}

static void handleWorldsListClick(int x, int y) {
    // What lies on top gets the click first: the picker, then the popup, then the undo button and
    // the rows. Each of the first two returns even if it did nothing with the click, so nothing
    // underneath reacts.
    if (g_RestorePicker.slot >= 0) {
        handleRestorePickerClick(x, y);
        return;
    }
    if (worldManageView() != MANAGE_CLOSED) {
        handleWorldManageClick(x, y);
        return;
    }
    WorldsListLayout l = layoutWorldsList(g_WindowWidth, g_WindowHeight, menuUiScale());
    if (!s_SlotSummariesRead) refreshWorldSlotSummaries(); // nothing drawn yet
    if (undoBarShown() &&
        layoutUndoBar(g_WindowWidth, g_WindowHeight, menuUiScale()).undoButton.contains(x, y)) {
        undoDelete();
        return;
    }
    for (int i = 0; i < SAVE_SLOT_COUNT; ++i) {
        bool filled = s_SlotSummaries[i].filled;
        // The same conditions as in the drawing code. Without them the rectangles of a filled row
        // and of the Create button, which overlap, would answer for each other.
        if (filled && s_SlotSummaries[i].hasBackup && l.restore[i].contains(x, y)) {
            playSound(SOUND_CLICK);
            openRestorePicker(i);
            return;
        }
        if (filled && l.more[i].contains(x, y)) {
            playSound(SOUND_CLICK);
            openWorldActions(i);
            return;
        }
        if (filled && l.play[i].contains(x, y)) {
            playSound(SOUND_CLICK);
            playSlot(i);
            return;
        }
        if (filled && l.del[i].contains(x, y)) {
            // Deletes without asking first, because the undo bar takes the place of a question.
            deleteWithUndo(i);
            return;
        }
        if (!filled && l.create[i].contains(x, y)) {
            playSound(SOUND_CLICK);
            g_SelectedSaveSlot = i;
            // Each visit to the dialog begins with a new random seed. The call below then empties
            // the seed's words and any open field, so old typing cannot replace this seed. The
            // name, mode and size are not touched here.
            g_CreateWorldSeed = drawNewSeed();
            resetCreateWorldSeedText();
            changeMenuScreen(STATE_CREATE_WORLD);
            return;
        }
    }
    if (l.back.contains(x, y)) {
        playSound(SOUND_CLICK);
        changeMenuScreen(STATE_MAIN_MENU);
    } else if (l.importButton.contains(x, y)) {
        playSound(SOUND_CLICK);
        openWorldImport();
    } else if (l.openFolder.contains(x, y)) {
        playSound(SOUND_CLICK);
        // Shows the saves folder, unlike the button of the same label in the import view, which
        // shows the exports.
        showFolderOrSayWhere(getSaveDirectory());
    }
}

// The two dialogs take every pointer and key message while shown: they track the pointer,
// hand clicks to their own handler, and go back one screen on Escape.
static bool routeDialogInput(uint32_t message, uintptr_t wParam, intptr_t lParam, void (*click)(int x, int y),
                             int escapeTarget) {
    switch (message) {
        case WM_MOUSEMOVE:
            g_MenuMouseX = mouseX(lParam);
            g_MenuMouseY = mouseY(lParam);
            return true;
        case WM_LBUTTONDOWN:
            // The pointer is updated before the click is handled, so highlights match the place of
            // the click even if no move message came first.
            g_MenuMouseX = mouseX(lParam);
            g_MenuMouseY = mouseY(lParam);
            click(g_MenuMouseX, g_MenuMouseY);
            return true;
        case WM_KEYDOWN:
            // Other keys do nothing but still count as consumed, so they do not act elsewhere
            // while a dialog is shown. Characters are not taken here; the typing handlers must
            // claim them earlier.
            if (wParam == VK_ESCAPE) changeMenuScreen(escapeTarget);
            return true;
        case WM_KEYUP: return true;
        default: return false;
    }
}

bool handleWorldsListInput(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Comes first so that typing and Escape reach the popup. When it declines a message, such as a
    // click or a pointer move, the message goes on to the shared routing.
    if (worldManageView() != MANAGE_CLOSED && handleWorldManageKeys(message, wParam)) return true;
    if (g_RestorePicker.slot >= 0 && message == WM_KEYDOWN && wParam == VK_ESCAPE) {
        // Escape goes back one step: from the question to the picker, from the picker to the list.
        if (g_RestorePicker.chosen >= 0)
            g_RestorePicker.chosen = -1;
        else
            closeRestorePicker();
        return true;
    }
    return routeDialogInput(message, wParam, lParam, handleWorldsListClick, STATE_MAIN_MENU);
}

//-----------------------------------------------------------------------------
// Create world
//-----------------------------------------------------------------------------

CreateWorldLayout layoutCreateWorld(int width, int height) {
    CreateWorldLayout l{};
    float W = float(width), H = float(height);
    // At least 520 x 480 pixels where the window allows it, and no more than 0.92 of it. A 1280 x
    // 720 window gives about 614 x 533.
    float pw = std::min(std::max(520.0f, 0.48f * W), 0.92f * W);
    float ph = std::min(std::max(480.0f, 0.74f * H), 0.92f * H);
    float px = (W - pw) / 2.0f, py = (H - ph) / 2.0f;
    l.panel = {px, py, pw, ph};
    // Takes a row's top as a fraction of the panel's height. With tops 0.13 apart and rows 0.095
    // high, the last ends at 0.655, well above the buttons at 0.78.
    auto row = [&](float top) { return MenuRect{px + 0.08f * pw, py + top * ph, 0.84f * pw, 0.095f * ph}; };
    l.name = row(0.17f);
    l.mode = row(0.3f);
    l.size = row(0.43f);
    l.seed = row(0.56f);
    l.createButton = {px + 0.08f * pw, py + 0.78f * ph, 0.48f * pw, 0.095f * ph};
    l.cancelButton = {px + 0.6f * pw, py + 0.78f * ph, 0.32f * pw, 0.095f * ph};
    return l;
}

namespace {

// An option row: fill, outline of the given width, and its text left-aligned inside.
// A row of the dialog, its text inside it: at the largest size up to 21 that fits, never
// below a readable 14, and past that cut with an ellipsis (a long translation, a long name).
void drawOptionRow(const MenuRect& r, const char* text, MenuColour outline, float lineWidth, float scale) {
    noteFocusTarget(r.x, r.y, r.w, r.h);
    menuFill(r, {0.16f, 0.19f, 0.25f, 0.95f});
    menuFrame(r, outline, lineWidth);
    beginTextBox(r.x, r.y, r.w, r.h);
    // The text starts 18 * scale inside the row, and its width is cut by 28 * scale in all, which
    // leaves a right margin of 10 * scale.
    drawTextFitted(r.x + 18 * scale, r.y + r.h / 2.0f + 7 * scale, text, 1.0f, 1.0f, 1.0f, 1, 21, 1,
                   r.w - 28 * scale, 14);
    endTextBox();
}

const char* modeRowText(int mode) {
    return mode ? tr("Game Mode: [Creative Mode] [Click to Toggle]")
                : tr("Game Mode: [Survival Mode] [Click to Toggle]");
}

const char* sizeRowText(int size) {
    switch (size) {
        case 0: return tr("World Size: [Small 256] [Click to Toggle]");
        case 2: return tr("World Size: [Large 1024] [Click to Toggle]");
        default: return tr("World Size: [Standard 512] [Click to Toggle]");
    }
}

// The mode and size rows wear the colour of their choice.
const MenuColour MODE_OUTLINE[2] = {{1.0f, 0.65f, 0.25f, 1}, {0.35f, 0.9f, 1.0f, 1}};
// Indexed directly by the size choice. The caller limits it to 0 to 2 first, and the mode index
// above is likewise reduced to 0 or 1.
const MenuColour SIZE_OUTLINE[3] = {{0.55f, 0.9f, 0.5f, 1}, {0.4f, 0.75f, 1.0f, 1}, {0.85f, 0.55f, 1.0f, 1}};

} // namespace

//-----------------------------------------------------------------------------
// Typed name and seed: a click on either row does what it always did (next preset, new
// random seed) and opens that row for typing, showing the new value; typing replaces it,
// Enter or a click anywhere else ends the typing, Escape drops it.
//-----------------------------------------------------------------------------

char g_CreateWorldTypedName[64];
// The words behind a seed that was typed as text, kept for display only. Empty means that the
// number alone says everything.
char g_CreateWorldSeedText[64];

namespace {

// At most one of the two is open, since a click commits both before it opens either. The typing
// code relies on this when it picks the field that gets the characters.
TextField s_NameField, s_SeedField;

// Takes what was typed: a name that is not only spaces, or the seed the text stands for.
void commitTypedFields() {
    if (s_NameField.active) {
        s_NameField.active = 0;
        // Skips the leading spaces and checks whether the text ends there, which is true for an
        // empty text as well. A blank name is stored as empty, so creationName falls back to the
        // preset.
        bool blank = s_NameField.text[strspn(s_NameField.text, " ")] == 0;
        // A field that was opened but not typed into stores nothing. The preset then stays a
        // preset and is still translated when it is used, instead of freezing as typed text.
        if (!s_NameField.untouched)
            copyUtf8Truncated(g_CreateWorldTypedName, sizeof g_CreateWorldTypedName,
                              blank ? "" : s_NameField.text);
    }
    if (s_SeedField.active) {
        s_SeedField.active = 0;
        uint32_t seed;
        // Untouched text, or text that gives no seed, leaves in place the random number drawn when
        // the row was clicked.
        if (!s_SeedField.untouched && seedFromText(s_SeedField.text, &seed)) {
            g_CreateWorldSeed = int32_t(seed);
            // A number is shown as the number; other text keeps its words beside the seed.
            bool digits = std::to_string(seed) == s_SeedField.text;
            // "42" with seed 42 equals its own decimal form, so no words are kept. "042" does not,
            // because the decimal form has no leading zero, and it stays visible beside the seed.
            copyUtf8Truncated(g_CreateWorldSeedText, sizeof g_CreateWorldSeedText,
                              digits ? "" : s_SeedField.text);
        }
    }
}

// Drops the typing without taking it over, unlike commitTypedFields. The name or seed that the
// opening click chose stays in force.
void closeTypedFields() {
    s_NameField.active = s_SeedField.active = 0;
}

// The row on screen and the world's creation both ask here, so the world gets the name that was
// shown.
const char* creationName() {
    return g_CreateWorldTypedName[0] ? g_CreateWorldTypedName : presetName(g_CreateWorldNameIdx);
}

// The name row's and the seed row's text: the field with its caret while typing.
void formatNameRow(char* out, size_t size) {
    if (s_NameField.active)
        std::snprintf(out, size, "%s: %s| [%s]", tr("World Name"), s_NameField.text,
                      tr("Type a name, Enter to finish"));
    else
        std::snprintf(out, size, "%s: %s [%s]", tr("World Name"), creationName(), tr("Click to Cycle"));
}

void formatSeedRow(char* out, size_t size) {
    // There are three forms: the field with its caret, the number followed by the words it came
    // from, or the number alone.
    if (s_SeedField.active)
        std::snprintf(out, size, "%s: %s| [%s]", tr("World Seed"), s_SeedField.text,
                      tr("Type a number or any text"));
    else if (g_CreateWorldSeedText[0])
        std::snprintf(out, size, "%s: %u (\"%s\") [%s]", tr("World Seed"), uint32_t(g_CreateWorldSeed),
                      g_CreateWorldSeedText, tr("Click to Randomize"));
    else
        std::snprintf(out, size, "%s: %u [%s]", tr("World Seed"), uint32_t(g_CreateWorldSeed),
                      tr("Click to Randomize"));
}

// The name and seed rows: a thin outline, and a long typed name stays inside the row.
void drawFittedOptionRow(const MenuRect& r, const char* text, MenuColour outline, float scale) {
    drawOptionRow(r, text, outline, 1.5f, scale);
}

} // namespace

void resetCreateWorldSeedText() {
    // The seed itself is not changed. A caller that wants a new one sets it separately.
    g_CreateWorldSeedText[0] = 0;
    closeTypedFields();
}

bool createWorldFieldActive() {
    return s_NameField.active || s_SeedField.active;
}

void renderCreateWorldDialog() {
    const float s = menuUiScale();
    beginUi2D(g_WindowWidth, g_WindowHeight);
    CreateWorldLayout l = layoutCreateWorld(g_WindowWidth, g_WindowHeight);
    const MenuRect& p = l.panel;
    drawDialogPanel(p, {0.12f, 0.14f, 0.18f, 0.96f}, {0.35f, 0.45f, 0.58f, 1}, s);
    beginTextBox(p.x, p.y, p.w, p.h);
    menuCentredText(p, p.y + 0.065f * p.h, tr("Create New World"), {1.0f, 0.88f, 0.25f, 1}, 21, 1);
    menuCentredText(p, p.y + 0.115f * p.h, tr("Configure world name, game mode, and initial seed"),
                    {0.7f, 0.8f, 0.9f, 1}, 17, 0);

    char text[192];
    const MenuColour plainOutline = {0.45f, 0.55f, 0.65f, 1};
    const MenuColour typingOutline = {1.0f, 0.85f, 0.35f, 1};
    formatNameRow(text, sizeof text);
    drawFittedOptionRow(l.name, text, s_NameField.active ? typingOutline : plainOutline, s);
    int mode = g_CreateWorldMode ? 1 : 0;
    // An index out of range is shown as the standard size, because the outline table has just
    // three entries.
    int size = (g_CreateWorldSizeIdx >= 0 && g_CreateWorldSizeIdx < 3) ? g_CreateWorldSizeIdx : 1;
    drawOptionRow(l.mode, modeRowText(mode), MODE_OUTLINE[mode], 2.0f, s);
    drawOptionRow(l.size, sizeRowText(size), SIZE_OUTLINE[size], 2.0f, s);
    formatSeedRow(text, sizeof text);
    drawFittedOptionRow(l.seed, text, s_SeedField.active ? typingOutline : plainOutline, s);

    static const RectButtonLook createLook = {
        {0.16f, 0.36f, 0.2f, 1}, {0.22f, 0.5f, 0.26f, 1}, {0.4f, 0.9f, 0.45f, 1}, {1, 1, 1, 1}};
    static const RectButtonLook cancelLook = {
        {0.2f, 0.14f, 0.14f, 1}, {0.34f, 0.18f, 0.18f, 1}, {0.85f, 0.4f, 0.35f, 1}, {1.0f, 0.9f, 0.9f, 1}};
    drawRectButton(l.createButton, tr("✔ Create & Play"), createLook, s);
    drawRectButton(l.cancelButton, tr("Cancel"), cancelLook, s);
    endTextBox();
    keepBannerClearOf(p.x, p.y, p.w, p.h, 0.14f * p.h);
    renderNotificationBanner();
    endUi2D();
}

static void createWorldAndPlay() {
    // The name is the typed one, else the preset of the language shown at the moment of creation.
    startNewWorld(g_SelectedSaveSlot, creationName(), g_CreateWorldMode ? 1 : 0, uint32_t(g_CreateWorldSeed),
                  g_CreateWorldSizeIdx);
    g_ActiveSaveSlot = g_SelectedSaveSlot;
    changeMenuScreen(STATE_PLAYING);
}

static void handleCreateWorldClick(int x, int y) {
    CreateWorldLayout l = layoutCreateWorld(g_WindowWidth, g_WindowHeight);
    // Must run before the branches: they may clear or reopen the fields, and the Create button
    // uses the values stored here. Without it, a name still being typed would be missing from the
    // new world.
    commitTypedFields(); // a click anywhere ends the typing, keeping what was typed
    bool row = true;
    if (l.name.contains(x, y)) {
        // Steps from the sixth preset back to the first. A name typed before is cleared on the
        // next line, since it would otherwise hide the preset.
        g_CreateWorldNameIdx = (g_CreateWorldNameIdx + 1) % 6;
        g_CreateWorldTypedName[0] = 0;
        // The limit of 63 bytes leaves room for the terminating zero in the 64-byte buffer that
        // receives the name.
        openTextField(&s_NameField, presetName(g_CreateWorldNameIdx), int(sizeof g_CreateWorldTypedName) - 1);
    } else if (l.mode.contains(x, y)) {
        // Reduces the old value to 0 or 1 first, so any other nonzero value also toggles cleanly
        // to 0.
        g_CreateWorldMode = 1 - (g_CreateWorldMode ? 1 : 0);
    } else if (l.size.contains(x, y)) {
        g_CreateWorldSizeIdx = (g_CreateWorldSizeIdx + 1) % 3;
    } else if (l.seed.contains(x, y)) {
        g_CreateWorldSeed = drawNewSeed();
        g_CreateWorldSeedText[0] = 0;
        // The field opens with the number just drawn, written unsigned as the row shows it.
        // Leaving it untouched keeps that number.
        openTextField(&s_SeedField, std::to_string(uint32_t(g_CreateWorldSeed)).c_str(),
                      int(sizeof g_CreateWorldSeedText) - 1);
    } else {
        row = false;
    }
    // The four rows share one click sound. The buttons are tested only when no row was hit, and
    // Create has a sound of its own.
    if (row) {
        playSound(SOUND_CLICK);
    } else if (l.createButton.contains(x, y)) {
        playSound(SOUND_SUCCESS);
        createWorldAndPlay();
    } else if (l.cancelButton.contains(x, y)) {
        playSound(SOUND_CLICK);
        changeMenuScreen(STATE_WORLDS_LIST);
    }
}

// Keys and characters while a row is open for typing.
static bool handleTypingInput(uint32_t message, uintptr_t wParam) {
    // Called only while a field is open, so if it is not the name it must be the seed.
    TextField* field = s_NameField.active ? &s_NameField : &s_SeedField;
    if (message == WM_CHAR) {
        if (wParam == VK_RETURN)
            commitTypedFields();
        else
            typeIntoTextField(field, uint32_t(wParam));
        return true;
    }
    // Escape closes the field but not the dialog, because the message counts as consumed. Only a
    // second press reaches routeDialogInput and goes back to the worlds list.
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE) closeTypedFields(); // drops the typing only
    return message == WM_KEYDOWN || message == WM_KEYUP;
}

bool handleCreateWorldInput(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Clicks and pointer moves are declined by the typing handler and go on to the shared routing,
    // where a click commits the open field.
    if (createWorldFieldActive() && handleTypingInput(message, wParam)) return true;
    return routeDialogInput(message, wParam, lParam, handleCreateWorldClick, STATE_WORLDS_LIST);
}
