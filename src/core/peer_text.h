// peer_text.h — text other people typed (LAN names and chat): made valid UTF-8 with the
// control characters taken out before it is shown, stored or logged; the key two names are
// compared by (case folded, invisible characters dropped); and an escaped form of any text
// for a terminal.
#pragma once

#include <cstddef>

// Copies src into dst (capacity dstSize, terminator included) as valid UTF-8: broken
// sequences become '?', control characters (C0, DEL, C1) are dropped, and the copy is cut
// at a character boundary. With dropInvisible, zero-width and other format characters
// (soft hyphen, joiners, direction marks and overrides, word joiners, BOM) go too: a
// name must look like what it is. Returns the bytes written.
size_t cleanPeerText(char* dst, size_t dstSize, const char* src, bool dropInvisible);

// The key a name is compared by: cleaned, format characters dropped, letters folded to
// lower case (ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic), whitespace dropped.
// Two names that look alike ("System", "SYSTEM", "Sys\u200btem", " System") share a key.
size_t foldPeerName(char* dst, size_t dstSize, const char* src);
// Whether two names share their key.
bool peerNamesClash(const char* a, const char* b);

// The text as one safe line for a terminal: printable ASCII and valid UTF-8 letters stay,
// every other byte (controls, ESC, broken sequences) is written as \xNN and a backslash as
// "\\". The operator's console prints peer text through this.
size_t escapePeerTextForConsole(char* dst, size_t dstSize, const char* src);
