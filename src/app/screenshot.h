// screenshot.h — F2: the frame just drawn, read back from the GL back buffer and written as
// a PNG into "Screenshots/" of the data folder by the platform's background writer.
#pragma once

#include <cstddef>
#include <ctime>

constexpr const char* SCREENSHOT_FOLDER = "Screenshots";

// Asks for the next drawn frame to be kept (F2).
void requestScreenshot();
// Whether a screenshot was asked for and not yet taken.
bool screenshotPending();
// After the frame is drawn and before it is presented: reads the width x height back
// buffer and starts its write. Does nothing unless a screenshot was asked for.
void captureScreenshotIfRequested(int width, int height);
// Once a frame: reports a finished write ("Screenshot saved: <name>") or its failure.
void pollScreenshotWrite();
// Waits for a write still running (the game is closing) and reports it.
void finishScreenshotWrites();
// The file name of a picture taken at local time `stamp`: "2026-12-18_14-03-22.png", or
// with "_2", "_3"... when `sameSecond` > 1 (the n-th picture of that second).
void formatScreenshotName(char* out, size_t outSize, std::time_t stamp, int sameSecond);
// The name of the last picture begun ("" before the first).
const char* lastScreenshotName();
