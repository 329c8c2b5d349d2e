// catalogue_test.cpp — a text is found by its English in the current language's catalogue:
// one English with two translations is told apart by its context, English is the source
// itself, a table's NC_ text carries its own context, and a text a catalogue lacks shows in
// English and is reported once.
#include "core/language.h"
#include "locale/catalogue.h"
#include "locale/language.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Worded {
    const char* context;
    const char* source;
    const char* zh;
};

TEST(Catalogue, EachLanguageWordsTheSourceAsItAlwaysHas) {
    const Worded cases[] = {
        {"", "Resume Game", "继续游戏"},  {"", "Count", "数量"}, {"stack", "Count", "堆叠数量"},
        {"carried", "Count", "携带数量"}, {"", "HP", "生命值"},
    };
    const int saved = g_CurrentLanguage;
    for (const Worded& c : cases) {
        g_CurrentLanguage = 0;
        EXPECT_STREQ(trc(c.context, c.source), c.zh) << c.context << "|" << c.source;
        g_CurrentLanguage = 1;
        EXPECT_EQ(trc(c.context, c.source), c.source) << "English is the source text itself";
    }
    g_CurrentLanguage = saved;
}

// A table's text marked NC_ carries its context: the lookup takes it off, and English shows
// the text alone; the empty text is no lookup at all.
TEST(Catalogue, ATableTextCarriesItsOwnContext) {
    const char* pickup = NC_("pickup", "Arrow");
    const int saved = g_CurrentLanguage;
    g_CurrentLanguage = 0;
    EXPECT_STREQ(tr(pickup), "支箭矢");
    EXPECT_STREQ(tr(N_("Arrow")), "箭") << "the same English without the context";
    testing::internal::CaptureStderr();
    EXPECT_STREQ(tr(""), "");
    EXPECT_STREQ(tr(NC_("nowhere", "Arrow")), "Arrow") << "a lacking context shows the English alone";
    std::string said = testing::internal::GetCapturedStderr();
    g_CurrentLanguage = 1;
    EXPECT_STREQ(tr(pickup), "Arrow");
    g_CurrentLanguage = saved;
    EXPECT_EQ(said.find("catalogue has no translation of \"\""), std::string::npos) << said;
    EXPECT_NE(said.find("nowhere"), std::string::npos) << said;
}

TEST(Catalogue, ALackingTextShowsInEnglishAndIsReportedOnce) {
    const int saved = g_CurrentLanguage;
    g_CurrentLanguage = 0;
    const char* lacking = "A text no catalogue carries";
    testing::internal::CaptureStderr();
    EXPECT_EQ(tr(lacking), lacking);
    EXPECT_EQ(tr(lacking), lacking);
    EXPECT_EQ(trc("elsewhere", "Count"), std::string("Count")) << "a context the catalogue lacks";
    std::string said = testing::internal::GetCapturedStderr();
    g_CurrentLanguage = saved;
    EXPECT_EQ(said.find(lacking), said.rfind(lacking)) << said;
    EXPECT_NE(said.find(lacking), std::string::npos) << said;
    EXPECT_NE(said.find("elsewhere"), std::string::npos) << said;
}

TEST(Catalogue, LanguageValuesNameTheirCatalogues) {
    EXPECT_STREQ(languageCode(0), "zh");
    EXPECT_STREQ(languageCode(1), "en");
    EXPECT_STREQ(languageCode(7), "en") << "an unknown value speaks the source language";
    EXPECT_EQ(findTranslation("en", "", "Resume Game"), nullptr);
}

} // namespace
