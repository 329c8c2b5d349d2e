// notification.cpp — the banner's state.
#include "ui/widgets/notification.h"

#include "core/utf8.h"

// One banner lives in these globals: each new message overwrites text, time and colour together,
// so nothing queues.
char g_NotificationText[128];
float g_NotificationTimer;
float g_NotificationR, g_NotificationG, g_NotificationB;

void showNotification(const char* text, float r, float g, float b) {
    copyUtf8Truncated(g_NotificationText, sizeof g_NotificationText, text);
    g_NotificationTimer = NOTIFICATION_SECONDS;
    g_NotificationR = r;
    g_NotificationG = g;
    g_NotificationB = b;
}

void updateNotification(float dt) {
    // The last step may leave it slightly negative, which counts as expired.
    if (g_NotificationTimer > 0.0f) g_NotificationTimer -= dt;
}
