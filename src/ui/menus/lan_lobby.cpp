// lan_lobby.cpp — the LAN lobby screen and its flows, the Tab player list, and the pause
// menu's LAN button.
//
// Index
//   [SECTION] State, layout and the typed address
//   [SECTION] Joining and hosting
//   [SECTION] Drawing the lobby
//   [SECTION] Lobby input
//   [SECTION] Player list
//   [SECTION] Pause menu and leaving
#include "locale/names.h"
#include "ui/menus/lan_lobby.h"

#include "core/events.h"
#include "core/app_state.h"
#include "persistence/session.h"
#include "audio/sound_engine.h"
#include "core/utf8.h"
#include "net/lan_client.h"
#include "net/lan_game.h"
#include "net/lan_host.h"
#include "net/lan_session.h"
#include "persistence/save_slots.h"
#include "platform/platform.h"
#include "player/player.h"
#include "locale/language.h"
#include "ui/menus/menu_flow.h"
#include "ui/widgets/notification.h"
#include "text/text.h"
#include "ui/widgets/text_field.h"
#include "graphics/draw_2d.h"
#include "ui/widgets/widgets.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

//-----------------------------------------------------------------------------
// [SECTION] State, layout and the typed address
//-----------------------------------------------------------------------------

char g_LanPlayerNick[32] = "Player";
// Host typed as "name" or "name:port", at most 63 characters plus the terminator. parseLanAddress
// splits it when the player connects, so it may hold a half-typed or bad port until then.
char g_LanDirectIp[64] = "127.0.0.1:25565";
// Which field takes typed characters. focusFields is never asked to set both, and with both at 0
// typed characters are dropped.
uint8_t g_LanPlayerNickFocused = 0, g_LanDirectIpFocused = 0;
// Counted from 0, so 0..2 here are the slots shown as 1..3.
int g_LanHostSlot = 0;
float s_ScanPulse = 0.0f;

namespace {
// Set once the client has started and cleared by whatever ends the wait: the welcome, a lost
// connection or Escape. updateLanLobby does nothing while it is 0.
uint8_t s_JoinPending = 0; // a join waits for its welcome in the lobby
// First half of a character that arrives as two UTF-16 units, held until the second comes; 0 when
// none is waiting.
uint16_t s_NickHighSurrogate = 0;
} // namespace

// Drawing and clicking both build their rectangles here from the window size and scale, so what is
// clicked is what was drawn; move a control here and both follow. At k = 1 in a 1280 x 720 window
// the panel is 840 x 580 at (220, 70), each column is 384 wide, and the columns start at x 244 and
// 652. A small window shrinks the panel to leave 10 pixels on each side, but the offsets inside it
// follow k alone.
LanLobbyLayout layoutLanLobby(int width, int height, float k) {
    LanLobbyLayout l{};
    float W = float(width), H = float(height);
    float pw = std::min(W - 20, 840 * k), ph = std::min(H - 20, 580 * k);
    float px = (W - pw) / 2, py = (H - ph) / 2;
    l.panel = {px, py, pw, ph};
    float m = 24 * k;
    // Three margins: left edge, gap between the columns, right edge.
    l.columnWidth = (pw - 3 * m) / 2;
    l.x0 = px + m;
    l.x1 = l.x0 + l.columnWidth + m;
    l.contentTop = py + 102 * k;
    l.directTop = py + 306 * k;
    float cw = l.columnWidth, x0 = l.x0, x1 = l.x1, y0 = l.contentTop, fy = l.directTop;
    // A pitch of 44 against a height of 38 leaves a gap of 6. The last row ends 176 below the top
    // of the list, inside the 186 high box that drawDiscovered paints.
    for (int i = 0; i < 4; ++i) {
        float top = y0 + 6 * k + 44 * k * float(i);
        l.rows[i] = {x0 + 6 * k, top, cw - 12 * k, 38 * k};
        l.joinButtons[i] = {x0 + cw - 80 * k, top + 6 * k, 68 * k, 26 * k};
    }
    l.nickField = {x0 + 105 * k, fy + 14 * k, cw - 118 * k, 28 * k};
    l.ipField = {x0 + 105 * k, fy + 70 * k, cw - 118 * k, 28 * k};
    l.directButton = {x0 + 16 * k, fy + 100 * k, cw - 32 * k, 36 * k};
    // The third slot ends 220 below the content top, which leaves room for the port note at 252
    // and the host button at 298.
    for (int i = 0; i < 3; ++i) l.slots[i] = {x1, y0 + 76 * k * float(i), cw, 68 * k};
    l.hostButton = {x1, y0 + 298 * k, cw, 44 * k};
    l.refreshButton = {px + 35 * k, py + ph - 52 * k, 180 * k, 38 * k};
    l.backButton = {px + pw - 215 * k, py + ph - 52 * k, 180 * k, 38 * k};
    return l;
}

