#include "core/text/natural_order.h"
#include "support/qt_printing.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QStringList sorted(QStringList texts, const NaturalOrder& order)
{
    std::sort(texts.begin(), texts.end(), order);
    return texts;
}

} // namespace

TEST(NaturalOrder, NumbersByValueLettersAsTheLanguageSortsThem)
{
    const struct {
        const char* what;
        QStringList expected;
    } cases[] = {
        {"numbers of different lengths", {"Addon number 9", "Addon number 24", "Addon number 239"}},
        {"a number at the start", {"2 maps", "10 maps", "100 maps"}},
        {"several numbers", {"Book 2 chapter 9", "Book 2 chapter 10", "Book 10 chapter 1"}},
        {"numbers of 19 digits", {"Build 999999999999999999", "Build 1000000000000000000"}},
        {"leading zeros count by value", {"Map 1", "Map 002", "Map 03", "Map 10"}},
        {"the same value, fixed order", {"Map 007", "Map 07", "Map 7"}},
        {"letter case breaks ties only", {"alpha", "Alpha", "beta", "Beta", "gamma"}},
        {"case does not split a number", {"campaign 1", "Campaign 2", "campaign 10"}},
        {"accents break ties only", {"Elan", "Élan", "Elba"}},
        {"an accent counts less than a number", {"Élan 1", "Elan 2", "Élan 10"}},
        {"digits before letters", {"9 lives", "Addon"}},
    };
    for (const NaturalOrder& order : {NaturalOrder(), NaturalOrder(QLocale(QLocale::English)),
                                      NaturalOrder(QLocale(QLocale::German))}) {
        for (const auto& c : cases) {
            QStringList reversed = c.expected;
            std::reverse(reversed.begin(), reversed.end());
            EXPECT_EQ(sorted(reversed, order), c.expected) << c.what;
            QStringList rotated = c.expected;
            std::rotate(rotated.begin(), rotated.begin() + 1, rotated.end());
            EXPECT_EQ(sorted(rotated, order), c.expected) << c.what;
        }
    }
}

// German sorts "ä" and "ö" with "a" and "o", Swedish after "z".
TEST(NaturalOrder, FollowsTheLanguage)
{
    const QStringList texts{"Zeppelin", "Äpfel 10", "Apfel 9", "Öl", "Oase"};
    EXPECT_EQ(sorted(texts, NaturalOrder(QLocale(QLocale::German, QLocale::Germany))),
              (QStringList{"Apfel 9", "Äpfel 10", "Oase", "Öl", "Zeppelin"}));
    EXPECT_EQ(sorted(texts, NaturalOrder(QLocale(QLocale::Swedish, QLocale::Sweden))),
              (QStringList{"Apfel 9", "Oase", "Zeppelin", "Äpfel 10", "Öl"}));
}

TEST(NaturalOrder, EqualOnlyForTheSameText)
{
    const NaturalOrder order;
    EXPECT_EQ(order.compare(u"Map 7", u"Map 7"), 0);
    for (const auto& [a, b] :
         {std::pair{u"Map 7", u"Map 007"}, std::pair{u"a", u"A"}, std::pair{u"e", u"é"}}) {
        EXPECT_NE(order.compare(a, b), 0);
        EXPECT_EQ(order.compare(a, b) < 0, order.compare(b, a) > 0);
    }
}
