// names.h — a name as the content tables hold it, in both languages side by side; the
// simulation hands both over and presentation (locale/) picks the one the player reads.
#pragma once

// Marks a table's English text for the catalogue tool (tools/locale/catalogue.py), which
// collects it into po/quarrion.pot; the text stays English, presentation translates it.
constexpr const char* N_(const char* en) {
    return en;
}

struct NamePair {
    const char* en; // UTF-8
    const char* zh;
};
