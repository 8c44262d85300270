#include "core/i18n/toolkit_translation.h"
#include "support/qt_printing.h"

#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// The game folder's layout as the build lays it out for installing.
QString shippedFile(const QString& launcherLanguage)
{
    return QStringLiteral(TOOLKIT_TRANSLATIONS_PARENT) + u'/' +
           toolkitTranslationFileName(launcherLanguage);
}

struct StandardButtonCase {
    const char* launcherLanguage;
    const char* yes; // Qt's own wording of the standard button
};

class ShippedToolkitTranslation : public testing::TestWithParam<StandardButtonCase> {};

// The standard buttons of message boxes and button boxes take their wording
// from the platform theme's context.
TEST_P(ShippedToolkitTranslation, TranslatesTheYesButton)
{
    const StandardButtonCase& shipped = GetParam();
    QTranslator translator;
    ASSERT_TRUE(loadToolkitTranslation(translator, shippedFile(shipped.launcherLanguage)))
        << shippedFile(shipped.launcherLanguage).toStdString();
    EXPECT_EQ(translator.translate("QPlatformTheme", "&Yes"), QString::fromUtf8(shipped.yes));
}

INSTANTIATE_TEST_SUITE_P(
    SevenLanguages, ShippedToolkitTranslation,
    testing::Values(StandardButtonCase{"de", "&Ja"}, StandardButtonCase{"fr", "&Oui"},
                    StandardButtonCase{"es", "&Sí"}, StandardButtonCase{"it", "&Sì"},
                    StandardButtonCase{"pl", "&Tak"}, StandardButtonCase{"pt", "&Sim"},
                    StandardButtonCase{"ru", "&Да"}),
    [](const testing::TestParamInfo<StandardButtonCase>& info) {
        return std::string(info.param.launcherLanguage);
    });

TEST(ToolkitTranslation, IsNamedLikeTheCatalogue)
{
    EXPECT_EQ(toolkitTranslationFileName("de"), "language/qtbase_de.qm");
    EXPECT_EQ(toolkitTranslationFileName("PL"), "language/qtbase_PL.qm");
    EXPECT_EQ(toolkitTranslationFileName(""), "");
}

TEST(ToolkitTranslation, ALanguageWithoutItsOwnFileKeepsEnglish)
{
    // qtbase_de.qm lies beside the name asked for, and Qt would take it for
    // de_AT; the catalogue of de_AT does not exist, so neither does Qt's.
    for (const char* language : {"de_AT", "en", "xx", ""}) {
        QTranslator translator;
        EXPECT_FALSE(loadToolkitTranslation(translator, shippedFile(language))) << language;
        EXPECT_TRUE(translator.isEmpty()) << language;
    }
}

} // namespace