// Splits at the first colon. "name" keeps port 25565, "name:25566" gives 25566, and ":25566" gives
// the loopback address with that port. "name:" and "name:70000" return false with the port left at
// 25565; the host is filled in either way, so callers must look at the result. A null text counts
// as empty.
bool parseLanAddress(const char* text, char* host, int hostSize, int* port) {
    char copy[64];
    std::snprintf(copy, sizeof copy, "%s", text ? text : "");
    *port = 25565;
    // Stays true when there is no colon, since a missing port means the default.
    bool portGood = true;
    if (char* colon = std::strchr(copy, ':')) {
        *colon = '\0';
        // Digits only, 1..65535: a sign, a space or a letter is a typing slip to show, not a
        // reason to try another port.
        const char* digits = colon + 1;
        long p = 0;
        portGood = *digits != '\0';
        // The limit on p is tested before the next digit is added, so a long run of digits stops
        // the loop with p at 655359 at most instead of overflowing.
        for (const char* d = digits; *d && portGood; ++d) {
            portGood = *d >= '0' && *d <= '9' && p <= 65535;
            p = p * 10 + (*d - '0');
        }
        // Checked again after the loop because the last digit can still push p over: 7000 passes
        // the test inside, then becomes 70000.
        portGood = portGood && p >= 1 && p <= 65535;
        if (portGood) *port = int(p);
    }
    std::snprintf(host, size_t(hostSize), "%s", copy[0] ? copy : "127.0.0.1");
    return portGood;
}

//-----------------------------------------------------------------------------
// [SECTION] Joining and hosting
//-----------------------------------------------------------------------------

static const char* nickOr(const char* fallback) {
    // An emptied nickname field falls back to the caller's word, "Player" for a client and "Host"
    // for a host, so no one plays under a blank name.
    return g_LanPlayerNick[0] ? g_LanPlayerNick : fallback;
}

// True means only that the attempt has begun. The lobby stays up and updateLanLobby later sees the
// welcome or the failure.
bool joinLanGame(const char* host, int port) {
    if (g_HostActive) stopLanHost(); // one role at a time
    // The host's world arrives into a scratch world that no slot owns.
    startScratchWorld("LAN Client");
    if (!startLanClient(host, port, nickOr("Player"))) {
        char text[128];
        // The translated text is used as the format, so each translation must keep %s and then %d,
        // in that order.
        std::snprintf(text, sizeof text, tr("Cannot connect to %s:%d"), host, port);
        pushNotificationEvent(text, 1.0f, 0.3f, 0.3f);
        return false;
    }
    s_JoinPending = 1;
    return true;
}

// Opens the slot's world, or makes a new one when the slot is empty, then hosts it. Each way of
// failing has been announced by the time false comes back, so the caller only has to stay where it
// is.
bool hostLanSlot(int slot) {
    if (g_ClientActive) disconnectLanClient();
    SlotInfo info{};
    g_ActiveSaveSlot = slot;
    if (getSlotInfo(slot, &info) && info.exists) {
        if (!loadWorldSlot(slot, getLegacyWorldName()))
            return false; // the loader said why; no new world replaces it
    } else {
        startNewWorld(slot, "LAN World", 0, 1337, 1);
    }
    if (!hostCurrentWorldOnLan(g_CurrentWorldName, nickOr("Host"))) {
        pushNotificationEvent(tr("Cannot open LAN port 25565"), 1.0f, 0.3f, 0.3f);
        return false;
    }
    return true;
}

void updateLanLobby(float dt) {
    (void)dt;
    // With no join waiting there is nothing to settle, so a connection lost later, during play, is
    // not reported from here.
    if (!s_JoinPending) return;
    // Success is tested before loss. Until one of the two shows, the flag stays set and the lobby
    // keeps drawing "Connecting...".
    if (isLanClientJoined()) {
        s_JoinPending = 0;
        g_LanPlayerNickFocused = g_LanDirectIpFocused = 0;
        changeMenuScreen(STATE_PLAYING);
        return;
    }
    if (!g_ClientActive) { // refused, timed out or lost before the welcome: say so, stay here
        // Cleared before the message, so one failed join gives one notification rather than one
        // per call.
        s_JoinPending = 0;
        char text[128];
        std::snprintf(text, sizeof text, tr("Join failed: %s"),
                      g_ClientLastDropReason[0] ? g_ClientLastDropReason : "Connection lost");
        pushNotificationEvent(text, 1.0f, 0.3f, 0.3f);
    }
}

