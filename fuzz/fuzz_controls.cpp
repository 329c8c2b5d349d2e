// fuzz_controls.cpp — controls.cfg's reader under any bytes: every binding it leaves is a key
// or button the game can bind (a second key empty or another key than the first), and what
// it would save reads back to the very same bindings without a skipped line.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/key_bindings.h"
#include "persistence/controls_file.h"
#include "platform/platform.h"

namespace {

struct Bindings {
    int keys[ACTION_COUNT], seconds[ACTION_COUNT], pad[PAD_ACTION_COUNT];
};

Bindings current() {
    Bindings b;
    std::memcpy(b.keys, g_BoundKeys, sizeof b.keys);
    std::memcpy(b.seconds, g_SecondKeys, sizeof b.seconds);
    std::memcpy(b.pad, g_PadButtons, sizeof b.pad);
    return b;
}

bool bindable(const Bindings& b) {
    for (int a = 0; a < ACTION_COUNT; ++a) {
        if (!isBindableKey(b.keys[a])) return false;
        if (b.seconds[a] != 0 && (!isBindableKey(b.seconds[a]) || b.seconds[a] == b.keys[a])) return false;
    }
    for (int a = 0; a < PAD_ACTION_COUNT; ++a)
        if (!padButtonName(b.pad[a])) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    resetKeyBindings();
    applyControlsText(reinterpret_cast<const char*>(data), size);
    const Bindings read = current();
    if (!bindable(read)) std::abort();
    size_t length = 0;
    const char* text = controlsText(&length);
    resetKeyBindings();
    if (applyControlsText(text, length) != 0) std::abort();
    const Bindings again = current();
    if (std::memcmp(&read, &again, sizeof read) != 0) std::abort();
    return 0;
}
