#include "core/i18n/language_detection.h"
#include "support/qt_printing.h"

#include <gtest/gtest.h>

TEST(LanguageDetection, TakesTheLowerCaseLanguageOfAKnownLocale)
{
    const struct {
        QString language, country, code;
    } cases[] = {
        {"ENU", "USA", "en"}, {"DEU", "DEU", "de"}, {"de", "AT", "de"}, {"pt", "BR", "pt"},
        {"ENU", "", ""},      {"", "USA", ""},      {"", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(languageFromLocale(c.language, c.country), c.code)
            << c.language.toStdString() << "_" << c.country.toStdString();
}
