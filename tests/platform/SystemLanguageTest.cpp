/*
 * Checks how platform::languageFromLocale chooses between English and Vietnamese from four locale
 * settings. Each table row goes through the same single comparison, with its settings passed as an
 * argument instead of being put into the process environment. Together the rows fix the order in
 * which the settings count and the fallback to English.
 */
#include "platform/SystemLanguage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row of the table. The name becomes the last part of the test's name, so it must be unique
// and hold only letters, digits and underscores, as GoogleTest demands.
struct LocaleCase {
    const char* name;
    platform::LocaleVariables variables;
    GAME_LANGUAGE expected;
};

class SystemLanguageTest : public ::testing::TestWithParam<LocaleCase> {};

// With "fr:vi_VN:en" in LANGUAGE and "en_US" in LANG, French is passed over and vi_VN is the first
// entry that fits, so Vietnamese is expected. With "C.UTF-8" in LANG the list does not count.
TEST_P(SystemLanguageTest, ReadsTheLocaleVariablesAsGettextDoes) {
    EXPECT_EQ(platform::languageFromLocale(GetParam().variables), GetParam().expected);
}

constexpr GAME_LANGUAGE EN = LANG_ENGLISH;
constexpr GAME_LANGUAGE VI = LANG_VIETNAMESE;

// Fields: LANGUAGE, LC_ALL, LC_MESSAGES, LANG.
INSTANTIATE_TEST_SUITE_P(
    Locales, SystemLanguageTest,
    ::testing::Values(
        LocaleCase{"NothingSet", {}, EN},
        LocaleCase{"LangVietnamese", {nullptr, nullptr, nullptr, "vi_VN.UTF-8"}, VI},
        LocaleCase{"LangBareCode", {nullptr, nullptr, nullptr, "vi"}, VI},
        LocaleCase{"LangWithModifier", {nullptr, nullptr, nullptr, "vi_VN@tcvn"}, VI},
        LocaleCase{"LangEnglish", {nullptr, nullptr, nullptr, "en_GB.UTF-8"}, EN},
        LocaleCase{"OtherLanguagesAreEnglish", {nullptr, nullptr, nullptr, "de_DE.UTF-8"}, EN},
        LocaleCase{"NotAPrefixMatch", {nullptr, nullptr, nullptr, "vix_VN"}, EN},
        LocaleCase{"MessagesOverLang", {nullptr, nullptr, "vi_VN.UTF-8", "en_US.UTF-8"}, VI},
        LocaleCase{"AllOverMessages", {nullptr, "en_US.UTF-8", "vi_VN.UTF-8", "vi_VN"}, EN},
        LocaleCase{"EmptyCountsAsUnset", {"", "", "", "vi_VN.UTF-8"}, VI},
        LocaleCase{"LanguageListFirst", {"vi:en", nullptr, nullptr, "en_US.UTF-8"}, VI},
        LocaleCase{"LanguageListSkipsOthers", {"fr:vi_VN:en", nullptr, nullptr, "en_US"}, VI},
        LocaleCase{"LanguageListEnglishFirst", {"en_GB:vi", nullptr, nullptr, "vi_VN"}, EN},
        LocaleCase{"LanguageListOfNoneOfOurs", {"fr:de", nullptr, nullptr, "vi_VN"}, VI},
        LocaleCase{"LanguageIgnoredUnderC", {"vi", nullptr, nullptr, "C.UTF-8"}, EN},
        LocaleCase{"LanguageIgnoredUnderPosix", {"vi", "POSIX", nullptr, nullptr}, EN},
        LocaleCase{"LanguageIgnoredWithoutLocale", {"vi", nullptr, nullptr, nullptr}, EN},
        LocaleCase{"LanguageListWithEmptyEntries", {"::vi", nullptr, nullptr, "en_US"}, VI}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
