#include "core/addons/addon_selection.h"
#include "core/addons/overlap_summary.h"
#include "core/i18n/po_catalogue.h"
#include "core/i18n/po_template.h"
#include "core/i18n/translatable_texts.h"
#include "support/qt_printing.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

const QString languageFolder = QStringLiteral(LANGUAGE_DIR);

QStringList shippedCatalogues()
{
    return QDir(languageFolder).entryList({"Vorthane - Launcher.*.po"}, QDir::Files, QDir::Name);
}

// The shipped catalogue of this file name, read so that any entry the launcher
// would leave out is a failure naming the file and the line.
PoCatalogue shippedCatalogue(const QString& name)
{
    QFile file(languageFolder + '/' + name);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << name.toStdString() << ": cannot be read";
        return {};
    }
    QList<PoCatalogue::DroppedEntry> dropped;
    const PoCatalogue catalogue = PoCatalogue::parse(file.readAll(), dropped);
    for (const PoCatalogue::DroppedEntry& entry : dropped)
        ADD_FAILURE() << name.toStdString() << ":" << entry.line
                      << ": entry dropped: " << entry.reason.toStdString();
    return catalogue;
}

QStringList placeholders(const QString& text)
{
    QStringList found;
    for (qsizetype i = text.indexOf('%'); i >= 0; i = text.indexOf('%', i + 2))
        found.append(text.mid(i, 2));
    return found;
}

TEST(ShippedCatalogues, TheTemplateIsTheOneTheCodeWrites)
{
    QFile shipped(languageFolder + "/Vorthane - Launcher.pot");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    EXPECT_EQ(shipped.readAll(), poTemplate())
        << "refresh it with: cmake --build build --target po_template";
}

TEST(ShippedCatalogues, EveryCatalogueTranslatesEveryTextKeepingItsPlaceholders)
{
    const QStringList catalogues = shippedCatalogues();
    EXPECT_EQ(catalogues, (QStringList{"Vorthane - Launcher.de.po", "Vorthane - Launcher.es.po",
                                       "Vorthane - Launcher.fr.po", "Vorthane - Launcher.it.po",
                                       "Vorthane - Launcher.pl.po", "Vorthane - Launcher.pt.po",
                                       "Vorthane - Launcher.ru.po"}));
    for (const QString& name : catalogues) {
        const PoCatalogue catalogue = shippedCatalogue(name);
        for (const TextDefinition& definition : textDefinitions()) {
            // An English text no entry has as msgid: only the key can find the entry.
            const auto translation =
                catalogue.translate(QString::fromUtf8(definition.key), QStringLiteral("\x01"));
            ASSERT_TRUE(translation) << name.toStdString() << ": " << definition.key;
            EXPECT_EQ(placeholders(*translation),
                      placeholders(QString::fromUtf8(definition.english)))
                << name.toStdString() << ": " << definition.key;
            if (definition.englishPlural) {
                const auto plural = catalogue.translatePlural(QString::fromUtf8(definition.key),
                                                              QStringLiteral("\x01"));
                ASSERT_TRUE(plural) << name.toStdString() << ": " << definition.key;
                for (const QString& form : plural->forms)
                    EXPECT_EQ(placeholders(form),
                              placeholders(QString::fromUtf8(definition.english)))
                        << name.toStdString() << ": " << definition.key;
            }
            // The and-more text brings its own separator: not every language
            // writes a comma before its "and".
            if (definition.id != TextId::andMore) {
                EXPECT_EQ(translation->startsWith(' '),
                          QByteArray(definition.english).startsWith(' '))
                    << name.toStdString() << ": " << definition.key;
            }
            EXPECT_EQ(translation->endsWith(' '), QByteArray(definition.english).endsWith(' '))
                << name.toStdString() << ": " << definition.key;
        }
    }
}

