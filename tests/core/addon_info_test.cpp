#include "core/addons/addon_info.h"
#include "core/launcher_error.h"
#include "support/qt_printing.h"
#include "support/shipped_texts.h"

#include <gtest/gtest.h>

namespace {

TEST(AddonInfo, DescriptorLinesSetTheResults)
{
    const struct {
        QStringList lines;
        QString language;
        QString title;
    } titles[] = {
        {{"Title = My Addon"}, "de", "My Addon"},
        {{"TITLE=x"}, "de", "x"},
        {{"title=A=B"}, "de", "A=B"},
        {{"title ="}, "de", ""},
        {{" title = \"quoted\" "}, "de", "\"quoted\""},
        {{"ti tle = spaced key"}, "de", "missing title"},
        {{"no equals sign"}, "de", "missing title"},
        {{"title=plain", "title_de=Deutsch"}, "de", "Deutsch"},
        {{"title_de=Deutsch", "title=plain"}, "de", "plain"},
        {{"title=plain", "title_DE=Deutsch"}, "DE", "Deutsch"},
        {{"title=plain", "title_en=English"}, "en", "plain"},
        {{"title=plain", "title_en=English"}, "EN", "English"},
        {{"title=first", "title=second"}, "", "second"},
        {{"title=plain", "title_=suffix of an empty language"}, "", "suffix of an empty language"},
        {{"// title=commented", "title=kept // remark"}, "de", "kept"},
    };
    for (const auto& c : titles)
        EXPECT_EQ(parseAddonInfo(c.lines, c.language).title, c.title)
            << c.lines.join('|').toStdString();
}

TEST(AddonInfo, EveryResultHasItsKeyDefaultAndVariant)
{
    const AddonInfo defaults = parseAddonInfo({}, "de");
    EXPECT_EQ(defaults.title, "missing title");
    EXPECT_EQ(defaults.credits, "missing credits");
    EXPECT_EQ(defaults.creditsFull, "");
    EXPECT_EQ(defaults.description, "missing description");
    EXPECT_EQ(defaults.requirements, "missing requirements");
    EXPECT_EQ(defaults.previewImageCount, 0);

    const AddonInfo info = parseAddonInfo(
        {"credits=Anna & Bo", "credits_de=ignored", "creditsfull=A\\nB", "creditsfull_de=Voll",
         "description = see a://b // note", "requirements_de=Nichts", "previewimages=3"},
        "de");
    EXPECT_EQ(info.credits, "Anna & Bo");
    EXPECT_EQ(info.creditsFull, "Voll");
    EXPECT_EQ(info.description, "see a://b");
    EXPECT_EQ(info.requirements, "Nichts");
    EXPECT_EQ(info.previewImageCount, 3);
}

TEST(AddonInfo, PreviewImageCountAcceptsEveryIntegerNotation)
{
    const struct {
        QString text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"3", 3},
        {"+3", 3},
        {"-3", -3},
        {"007", 7},
        {"$1F", 31},
        {"x1f", 31},
        {"X1F", 31},
        {"0x10", 16},
        {"0X10", 16},
        {"-$10", -16},
        {"&17", 15},
        {"%101", 5},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"$7FFFFFFF", INT32_MAX},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$80000000", std::nullopt},
        {"", std::nullopt},
        {"three", std::nullopt},
        {"3 ", std::nullopt},
        {" 3", std::nullopt},
        {"3.0", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"&8", std::nullopt},
        {"%2", std::nullopt},
        {"+-3", std::nullopt},
        {"1e3", std::nullopt},
        {"\u0663", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseInteger(c.text), c.value) << c.text.toStdString();
}

TEST(AddonInfo, PreviewImageCountThatIsNoNumberIsAnErrorNamingTheValue)
{
    for (const QString value : {"", "three"}) {
        try {
            parseAddonInfo({"previewimages = " + value}, "en");
            FAIL() << "accepted " << value.toStdString();
        } catch (const LauncherError& error) {
            EXPECT_TRUE(error.message().contains(u'“' + value + u'”')) << error.what();
        }
    }
}

// The absence of a text reads in the player's language, as a plain absence.
TEST(AddonInfo, TheDefaultsSpeakTheCataloguesLanguage)
{
    const ProcessLanguage german("de");
    const AddonInfo info = parseAddonInfo({"creditsfull = Jo"}, "de");
    EXPECT_EQ(info.title, "Addon ohne Titel");
    EXPECT_EQ(info.credits, "einem ungenannten Autor");
    EXPECT_EQ(info.creditsFull, "Jo");
    EXPECT_EQ(info.description, "keine Beschreibung angegeben");
    EXPECT_EQ(info.requirements, "keine Voraussetzungen angegeben");
}

} // namespace
