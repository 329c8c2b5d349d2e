// event_text.cpp — the words and colours of every message simulation pushes and of every
// floating text in the world's pool, chosen in the current language when they are shown;
// names people typed are put in as they came.
#include "locale/event_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/events.h"
#include "core/key_bindings.h"
#include "core/utf8.h"
#include "core/version.h"
#include "environment/clock_weather.h"
#include "items/inventory.h"
#include "items/items.h"
#include "locale/language.h"
#include "locale/names.h"
#include "mobs/mob_combat.h"
#include "platform/platform.h"
#include "world/blocks.h"
#include "world/effects.h"

namespace {

// What a message's words take in: its %s and %d in order.
enum WordsShape : uint8_t {
    // Printed through "%s", so a percent sign in the sentence stays literal.
    SAYS_PLAIN,     // no numbers
    SAYS_ITEM,      // a: item (or block) id, named
    // The sentence must take the name before the count: its arguments are passed in that order.
    SAYS_RECIPE,    // a: recipe number, named; b: count
    SAYS_NAME,      // the event's text
    // Both names lie in the event's one text buffer, the second at offset MESSAGE_SECOND_NAME.
    SAYS_TWO_NAMES, // the event's text and its second name
    SAYS_NUMBER,    // a
    // The event carries only the item id; the hunger figure is looked up when the sentence is
    // formed.
    SAYS_FOOD,      // a: food item id, its hunger
    SAYS_CLOCK,     // a: hour; b: minute; c: 1 by day
    SAYS_WEATHER,   // a: weather state, named; b: the key, named
    SAYS_VERSION,   // the game's version in place of "{version}"
    SAYS_REASON,    // a: errno, worded by failureReasonText
};

// One sentence with its colour. The shape decides which arguments formWords passes, so the
// placeholders in `en`, and in each translation of it, must agree with the shape in type and
// order.
struct Words {
    const char* en; // the catalogue's identifier
    float r, g, b;
    WordsShape shape;
};

// Indexed by MessageId; the variants of one message follow the table.
const Words s_MessageWords[MSG_COUNT] = {
    {"", 1.0f, 1.0f, 1.0f, SAYS_PLAIN}, // MSG_WORDED: the event's own text
    {N_("Too many chests in this world!"), 1.0f, 0.35f, 0.35f, SAYS_PLAIN},
    {NC_("armour", "Equipped: %s"), 0.35f, 0.95f, 0.45f, SAYS_ITEM},
    {N_("Unequipped: %s"), 0.85f, 0.85f, 0.9f, SAYS_ITEM},
    {N_("Equipped: %s"), 0.35f, 0.95f, 0.45f, SAYS_ITEM},
    {N_("Cannot equip this item in this slot!"), 1.0f, 0.4f, 0.4f, SAYS_PLAIN},
    {N_("Unequipped Offhand Item"), 0.85f, 0.85f, 0.9f, SAYS_PLAIN},
    {N_("Offhand only supports Shield or Torch!"), 1.0f, 0.4f, 0.35f, SAYS_PLAIN},
    {N_("Equipped Offhand: Shield (+15% Defense)"), 0.4f, 0.95f, 0.5f, SAYS_PLAIN},
    {N_("Equipped Offhand: Torch (Dynamic Light)"), 0.4f, 0.95f, 0.5f, SAYS_PLAIN},
    {N_("[Chest Full!]"), 0.95f, 0.35f, 0.35f, SAYS_PLAIN},
    {N_("[Inventory Full!]"), 0.95f, 0.35f, 0.35f, SAYS_PLAIN},
    {N_("Crafted & Added to Inventory: %s x%d"), 0.35f, 0.95f, 0.45f, SAYS_RECIPE},
    {N_("Requires workbench nearby to craft!"), 1.0f, 0.45f, 0.25f, SAYS_PLAIN},
    {N_("Missing ingredients to craft this recipe!"), 1.0f, 0.35f, 0.35f, SAYS_PLAIN},
    {N_("[Inventory Full!]"), 0.95f, 0.35f, 0.35f, SAYS_PLAIN},
    {N_("Quest 1 Completed! Now mine 5 blocks with Left-Click."), 0.3f, 0.95f, 0.3f, SAYS_PLAIN},
    {N_("[Consumed Food +%.0f Hunger]"), 0.3f, 0.95f, 0.4f, SAYS_FOOD},
    {N_("[Filled Water Bucket]"), 0.35f, 0.85f, 1.0f, SAYS_PLAIN},
    {N_("[Placed Water Block]"), 0.35f, 0.85f, 1.0f, SAYS_PLAIN},
    {N_("[Chandelier Reignited]"), 1.0f, 0.85f, 0.3f, SAYS_PLAIN},
    {N_("[Chandelier Extinguished]"), 0.75f, 0.75f, 0.75f, SAYS_PLAIN},
    {N_("[You slept until 06:00 morning. Health fully restored!]"), 0.3f, 0.95f, 0.4f, SAYS_PLAIN},
    {N_("[You can only sleep at night (18:00 - 06:00)!]"), 0.95f, 0.7f, 0.2f, SAYS_PLAIN},
    {N_("[Clock Chime: Current time is %02d:%02d (%s)]"), 1.0f, 0.88f, 0.35f, SAYS_CLOCK},
    {N_("[Door Opened (Passable)]"), 0.4f, 0.95f, 0.45f, SAYS_PLAIN},
    {N_("[Door Closed (Solid)]"), 0.85f, 0.7f, 0.4f, SAYS_PLAIN},
    {N_("Mining tier too low, no drops: %s"), 1.0f, 0.45f, 0.35f, SAYS_ITEM},
    {N_("Offhand Shield has broken!"), 1.0f, 0.35f, 0.35f, SAYS_PLAIN},
    {N_("You have respawned!"), 0.35f, 0.95f, 0.45f, SAYS_PLAIN},
    {N_("[No arrows! Craft or equip arrows first]"), 0.95f, 0.4f, 0.4f, SAYS_PLAIN},
    {N_("+1 Arrow"), 0.4f, 0.95f, 0.45f, SAYS_PLAIN},
    {N_("Connected to LAN world: %s (Host: %s)"), 0.35f, 0.95f, 0.45f, SAYS_TWO_NAMES},
    {N_("Disconnected: %s"), 1.0f, 0.3f, 0.3f, SAYS_NAME},
    {N_("Save failed!"), 1.0f, 0.35f, 0.35f, SAYS_PLAIN},
    {N_("Autosaved"), 0.6f, 0.85f, 0.65f, SAYS_PLAIN},
    {N_("World Saved to Slot %d! [F5]"), 0.2f, 0.95f, 0.4f, SAYS_NUMBER},
    {N_("Save file not found!"), 0.95f, 0.3f, 0.2f, SAYS_PLAIN},
    {N_("Save file corrupted!"), 0.95f, 0.2f, 0.2f, SAYS_PLAIN},
    {N_("Loaded legacy save and migrated to v{version}!"), 0.35f, 0.95f, 0.45f, SAYS_VERSION},
    {N_("World auto-upgraded to latest format! (%s)"), 0.35f, 0.95f, 0.45f, SAYS_NAME},
    {N_("World loaded! (%s)"), 0.35f, 0.95f, 0.45f, SAYS_NAME},
    {N_("Save file corrupted! Backup restored."), 1.0f, 0.7f, 0.3f, SAYS_PLAIN},
    {N_("Backup restored"), 0.35f, 0.95f, 0.45f, SAYS_PLAIN},
    {N_("World save deleted"), 1.0f, 0.4f, 0.4f, SAYS_PLAIN},
    {N_("controls.cfg: lines with an unknown action or key name were ignored"), 1.0f, 0.5f, 0.5f, SAYS_PLAIN},
    {N_("Some controls share a key: see Settings > Controls"), 1.0f, 0.75f, 0.35f, SAYS_PLAIN},
    {N_("settings.bin held values this version cannot use: those settings are back to their defaults"), 1.0f,
     0.6f, 0.4f, SAYS_PLAIN},
    {N_("Respawned on surface safe ground!"), 0.4f, 0.8f, 1.0f, SAYS_PLAIN},
    {N_("Surface teleport is only available in Creative Mode!"), 1.0f, 0.4f, 0.4f, SAYS_PLAIN},
    {N_("Weather changed to: %s (%s)"), 0.4f, 0.85f, 1.0f, SAYS_WEATHER},
    {N_("This world has reached its limit of changed cells: changes to new cells are refused."), 1.0f, 0.55f,
     0.3f, SAYS_PLAIN},
    {N_("Save failed! (%s)"), 1.0f, 0.35f, 0.35f, SAYS_REASON},
    {N_("World saved, but the previous save could not be kept as a backup (%s)"), 1.0f, 0.7f, 0.3f,
     SAYS_REASON},
    {N_("Save file not found! Backup restored."), 1.0f, 0.7f, 0.3f, SAYS_PLAIN},
    {N_("Settings could not be saved (%s)"), 1.0f, 0.35f, 0.35f, SAYS_REASON},
    {N_("The backup could not be restored (%s)"), 1.0f, 0.35f, 0.35f, SAYS_REASON},
    {N_("The world could not be moved to the trash whole (%s)"), 1.0f, 0.35f, 0.35f, SAYS_REASON},
    {N_("Save failed (%s)! Close the window again to quit without saving."), 1.0f, 0.35f, 0.35f, SAYS_REASON},
    {N_("This world's map file could not be read: the map starts empty."), 1.0f, 0.7f, 0.35f, SAYS_PLAIN},
};

// The reasons a LAN connection ends, as the wire names them: shown in the player's language.
const char* const s_LanReasons[] = {
    N_("Client disconnected"), N_("Host ended the session"),         N_("Connection timed out"),
    N_("Connection lost"),     N_("Server is full (max 8 players)"), N_("Unsupported protocol version"),
};

// A known reason in the current language; any other text as it came.
const char* lanReasonWords(const char* reason) {
    // The comparison is with the English wording, exact to the letter, so a reason worded
    // differently in any way is shown untranslated.
    for (const char* known : s_LanReasons)
        if (std::strcmp(known, reason) == 0) return tr(known);
    return reason;
}

// The later quests (MSG_QUEST_DONE with a = 1..3) and the torch's own light messages.
const Words s_LaterQuests[3] = {
    {N_("Quest 2 Completed! Select a block [1-9] & Right-Click to place."), 0.3f, 0.95f, 0.3f, SAYS_PLAIN},
    {N_("Quest 3 Completed! Select Torch [5] and place to light dark caves."), 0.3f, 0.95f, 0.3f, SAYS_PLAIN},
    {N_("Quest 4 Completed! Press [F5] to Quick Save your game!"), 0.3f, 0.95f, 0.3f, SAYS_PLAIN},
};
// Used instead of the table's chandelier sentence when the block lit is a torch.
const Words s_TorchLit = {N_("[Torch Reignited]"), 1.0f, 0.85f, 0.3f, SAYS_PLAIN};
const Words s_TorchOut = {N_("[Torch Extinguished]"), 0.75f, 0.75f, 0.75f, SAYS_PLAIN};
const Words s_ToolBroke = {N_("[Tool Broken!]"), 1.0f, 0.35f, 0.35f, SAYS_PLAIN};
// Takes the armour's item id from the event's `a`, as the other SAYS_ITEM sentences do.
const Words s_ArmourBroke = {N_("[Armor Broken: %s]"), 1.0f, 0.35f, 0.35f, SAYS_ITEM};

// The words of one event; null for an event that says nothing.
const Words* wordsOf(const GameEvent& e) {
    // The two breaking events are known by their type, so they are settled before the message id
    // is looked at; whatever id they carry has no effect.
    if (e.type == EVENT_TOOL_BROKE) return &s_ToolBroke;
    if (e.type == EVENT_ARMOUR_BROKE) return &s_ArmourBroke;
    // Keeps ids past the end from indexing the table below; formEventText then answers false.
    if (e.message >= MSG_COUNT) return nullptr;
    // Here a = 2 picks s_LaterQuests[1], "Quest 3 Completed!". Any value outside 1 to 3, such as
    // 0, falls through to the table's own row, which words quest 1.
    if (e.message == MSG_QUEST_DONE && e.a >= 1 && e.a <= 3) return &s_LaterQuests[e.a - 1];
    // Any other block with this message keeps the table's wording, which names the chandelier.
    if (e.message == MSG_LIGHT_LIT && e.a == BLOCK_TORCH) return &s_TorchLit;
    if (e.message == MSG_LIGHT_OUT && e.a == BLOCK_TORCH) return &s_TorchOut;
    return &s_MessageWords[e.message];
}

// An id without a food definition counts as 0 hunger, so the sentence can still be formed.
int foodHunger(int id) {
    const FoodDef* food = getFoodDef(id);
    return food ? food->hunger : 0;
}

// The text with the game's version in place of its "{version}" (a printf placeholder would
// bind every translation to carry the version).
void substituteVersion(const char* f, char* out, size_t size) {
    // Only the first "{version}" is replaced. A translation that leaves the token out is copied
    // whole.
    const char* mark = std::strstr(f, "{version}");
    if (!mark) {
        std::snprintf(out, size, "%s", f);
        return;
    }
    // The precision in "%.*s" prints just the bytes before the token. For "migrated to
    // v{version}!" that is everything up to and including the "v"; then come the version and the
    // rest, "!".
    std::snprintf(out, size, "%.*s%s%s", int(mark - f), f, QUARRION_VERSION, mark + std::strlen("{version}"));
}

// Translates the sentence first and then uses it as the printf format, so the arguments land in
// the translation's own word order only as far as its placeholders keep the English sequence.
// snprintf cuts a sentence too long for `size` and still ends it.
void formWords(const Words& w, const GameEvent& e, char* out, size_t size) {
    const char* f = tr(w.en);
    switch (w.shape) {
        // The sentence is an argument here and not the format: "(+15% Defense)" would otherwise
        // have its "% D" read as a conversion.
        case SAYS_PLAIN: std::snprintf(out, size, "%s", f); break;
        case SAYS_ITEM: std::snprintf(out, size, f, getItemLocalizedName(e.a)); break;
        // Recipe numbers start at 1; getRecipeName answers "" for one out of range, leaving the
        // count in place.
        case SAYS_RECIPE: std::snprintf(out, size, f, getRecipeName(e.a), e.b); break;
        case SAYS_NAME:
            // Only a dropped LAN connection's text is matched against the known reasons. Other
            // texts of this shape, such as the one shown with a loaded world, go in unchanged even
            // if they happen to equal a reason.
            std::snprintf(out, size, f, e.message == MSG_LAN_DROPPED ? lanReasonWords(e.text) : e.text);
            break;
        // The first name must end in a terminator before MESSAGE_SECOND_NAME, or it would run on
        // into the second.
        case SAYS_TWO_NAMES: std::snprintf(out, size, f, e.text, e.text + MESSAGE_SECOND_NAME); break;
        case SAYS_NUMBER: std::snprintf(out, size, f, e.a); break;
        // The sentence uses "%.0f", which reads a double; passing the int itself would be
        // undefined behaviour.
        case SAYS_FOOD: std::snprintf(out, size, f, double(foodHunger(e.a))); break;
        // With a = 6, b = 5 and c = 1 the English reads "06:05 (Day)". The day or night word is
        // translated separately from the sentence.
        case SAYS_CLOCK: std::snprintf(out, size, f, e.a, e.b, e.c ? tr("Day") : tr("Night")); break;
        case SAYS_VERSION: substituteVersion(f, out, size); break;
        case SAYS_REASON: std::snprintf(out, size, f, failureReasonText(e.a)); break;
        case SAYS_WEATHER: {
            // keyName may answer null, which must not reach "%s"; "F8" is shown then.
            const char* key = keyName(e.b);
            std::snprintf(out, size, f, getWeatherName(e.a), key ? key : "F8");
            break;
        }
    }
}

} // namespace

