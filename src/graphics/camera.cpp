// camera.cpp — the camera position (followed by the play frame, drifted by the menus).
#include "graphics/camera.h"

float g_CamX, g_CamY;
