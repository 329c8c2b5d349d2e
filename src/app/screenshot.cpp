// screenshot.cpp — F2 screenshots: GL readback on the main thread (one copy), the row
// order, PNG encoding and the disk on the platform's background writer, the outcome as a
// banner.
#include "app/screenshot.h"

#include "core/events.h"
#include "core/utf8.h"
#include "platform/platform.h"
#include "locale/event_text.h"
#include "locale/language.h"
#include "ui/widgets/notification.h"

#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

bool s_Requested;
bool s_Writing; // a picture is with the background writer: its pixels and path stay put
// The pixels handed to the writer. Grown when the window grows, never per frame.
std::vector<uint8_t> s_Pixels;
char s_Path[320];
char s_Name[64];
std::time_t s_LastStamp = -1;
int s_SameSecond;

// The next free name of this second: a picture never replaces another.
void chooseName(std::time_t stamp) {
    s_SameSecond = stamp == s_LastStamp ? s_SameSecond + 1 : 1;
    s_LastStamp = stamp;
    for (;; ++s_SameSecond) {
        formatScreenshotName(s_Name, sizeof s_Name, stamp, s_SameSecond);
        std::snprintf(s_Path, sizeof s_Path, "%s/%s", SCREENSHOT_FOLDER, s_Name);
        std::error_code error;
        if (!std::filesystem::exists(s_Path, error)) return;
    }
}

// The banner names the folder and the file, or why nothing was written.
void reportWrite(bool ok) {
    s_Writing = false;
    char text[192];
    if (!ok) {
        std::snprintf(text, sizeof text, tr("Screenshot failed: %s (%s)"), s_Path,
                      failureReasonText(platformPngWriteError()));
        pushNotificationEvent(text, 1.0f, 0.35f, 0.35f);
        return;
    }
    std::snprintf(text, sizeof text, tr("Screenshot saved: %s"), s_Path);
    pushNotificationEvent(text, 0.4f, 0.85f, 1.0f);
}

} // namespace

void formatScreenshotName(char* out, size_t outSize, std::time_t stamp, int sameSecond) {
    std::tm local{};
    char base[40] = "0000-00-00_00-00-00";
    if (platformLocalTime(stamp, &local)) std::strftime(base, sizeof base, "%Y-%m-%d_%H-%M-%S", &local);
    if (sameSecond > 1)
        std::snprintf(out, outSize, "%s_%d.png", base, sameSecond);
    else
        std::snprintf(out, outSize, "%s.png", base);
}

void requestScreenshot() {
    s_Requested = true;
}

bool screenshotPending() {
    return s_Requested;
}

const char* lastScreenshotName() {
    return s_Name;
}

void captureScreenshotIfRequested(int width, int height) {
    if (!s_Requested || width <= 0 || height <= 0) return;
    s_Requested = false;
    if (s_Writing) { // one picture at a time: the one before must be on the disk first
        bool ok;
        platformWaitPngWrite(&ok);
        reportWrite(ok);
    }
    std::error_code error;
    std::filesystem::create_directories(SCREENSHOT_FOLDER, error);
    size_t bytes = size_t(width) * size_t(height) * 4;
    if (s_Pixels.size() < bytes) s_Pixels.resize(bytes);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, s_Pixels.data());
    chooseName(std::time(nullptr));
    // The writer turns GL's bottom-up rows around and makes the picture opaque (whatever alpha
    // the frame left) on its own thread: the frame loop pays only the readback.
    s_Writing =
        platformBeginPngWrite(s_Path, s_Pixels.data(), width, height, PNG_ROWS_BOTTOM_UP | PNG_OPAQUE);
    if (!s_Writing) reportWrite(false);
}

void pollScreenshotWrite() {
    bool ok;
    if (s_Writing && platformPollPngWrite(&ok)) reportWrite(ok);
}

void finishScreenshotWrites() {
    if (!s_Writing) return;
    bool ok;
    platformWaitPngWrite(&ok);
    reportWrite(ok);
}