// Groups the errno values that mean the same to a player, so an exceeded quota reads as a full
// disk. 0 is no errno: callers use it when no system call failed but the file does not read back.
// Codes without a case of their own are left to the platform's wording.
const char* failureReasonText(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT: return tr("the disk is full");
        case EACCES:
        case EPERM: return tr("no permission to write there");
        case EROFS: return tr("the disk is read-only");
        case EISDIR: return tr("a folder is in the way");
        case ENOENT:
        case ENOTDIR: return tr("the folder is missing");
        case 0: return tr("the file no longer reads");
        default: return platformErrorText(error);
    }
}

// Takes one of two ways: a MSG_WORDED event brings its own text and colour, while any other gets
// both from the row that wordsOf picks. When the result is false, `rgb` has not been written, so
// callers must not read it.
bool formEventText(const GameEvent& e, char* out, size_t size, float rgb[3]) {
    // Leaves an empty string for an event that says nothing. It writes before any check of `size`,
    // so `out` needs room for at least one byte.
    out[0] = 0;
    // A breaking tool or armour has a fixed sentence, so its type outranks MSG_WORDED; without the
    // two type tests such an event would show its text field instead.
    bool worded = e.message == MSG_WORDED && e.type != EVENT_TOOL_BROKE && e.type != EVENT_ARMOUR_BROKE;
    if (worded) {
        // The text may hold names people typed, so it is never used as a format: a "%" in it is
        // printed as it stands.
        std::snprintf(out, size, "%s", e.text);
        rgb[0] = e.r, rgb[1] = e.g, rgb[2] = e.bl;
        return true;
    }
    const Words* w = wordsOf(e);
    if (!w) return false;
    formWords(*w, e, out, size);
    rgb[0] = w->r, rgb[1] = w->g, rgb[2] = w->b;
    return true;
}

