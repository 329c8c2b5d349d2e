// camera.h — the point of the block plane at the centre of the view, in world units.
#pragma once

extern float g_CamX, g_CamY;
