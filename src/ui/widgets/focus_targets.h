// focus_targets.h — what a controller's D-pad can move between: every button, row and slot a
// screen drew in its last frame, noted by the drawing helpers themselves.
#pragma once

constexpr int MAX_FOCUS_TARGETS = 192;

// A new frame is being drawn: the list starts empty and fills as the frame draws.
void beginFocusTargets();
// Notes a clickable rectangle of the frame being drawn (window pixels, top-left origin).
void noteFocusTarget(float x, float y, float w, float h);
// Targets of the frame last drawn.
int focusTargetCount();
// The target next to (fromX, fromY) in direction (dx, dy), one of the four axis directions:
// the nearest whose centre lies that way, straight lines preferred. Its centre in *outX,
// *outY; false when nothing lies that way.
bool findFocusTarget(float fromX, float fromY, int dx, int dy, float* outX, float* outY);