// The Chinese template is itself the catalogue key, and English shows every key unchanged, which
// is why both languages read it alike. The cause is translated on its own and put in the brackets.
void formDeathLine(int cause, char* out, size_t size) {
    // The template stays Chinese in Chinese and English alike.
    std::snprintf(out, size, tr("玩家 死因: [%s]"), getDeathCauseText(cause));
}

namespace {

// Answers the English identifier, marked for the catalogue tool but not yet translated; the caller
// passes it to tr. An unknown kind gives "", which tr hands back without a lookup or a report.
const char* floatingPlainWords(int kind) {
    switch (kind) {
        case FLOAT_RARE_ARMOUR: return N_("+Rare Armor Drop!");
        case FLOAT_RARE_WEAPON: return N_("+Rare Weapon Drop!");
        case FLOAT_BOW_LOOT: return N_("+Loot: Bow!");
        case FLOAT_CRITICAL: return N_("CRIT!");
        default: return "";
    }
}

} // namespace

// Forms the whole sentence in a local buffer and shortens it only at the end, so the limit applies
// to the translated text with its numbers and not to the parts.
void formFloatingText(const FloatingWords& says, char* out, size_t size) {
    char whole[160];
    // Only there to fill pickupLabel's second parameter; no colour leaves this function.
    float rgb[3];
    switch (says.kind) {
        // The sign is part of the format, so damage is carried as a positive amount: 7 shows as
        // "-7".
        case FLOAT_DAMAGE: std::snprintf(whole, sizeof whole, "-%d", says.value); break;
        case FLOAT_HEALED: std::snprintf(whole, sizeof whole, "+%d HP", says.value); break;
        case FLOAT_PICKED_UP:
            // pickupLabel's answer still goes through tr, while getItemLocalizedName, used for
            // FLOAT_ADDED, translates by itself.
            std::snprintf(whole, sizeof whole, "+%d %s", says.value, tr(pickupLabel(says.item, rgb)));
            break;
        case FLOAT_ADDED:
            std::snprintf(whole, sizeof whole, "+%d %s", says.value, getItemLocalizedName(says.item));
            break;
        case FLOAT_CRAFTED:
            // This prefix, with its trailing space, is a catalogue entry separate from the
            // banner's "Crafted & Added to Inventory: %s x%d"; a change of wording has to be made
            // in both.
            std::snprintf(whole, sizeof whole, "%s%s x%d", tr("Crafted & Added to Inventory: "),
                          getRecipeName(says.item), says.value);
            break;
        case FLOAT_LOOT:
            // For loot, `value` is not an amount to print: it helps lootLineEn choose the line,
            // and it is passed before the item.
            std::snprintf(whole, sizeof whole, "%s", tr(lootLineEn(says.value, says.item)));
            break;
        default: std::snprintf(whole, sizeof whole, "%s", tr(floatingPlainWords(says.kind))); break;
    }
    // The pool's texts were always cut to a record's bytes at a character boundary.
    size_t cut = size < size_t(FLOATING_TEXT_BYTES) ? size : size_t(FLOATING_TEXT_BYTES);
    // A Cyrillic letter takes two bytes in UTF-8 and a Chinese character usually three, so a plain
    // byte cut could leave half of one at the end.
    copyUtf8Truncated(out, cut, whole);
}
