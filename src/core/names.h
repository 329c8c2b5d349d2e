// names.h — how the content tables mark their English for the catalogue: the English is the
// identifier, presentation (locale/) looks up the text the player reads.
#pragma once

// Marks a table's English text for the catalogue tool (tools/locale/catalogue.py), which
// collects it into po/quarrion.pot; the text stays English, presentation translates it.
constexpr const char* N_(const char* en) {
    return en;
}

// A table's English that needs a translation of its own: the context and the text joined by
// gettext's separator 0x04, which the lookup (locale/catalogue.h) splits off again.
#define NC_(context, en) context "\x04" en