static void connectDirectly() {
    char host[64];
    int port = 25565;
    // A bad port stops here, before joinLanGame would end a hosted game and replace the current
    // world.
    if (!parseLanAddress(g_LanDirectIp, host, sizeof host, &port)) {
        pushNotificationEvent(tr("The port after \":\" must be a number from 1 to 65535"), 1.0f, 0.3f, 0.3f);
        return;
    }
    // Announced only when the attempt started; joinLanGame has already shown its own message
    // otherwise.
    if (joinLanGame(host, port))
        pushNotificationEvent(tr("Connecting directly to LAN host..."), 0.35f, 0.9f, 1.0f);
}

static void joinListed(int row) {
    // The row must be below g_DiscoveredServerCount; handleLobbyClick sees to that by testing just
    // the rows in use.
    const LanDiscoveredServer& s = g_DiscoveredServers[row];
    if (joinLanGame(s.ip, int(s.port))) pushNotificationEvent(tr("Joining LAN room..."), 0.35f, 0.95f, 0.45f);
}

static void hostSelectedSlot() {
    // On failure the lobby stays on screen, where the notification from hostLanSlot can be read
    // and another slot chosen.
    if (!hostLanSlot(g_LanHostSlot)) return;
    g_LanPlayerNickFocused = g_LanDirectIpFocused = 0;
    changeMenuScreen(STATE_PLAYING);
    pushNotificationEvent(tr("Hosted LAN World! Port: 25565"), 0.35f, 0.95f, 0.45f);
}

//-----------------------------------------------------------------------------
// [SECTION] Drawing the lobby
//-----------------------------------------------------------------------------

