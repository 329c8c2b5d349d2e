// mob_behaviour.cpp — one frame of the mob pool: despawning, the spawn cadence, pair
// separation, sun burning, the spawn safe zone, every kind's behaviour, collision with the
// grid, contact damage, the cave ambience and the host's mob sync.
//
// Index: [SECTION] helpers · per-kind behaviour · movement and collision · frame
#include <cmath>

#include "core/app_state.h"
#include "core/events.h"
#include "core/sound_ids.h"
#include "core/random.h"
#include "mobs/mob_combat.h"
#include "world/effects.h"
#include "mobs/mobs.h"
#include "player/health.h"
#include "player/player.h"
#include "world/blocks.h"
#include "world/upkeep.h"
#include "environment/clock_weather.h"

namespace {

// ---- [SECTION] helpers ---------------------------------------------------------------------

float s_CavernAtmosphereTimer = 15.0f; // seconds to the next distant cave sound

// Half the player's width and the full height, as tryContact compares them with a mob's body. The
// height measures up from the feet, so the middle that Sight aims at lies 0.9 above them.
constexpr float PLAYER_HALF_WIDTH = 0.38f;
constexpr float PLAYER_HEIGHT = 1.8f;
// Under the walkers' gravity of 28 to 30 this lifts a body about 1.2 to 1.3 cells (8.5 * 8.5 / 60
// = 1.2), enough for a one-block step but not for two.
constexpr float STEP_JUMP_SPEED = 8.5f;
// Seconds before the same mob may hurt the player again. It is kept per mob in attackCooldown,
// apart from the player's own hurtCooldown, and both must have run out.
constexpr float CONTACT_COOLDOWN = 1.25f;

// What the local player looks like to one mob this frame.
struct Sight {
    float px, py; // the player's feet
    float d;      // distance from the mob's (x, y) to the player's middle
    float dx, dy; // from the mob's (x, y) to the player's middle
    bool creative;
};

// A per-frame damping written for 60 frames a second, applied over dt.
float damp(float factor, float dt) {
    // At 30 frames a second damp(0.8, 1/30) gives 0.8 squared = 0.64, the same loss as two frames
    // at 60, so slowing down does not depend on the frame rate.
    return std::pow(factor, 60.0f * dt);
}

// Steers v toward target at `rate` per second; one step never overshoots.
void steer(float& v, float target, float rate, float dt) {
    // The cap matters on slow frames: rate 30 over 0.05 s gives 1.5, which would carry v past the
    // target, so the step is cut to 1 and lands exactly on it.
    float k = rate * dt;
    v += (target - v) * (k < 1.0f ? k : 1.0f);
}

// A body's collision cell: outside the world's columns and below row 0 is solid, above the
// top row is open sky.
bool bodySolid(int x, int y) {
    if (y >= WORLD_HEIGHT && x >= 0 && x < g_CurWorldWidth) return false;
    return isSolidBlock(x, y) != 0;
}
// A flyer's probe: anything outside the world blocks.
bool flyerBlocked(float x, float y) {
    // floor, not a plain cast: a cast would turn -0.3 into column 0 and let a flyer slip past the
    // left edge.
    int cx = int(std::floor(x)), cy = int(std::floor(y));
    return !isInsideWorld(cx, cy) || isSolidBlock(cx, cy);
}
// The last cell a body reaches into whose far edge (right or top) lies at `edge`: an edge
// exactly on a cell boundary does not enter the next cell.
int lastCellBefore(float edge) {
    // For an edge at 5.2 this gives cell 5, for an edge at exactly 5.0 it gives 4, where floor
    // would give 5 and report a block the body merely touches.
    return int(std::ceil(edge)) - 1;
}

// Whether a flyer's body moving to x (at its present height) would reach into a blocked
// column it does not already reach into: the side of its body meets a wall.
bool flyerSideBlocked(const Mob& m, float nx) {
    float hw = 0.5f * m.width;
    // Columns are measured at the leading side before and after the move, and just the newly
    // entered ones are tested. A flyer that already overlaps a block can therefore still move out
    // of it, and a fast move checks the columns it crosses on the way.
    int from = nx > m.x ? lastCellBefore(m.x + hw) : int(std::floor(m.x - hw));
    int to = nx > m.x ? lastCellBefore(nx + hw) : int(std::floor(nx - hw));
    int r0 = int(std::floor(m.y)), r1 = lastCellBefore(m.y + m.height);
    int step = to > from ? 1 : -1;
    for (int c = from + step; c != to + step && from != to; c += step)
        for (int r = r0; r <= r1; ++r)
            if (!isInsideWorld(c, r) || isSolidBlock(c, r)) return true;
    return false;
}

// A flyer's move to (nx, ny): its feet or its side meeting a block is the kind's bounce
// (true, it stays). Otherwise it moves, and a head (or a foot corner) that would enter a
// blocked row stops at that row's face with no vertical speed: the whole body keeps out of
// ceilings.
bool moveFlyer(Mob& m, float nx, float ny) {
    // A refused move leaves position and speed untouched; the caller chooses the bounce from the
    // true result.
    if (flyerBlocked(nx, ny) || flyerSideBlocked(m, nx)) return true;
    // x is committed before the rows are tested, so the columns below are those of the new
    // position and a flyer pressed against a ceiling still slides along it.
    m.x = nx;
    float hw = 0.5f * m.width;
    int c0 = int(std::floor(m.x - hw)), c1 = lastCellBefore(m.x + hw);
    bool up = ny > m.y;
    int from = up ? lastCellBefore(m.y + m.height) : int(std::floor(m.y));
    int to = up ? lastCellBefore(ny + m.height) : int(std::floor(ny));
    int step = up ? 1 : -1;
    for (int r = from + step; r != to + step && from != to; r += step)
        for (int c = c0; c <= c1; ++c)
            if (!isInsideWorld(c, r) || isSolidBlock(c, r)) {
                // The body stops flush with the row's face. With a height of 0.5 and a ceiling in
                // row 40 the feet end at 39.5; the head edge at exactly 40 counts as row 39 in
                // lastCellBefore, so the next sideways move is not held by the ceiling.
                m.y = up ? float(r) - m.height : float(r + 1);
                m.vy = 0.0f;
                return false;
            }
    m.y = ny;
    return false;
}

// A cell the unstick rule may move a body into.
bool freeCell(int x, int y) {
    return isInsideWorld(x, y) && !isSolidBlock(x, y);
}

// Turns the mob as a side effect, so a behaviour that calls this needs no facing code of its own.
// A player exactly above or below (dx 0) counts as being on the left.
float towardPlayer(Mob& m, const Sight& s) {
    float dir = s.dx > 0.0f ? 1.0f : -1.0f;
    m.facingRight = dir > 0.0f ? 1 : 0;
    return dir;
}
float awayFromPlayer(Mob& m, const Sight& s) {
    float dir = s.dx > 0.0f ? -1.0f : 1.0f;
    m.facingRight = dir > 0.0f ? 1 : 0;
    return dir;
}
float facingSign(const Mob& m) {
    return m.facingRight ? 1.0f : -1.0f;
}
void turnAround(Mob& m) {
    m.facingRight = m.facingRight ? 0 : 1;
}

// The mob whose update runs now: its voice is heard where it is.
const Mob* s_Voicing;

// updateOneMob sets s_Voicing around the behaviour and the contact test, which lets the behaviours
// play sounds without passing a position. Outside that span it is null.
void sound(int id) {
    if (s_Voicing)
        pushSoundEventAt(id, s_Voicing->x, s_Voicing->y);
    else
        pushSoundEvent(id); // the caves' distant sounds, from nowhere in particular
}

// The contact and attack damage of a kind, with its weapon's bonus.
float attackDamage(const Mob& m, float base) {
    // Each weapon tier adds 2 points: a base of 6 with tier 2 gives 10.
    return base + 2.0f * float(m.weaponTier);
}

// Any mode but 0 shuts out mob hits here, while Sight's creative flag is set for mode 1 alone.
bool playerOpenToHits() {
    return g_CurrentMode == 0 && !g_Player.isDead && g_Player.hurtCooldown <= 0.0f;
}

// The caller must have checked attackCooldown and playerOpenToHits first, as tryContact and
// updateSkeleton do; this deals the damage unconditionally and then starts the cooldown. m.x is
// passed along as the place the blow came from.
void hurtPlayerBy(Mob& m) {
    const MobKindDef& c = g_MobKinds[m.kind];
    if (c.contactSound >= 0) sound(c.contactSound);
    // The weapon bonus counts just for kinds marked contactArmed; the others deal the plain table
    // value whatever tier they carry.
    float damage = c.contactArmed ? attackDamage(m, c.contactDamage) : c.contactDamage;
    onPlayerHurtEx(damage, m.x, deathByMob(m.kind));
    m.attackCooldown = CONTACT_COOLDOWN;
}

// Touching the player's body: the bodies overlap and nothing holds the attack back.
void tryContact(Mob& m, const Sight& s) {
    if (s.creative || g_MobKinds[m.kind].contactDamage <= 0.0f) return;
    // 0.45 of the width instead of half asks for a slight overlap: a mob 1.0 wide must come within
    // 0.45 + 0.38 = 0.83 of the player's centre line.
    if (std::fabs(m.x - s.px) >= 0.45f * m.width + PLAYER_HALF_WIDTH) return;
    // Heights that merely meet do not count, so a mob standing exactly on the player's head, or
    // the player on its, does no harm.
    if (m.y >= s.py + PLAYER_HEIGHT || m.y + m.height <= s.py) return;
    if (m.attackCooldown > 0.0f || !playerOpenToHits()) return;
    hurtPlayerBy(m);
}

// The column a walking body probes ahead of itself in the direction of its motion.
int probeColumn(const Mob& m) {
    // Looks 0.15 past the body's side. A speed of zero would be read as leftward, which is why the
    // callers return first when the speed is 0.15 or less.
    float ahead = 0.5f * m.width + 0.15f;
    return int(std::floor(m.vx > 0.0f ? m.x + ahead : m.x - ahead));
}
// The row the head will need after climbing one block. Feet at 10 and a height of 1.5 put the head
// in row 11, so row 12 has to be open before a step is taken.
int headRow(const Mob& m) {
    return int(std::floor(m.y + m.height)) + 1;
}

// A walker on the ground hops a one-block step in its way.
void stepJump(Mob& m) {
    if (!m.onGround || std::fabs(m.vx) <= 0.15f) return;
    int probe = probeColumn(m), k = int(std::floor(m.y));
    if ((k > WORLD_HEIGHT - 1 || bodySolid(probe, k)) && !bodySolid(probe, headRow(m))) {
        m.vy = STEP_JUMP_SPEED;
        m.onGround = 0;
    }
}

// In the air the rate is halved, so a mob in mid-hop can still correct its course but answers more
// slowly than on the ground.
void walkerSteering(Mob& m, float target, float dt) {
    if (m.onGround) {
        steer(m.vx, target, 30.0f, dt);
        stepJump(m);
    } else {
        steer(m.vx, target, 15.0f, dt);
    }
}

// ---- [SECTION] per-kind behaviour ---------------------------------------------------------

void updateSlime(Mob& m, const Sight& s, float dt) {
    // The states run in a circle: 0 waits on the ground, 1 is the leap, 2 is the landing. This
    // function makes the changes 0 to 1 and 2 to 0; the change to 2 comes from moveVertically when
    // the body touches down. animTimer counts down in states 0 and 2 and up in state 1.
    bool magma = m.kind == MOB_MAGMA_SLIME;
    m.vy -= 28.0f * dt;
    if (m.state == 0) {
        m.vx *= damp(0.8f, dt);
        m.animTimer -= dt;
        if (m.animTimer <= 0.0f && m.onGround) {
            m.state = 1;
            m.animTimer = 0.0f;
            // Cleared before movement runs: moveHorizontally would otherwise treat the slime as
            // standing and, on meeting a step this frame, replace the leap's speed with
            // STEP_JUMP_SPEED.
            m.onGround = 0;
            bool idle = s.creative || s.d >= (magma ? 20.0f : 18.0f);
            float dir;
            if (idle) {
                dir = gameRand() % 2 ? -1.0f : 1.0f;
                m.facingRight = dir > 0.0f ? 1 : 0;
            } else {
                dir = towardPlayer(m, s);
            }
            m.vx = dir * (magma ? 4.5f + 2.0f * gameRandUnit() : 3.8f + 1.6f * gameRandUnit());
            // Under gravity 28 a common slime rises about 1.7 to 2.6 cells and a magma slime about
            // 3.4 to 4.7.
            m.vy = magma ? 13.8f + 2.4f * gameRandUnit() : 9.8f + 2.2f * gameRandUnit();
            // An idle leap is heard too, but just when the player is within 24 cells; a leap at
            // the player needs no distance test since it already starts closer than that.
            if (!idle || s.d < 24.0f) sound(SOUND_SLIME);
            if (magma)
                for (int i = 0; i < 8; ++i)
                    spawnParticle(m.x + (gameRandUnit() - 0.5f) * m.width, m.y + 0.1f, 1.0f,
                                  0.45f + 0.35f * gameRandUnit(), 0.08f, (gameRandUnit() - 0.5f) * 4.0f,
                                  2.0f + 3.5f * gameRandUnit());
        }
    } else if (m.state == 1) {
        m.animTimer += dt;
        if (magma && gameRand() % 2 == 0)
            spawnParticle(m.x + (gameRandUnit() - 0.5f) * m.width * 0.6f,
                          m.y + gameRandUnit() * m.height * 0.6f, 1.0f, 0.55f, 0.1f,
                          (gameRandUnit() - 0.5f) * 1.2f, 0.8f * gameRandUnit() - 0.4f);
    } else if (m.state == 2) {
        // The landing brakes hard for the 0.2 s that moveVertically put in the timer, then a
        // random wait keeps slimes from leaping in step with each other.
        m.vx *= damp(0.72f, dt);
        m.animTimer -= dt;
        if (m.animTimer <= 0.0f) {
            m.state = 0;
            m.animTimer = magma ? 0.6f + 0.8f * gameRandUnit() : 0.7f + 0.9f * gameRandUnit();
        }
    }
}

// No gravity here, and the bat moves itself through moveFlyer and tests contact itself, because
// updateOneMob skips both for flying kinds.
void updateBat(Mob& m, const Sight& s, float dt) {
    m.animTimer += dt;
    m.soundTimer -= dt;
    if (s.creative || s.d >= 16.0f) {
        m.state = 0;
        if (m.soundTimer <= 0.0f && s.d < 20.0f) {
            sound(SOUND_BAT);
            m.soundTimer = 4.5f + 4.5f * gameRandUnit();
        }
        steer(m.vx, 2.6f * facingSign(m), 2.2f, dt);
        steer(m.vy, 2.0f * std::sin(2.8f * m.animTimer), 2.2f, dt);
        // Probes 0.8 ahead and turns before the wall is reached. The cruising speed follows the
        // facing, so turning is enough to send the bat back.
        if (flyerBlocked(m.x + 0.8f * facingSign(m), m.y)) turnAround(m);
    } else {
        // The previous state tells a fresh sighting from a chase in progress: the first frame of a
        // chase squeaks at once, later ones wait for the timer.
        if (m.state != 1) {
            sound(SOUND_BAT);
            m.soundTimer = 2.5f + 2.5f * gameRandUnit();
        } else if (m.soundTimer <= 0.0f) {
            sound(SOUND_BAT);
            m.soundTimer = 3.0f + 3.0f * gameRandUnit();
        }
        m.state = 1;
        float dir = towardPlayer(m, s);
        steer(m.vx, 4.5f * dir, 3.5f, dt);
        // dy / d is the vertical share of the direction to the player, so the climb is gentle when
        // the player is mostly sideways. The 0.001 avoids a division by zero when both points
        // coincide.
        steer(m.vy, 3.8f * s.dy / (s.d + 0.001f) + 1.5f * std::sin(5.0f * m.animTimer), 3.5f, dt);
    }
    if (moveFlyer(m, m.x + m.vx * dt, m.y + m.vy * dt)) {
        m.vx *= -0.6f;
        m.vy *= -0.6f;
    }
    tryContact(m, s);
}

void updateZombie(Mob& m, const Sight& s, float dt) {
    m.vy -= 30.0f * dt;
    m.animTimer += dt;
    m.soundTimer -= dt;
    float target;
    if (s.creative || s.d >= 22.0f) {
        // A creative player is not chased but still hears the zombie nearby.
        if (s.creative && m.soundTimer <= 0.0f && s.d < 22.0f) {
            sound(SOUND_ZOMBIE);
            m.soundTimer = 6.0f + 6.0f * gameRandUnit();
        }
        m.state = 0;
        // The sine changes sign every 3.14 / 0.4, or about 7.9 seconds, so the zombie paces back
        // and forth without any stored direction.
        target = std::sin(0.4f * m.animTimer) > 0.0f ? 1.3f : -1.3f;
        m.facingRight = target > 0.0f ? 1 : 0;
    } else {
        if (m.state != 1) {
            sound(SOUND_ZOMBIE);
            m.soundTimer = 3.5f + 3.5f * gameRandUnit();
        } else if (m.soundTimer <= 0.0f && s.d < 20.0f) {
            sound(SOUND_ZOMBIE);
            m.soundTimer = 4.5f + 4.5f * gameRandUnit();
        }
        m.state = 1;
        float dir = towardPlayer(m, s);
        // Within 1.3 cells sideways it stops, otherwise it would swing left and right as it
        // crossed the player's column.
        target = std::fabs(s.dx) > 1.3f ? 2.4f * dir : 0.0f;
    }
    if (m.onGround) {
        steer(m.vx, target, 32.0f, dt);
        stepJump(m);
    } else {
        steer(m.vx, target, 16.0f, dt);
    }
}

// Obstacles ahead of a grazing animal on the ground.
void farmAnimalObstacles(Mob& m) {
    if (!m.onGround || std::fabs(m.vx) <= 0.15f) return;
    int probe = probeColumn(m), k = int(std::floor(m.y));
    // The facing is flipped together with the speed because the walk steers toward the facing;
    // with the speed alone reversed, the next frames would push the animal back to the edge.
    if (probe < 0 || probe >= g_CurWorldWidth) {
        turnAround(m);
        m.vx *= -0.4f;
        return;
    }
    if (!bodySolid(probe, k)) return;
    if (!bodySolid(probe, headRow(m))) {
        m.vy = STEP_JUMP_SPEED;
        m.onGround = 0;
    } else if (bodySolid(probe, k + 1)) {
        // Reached when there is no headroom for a hop. The animal turns if the row above the step
        // is solid as well.
        turnAround(m);
        m.vx *= -0.4f;
    }
}

struct FarmAnimal {
    float speed;
    int sound;
    // Seconds between calls: the base plus a random share of the second value, so 6.5 to 14 for
    // the first row.
    float soundBase, soundRand;
};
const FarmAnimal& farmAnimal(int kind) {
    static const FarmAnimal ANIMALS[3] = {
        {0.95f, 16, 6.5f, 7.5f}, // Sheep
        {0.85f, 17, 8.0f, 8.5f}, // Cow
        {1.15f, 18, 5.5f, 6.5f}, // Pig
    };
    // Relies on the sheep, cow and pig kinds being numbered in a row from MOB_SHEEP in the table's
    // order. Any other kind would index outside the three rows.
    return ANIMALS[kind - MOB_SHEEP];
}

// States: 0 stands, 1 walks, 2 grazes, 3 flees. stateTimer holds the time left in the present one.
// State 3 is entered from outside, when applyHitToMob marks a struck animal and gives it four
// seconds.
void updateFarmAnimal(Mob& m, const Sight& s, float dt) {
    const FarmAnimal& a = farmAnimal(m.kind);
    m.vy -= 28.0f * dt;
    m.animTimer += dt;
    m.stateTimer -= dt;
    m.soundTimer -= dt;
    if (m.soundTimer <= 0.0f && s.d < 22.0f) {
        sound(a.sound);
        m.soundTimer = a.soundBase + a.soundRand * gameRandUnit();
    }
    switch (m.state) {
        case 3: {
            float dir = awayFromPlayer(m, s);
            // Flight is 2.8 times the walking speed, 2.66 for a speed of 0.95. The direction is
            // worked out anew each frame, so the animal turns if the player gets round it.
            steer(m.vx, 2.8f * a.speed * dir, 24.0f, dt);
            if (m.stateTimer <= 0.0f && m.hurtFlash <= 0.0f) {
                m.state = 1;
                m.stateTimer = 4.0f + 4.0f * gameRandUnit();
            }
            break;
        }
        case 2:
            m.vx *= damp(0.7f, dt);
            if (m.stateTimer <= 0.0f) {
                m.state = 1;
                m.stateTimer = 4.0f + 5.0f * gameRandUnit();
                if (gameRand() % 3 == 0) turnAround(m);
            }
            break;
        case 0:
            m.vx *= damp(0.7f, dt);
            if (m.stateTimer <= 0.0f) {
                m.state = 1;
                m.stateTimer = 3.5f + 4.5f * gameRandUnit();
                if (gameRand() % 2 == 0) turnAround(m);
            }
            break;
        default:
            steer(m.vx, a.speed * facingSign(m), m.onGround ? 18.0f : 8.0f, dt);
            if (m.stateTimer <= 0.0f) {
                // A pig never grazes: after a walk it always stands idle.
                if (m.kind == MOB_PIG || gameRand() % 2 == 0) {
                    m.state = 0;
                    m.stateTimer = 1.8f + 1.5f * gameRandUnit();
                } else {
                    m.state = 2;
                    m.stateTimer = 2.5f + 2.0f * gameRandUnit();
                }
            }
            break;
    }
    farmAnimalObstacles(m);
}

// A rabbit flees from anyone nearer than 7.5 cells, creative players included, and also while its
// hurt flash lasts. stateTimer spaces the hops in both moods.
void updateRabbit(Mob& m, const Sight& s, float dt) {
    m.vy -= 28.0f * dt;
    m.animTimer += dt;
    m.stateTimer -= dt;
    if (s.d >= 7.5f && m.hurtFlash <= 0.0f) {
        if (m.stateTimer <= 0.0f) {
            if (gameRand() % 3 == 0) {
                m.state = 0;
                m.stateTimer = 1.2f + 1.5f * gameRandUnit();
                if (gameRand() % 2 == 0) turnAround(m);
            } else {
                m.state = 1;
                if (m.onGround) {
                    m.vy = 4.2f;
                    m.vx = 2.2f * facingSign(m);
                    m.onGround = 0;
                }
                m.stateTimer = 0.7f + 0.8f * gameRandUnit();
            }
        }
        // Friction acts on the ground alone; in the air it would eat up the hop's forward speed.
        if (m.onGround) m.vx *= damp(0.82f, dt);
    } else {
        m.state = 3;
        float dir = awayFromPlayer(m, s);
        // Needs both the ground and an expired timer. On level ground a hop at 6.2 lasts about 2 *
        // 6.2 / 28 = 0.44 s, longer than the 0.28 s timer, so landing normally sets the pace.
        if (m.onGround && m.stateTimer <= 0.0f) {
            m.vy = 6.2f;
            m.onGround = 0;
            m.stateTimer = 0.28f;
            m.vx = 4.2f * dir;
        }
    }
    if (!m.onGround || std::fabs(m.vx) <= 0.15f) return;
    int probe = probeColumn(m), k = int(std::floor(m.y));
    if (probe < 0 || probe >= g_CurWorldWidth) {
        m.vx = -m.vx;
        turnAround(m);
    } else if (!bodySolid(probe, k)) {
    } else if (bodySolid(probe, k + 1)) {
        m.vx = -m.vx;
        turnAround(m);
    } else if (!bodySolid(probe, headRow(m))) {
        // Climbs a single step by sliding up at 16 cells a second instead of jumping, about 0.06 s
        // for a block; the minimum stops it at the step's top.
        m.y = std::fmin(m.y + 16.0f * dt, float(k + 1));
    }
}

void rattle(Mob& m, float base, float spread) {
    sound(SOUND_RATTLE);
    m.soundTimer = base + spread * gameRandUnit();
}

// actionTimer counts up the whole time, even while the skeleton wanders, so one that has just
// reached the player can strike without a wind-up.
void updateSkeleton(Mob& m, const Sight& s, float dt) {
    m.vy -= 30.0f * dt;
    m.soundTimer -= dt;
    m.actionTimer += dt;
    m.animTimer += dt;
    float target;
    if (s.creative || s.d >= 20.0f) {
        m.state = 0;
        target = std::sin(0.35f * m.animTimer) > 0.0f ? 1.2f : -1.2f;
        m.facingRight = target > 0.0f ? 1 : 0;
        if (m.soundTimer <= 0.0f && s.d < 22.0f) rattle(m, 5.0f, 4.0f);
    } else {
        float dir = towardPlayer(m, s);
        if (m.state == 0)
            rattle(m, 3.5f, 3.0f);
        else if (m.soundTimer <= 0.0f && s.d < 18.0f)
            rattle(m, 4.0f, 3.5f);
        if (s.d <= 2.2f) {
            m.state = 2;
            target = std::fabs(s.dx) > 1.3f ? 0.9f * dir : 0.0f;
            // The swing timer restarts even if the hit is held back. After a hit, the swing at
            // 0.85 s falls inside the 1.25 s cooldown and is lost, and the next at 1.7 s can land.
            // This strike reaches 2.2 cells and needs no overlap of the bodies, unlike tryContact.
            if (m.actionTimer >= 0.85f) {
                m.actionTimer = 0.0f;
                if (m.attackCooldown <= 0.0f && playerOpenToHits()) hurtPlayerBy(m);
            }
        } else {
            m.state = 1;
            target = std::fabs(s.dx) > 1.3f ? 2.3f * dir : 0.0f;
        }
    }
    walkerSteering(m, target, dt);
}

void hiss(Mob& m) {
    sound(SOUND_HISS);
    m.soundTimer = 3.5f + 3.0f * gameRandUnit();
}

// State 0 wanders, 1 runs at the player and 2 is a leap from within 4.5 cells. Here actionTimer
// counts down, as the pause between leaps.
void updateSpider(Mob& m, const Sight& s, float dt) {
    m.vy -= 28.0f * dt;
    m.soundTimer -= dt;
    m.animTimer += dt;
    if (m.actionTimer > 0.0f) m.actionTimer -= dt;
    float target = 0.0f;
    if (s.creative || s.d >= 20.0f) {
        m.state = 0;
        target = std::sin(0.45f * m.animTimer) > 0.0f ? 2.2f : -2.2f;
        m.facingRight = target > 0.0f ? 1 : 0;
    } else {
        float dir = towardPlayer(m, s);
        if (s.d > 4.5f || !m.onGround) {
            // Leaving before the steering keeps the leap's 6.6; steering would drag it toward the
            // running speed of 3.8.
            if (m.state == 2 && !m.onGround) return; // the leap carries it until it lands
            m.state = 1;
            target = std::fabs(s.dx) > 1.3f ? 3.8f * dir : 0.0f;
            if (m.soundTimer <= 0.0f && s.d < 16.0f) hiss(m);
        } else if (m.actionTimer > 0.0f) {
            m.state = 1;
            target = std::fabs(s.dx) > 1.3f ? 3.8f * dir : 0.0f;
            if (m.soundTimer <= 0.0f) hiss(m);
        } else {
            m.state = 2;
            m.onGround = 0;
            m.vy = 7.6f;
            // With 7.6 upward under gravity 28 the leap lasts about 0.54 s and covers some 3.6
            // cells on level ground, a little less than the 4.5 at which it may begin.
            m.vx = 6.6f * dir;
            m.actionTimer = 1.8f + gameRandUnit();
            sound(SOUND_HISS);
            return;
        }
    }
    if (!m.onGround) {
        steer(m.vx, target, 16.0f, dt);
        return;
    }
    steer(m.vx, target, 36.0f, dt);
    if (std::fabs(m.vx) <= 0.15f) return;
    int probe = probeColumn(m), k = int(std::floor(m.y));
    // Walks up a one-block step without jumping, provided both the cell on top of it and the
    // head's row are open. The minimum keeps the feet from rising past the step's top.
    if (bodySolid(probe, k) && !bodySolid(probe, k + 1) && !bodySolid(probe, headRow(m)))
        m.y = std::fmin(m.y + 18.0f * dt, float(k + 1));
}

void updateGhost(Mob& m, const Sight& s, float dt) {
    m.animTimer += dt;
    float bob = 1.4f * std::sin(3.0f * m.animTimer);
    if (s.creative || s.d >= 24.0f) {
        m.state = 0;
        steer(m.vx, 1.4f * facingSign(m), 1.6f, dt);
        steer(m.vy, bob, 1.6f, dt);
        if (flyerBlocked(m.x + 0.9f * facingSign(m), m.y)) turnAround(m);
    } else {
        m.state = 1;
        float dir = towardPlayer(m, s);
        steer(m.vx, 2.8f * dir, 2.2f, dt);
        // The bobbing is halved during a chase so that it does not drown the pull toward the
        // player's height.
        steer(m.vy, 2.4f * s.dy / (s.d + 0.001f) + 0.5f * bob, 2.2f, dt);
    }
    if (moveFlyer(m, m.x + m.vx * dt, m.y + m.vy * dt)) {
        // Besides turning back sideways, it gains some lift at each bump, which helps it work its
        // way over an obstacle.
        m.vx *= -0.5f;
        m.vy += 1.2f;
    }
    if (gameRand() % 5 == 0)
        spawnParticle(m.x + (gameRandUnit() - 0.5f) * 0.4f, m.y + gameRandUnit() * m.height, 0.3f, 0.85f,
                      1.0f, (gameRandUnit() - 0.5f) * 0.4f, 0.4f + 0.6f * gameRandUnit());
    tryContact(m, s);
}

// Distance picks the state: beyond 14 cells it closes in, from 6 to 14 it stands and shoots, under
// 6 it backs away. State 0 covers both wandering and closing in.
void updateArcher(Mob& m, const Sight& s, float dt) {
    m.vy -= 30.0f * dt;
    m.soundTimer -= dt;
    m.animTimer += dt;
    float target;
    if (s.creative || s.d >= 22.0f) {
        m.state = 0;
        target = std::sin(0.35f * m.animTimer) > 0.0f ? 1.2f : -1.2f;
        m.facingRight = target > 0.0f ? 1 : 0;
        m.actionTimer = 0.0f;
        if (m.soundTimer <= 0.0f && s.d < 22.0f) rattle(m, 5.0f, 4.0f);
    } else {
        float dir = towardPlayer(m, s);
        bool closeIn = s.d > 14.0f;
        if (m.soundTimer <= 0.0f) {
            if (s.d < 18.0f)
                rattle(m, 4.0f, 3.5f);
            else
                closeIn = true;
        }
        if (closeIn) {
            m.state = 0;
            target = 2.0f * dir;
            // Whenever it is not standing to shoot the aim is dropped, so a full 1.2 s passes
            // after an approach or a retreat before the next arrow.
            m.actionTimer = 0.0f;
        } else if (s.d >= 6.0f) {
            m.state = 1;
            target = 0.0f;
            if (m.actionTimer + dt >= 1.2f) {
                m.actionTimer = 0.0f;
                // Leaves from 1.15 above the archer's feet toward the player's middle. The result
                // is not looked at: if no arrow slot is free, the wait starts over just the same.
                shootMobArrow(m.x, m.y + 1.15f, s.px, s.py + 0.9f, m.facingRight != 0);
                sound(SOUND_RATTLE);
            } else {
                m.actionTimer += dt;
            }
        } else {
            m.state = 2;
            // towardPlayer has already set the facing, so the archer walks backwards with its face
            // to the player.
            target = -2.4f * dir;
            m.actionTimer = 0.0f;
        }
    }
    walkerSteering(m, target, dt);
}

void runBehaviour(Mob& m, const Sight& s, float dt) {
    switch (g_MobKinds[m.kind].behaviour) {
        case MOB_BEHAVES_SLIME: updateSlime(m, s, dt); break;
        case MOB_BEHAVES_BAT: updateBat(m, s, dt); break;
        case MOB_BEHAVES_ZOMBIE: updateZombie(m, s, dt); break;
        case MOB_BEHAVES_FARM_ANIMAL: updateFarmAnimal(m, s, dt); break;
        case MOB_BEHAVES_RABBIT: updateRabbit(m, s, dt); break;
        case MOB_BEHAVES_SKELETON: updateSkeleton(m, s, dt); break;
        case MOB_BEHAVES_SPIDER: updateSpider(m, s, dt); break;
        case MOB_BEHAVES_GHOST: updateGhost(m, s, dt); break;
        case MOB_BEHAVES_ARCHER: updateArcher(m, s, dt); break;
    }
}

// ---- [SECTION] movement and collision -----------------------------------------------------

// A wall (or too high a step) stops the body at the column's face.
void hitWall(Mob& m, float& nx, int c, bool right) {
    m.vx = 0.0f;
    // The extra 0.001 keeps the side out of the wall's column. For a wall in column 12 and a width
    // of 0.8, x becomes 11.599 and the side 11.999, which still floors to 11.
    nx = right ? c - 0.5f * m.width - 0.001f : c + 1 + 0.5f * m.width + 0.001f;
    // Passive kinds walk where they face, so they are turned away from the wall; others pick their
    // direction in their behaviour.
    if (isPassiveMobKind(m.kind)) m.facingRight = right ? 0 : 1;
}

// Tests the column under the leading side at the end of the move, from the feet's row up to the
// head's. It must run before moveVertically, which clears onGround and applies the hop speed set
// here.
void moveHorizontally(Mob& m, float dt) {
    if (m.vx == 0.0f) return;
    bool right = m.vx > 0.0f;
    float nx = m.x + m.vx * dt;
    int c = int(std::floor(right ? nx + 0.5f * m.width : nx - 0.5f * m.width));
    int bottom = int(std::floor(m.y)), top = int(std::floor(m.y + m.height - 0.08f));
    for (int row = bottom; row <= top; ++row) {
        if (c < 0 || c >= g_CurWorldWidth) {
            hitWall(m, nx, c, right);
            break;
        }
        if (!bodySolid(c, row)) continue;
        // A solid cell with another on top of it, or with no room above the head, cannot be
        // climbed and counts as a wall.
        if (bodySolid(c, row + 1) || bodySolid(c, top + 1)) {
            hitWall(m, nx, c, right);
            break;
        }
        if (m.onGround) {
            m.vy = STEP_JUMP_SPEED;
            m.onGround = 0;
        }
        // A step top more than 0.35 above the feet holds the body back while the hop lifts it.
        // With feet at 10.0 and a top at 11 it is stopped; at 10.7 it is set on the step and moves
        // on.
        if (m.y + 0.35f < row + 1) {
            hitWall(m, nx, c, right);
            break;
        }
        m.y = float(row + 1);
    }
    m.x = nx;
}

// One vertical piece; true when it ended on something.
bool movePieceVertically(Mob& m, float step) {
    // The feet are taken 0.05 narrower on each side, so a body pressed against a wall does not
    // count the wall's blocks as floor or ceiling.
    int c0 = int(std::floor(m.x - 0.5f * m.width + 0.05f)),
        c1 = int(std::floor(m.x + 0.5f * m.width - 0.05f));
    float ny = m.y + step;
    if (step <= 0.0f) {
        int row = int(std::floor(ny));
        for (int c = c0; c <= c1; ++c)
            if (bodySolid(c, row)) {
                m.y = float(row + 1);
                return true;
            }
    } else {
        int row = int(std::floor(ny + m.height));
        for (int c = c0; c <= c1; ++c)
            if (bodySolid(c, row)) {
                // Stops just under the ceiling, so that the head's row stays the open one below
                // it.
                m.y = row - m.height - 0.001f;
                return true;
            }
    }
    m.y = ny;
    return false;
}

void moveVertically(Mob& m, float dt) {
    // onGround is rebuilt each frame, so the old value is kept to tell a landing from mere
    // resting. Without it a slime on the ground would re-enter the landing state every frame and
    // never leap.
    bool wasOnGround = m.onGround != 0;
    m.onGround = 0;
    float total = m.vy * dt;
    // A long move goes in pieces shorter than a cell, so a slow frame cannot carry a
    // falling body through a one-block floor.
    int pieces = int(std::ceil(std::fabs(total) / 0.9f));
    if (pieces < 1) pieces = 1;
    for (int i = 0; i < pieces; ++i) {
        if (!movePieceVertically(m, total / float(pieces))) continue;
        // A body that stopped while rising has hit its head: it loses its speed but is not on the
        // ground.
        if (m.vy <= 0.0f) {
            m.onGround = 1;
            if (g_MobKinds[m.kind].behaviour == MOB_BEHAVES_SLIME && !wasOnGround) {
                m.state = 2;
                m.animTimer = 0.2f;
            }
        }
        m.vy = 0.0f;
        return;
    }
}

// ---- [SECTION] frame ------------------------------------------------------------------------

bool underOpenSky(const Mob& m) {
    int c = int(std::floor(m.x));
    if (c < 0 || c >= g_CurWorldWidth) return false;
    // At or above the column's surface height no scan is needed. Below it, the cells over the head
    // decide, so a mob at the bottom of an open shaft still counts as lit.
    if (m.y >= float(g_SurfaceHeight[c])) return true;
    for (int row = int(std::floor(m.y + m.height)); row < WORLD_HEIGHT; ++row)
        if (row >= 0 && isSolidBlock(c, row)) return false;
    return true;
}

// Sunlight sets the undead alight; true when it burned the mob to death.
bool burnInSun(Mob& m, float daylight, float dt) {
    if (!burnsInDaylight(m.kind) || daylight <= 0.35f || !underOpenSky(m)) return false;
    for (int i = 0; i < 2; ++i)
        spawnParticle(m.x + (gameRandUnit() - 0.5f) * m.width * 0.6f,
                      m.y + 0.5f * m.height + (gameRandUnit() - 0.5f) * m.height * 0.4f, 1.0f,
                      0.5f + 0.25f * gameRandUnit(), 0.1f, (gameRandUnit() - 0.5f) * 1.5f,
                      1.5f + 2.0f * gameRandUnit());
    // 10 health a second whatever the frame rate; 20 health lasts two seconds.
    m.health -= 10.0f * dt;
    // Renewed only once it has run out, so a longer flash from a blow is not cut short.
    if (m.hurtFlash <= 0.0f) m.hurtFlash = 0.2f;
    if (m.health > 0.0f) return false;
    killMobWithLoot(&m);
    return true;
}

// Hostile mobs never linger by the spawn point: too close they vanish, nearer the rim they
// are driven out. True when the mob was removed.
bool keepOutOfSafeZone(Mob& m, float cx, float cy) {
    if (!isHostileMobKind(m.kind)) return false;
    float dx = m.x - cx, dy = m.y - cy, d2 = dx * dx + dy * dy;
    if (d2 >= SAFE_ZONE_RADIUS * SAFE_ZONE_RADIUS) return false;
    if (d2 < 18.0f * 18.0f) {
        // Simply frees the slot: no death sound, no loot and no kill event.
        m.active = 0;
        return true;
    }
    // From 18 cells out to the zone's radius the mob is given an outward speed before its
    // behaviour runs, which then steers on from that value.
    m.vx = dx >= 0.0f ? 2.5f : -2.5f;
    m.facingRight = dx >= 0.0f ? 1 : 0;
    return false;
}

// Checks the cells itself because unstick also calls it for a body past the right edge without
// having tested them. The slight leftward speed keeps it from drifting straight back.
void moveLeftOutOf(Mob& m, int c, int k) {
    if (c >= 1 && freeCell(c - 1, k) && freeCell(c - 1, k + 1)) {
        m.x = c - 0.5f * m.width - 0.05f;
        m.vx = -1.0f;
    }
}

// A body left inside blocks (a placed block, a blast, a slow frame) is pushed to the
// nearest free place.
void unstick(Mob& m) {
    // The 0.05 lets feet that sank a hair below a boundary count as the row above: 10.97 gives row
    // 11, not 10.
    int c = int(std::floor(m.x)), k = int(std::floor(m.y + 0.05f));
    if (c == -1) {
        if (freeCell(0, k) && freeCell(0, k + 1)) {
            m.x = 0.5f * m.width + 0.05f;
            m.vx = 1.0f;
        }
        return;
    }
    if (c == g_CurWorldWidth) {
        moveLeftOutOf(m, c, k);
        return;
    }
    if (c < 0 || c > g_CurWorldWidth) return;
    // Tests the feet, and for bodies taller than 0.75 a point near the head too. With feet at 10
    // and a height of 1.8 that is 11.53, row 11.
    bool embedded =
        bodySolid(c, k) || (m.height > 0.75f && bodySolid(c, int(std::floor(m.y + 0.85f * m.height))));
    if (!embedded) return;
    // The order is the preference: up one, right, left, up two, down one. All but the last ask for
    // two free cells one above the other, and if none fits the body stays put until a later frame.
    if (freeCell(c, k + 1) && freeCell(c, k + 2)) {
        m.y = float(k + 1);
        m.vy = 0.0f;
    } else if (c + 1 < g_CurWorldWidth && freeCell(c + 1, k) && freeCell(c + 1, k + 1)) {
        m.x = c + 1 + 0.5f * m.width + 0.05f;
        m.vx = 1.0f;
    } else if (c >= 1 && freeCell(c - 1, k) && freeCell(c - 1, k + 1)) {
        moveLeftOutOf(m, c, k);
    } else if (freeCell(c, k + 2) && freeCell(c, k + 3)) {
        m.y = float(k + 2);
        m.vy = 0.0f;
    } else if (freeCell(c, k - 1)) {
        m.y = float(k - 1);
        m.vy = 0.0f;
    }
}

// Visits each pair once and runs before the single updates, so a body shoved into a block here can
// be freed by unstick in the same frame.
void separatePairs(float dt) {
    for (int i = 0; i < MAX_MOBS; ++i) {
        Mob& a = g_Mobs[i];
        if (!a.active) continue;
        for (int j = i + 1; j < MAX_MOBS; ++j) {
            Mob& b = g_Mobs[j];
            if (!b.active) continue;
            float dx = b.x - a.x, dy = b.y - a.y, d2 = dx * dx + dy * dy;
            if (d2 >= 0.64f) continue;
            // Nearly coincident mobs give no usable direction, so one is sent left and the other
            // right. They end 0.02 apart, squared 0.0004, which takes them into the normal branch
            // next time.
            if (d2 <= 0.0001f) {
                a.vx -= 1.5f * dt;
                b.vx += 1.5f * dt;
                a.x -= 0.01f;
                b.x += 0.01f;
                continue;
            }
            // Separation is sideways alone: nx is the horizontal share of the direction, so mobs
            // stacked straight above one another are hardly pushed. Side by side at 0.4, the
            // overlap is 0.4 and each gains 5.25 * dt of speed.
            float s = std::sqrt(d2), overlap = 0.8f - s, nx = dx / s;
            float push = (overlap / 0.8f) * 3.5f * 3.0f * nx * dt;
            a.vx -= push;
            b.vx += push;
            a.x -= overlap * nx * dt;
            b.x += overlap * nx * dt;
        }
    }
}

void despawnFarMobs(float px, float py) {
    for (Mob& m : g_Mobs) {
        if (!m.active) continue;
        float dx = m.x - px, dy = m.y - py;
        // Applies to every kind, with neither loot nor sound. Mobs outside heights 1 to 126 go as
        // well, however near the player.
        if (dx * dx + dy * dy > 48.0f * 48.0f || m.y < 1.0f || m.y >= 126.0f) m.active = 0;
    }
}

// Advances just the animation clock and the hurt flash; positions, speeds and health are not
// touched here.
void updateMirror(float dt) {
    for (Mob& m : g_Mobs) {
        if (!m.active) continue;
        // A slime's timer counts down its wait and its landing as on the host (the sync
        // restarts it on each new state); other kinds' is a running clock.
        bool slime = m.kind == MOB_SLIME || m.kind == MOB_MAGMA_SLIME;
        if (slime && m.state != 1)
            m.animTimer = std::fmax(0.0f, m.animTimer - dt);
        else
            m.animTimer += (slime ? 1.0f : 4.0f) * dt;
        m.hurtFlash = std::fmax(0.0f, m.hurtFlash - dt);
    }
}

void countDown(float& timer, float dt) {
    timer = timer - dt > 0.0f ? timer - dt : 0.0f;
}

// Burning and the safe zone come first because either may free the slot, and nothing may run on it
// afterwards. The behaviour sets speeds and gravity, then the body moves sideways, then
// vertically, and contact is tested at the new place.
void updateOneMob(Mob& m, float dt, float px, float py, float daylight, float cx, float cy) {
    countDown(m.hurtFlash, dt);
    countDown(m.attackCooldown, dt);
    if (burnInSun(m, daylight, dt)) return;
    if (keepOutOfSafeZone(m, cx, cy)) return;
    unstick(m);
    // Must come before the behaviour, which uses the kind as an index into g_MobKinds.
    if (m.kind < 0 || m.kind >= MOB_KIND_COUNT) return;
    Sight s;
    s.px = px;
    s.py = py;
    s.dx = px - m.x;
    s.dy = py + 0.9f - m.y;
    s.d = std::sqrt(s.dx * s.dx + s.dy * s.dy);
    s.creative = g_CurrentMode == 1;
    s_Voicing = &m;
    runBehaviour(m, s, dt);
    if (m.active && !isFlyingMobKind(m.kind)) {
        moveHorizontally(m, dt);
        moveVertically(m, dt);
        tryContact(m, s);
    }
    // Cleared so that later sounds, such as the cave ambience in updateMobs, are not placed at
    // this mob.
    s_Voicing = nullptr;
}

} // namespace