TEST(ShippedCatalogues, TheLoadOrderCaptionReadsRightForAnyCount)
{
    const auto loadOrder = [](int count) {
        QList<AddonEntry> entries;
        for (int i = 0; i < count; ++i)
            entries.append({QString(QChar('A' + i % 26)), QString("%1.vor").arg(i)});
        return entries;
    };
    const QString titles = "\"A\", \"B\", \"C\"";
    const struct {
        const char* language;
        QString four, forty;
    } cases[] = {
        {"en", ", and 1 more", ", and 37 more"}, {"de", " und noch 1", " und noch 37"},
        {"es", " y 1 más", " y 37 más"},         {"fr", " et 1 de plus", " et 37 de plus"},
        {"it", " e 1 in più", " e 37 in più"},   {"pl", " i jeszcze 1", " i jeszcze 37"},
        {"pt", " e mais 1", " e mais 37"},       {"ru", " и ещё 1", " и ещё 37"},
    };
    for (const auto& c : cases) {
        TranslatableTexts texts;
        if (QString(c.language) != "en") {
            texts.applyCatalogue(
                shippedCatalogue(QString("Vorthane - Launcher.%1.po").arg(c.language)));
        }
        EXPECT_EQ(loadOrderTitle(loadOrder(4), texts[TextId::andMore]), titles + c.four)
            << c.language;
        EXPECT_EQ(loadOrderTitle(loadOrder(40), texts[TextId::andMore]), titles + c.forty)
            << c.language;
    }
}

TEST(ShippedCatalogues, TheOverlapLineCountsFilesInTheLanguagesPluralForms)
{
    const auto line = [](const TranslatableTexts& texts, qsizetype files) {
        const OverlapReport report{{{1, 0, QStringList(files, QStringLiteral("a.wad"))}}, {}};
        return summarizeOverlaps(report, {"Kestrel", "Osprey"}, texts).line;
    };
    const struct {
        const char* language;
        qsizetype files;
        const char* expected;
    } cases[] = {
        {"en", 1, "“Osprey” replaces 1 file of “Kestrel”"},
        {"en", 2, "“Osprey” replaces 2 files of “Kestrel”"},
        {"de", 1, "„Osprey“ ersetzt 1 Datei von „Kestrel“"},
        {"de", 2, "„Osprey“ ersetzt 2 Dateien von „Kestrel“"},
        {"pl", 1, "„Osprey” zastępuje 1 plik dodatku „Kestrel”"},
        {"pl", 3, "„Osprey” zastępuje 3 pliki dodatku „Kestrel”"},
        {"pl", 5, "„Osprey” zastępuje 5 plików dodatku „Kestrel”"},
        {"pl", 12, "„Osprey” zastępuje 12 plików dodatku „Kestrel”"},
        {"pl", 22, "„Osprey” zastępuje 22 pliki dodatku „Kestrel”"},
        {"pl", 21, "„Osprey” zastępuje 21 plików dodatku „Kestrel”"},
        {"ru", 1, "«Osprey» заменяет 1 файл дополнения «Kestrel»"},
        {"ru", 21, "«Osprey» заменяет 21 файл дополнения «Kestrel»"},
        {"ru", 11, "«Osprey» заменяет 11 файлов дополнения «Kestrel»"},
        {"ru", 3, "«Osprey» заменяет 3 файла дополнения «Kestrel»"},
        {"ru", 14, "«Osprey» заменяет 14 файлов дополнения «Kestrel»"},
        {"ru", 104, "«Osprey» заменяет 104 файла дополнения «Kestrel»"},
        {"fr", 1, "« Osprey » remplace 1 fichier de « Kestrel »"},
        {"fr", 2, "« Osprey » remplace 2 fichiers de « Kestrel »"},
    };
    for (const auto& c : cases) {
        TranslatableTexts texts;
        if (QString(c.language) != "en") {
            texts.applyCatalogue(
                shippedCatalogue(QString("Vorthane - Launcher.%1.po").arg(c.language)));
        }
        EXPECT_EQ(line(texts, c.files), QString::fromUtf8(c.expected))
            << c.language << " " << c.files;
    }
}

} // namespace
