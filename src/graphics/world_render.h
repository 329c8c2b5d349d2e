// world_render.h — the 2.5D world: camera follow and transform, visible range, daylight and
// underground ambient, the frame's light list, the wall and front passes with
// renderCube25D and its special shapes, and the outline of the targeted cell.
#pragma once

#include <cstdint>

//-----------------------------------------------------------------------------
// Camera
//-----------------------------------------------------------------------------

constexpr float CAMERA_FLOOR_Y = 8.0f;      // the view centre never sinks below this row
constexpr float CAMERA_EDGE_MARGIN = 14.0f; // nor comes closer to a side of the world
constexpr float CAMERA_DISTANCE = 16.0f;    // eye to block plane at zoom factor 1

// Eases the camera toward the player, leaning toward the cursor (play frames).
void updateCameraFollow(float dt);
// Clamps a camera centre to the floor and the world's side margins.
void clampCamera(float* camX, float* camY, int worldWidth);

// The world view's screen offset and tilt: shake, then the death wobble and tilt.
struct WorldViewShake {
    float offsetX, offsetY; // world units
    float tiltDegrees;      // about the view axis
};
WorldViewShake computeWorldViewShake(float shakeTimer, float shakeIntensity, float shakeFactor, bool dead,
                                     float deathFall);
// Loads the perspective projection and the world model view for this frame (reads the
// window size, the view presets, the shake state and the player's death).
void applyWorldCamera();

//-----------------------------------------------------------------------------
// Visible range and light
//-----------------------------------------------------------------------------

// Inclusive cell range the passes visit.
struct VisibleRange {
    int x0, x1, y0, y1;
};
// The least range, camera ± 22 columns and ± 14 rows: what a 16:9 view at zoom 1 needs.
VisibleRange computeVisibleRange(float camX, float camY, int worldWidth);
// The range a view of this aspect (width / height) and zoom factor shows: every cell of the
// farthest drawn plane (the walls) inside the frustum, widened for the death tilt and one
// cell of margin, never less than computeVisibleRange, and at most MAX_VISIBLE_COLUMNS by
// MAX_VISIBLE_ROWS around the camera.
VisibleRange computeViewRange(float camX, float camY, int worldWidth, float aspect, float zoom);
constexpr int MAX_VISIBLE_COLUMNS = 256, MAX_VISIBLE_ROWS = 64;

constexpr int MAX_FRAME_LIGHTS = 60;

struct LightSource {
    float x, y;      // world units
    float radius;    // world units
    float r, g, b;   // colour
    float intensity; // at the centre
};

struct LightList {
    LightSource lights[MAX_FRAME_LIGHTS];
    int count;
};

// What the player holds, for the player's own light.
struct PlayerLightInputs {
    float x, y;       // the player's feet
    int heldId;       // selected hotbar item (0 when the slot is empty)
    int offhandId;    // offhand item
    int offhandCount; // offhand stack size
};

// Daylight itself is daylightFactor (world/upkeep.h), shared with mob spawning.
// Daylight fading with depth under the column's surface.
float getCellAmbient(int x, int y, float daylight);
// Entry 0 is the player's light; then every light-emitting front cell around the range,
// column by column and rows upward, until the list holds 60. extinguished: one byte per
// cell, 1 switches that Torch or Chandelier off (null: none is).
void buildLightList(LightList* out, const PlayerLightInputs& player, const VisibleRange& range,
                    const uint8_t* extinguished);

