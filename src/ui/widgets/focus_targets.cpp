// focus_targets.cpp — the clickable rectangles of the last drawn frame, for the D-pad.
#include "ui/widgets/focus_targets.h"

#include <cmath>

namespace {

struct FocusRect {
    float x, y, w, h;
};

// Filled while a frame is drawn, read between frames (when the messages are handled): it
// always holds what is on the screen.
FocusRect s_Targets[MAX_FOCUS_TARGETS];
int s_Count;

} // namespace

void beginFocusTargets() {
    s_Count = 0;
}

void noteFocusTarget(float x, float y, float w, float h) {
    if (s_Count < MAX_FOCUS_TARGETS && w > 0 && h > 0) s_Targets[s_Count++] = {x, y, w, h};
}

int focusTargetCount() {
    return s_Count;
}

bool findFocusTarget(float fromX, float fromY, int dx, int dy, float* outX, float* outY) {
    float best = 0.0f;
    bool found = false;
    for (int i = 0; i < s_Count; ++i) {
        const FocusRect& r = s_Targets[i];
        float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
        float along = (cx - fromX) * float(dx) + (cy - fromY) * float(dy);
        float across = std::fabs((cx - fromX) * float(dy) + (cy - fromY) * float(dx));
        if (along < 4.0f) continue; // behind, or the target the pointer is on
        float score = along + 2.0f * across;
        if (!found || score < best) {
            best = score;
            found = true;
            *outX = cx;
            *outY = cy;
        }
    }
    return found;
}