namespace {

constexpr MenuColour TITLE = {1.0f, 0.85f, 0.3f, 1}, TEXT = {0.85f, 0.88f, 0.92f, 1},
                     DIM = {0.6f, 0.65f, 0.72f, 1}, HEADER = {0.55f, 0.85f, 1.0f, 1};

// Uses the position stored by the last mouse message in handleLanLobbyInput, so the highlight
// follows the cursor without asking the platform.
bool hovered(const MenuRect& r) {
    return r.contains(g_MenuMouseX, g_MenuMouseY);
}

// A flat menu button: lighter under the cursor, its label shrunk to fit.
void drawButton(const MenuRect& r, const char* label, MenuColour base) {
    float lift = hovered(r) ? 0.12f : 0.0f;
    menuFill(r, {base.r + lift, base.g + lift, base.b + lift, 0.95f});
    menuFrame(r, {0.55f, 0.65f, 0.8f, 1}, 1.5f);
    int size = fittingTextSize(label, 21, 1, r.w - 8, 9);
    // Text is placed by its baseline, so it goes about a third of the letter height below the
    // middle to look centred.
    menuCentredText(r, r.y + r.h * 0.5f + float(fontPixelSize(size)) * 0.35f, label, {1, 1, 1, 1}, size, 1);
}

// Text cut to a width, left-aligned at x on baseline y.
void drawFitted(float x, float y, float maxWidth, const char* text, MenuColour c, int size, int bold) {
    menuText(x, y, text, c, fittingTextSize(text, size, bold, maxWidth, 9), bold);
}

void drawField(const MenuRect& r, const char* text, bool focused) {
    menuFill(r, {0.06f, 0.07f, 0.09f, 0.95f});
    menuFrame(r, focused ? MenuColour{0.45f, 0.85f, 1.0f, 1} : MenuColour{0.35f, 0.4f, 0.48f, 1},
              focused ? 2.0f : 1.0f);
    char shown[80];
    // The caret is on for 400 ticks and off for the next 400, taken from the clock, so it needs no
    // timer of its own.
    bool caret = focused && (platformTicks() / 400) % 2 == 0;
    std::snprintf(shown, sizeof shown, "%s%s", text, caret ? "|" : "");
    float k = menuUiScale();
    drawFitted(r.x + 6 * k, r.y + r.h * 0.72f, r.w - 12 * k, shown, {1, 1, 1, 1}, 17, 0);
}

void drawDiscovered(const LanLobbyLayout& l, float k) {
    const float x0 = l.x0, cw = l.columnWidth, y0 = l.contentTop;
    drawFitted(x0, y0 - 10 * k, cw, tr("📡 Discovered Local Worlds"), HEADER, 17, 1);
    // Runs before the count is read, so rooms not heard from lately are gone before the rows or
    // the scanning text are chosen.
    expireLanDiscovery(platformTicks());
    MenuRect box = {x0, y0, cw, 186 * k};
    menuFill(box, {0.08f, 0.09f, 0.12f, 0.9f});
    menuFrame(box, {0.3f, 0.35f, 0.45f, 1}, 1.0f);
    if (g_DiscoveredServerCount == 0) {
        // Advances with each drawn frame, not with time. The sine takes the green between 0.55 and
        // 0.95, one full pulse in about 126 frames.
        s_ScanPulse += 0.05f;
        MenuColour pulse = {0.35f, 0.75f + 0.2f * std::sin(s_ScanPulse), 1.0f, 1};
        const char* text = tr("🔍 Scanning for LAN rooms... (Port 25564)");
        menuCentredText(box, y0 + 96 * k, text, pulse, fittingTextSize(text, 17, 0, cw - 12 * k, 9), 0);
        return;
    }
    // The layout has four row rectangles; rooms beyond the fourth are neither drawn nor clickable.
    int rows = std::min(g_DiscoveredServerCount, 4);
    for (int i = 0; i < rows; ++i) {
        const LanDiscoveredServer& s = g_DiscoveredServers[i];
        const MenuRect& row = l.rows[i];
        float lift = hovered(row) ? 0.06f : 0.0f;
        menuFill(row, {0.14f + lift, 0.17f + lift, 0.22f + lift, 0.95f});
        char line[160];
        std::snprintf(line, sizeof line, "%s (%s: %s)", s.worldName, tr("Host"), s.hostName);
        // Leaves room for the Join button: the text starts 8 into the row and ends 14 short of the
        // button, both times k.
        float textWidth = row.w - 96 * k;
        drawFitted(row.x + 8 * k, row.y + 16 * k, textWidth, line, TEXT, 17, 1);
        std::snprintf(line, sizeof line, "%.64s:%d [%d/%d]", s.ip, int(s.port), int(s.playerCount),
                      int(s.maxPlayers));
        drawFitted(row.x + 8 * k, row.y + 33 * k, textWidth, line, DIM, 17, 0);
        drawButton(l.joinButtons[i], tr("Join"), {0.2f, 0.45f, 0.3f, 1});
    }
}

void drawDirectConnect(const LanLobbyLayout& l, float k) {
    const float x0 = l.x0, cw = l.columnWidth, fy = l.directTop;
    drawFitted(x0, fy, cw, tr("🔌 Direct IP Connect"), HEADER, 17, 1);
    drawFitted(x0 + 12 * k, fy + 34 * k, 90 * k, tr("Nickname:"), TEXT, 17, 0);
    drawField(l.nickField, g_LanPlayerNick, g_LanPlayerNickFocused);
    drawFitted(x0 + 12 * k, fy + 90 * k, 90 * k, tr("Host IP:"), TEXT, 17, 0);
    drawField(l.ipField, g_LanDirectIp, g_LanDirectIpFocused);
    drawButton(l.directButton, tr("⚡ Direct Connect to Host"), {0.2f, 0.35f, 0.55f, 1});
    const char* hint = tr("Press TAB to switch fields · ENTER to connect");
    MenuRect span = {x0, 0, cw, 0};
    menuCentredText(span, fy + 156 * k, hint, DIM, fittingTextSize(hint, 17, 0, cw, 9), 0);
}

void drawHostColumn(const LanLobbyLayout& l, float k) {
    const float x1 = l.x1, cw = l.columnWidth, y0 = l.contentTop;
    drawFitted(x1, y0 - 10 * k, cw, tr("🏰 Host LAN Room"), HEADER, 17, 1);
    for (int i = 0; i < 3; ++i) {
        const MenuRect& box = l.slots[i];
        bool selected = g_LanHostSlot == i;
        float lift = hovered(box) ? 0.05f : 0.0f;
        menuFill(box, {0.1f + lift, 0.12f + lift, 0.16f + lift, 0.95f});
        menuFrame(box, selected ? MenuColour{1.0f, 0.82f, 0.3f, 1} : MenuColour{0.35f, 0.4f, 0.48f, 1},
                  selected ? 2.0f : 1.0f);
        char line[160];
        std::snprintf(line, sizeof line, "%s %d%s", tr("World Slot"), i + 1,
                      selected ? tr(" [Selected]") : "");
        drawFitted(box.x + 10 * k, box.y + 20 * k, cw - 20 * k, line, TITLE, 17, 1);
        SlotInfo info{};
        // The same test as in hostLanSlot, so a slot shown as empty is one where hosting makes a
        // new world.
        if (getSlotInfo(i, &info) && info.exists) {
            drawFitted(box.x + 10 * k, box.y + 40 * k, cw - 20 * k, slotWorldName(info), TEXT, 17, 0);
            std::snprintf(line, sizeof line, "%s · %dx%d", info.gameMode ? tr("Creative") : tr("Survival"),
                          info.worldWidth, 128);
            drawFitted(box.x + 10 * k, box.y + 60 * k, cw - 20 * k, line, DIM, 17, 0);
        } else {
            drawFitted(box.x + 10 * k, box.y + 40 * k, cw - 20 * k, tr("Empty Slot"), DIM, 17, 0);
            drawFitted(box.x + 10 * k, box.y + 60 * k, cw - 20 * k, tr("Auto-creates world when hosting"),
                       DIM, 17, 0);
        }
    }
    const char* ports = tr("🌐 Host Port: 25565 (TCP) · LAN Beacon: 25564 (UDP)");
    drawFitted(x1, y0 + 252 * k, cw, ports, DIM, 17, 0);
    drawButton(l.hostButton, tr("🌟 Host World to LAN"), {0.45f, 0.32f, 0.12f, 1});
}

} // namespace

