#pragma once

#include "core/i18n/po_catalogue.h"
#include "core/i18n/translatable_texts.h"

#include <gtest/gtest.h>

// The texts as the shipped catalogue of `language` translates them; the
// test program defines LANGUAGE_DIR, the repository's language folder.
inline TranslatableTexts shippedTexts(const QString& language)
{
    TranslatableTexts texts;
    const auto catalogue =
        PoCatalogue::load(QStringLiteral(LANGUAGE_DIR) + QStringLiteral("/Vorthane - Launcher.") +
                          language + QStringLiteral(".po"));
    EXPECT_TRUE(catalogue) << language.toStdString();
    if (catalogue)
        texts.applyCatalogue(*catalogue);
    return texts;
}

// The process speaks `language` while this lives, and English again after.
class ProcessLanguage {
public:
    explicit ProcessLanguage(const QString& language)
        : texts(shippedTexts(language))
    {
        setLauncherTexts(texts);
    }
    ~ProcessLanguage() { setLauncherTexts(TranslatableTexts()); }
    ProcessLanguage(const ProcessLanguage&) = delete;
    ProcessLanguage& operator=(const ProcessLanguage&) = delete;

    const TranslatableTexts texts;
};
