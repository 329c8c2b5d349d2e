// achievement_toast.h — the toast of the last achievement (its chat line is ui/hud/chat.h; the
// toast's clock and the unlock itself are items/achievements.h).
#pragma once

// The toast's width: 380 pixels (times the text scale), or what its longest line needs (at
// most the window less 15 pixels a side).
float achievementToastWidth(int id, int windowWidth);
// Draws the toast at the top centre of a window `windowWidth` wide (2D projection current);
// its offsets are those of a 720-pixel window, grown with the text scale.
void renderAchievementToast(int windowWidth);
// The same beside a column of panels in the top-right corner (the chat and the quest panel)
// whose left edge is columnLeft and bottom columnBottom: the toast moves left to keep clear
// of it, and when it cannot fit beside it, it sits below it instead.
void renderAchievementToastBeside(int windowWidth, float columnLeft, float columnBottom);
// Top-left corner of the toast of this width for that column.
void placeAchievementToast(int windowWidth, float width, float columnLeft, float columnBottom, float* x,
                           float* y);
