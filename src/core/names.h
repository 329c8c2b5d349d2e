// names.h — a name as the content tables hold it, in both languages side by side; the
// simulation hands both over and presentation (locale/) picks the one the player reads.
#pragma once

struct NamePair {
    const char* en; // UTF-8
    const char* zh;
};
