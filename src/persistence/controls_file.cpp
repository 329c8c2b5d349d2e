// controls_file.cpp — reading and writing "controls.cfg", the player's key bindings: one
// line an action ("jump = Space"), its second key ("jump.2 = K", "None" for none) and the
// controller's buttons ("pad.jump = A").
#include "persistence/controls_file.h"

#include "core/events.h"
#include "core/key_bindings.h"
#include "persistence/save_io.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr size_t MAX_CONTROLS_FILE = 16 * 1024; // a hundred lines fit many times over
constexpr int MAX_LINE = 128;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Copies [from, to) into out without the surrounding blanks; false when it does not fit.
bool copyTrimmed(const char* from, const char* to, char* out) {
    while (from < to && isBlank(*from)) ++from;
    while (to > from && isBlank(to[-1])) --to;
    if (to - from >= MAX_LINE) return false;
    std::memcpy(out, from, size_t(to - from));
    out[to - from] = 0;
    return true;
}

constexpr char SECOND_SUFFIX[] = ".2", PAD_PREFIX[] = "pad.", NO_KEY[] = "None";
constexpr char BYTE_ORDER_MARK[] = "\xEF\xBB\xBF";

// "jump.2" names jump's second key: the id without the suffix, or null.
bool stripSuffix(char* id, const char* suffix) {
    size_t n = std::strlen(id), k = std::strlen(suffix);
    if (n <= k || std::strcmp(id + n - k, suffix) != 0) return false;
    id[n - k] = 0;
    return true;
}

bool s_NamesSecondKeys; // the text being applied has a ".2" line

bool applyBinding(char* id, const char* name) {
    if (std::strncmp(id, PAD_PREFIX, sizeof PAD_PREFIX - 1) == 0)
        return bindPadButton(padActionFromId(id + sizeof PAD_PREFIX - 1), padButtonFromName(name)) != -2;
    if (stripSuffix(id, SECOND_SUFFIX)) {
        s_NamesSecondKeys = true;
        int action = actionFromId(id);
        int vk = std::strcmp(name, NO_KEY) == 0 ? 0 : keyFromName(name);
        if (vk == 0 && std::strcmp(name, NO_KEY) != 0) return false; // no such key
        return bindSecondKey(action, vk) != -2;
    }
    return bindActionKey(actionFromId(id), keyFromName(name)) != -2;
}

// One line: true when it is blank, a comment, or a binding that was applied.
bool applyLine(const char* line, const char* end) {
    const char* p = line;
    while (p < end && isBlank(*p)) ++p;
    if (p == end || *p == '#') return true;
    const char* equals = static_cast<const char*>(std::memchr(p, '=', size_t(end - p)));
    if (!equals) return false;
    char id[MAX_LINE], name[MAX_LINE];
    if (!copyTrimmed(p, equals, id) || !copyTrimmed(equals + 1, end, name)) return false;
    return applyBinding(id, name);
}

// A file from before second keys: a default second key (an arrow, Enter, F1) that the file
// gives another action as its key steps aside, as it did then, instead of doing both.
void stepDefaultSecondKeysAside() {
    for (int i = 0; i < ACTION_COUNT; ++i) {
        int second = g_KeyActionDefs[i].defaultSecond;
        if (second == 0 || g_SecondKeys[i] != second) continue;
        for (int j = 0; j < ACTION_COUNT; ++j)
            if (j != i && g_BoundKeys[j] == second) g_SecondKeys[i] = 0;
    }
}

bool anyConflict() {
    for (int i = 0; i < ACTION_COUNT; ++i)
        if (conflictingAction(i) >= 0) return true;
    for (int i = 0; i < PAD_ACTION_COUNT; ++i)
        if (conflictingPadAction(i) >= 0) return true;
    return false;
}

} // namespace

int applyControlsText(const char* text, size_t size) {
    int skipped = 0;
    const char* p = text;
    const char* end = text + size;
    // A byte-order mark some editors put first is no part of the first line.
    if (size >= 3 && std::memcmp(p, BYTE_ORDER_MARK, 3) == 0) p += 3;
    s_NamesSecondKeys = false;
    while (p < end) {
        const char* newline = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        const char* lineEnd = newline ? newline : end;
        if (!applyLine(p, lineEnd)) ++skipped;
        p = newline ? newline + 1 : end;
    }
    if (!s_NamesSecondKeys) stepDefaultSecondKeysAside();
    return skipped;
}

namespace {

struct ControlsWriter {
    char text[(2 * ACTION_COUNT + PAD_ACTION_COUNT) * MAX_LINE + 256];
    size_t used = 0;
    void put(const char* format, const char* a, const char* b = "", const char* c = "") {
        int n = std::snprintf(text + used, sizeof text - used, format, a, b, c);
        if (n > 0) used = std::min(sizeof text - 1, used + size_t(n));
    }
    void line(const char* id, const char* suffix, const char* name) { put("%s%s = %s\n", id, suffix, name); }
};

} // namespace

const char* controlsText(size_t* size) {
    static ControlsWriter s_Out;
    s_Out.used = 0;
    s_Out.put("%s\n", "# Quarrion key bindings: action = key name");
    s_Out.put("%s\n", "# action.2 = a second key (None for none); pad.action = a controller button");
    for (int i = 0; i < ACTION_COUNT; ++i) {
        const char* name = keyName(g_BoundKeys[i]);
        const char* second = keyName(g_SecondKeys[i]);
        s_Out.line(g_KeyActionDefs[i].id, "", name ? name : keyName(g_KeyActionDefs[i].defaultKey));
        s_Out.line(g_KeyActionDefs[i].id, SECOND_SUFFIX, second ? second : NO_KEY);
    }
    for (int i = 0; i < PAD_ACTION_COUNT; ++i) {
        char id[MAX_LINE];
        std::snprintf(id, sizeof id, "%s%s", PAD_PREFIX, g_PadActionDefs[i].id);
        s_Out.line(id, "", padButtonName(g_PadButtons[i]));
    }
    *size = s_Out.used;
    return s_Out.text;
}

bool saveControls() {
    size_t size = 0;
    const char* text = controlsText(&size);
    return writeFileDurably(CONTROLS_FILE_NAME, reinterpret_cast<const uint8_t*>(text), size, false, nullptr);
}

int loadControls() {
    resetKeyBindings();
    static char s_Text[MAX_CONTROLS_FILE];
    size_t size = 0;
    if (!readWholeFile(CONTROLS_FILE_NAME, reinterpret_cast<uint8_t*>(s_Text), sizeof s_Text, &size))
        return 0; // no file: the default keys
    // A file cut at the reading limit loses its last, partial line rather than misread it.
    // What lies past the limit is not read, and counts as a skipped line so the player hears of it.
    bool cut = size == sizeof s_Text;
    if (cut)
        while (size > 0 && s_Text[size - 1] != '\n') --size;
    int skipped = applyControlsText(s_Text, size) + (cut ? 1 : 0);
    if (skipped > 0) pushNoticeEvent(MSG_CONTROLS_SKIPPED);
    if (anyConflict()) pushNoticeEvent(MSG_CONTROLS_CONFLICT);
    return skipped;
}