// The reduced frame for a mirrored pool: arrows fly and animations run, but no mob is spawned,
// removed or steered.
void updateMobMirror(float dt, float playerX, float playerY) {
    updateMobArrows(dt, playerX, playerY);
    updateMirror(dt);
}

void updateMobs(float dt, float playerX, float playerY) {
    updateMobArrows(dt, playerX, playerY);
    float daylight = daylightFactor(g_WorldTime), cx, cy;
    mobSafeZoneCentre(&cx, &cy);

    // Distant mobs go before the count below, so the slots they free are available to this frame's
    // spawning.
    despawnFarMobs(playerX, playerY);
    g_MobSpawnTimer += dt;
    if (g_MobSpawnTimer >= 1.0f) {
        // Set to zero instead of reduced by one second, so a long frame brings one spawn attempt
        // and not a backlog of them.
        g_MobSpawnTimer = 0.0f;
        int total = countActiveMobs();
        if (total < MOB_SPAWN_CAP) spawnMobs(playerX, playerY, total, countHostileMobs());
    }
    separatePairs(dt);
    for (Mob& m : g_Mobs)
        if (m.active) updateOneMob(m, dt, playerX, playerY, daylight, cx, cy);

    if (playerY < 55.0f) {
        // The timer runs only while the player is below height 55 and keeps its remainder above
        // it. After a sound the next follows in 16 to 36 seconds.
        s_CavernAtmosphereTimer -= dt;
        if (s_CavernAtmosphereTimer <= 0.0f) {
            sound(gameRand() % 2 ? SOUND_RATTLE : SOUND_HISS);
            s_CavernAtmosphereTimer = 16.0f + 20.0f * gameRandUnit();
        }
    }
}
