// window_mode.cpp — switching between the window and borderless fullscreen (F11 and the
// settings dialog), with the banner that says which one is on.
#include "ui/menus/window_mode.h"

#include "audio/sound_engine.h"
#include "core/app_state.h"
#include "core/events.h"
#include "core/key_bindings.h"
#include "core/sound_ids.h"
#include "locale/language.h"
#include "platform/platform.h"
#include "text/text.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

void applyClientSize(int width, int height) {
    if (width <= 0 || height <= 0) return; // minimised: keep the last real size
    g_WindowWidth = width;
    g_WindowHeight = height;
    s_ActiveWindowW = width;
    s_ActiveWindowH = height;
    glViewport(0, 0, width, height);
    updateUiScale();
}

namespace {
// The banner of a switch, naming the key bound to fullscreen where the line names F11.
void sayWindowMode(const char* line, float r, float g, float b) {
    const char* key = keyName(g_BoundKeys[ACTION_FULLSCREEN]);
    const char* at = std::strstr(line, "F11");
    char said[160];
    if (key && at)
        std::snprintf(said, sizeof said, "%.*s%s%s", int(at - line), line, key, at + 3);
    else
        std::snprintf(said, sizeof said, "%s", line);
    pushNotificationEvent(said, r, g, b);
}
} // namespace

void toggleFullscreen() {
    if (g_IsFullscreen) {
        platformSetBorderlessFullscreen(false);
        g_IsFullscreen = 0;
        g_ResPresetIndex = 0;
        sayWindowMode(tr("Switched to: Windowed Mode [Press F11 for Fullscreen]"), 0.35f, 0.95f, 0.45f);
    } else {
        // Entering does nothing when the monitor cannot be read.
        if (!platformSetBorderlessFullscreen(true)) return;
        g_IsFullscreen = 1;
        g_ResPresetIndex = 3;
        sayWindowMode(tr("Switched to: Fullscreen [Press F11 to Restore]"), 0.35f, 0.9f, 1.0f);
    }
    playSound(SOUND_CLICK);
    int width = 0, height = 0;
    platformGetClientSize(&width, &height);
    applyClientSize(width, height);
}