struct CellLight {
    float r, g, b;
};
// Ambient plus every light within reach of the cell centre, unclamped.
CellLight getCellLight(int x, int y, float daylight, const LightList& lights);
// getCellLight for every cell of range into out, column by column (range.y1 - range.y0 + 1
// cells a column).
void lightVisibleCells(const VisibleRange& range, float daylight, const LightList& lights, CellLight* out);
// Grey level a front block is drawn at (emitters over-bright unless switched off).
float getFrontLightLevel(int blockId, bool extinguished, const CellLight& light);
// The brightness setting, applied where a cell's light becomes a colour: how far a preset
// lifts the darkest light (0 for Moody, the world's own light), and a level below 1 lifted
// by it toward 1 (lift + (1 - lift) x level), so night surfaces and unlit caves keep their
// shapes while lit places barely change. Levels at or above 1 stay as they are.
float brightnessLift(int preset);
float liftLight(float level, float lift);

//-----------------------------------------------------------------------------
// Cubes
//-----------------------------------------------------------------------------

// Brightness of a cube's receding faces at a light level; receding false: front face only.
struct CubeShades {
    float top, side, bottom;
    bool receding;
};
CubeShades computeCubeShades(float light);

enum CubeFace : int { FACE_FRONT = 0, FACE_TOP, FACE_BOTTOM, FACE_LEFT, FACE_RIGHT };
// Atlas tile a face of a block shows (-1: untextured).
int getCubeFaceTile(int blockId, int face);

// Whether a receding face of a cube is drawn: not when covered, and never where door
// halves meet.
bool drawsRecedingFace(int blockId, int face, bool covered);
// Whether the neighbour at (x, y) hides the face toward it; outside the world never does.
bool coversFace(int x, int y);
// Whether the wall behind (x, y) can be seen at all.
bool isWallVisible(int x, int y);

// Connectors a cactus cell draws toward its left and right neighbours.
struct CactusArms {
    bool left, right;
};
CactusArms getCactusArms(int x, int y);

enum TorchMount : int { TORCH_STANDING = 0, TORCH_LEFT_WALL, TORCH_RIGHT_WALL, TORCH_FREE };
TorchMount getTorchMount(int x, int y);

// Draws the front block id with its lower left corner at (x, y); a cover flag of 1 drops the
// face on that side. light is the cell's grey level.
void renderCube25D(float x, float y, int id, uint8_t coverUp, uint8_t coverDown, uint8_t coverLeft,
                   uint8_t coverRight, float light);

//-----------------------------------------------------------------------------
// The world passes
//-----------------------------------------------------------------------------

// What the passes read from other subsystems this frame.
struct WorldRenderInputs {
    float worldTime;                // flames flicker and water waves by it
    PlayerLightInputs player;       // the player's light
    const uint8_t* extinguished;    // switched-off lights, x * 128 + y (null: none)
    void (*drawBehind)() = nullptr; // what lies behind the world (the sky); null: drawn already
};

// The inputs as the play frame has them: the clock, the local player with the selected
// hotbar slot and the offhand, and the world's switched-off lights.
WorldRenderInputs gatherWorldRenderInputs();

// How the passes hand their quads to GL: false immediate mode, true client-side vertex
// arrays rebuilt every frame (the same picture).
extern bool g_WorldVertexArrays;

// Which order the opaque pass draws in. True: front to back — the blocks, then the walls
// behind them, then inputs.drawBehind with the depth test on, so that the depth test rejects
// every hidden fragment before it is shaded. False: back to front — drawBehind, the walls,
// then the blocks. Both give the same picture, pixel for pixel (the opaque pass draws
// without blending, and nothing in it lies at a wall's or the sky's depth); the second is
// kept to prove it and to measure the difference.
extern bool g_WorldFrontToBack;

// The opaque pass (blocks and walls, and what lies behind them), then everything
// translucent, inside the world model view (applyWorldCamera first). Leaves blending on
// and the alpha test at 0.15.
void renderWorldPasses(const WorldRenderInputs& inputs);
// The frame's light list and daylight after renderWorldPasses (for bodies drawn later).
const LightList& getFrameLights();
float getFrameDaylight();

// Outline of the targeted cell; progress > 0 turns it orange and makes it pulse.
void renderTargetOutline(int targetX, int targetY, bool valid, float miningProgress);