void renderLanLobbyDialog() {
    const float k = menuUiScale();
    beginUi2D(g_WindowWidth, g_WindowHeight);
    menuDrawProceduralTwilightBackdrop(float(g_WindowWidth), float(g_WindowHeight), 0.65f);
    LanLobbyLayout l = layoutLanLobby(g_WindowWidth, g_WindowHeight, k);
    menuFill(l.panel, {0.12f, 0.14f, 0.18f, 0.96f});
    menuDrawBorder(l.panel.x, l.panel.y, l.panel.w, l.panel.h, 0.35f, 0.45f, 0.58f, 2.0f);
    beginTextBox(l.panel.x, l.panel.y, l.panel.w, l.panel.h);
    const char* title = tr("LAN Multiplayer Lobby");
    int titleSize = fittingTextSize(title, 21, 1, l.panel.w - 20, 9);
    // The shadow is the title's box moved by 1.5 pixels each way, and it is drawn first so that
    // the title covers it.
    MenuRect shadow = {l.panel.x + 1.5f, 0, l.panel.w, 0};
    menuCentredText(shadow, l.panel.y + 36 * k + 1.5f, title, {0, 0, 0, 0.8f}, titleSize, 1);
    menuCentredText(l.panel, l.panel.y + 36 * k, title, TITLE, titleSize, 1);
    const char* subtitle = tr("Auto-Discover local worlds, connect by IP, or host a local realm");
    menuCentredText(l.panel, l.panel.y + 62 * k, subtitle, DIM,
                    fittingTextSize(subtitle, 17, 0, l.panel.w - 20, 9), 0);
    drawDiscovered(l, k);
    drawDirectConnect(l, k);
    drawHostColumn(l, k);
    drawButton(l.refreshButton, tr("🔄 Refresh"), {0.2f, 0.3f, 0.42f, 1});
    drawButton(l.backButton, tr("Back to Menu"), {0.3f, 0.22f, 0.22f, 1});
    if (s_JoinPending) {
        const char* waiting = tr("Connecting...");
        menuCentredText(l.panel, l.panel.y + l.panel.h - 62 * k, waiting, {0.4f, 0.9f, 1.0f, 1}, 17, 1);
    }
    endTextBox();
    keepBannerClearOf(l.panel.x, l.panel.y, l.panel.w, l.panel.h, 74 * k); // below the titles
    // Drawn after the text box is closed and after the panel, so the banner lies on top of the
    // lobby.
    renderNotificationBanner(); // "Join failed…", "Cannot open LAN port", "Refreshed LAN search"
    endUi2D();
}

//-----------------------------------------------------------------------------
// [SECTION] Lobby input
//-----------------------------------------------------------------------------

