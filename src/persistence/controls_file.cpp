// controls_file.cpp — reading and writing "controls.cfg", the player's key bindings.
#include "persistence/controls_file.h"

#include "core/events.h"
#include "core/key_bindings.h"
#include "persistence/save_io.h"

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

// One line: true when it is blank, a comment, or a binding that was applied.
bool applyLine(const char* line, const char* end) {
    const char* p = line;
    while (p < end && isBlank(*p)) ++p;
    if (p == end || *p == '#') return true;
    const char* equals = static_cast<const char*>(std::memchr(p, '=', size_t(end - p)));
    if (!equals) return false;
    char id[MAX_LINE], name[MAX_LINE];
    if (!copyTrimmed(p, equals, id) || !copyTrimmed(equals + 1, end, name)) return false;
    int action = actionFromId(id);
    int vk = keyFromName(name);
    if (action < 0 || !isBindableKey(vk)) return false;
    bindActionKey(action, vk);
    return true;
}

} // namespace

int applyControlsText(const char* text, size_t size) {
    int skipped = 0;
    const char* p = text;
    const char* end = text + size;
    while (p < end) {
        const char* newline = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        const char* lineEnd = newline ? newline : end;
        if (!applyLine(p, lineEnd)) ++skipped;
        p = newline ? newline + 1 : end;
    }
    return skipped;
}

bool saveControls() {
    char text[ACTION_COUNT * MAX_LINE + 128];
    int used = std::snprintf(text, sizeof text, "# Quarrion key bindings: action = key name\n");
    for (int i = 0; i < ACTION_COUNT; ++i) {
        const char* name = keyName(g_BoundKeys[i]);
        used += std::snprintf(text + used, sizeof text - size_t(used), "%s = %s\n", g_KeyActionDefs[i].id,
                              name ? name : keyName(g_KeyActionDefs[i].defaultKey));
    }
    return writeFileDurably(CONTROLS_FILE_NAME, reinterpret_cast<const uint8_t*>(text), size_t(used), false,
                            nullptr);
}

int loadControls() {
    resetKeyBindings();
    static char s_Text[MAX_CONTROLS_FILE];
    size_t size = 0;
    if (!readWholeFile(CONTROLS_FILE_NAME, reinterpret_cast<uint8_t*>(s_Text), sizeof s_Text, &size))
        return 0; // no file: the default keys
    // A file cut at the reading limit loses its last, partial line rather than misread it.
    if (size == sizeof s_Text)
        while (size > 0 && s_Text[size - 1] != '\n') --size;
    int skipped = applyControlsText(s_Text, size);
    if (skipped > 0) pushNoticeEvent(MSG_CONTROLS_SKIPPED);
    return skipped;
}
