// catalogue.cpp — looks texts up in the compiled catalogues by their English source, falls
// back to English and reports each missing translation once.
#include "locale/catalogue.h"

#include "core/language.h"
#include "locale/languages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

// Limits the distinct keys remembered. Once 256 are stored, a further missing text gets no slot
// and is printed at every lookup.
constexpr int REPORTED_MISSING_CAPACITY = 256;
constexpr int CONTEXT_BYTES = 64;

// Guards the array and its count together.
std::mutex s_MissingLock;
uint32_t s_ReportedMissing[REPORTED_MISSING_CAPACITY];
int s_ReportedMissingCount = 0;

const Catalogue* catalogueOf(const char* code) {
    for (int k = 0; k < g_CatalogueCount; ++k)
        if (std::strcmp(g_Catalogues[k].code, code) == 0) return &g_Catalogues[k];
    return nullptr;
}

// The first entry of the table whose hash is not below `hash`.
int lowerBound(const Catalogue& table, uint32_t hash) {
    int lo = 0, hi = table.count;
    // Narrows [lo, hi) until it is empty. For hashes 10, 20, 20, 30 and a wanted 20, hi goes 4, 2,
    // 1 and then lo becomes 1, the first 20. A hash above them all gives table.count, which is no
    // valid index.
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (table.entries[mid].hash < hash)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Search and insertion share one lock, so two threads missing the same text cannot both be told
// they are first.
bool firstReport(uint32_t key) {
    std::lock_guard<std::mutex> hold(s_MissingLock);
    for (int k = 0; k < s_ReportedMissingCount; ++k)
        if (s_ReportedMissing[k] == key) return false;
    if (s_ReportedMissingCount < REPORTED_MISSING_CAPACITY) s_ReportedMissing[s_ReportedMissingCount++] = key;
    return true;
}

void reportMissing(const char* code, const char* context, const char* source) {
    // Mixing in the language code lets the same text be reported once for each language that lacks
    // it.
    uint32_t key = catalogueHash(context, source) ^ catalogueHash("", code);
    if (!firstReport(key)) return;
    std::fprintf(stderr,
                 "Quarrion: the %s catalogue has no translation of \"%s\"%s%s%s; showing the English.\n",
                 code, source, *context ? " (context \"" : "", context, *context ? "\")" : "");
}

// A table text marked NC_ carries its context before a 0x04: the text after it, the context
// copied into `context`; null for a text without one.
const char* splitContext(const char* source, char (&context)[CONTEXT_BYTES]) {
    const char* mark = std::strchr(source, '\x04');
    if (!mark) return nullptr;
    size_t n = std::min(size_t(mark - source), sizeof context - 1);
    std::memcpy(context, source, n);
    context[n] = 0;
    return mark + 1;
}

} // namespace

uint32_t catalogueHash(const char* context, const char* source) {
    uint32_t h = 2166136261u;
    for (const char* p = context; *p; ++p) h = (h ^ uint8_t(*p)) * 16777619u;
    // Without the separator, context "ab" with source "c" would hash like "a" with "bc".
    h = (h ^ 0x04u) * 16777619u;
    for (const char* p = source; *p; ++p) h = (h ^ uint8_t(*p)) * 16777619u;
    return h;
}

const char* findTranslation(const char* code, const char* context, const char* source) {
    const Catalogue* table = catalogueOf(code);
    if (!table) return nullptr;
    uint32_t hash = catalogueHash(context, source);
    // Different texts can share a hash; they lie side by side, so the run is walked and both
    // strings compared.
    for (int k = lowerBound(*table, hash); k < table->count && table->entries[k].hash == hash; ++k) {
        const CatalogueEntry& e = table->entries[k];
        if (std::strcmp(e.context, context) == 0 && std::strcmp(e.source, source) == 0)
            return *e.text ? e.text : nullptr;
    }
    return nullptr;
}

const char* languageCode(int language) {
    return languageRow(language).code;
}

const char* translateText(const char* context, const char* source) {
    if (!*source) return source;
    // Declared outside the if because context may point into it until the function returns.
    char joined[CONTEXT_BYTES];
    if (const char* text = splitContext(source, joined)) {
        context = joined;
        source = text;
    }
    const char* code = languageCode(g_CurrentLanguage);
    // Tested after the split, so English too is shown without its context prefix.
    if (std::strcmp(code, "en") == 0) return source;
    if (const char* text = findTranslation(code, context, source)) return text;
    reportMissing(code, context, source);
    return source;
}
