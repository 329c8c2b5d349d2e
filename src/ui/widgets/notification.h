// notification.h — the one timed banner: every action the player must learn about pushes
// EVENT_NOTIFICATION, and the frame's event drain shows it here (so the newest pushed wins);
// counted down by the play frame, drawn by the HUD. A new message replaces the old at once.
#pragma once

extern char g_NotificationText[128]; // at most 127 bytes of UTF-8 and a terminator
extern float g_NotificationTimer;    // seconds left; shown while above 0
extern float g_NotificationR, g_NotificationG, g_NotificationB;

constexpr float NOTIFICATION_SECONDS = 3.5f;

// Shows text (cut to 127 bytes at a character boundary) for 3.5 s in colour (r, g, b).
void showNotification(const char* text, float r, float g, float b);
// Runs the banner's timer down by dt seconds.
void updateNotification(float dt);
