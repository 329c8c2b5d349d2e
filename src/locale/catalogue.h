// catalogue.h — the translation catalogues: every text the player reads is looked up by its
// English source (and a context where one English text has two translations) in the current
// language's table, compiled at build time from po/<lang>.po by tools/locale/catalogue.py.
#pragma once

#include <cstdint>

// One translated text of a catalogue; a table keeps its entries sorted by hash.
struct CatalogueEntry {
    uint32_t hash;       // catalogueHash(context, source)
    const char* context; // "" when the source needs none
    const char* source;
    const char* text; // "" while untranslated
};

struct Catalogue {
    const char* code; // the po file's name: "zh"
    const CatalogueEntry* entries;
    int count;
};

// The catalogues compiled from po/*.po (generated), and their number.
extern const Catalogue g_Catalogues[];
extern const int g_CatalogueCount;

// FNV-1a over the context, a 0x04 separator (gettext's) and the source.
uint32_t catalogueHash(const char* context, const char* source);

// The text of `source` in the catalogue of language code `code`, or nullptr when that
// catalogue lacks it or leaves it untranslated. English has no catalogue: it is the source.
const char* findTranslation(const char* code, const char* context, const char* source);

// `source` in the current language (a table's NC_ text carries its own context): its translation, or the
// English itself (reported once on standard error when a catalogue lacks it). Never allocates.
const char* translateText(const char* context, const char* source);

// The code of a language value (its row in locale/languages.h): "zh" for 0, "en" for 1.
const char* languageCode(int language);