namespace {

// Sets both flags together, so giving focus to one field takes it from the other.
void focusFields(bool nick, bool ip) {
    g_LanPlayerNickFocused = nick ? 1 : 0;
    g_LanDirectIpFocused = ip ? 1 : 0;
}

void leaveLobby() {
    focusFields(false, false);
    changeMenuScreen(STATE_MAIN_MENU);
}

bool handleLobbyKey(int key) {
    switch (key) {
        case VK_ESCAPE:
            // Escape during a join cancels it. With the flag down, updateLanLobby does not take
            // the closed connection for a failed join and report it.
            if (g_ClientActive && s_JoinPending) {
                s_JoinPending = 0;
                disconnectLanClient();
            }
            leaveLobby();
            return true;
        case VK_RETURN:
            if (g_LanDirectIpFocused) {
                connectDirectly();
                return true;
            }
            // Enter in the nickname moves on to the address, and a second Enter connects.
            if (g_LanPlayerNickFocused) {
                focusFields(false, true);
                return true;
            }
            // With no field focused Enter is left unhandled, and the caller is told so.
            return false;
        // From the nickname Tab goes to the address; from the address, or from neither, it goes to
        // the nickname.
        case VK_TAB: focusFields(!g_LanPlayerNickFocused, g_LanPlayerNickFocused != 0); return true;
        default: return false;
    }
}

// Removes a whole UTF-8 character, not one byte. Trailing bytes of the form 10xxxxxx go first,
// then the byte that leads them: for C3 A9 the loop drops A9 and the next step drops C3. Cutting a
// single byte would leave broken text. An empty string stays empty.
void removeLastCharacter(char* text) {
    int len = int(std::strlen(text));
    while (len > 0 && (uint8_t(text[len - 1]) & 0xC0) == 0x80) --len;
    if (len > 0) --len;
    text[len] = '\0';
}

// Takes one UTF-16 unit per WM_CHAR and appends it as UTF-8. A character above FFFF comes as two
// units: the first is stored, and the second completes it.
void typeIntoNick(uint32_t unit) {
    if (unit == VK_BACK) {
        removeLastCharacter(g_LanPlayerNick);
        return;
    }
    uint32_t cp = unit;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        s_NickHighSurrogate = uint16_t(unit);
        return;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        // A second half with no first half before it stands for no character and is dropped.
        if (!s_NickHighSurrogate) return;
        // Each half carries 10 bits. D83D then DE00 gives 10000 + F400 + 200 = 1F600, all in
        // hexadecimal.
        cp = 0x10000 + ((uint32_t(s_NickHighSurrogate) - 0xD800) << 10) + (unit - 0xDC00);
    }
    // Also reached by an ordinary character, so a first half that was never completed cannot join
    // up with a later unit.
    s_NickHighSurrogate = 0;
    if (cp < 32) return;
    char bytes[4];
    int n = encodeUtf8CodePoint(cp, bytes);
    if (n == 0) return;
    int len = int(std::strlen(g_LanPlayerNick));
    // Counted in bytes, not characters, and refused whole, so a character of several bytes is
    // never cut in two at the limit.
    if (len + n > 30) return; // the name fits the wire's 31 bytes with room to spare
    std::memcpy(g_LanPlayerNick + len, bytes, size_t(n));
    g_LanPlayerNick[len + n] = '\0';
}

// Takes only printable ASCII, so one character is one byte and Backspace can simply drop the last
// one. At 63 characters the buffer is full with its terminator.
void typeIntoAddress(uint32_t unit) {
    int len = int(std::strlen(g_LanDirectIp));
    if (unit == VK_BACK) {
        if (len > 0) g_LanDirectIp[len - 1] = '\0';
        return;
    }
    if (unit < 32 || unit > 126 || len >= 63) return;
    g_LanDirectIp[len] = char(unit);
    g_LanDirectIp[len + 1] = '\0';
}

void restartDiscovery() {
    // A beacon socket that is already open is left as it is; the rest runs only when discovery was
    // never started or has lost its socket.
    if (g_LanInitialized && g_BeaconRecvSock != PLATFORM_NO_SOCKET) return;
    if (!g_LanInitialized)
        initLanSystem();
    else if (g_BeaconRecvSock == PLATFORM_NO_SOCKET) {
        initLanSystem(); // opens the socket again; the extra reference is given back
        --g_LanWsaRefCount;
    }
}

void handleLobbyClick(int x, int y) {
    const float k = menuUiScale();
    // Built afresh for the click, from the same window size and scale that the drawing uses.
    LanLobbyLayout l = layoutLanLobby(g_WindowWidth, g_WindowHeight, k);
    int rows = std::min(g_DiscoveredServerCount, 4);
    for (int i = 0; i < rows; ++i) {
        // Only the Join button joins; a click elsewhere on the row falls through to the end and
        // just takes the focus away.
        if (!l.joinButtons[i].contains(x, y)) continue;
        playSound(0);
        joinListed(i);
        return;
    }
    if (l.nickField.contains(x, y)) {
        focusFields(true, false);
        playSound(0);
        return;
    }
    if (l.ipField.contains(x, y)) {
        focusFields(false, true);
        playSound(0);
        return;
    }
    if (l.directButton.contains(x, y)) {
        playSound(0);
        connectDirectly();
        return;
    }
    for (int i = 0; i < 3; ++i) {
        if (!l.slots[i].contains(x, y)) continue;
        g_LanHostSlot = i;
        playSound(0);
        return;
    }
    if (l.hostButton.contains(x, y)) {
        playSound(10);
        hostSelectedSlot();
        return;
    }
    if (l.refreshButton.contains(x, y)) {
        playSound(0);
        restartDiscovery();
        pushNotificationEvent(tr("Refreshed LAN search"), 0.4f, 0.85f, 1.0f);
        return;
    }
    if (l.backButton.contains(x, y)) {
        playSound(0);
        leaveLobby();
        return;
    }
    // Reached when the click hit no control, so clicking empty space ends typing.
    focusFields(false, false);
}

} // namespace

