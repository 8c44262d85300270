#include "core/i18n/po_catalogue.h"
#include "core/i18n/translatable_texts.h"
#include "support/qt_printing.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(TranslatableTexts, RegistryHoldsEveryTextOnceInOrder)
{
    QSet<QString> keys;
    for (std::size_t i = 0; i < textCount; ++i) {
        const TextDefinition& definition = textDefinitions()[i];
        EXPECT_EQ(std::size_t(definition.id), i);
        const QString key = QString::fromUtf8(definition.key);
        EXPECT_TRUE(key.startsWith("unit1.rs") || key.startsWith("unit2.rs")) << definition.key;
        EXPECT_FALSE(keys.contains(key)) << definition.key;
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 140) << "the texts of both windows, the addon drop, the error dialog, "
                                   "the copy and its confirmation, the overlaps, the screen "
                                   "reader's names, the unread settings, the addon sets, typing "
                                   "to find, the empty folder, the messages, the "
                                   "descriptor's defaults and the controller hints";
}

TEST(TranslatableTexts, CatalogueReplacesOnlyTheTextsItTranslates)
{
    const auto catalogue = PoCatalogue::parse("#: unit1.rsplay\n"
                                              "msgid \"Play\"\n"
                                              "msgstr \"Spielen\"\n"
                                              "\n"
                                              "msgid \"Use last settings\"\n"
                                              "msgstr \"Letzte Einstellungen\"\n");
    ASSERT_TRUE(catalogue);
    TranslatableTexts texts;
    EXPECT_EQ(texts[TextId::play], "Play");
    texts.applyCatalogue(*catalogue);
    EXPECT_EQ(texts[TextId::play], "Spielen");
    EXPECT_EQ(texts[TextId::useLastSettings], "Letzte Einstellungen");
    EXPECT_EQ(texts[TextId::exit], "Exit");
    EXPECT_EQ(texts[TextId::andMore], ", and %d more");
}

TEST(TranslatableTexts, CatalogueIsLookedForOnlyWithALanguageCode)
{
    EXPECT_EQ(catalogueFileName("PL"), "language/Vorthane - Launcher.PL.po");
    EXPECT_EQ(catalogueFileName("de"), "language/Vorthane - Launcher.de.po");
    EXPECT_EQ(catalogueFileName(""), QString());

    // A file whose name an empty code would complete must not be found.
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("language"));
    for (const char* name : {"Vorthane - Launcher..po", "Vorthane - Launcher.de.po"}) {
        QFile file(folder.filePath(QStringLiteral("language/") + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("msgid \"Play\"\nmsgstr \"Spielen\"\n");
    }
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const auto withoutCode = PoCatalogue::load(catalogueFileName(""));
    const auto german = PoCatalogue::load(catalogueFileName("de"));
    QDir::setCurrent(previous);
    EXPECT_FALSE(withoutCode);
    ASSERT_TRUE(german);
    EXPECT_EQ(german->translate("unit1.rsplay", "Play"), "Spielen");
}
