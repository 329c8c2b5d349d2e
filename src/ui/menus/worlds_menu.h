// worlds_menu.h — the worlds list (state 4) with the four slot summaries, and the
// create-world dialog (state 5) that makes a new world in an empty slot.
#pragma once

#include <cstdint>

#include "persistence/save_slots.h" // SlotGeneration
#include "ui/menus/main_menu.h"     // MenuRect

extern int g_SelectedSaveSlot;          // the slot the create-world dialog writes
extern int g_CreateWorldNameIdx;        // 0..5, the name preset
extern int g_CreateWorldSizeIdx;        // 0 small 256, 1 standard 512, 2 large 1024
extern int32_t g_CreateWorldSeed;       // 1337 at start; drawn anew when the dialog opens
extern char g_CreateWorldTypedName[64]; // a typed world name ("" = the preset's)
extern char g_CreateWorldSeedText[64];  // the text a typed seed came from ("" = a number)
extern const char* const g_WorldNamePresets_EN[6];

// Where everything of the worlds list lies in a W x H window at UI scale s.
struct WorldsListLayout {
    MenuRect panel;
    MenuRect rows[4];
    MenuRect play[4], del[4]; // a filled slot's buttons
    MenuRect create[4];       // an empty slot's button
    MenuRect restore[4];      // a slot with a backup: "Restore backup", left of "⋯"
    MenuRect more[4];         // a filled slot's "⋯": its copy, rename and export
    MenuRect back;
    MenuRect importButton, openFolder; // beside Back
};
WorldsListLayout layoutWorldsList(int width, int height, float scale);

// Where everything of the create-world dialog lies.
struct CreateWorldLayout {
    MenuRect panel;
    MenuRect name, mode, size, seed;
    MenuRect createButton, cancelButton;
};
CreateWorldLayout layoutCreateWorld(int width, int height);

// The second summary line of a filled slot: seed, width with 格 in both languages, save time.
void formatSlotDetails(char* out, int outSize, uint32_t seed, int worldWidth, const char* timeText);

// Reads the four slot summaries the list draws from (on opening the list, on each click in
// it and after a delete; the frames in between draw what was read).
void refreshWorldSlotSummaries();
void renderWorldsListDialog();
// Input of state 4; true when the message was consumed.
bool handleWorldsListInput(uint32_t message, uintptr_t wParam, intptr_t lParam);
// "Restore backup": a picker of the slot's generations that load (save time, play position,
// world name), then a question before anything changes. The slot it is about, -1 while
// closed; chosen is the picked row while the question is up, -1 while picking.
struct RestorePicker {
    int slot;
    int count;
    SlotGeneration generations[SLOT_GENERATION_COUNT];
    int chosen;
};
extern RestorePicker g_RestorePicker;
extern int& g_RestoreConfirmSlot; // g_RestorePicker.slot
struct RestorePickerLayout {
    MenuRect panel, rows[SLOT_GENERATION_COUNT], cancelButton;
};
RestorePickerLayout layoutRestorePicker(int width, int height, float scale);
struct RestoreConfirmLayout {
    MenuRect panel, restoreButton, cancelButton;
};
RestoreConfirmLayout layoutRestoreConfirm(int width, int height, float scale);
// A deleted world's "Deleted ‹name› — Undo" bar, shown for UNDO_DELETE_SECONDS after Del.
constexpr double UNDO_DELETE_SECONDS = 10.0;
struct DeleteUndo {
    int slot; // -1: no bar
    char name[64];
    double until; // the moment (seconds of the performance counter) the bar goes
};
extern DeleteUndo g_DeleteUndo;
struct UndoBarLayout {
    MenuRect bar, undoButton;
};
UndoBarLayout layoutUndoBar(int width, int height, float scale);
void renderCreateWorldDialog();
// Whether the name or the seed row is open for typing.
bool createWorldFieldActive();
// Forgets a typed seed's text and closes the typing (the dialog opens with a new seed).
void resetCreateWorldSeedText();
// Input of state 5 (the router hands it every message there); true when consumed.
bool handleCreateWorldInput(uint32_t message, uintptr_t wParam, intptr_t lParam);

// World management over the list: a filled slot's "⋯" opens its actions (copy into a free
// slot, rename, export as an archive), "Import…" lists the archives in Exports/ of the data
// folder, "Open folder" shows the saves folder in the desktop's file manager.
enum WorldManageView : int { MANAGE_CLOSED, MANAGE_ACTIONS, MANAGE_RENAME, MANAGE_IMPORT };
constexpr int MANAGE_ACTION_COUNT = 4; // copy, rename, export, cancel
constexpr int MANAGE_IMPORT_ROWS = 6;  // archives the picker shows
struct WorldManageLayout {
    MenuRect panel;
    MenuRect actions[MANAGE_ACTION_COUNT]; // MANAGE_ACTIONS
    MenuRect field, confirm;               // MANAGE_RENAME
    MenuRect archives[MANAGE_IMPORT_ROWS]; // MANAGE_IMPORT
    MenuRect openFolder, cancel;           // MANAGE_IMPORT and MANAGE_RENAME (cancel)
};
WorldManageLayout layoutWorldManage(int width, int height, float scale);
int worldManageView();
void openWorldActions(int slot);
void openWorldImport();
void closeWorldManage();