// Returns true for a message the lobby has used up and false for one it leaves to the caller.
bool handleLanLobbyInput(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
        case WM_KEYDOWN: return handleLobbyKey(int(wParam));
        case WM_CHAR:
            // WM_KEYDOWN has already acted on these keys, and their characters follow as WM_CHAR.
            // Swallowing them keeps them out of the fields. Backspace is let through, since its
            // character code equals VK_BACK, which both typing functions look for.
            if (wParam == VK_RETURN || wParam == VK_TAB || wParam == VK_ESCAPE) return true;
            if (g_LanPlayerNickFocused)
                typeIntoNick(uint32_t(wParam));
            else if (g_LanDirectIpFocused)
                typeIntoAddress(uint32_t(wParam));
            return true;
        case WM_MOUSEMOVE:
            // The coordinates are signed 16-bit halves. Without the int16_t cast, a cursor 5
            // pixels left of the window would read as 65531 instead of -5.
            g_MenuMouseX = int(int16_t(lParam & 0xFFFF));
            g_MenuMouseY = int(int16_t((lParam >> 16) & 0xFFFF));
            return true;
        case WM_LBUTTONDOWN:
            g_MenuMouseX = int(int16_t(lParam & 0xFFFF));
            g_MenuMouseY = int(int16_t((lParam >> 16) & 0xFFFF));
            handleLobbyClick(g_MenuMouseX, g_MenuMouseY);
            return true;
        case WM_KEYUP:
        case WM_LBUTTONUP: return true;
        default: return false;
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Player list
//-----------------------------------------------------------------------------

namespace {

void drawHealthBar(float x, float baseline, float k, float health, float maxHealth) {
    // Written as a negated range so that NaN, which fails every comparison, also ends up at 100,
    // as do zero, negative and huge values. The division below therefore has a positive divisor.
    if (!(maxHealth > 0.0f && maxHealth <= 10000.0f)) maxHealth = 100.0f;
    health = std::isfinite(health) ? std::clamp(health, 0.0f, maxHealth) : 0.0f; // a peer's number, bounded
    float fill = std::clamp(health / maxHealth, 0.0f, 1.0f);
    float top = baseline - 14 * k, w = 100 * k, h = 16 * k;
    fillRect2D(x, top, w, h, 0.2f, 0.05f, 0.05f, 0.9f);
    fillRect2D(x, top, w * fill, h, 0.85f, 0.2f, 0.2f, 0.95f);
    char text[32];
    // Rounded up, so a player with a little health left does not read as 0. With 7.2 of 20 the
    // label is "8/20" and the bar is 36% full.
    std::snprintf(text, sizeof text, "%d/%d", int(std::ceil(health)), int(maxHealth));
    MenuRect span = {x, top, w, h};
    menuCentredText(span, baseline - 1 * k, text, {1, 1, 1, 1}, fittingTextSize(text, 14, 1, w - 4, 9), 1);
}

// The offsets 24, 180, 310 and 410 must match the header columns in renderPlayerListOverlay, or
// the values drift from their titles.
void drawPlayerRow(float left, float baseline, float k, const char* name, const char* role, float ping,
                   float health, float maxHealth) {
    MenuColour white = {1, 1, 1, 1};
    drawFitted(left + 24 * k, baseline, 150 * k, name, white, 17, 0);
    drawFitted(left + 180 * k, baseline, 125 * k, role, {1.0f, 0.85f, 0.4f, 1}, 17, 0);
    char text[32];
    // A negative ping is shown as 0 ms.
    std::snprintf(text, sizeof text, "%d ms", ping < 0 ? 0 : int(ping));
    drawFitted(left + 310 * k, baseline, 95 * k, text, {0.6f, 0.95f, 0.6f, 1}, 17, 0);
    drawHealthBar(left + 410 * k, baseline, k, health, maxHealth);
}

} // namespace

void renderPlayerListOverlay() {
    const float k = menuUiScale();
    bool inLan = isInLanGame();
    int n = 0;
    if (inLan)
        for (const LanPlayerEntry& e : g_LanPlayers) n += e.active ? 1 : 0;
    // Outside a LAN game nothing is counted, but the local player still gets a row.
    n = std::max(n, 1);
    float w = 560 * k, left = (float(g_WindowWidth) - w) / 2;
    float top = 32 * k, bottom = (68 + 36 * float(n)) * k;
    beginUi2D(g_WindowWidth, g_WindowHeight);
    fillRect2D(left, top, w, bottom - top, 0.07f, 0.09f, 0.12f, 0.92f);
    MenuRect span = {left, top, w, bottom - top};
    const char* title = tr("Quarrion - Players Online");
    menuCentredText(span, top + 24 * k, title, TITLE, fittingTextSize(title, 21, 1, w - 20, 9), 1);
    const char* headers[4] = {tr("Player"), tr("Role"), tr("Ping"), tr("Health")};
    const float columns[4] = {24, 180, 310, 410};
    for (int i = 0; i < 4; ++i)
        drawFitted(left + columns[i] * k, top + 52 * k, 120 * k, headers[i], DIM, 14, 1);
    // Without a LAN game the single row comes straight from g_Player and the player table is not
    // read.
    if (!inLan) {
        drawPlayerRow(left, 108 * k, k, nickOr("Player"), tr("👑 Single/Host"), 0.0f, g_Player.health,
                      g_Player.maxHealth);
        endUi2D();
        return;
    }
    // row counts the lines drawn while i is the player id, so an inactive entry leaves no gap in
    // the list.
    int me = localLanPlayerId(), row = 0;
    for (int i = 0; i < LAN_MAX_PLAYERS; ++i) {
        const LanPlayerEntry& e = g_LanPlayers[i];
        if (!e.active) continue;
        char name[64];
        if (i == me)
            std::snprintf(name, sizeof name, "%s %s", e.name, tr("[You]"));
        else
            std::snprintf(name, sizeof name, "%s", e.name);
        // Id 0 is the host; formatLanStatusLine relies on the same rule when it counts clients
        // from 1.
        const char* role = i == 0 ? tr("👑 Host") : tr("⚔️ Client");
        // One's own health comes from the live player, the others' from the last state held in the
        // table.
        float health = i == me ? g_Player.health : e.state.health;
        float maxHealth = i == me ? g_Player.maxHealth : e.state.maxHealth;
        drawPlayerRow(left, (108 + 34 * float(row)) * k, k, name, role, e.pingMs, health, maxHealth);
        ++row;
    }
    endUi2D();
}

//-----------------------------------------------------------------------------
// [SECTION] Pause menu and leaving
//-----------------------------------------------------------------------------

const char* pauseLanButtonLabel() {
    // The roles are tested in the same order as in runPauseLanButton, so the label names what the
    // press will do.
    if (g_HostActive) return tr("Close LAN World");
    if (g_ClientActive) return tr("Disconnect from LAN");
    return tr("Open to LAN");
}

void runPauseLanButton() {
    if (g_HostActive) {
        // The host stays in its own world and plays on; only the LAN side closes.
        stopLanHost();
        pushNotificationEvent(tr("Closed LAN World"), 1.0f, 0.85f, 0.3f);
        return;
    }
    if (g_ClientActive) {
        disconnectLanClient();
        // A client goes back to the main menu, unlike a host, since the world it was playing in
        // came from the host.
        changeMenuScreen(STATE_MAIN_MENU);
        pushNotificationEvent(tr("Disconnected from LAN"), 1.0f, 0.85f, 0.3f);
        return;
    }
    // Opens the world being played as it stands; no slot is loaded or chosen, unlike hosting from
    // the lobby.
    if (hostCurrentWorldOnLan(g_CurrentWorldName, nickOr("Host")))
        pushNotificationEvent(tr("Hosted LAN World! Port: 25565"), 0.35f, 0.95f, 0.45f);
    else
        pushNotificationEvent(tr("Cannot open LAN port 25565"), 1.0f, 0.3f, 0.3f);
}

void formatLanStatusLine(char* out, int outSize) {
    // Emptied first, so outside a LAN game the caller gets an empty line. out must have room for
    // at least one byte.
    out[0] = '\0';
    if (!isInLanGame()) return;
    // The host counts itself and then the connected clients from id 1. A client counts the active
    // table entries, but shows at least 1 while the table is still empty.
    int players = 1;
    if (g_HostActive) {
        for (int i = 1; i < LAN_MAX_PLAYERS; ++i) players += g_HostClients[i].connected ? 1 : 0;
    } else {
        int active = 0;
        for (const LanPlayerEntry& e : g_LanPlayers) active += e.active ? 1 : 0;
        players = std::max(active, 1);
    }
    std::snprintf(out, size_t(outSize), "%s [%s] (%d %s)", tr("🟢 LAN Online"),
                  g_HostActive ? tr("Host") : tr("Client"), players, tr("Players"));
}

void leaveLanGame() {
    // Each role is checked on its own, so this can be called in any state and does nothing outside
    // a LAN game.
    if (g_HostActive) stopLanHost();
    if (g_ClientActive) disconnectLanClient();
}

bool refuseSavingLanWorld() {
    // True means the save is refused and the player has been told, so the caller must stop; false
    // means go on.
    if (!lanWorldBelongsToHost()) return false;
    pushNotificationEvent(tr("LAN worlds are saved by the host"), 1.0f, 0.3f, 0.3f);
    return true;
}

bool refuseLoadingInLanGame() {
    // Works like refuseSavingLanWorld but applies to the host as well as the client, since it asks
    // only whether a LAN game is running.
    if (!isInLanGame()) return false;
    pushNotificationEvent(tr("Leave the LAN game before loading a world"), 1.0f, 0.3f, 0.3f);
    return true;
}
